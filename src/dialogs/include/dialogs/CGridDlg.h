#pragma once
// "Grid": switches the editing grid on or off and sets its spacing (3..100 pixels).

#include <QDialog>

#include "scene/EditorState.h"

class QCheckBox;
class QLineEdit;

namespace varnolt {

class CGridDlg : public QDialog {
    Q_OBJECT
public:
    explicit CGridDlg(QWidget* parent = nullptr);

    // Preset before the run; read after a run that returned kDialogOk.
    int useGrid = 0;
    int gridSpacing = 0;

    int exec() override;
    void accept() override;
    void reject() override;

private:
    void exchangeIn();
    // Reads the controls into the fields; false (after the message, focus on the edit) when the
    // spacing is not an integer in range.
    bool exchangeOut();
    void step(int delta);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QCheckBox* useGridBox_;
    QLineEdit* spacingEdit_;
};

}  // namespace varnolt
