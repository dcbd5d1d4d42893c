#pragma once
// "セット": an explanation and the comment of a level pack, at most 250 UTF-16 units with each
// line break counted as CR LF.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace varnolt {

class LimitedTextEdit;

class CCommentDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCommentDlg(QWidget* parent = nullptr);

    // Preset before the run; `comment` is read after a run that returned kDialogOk. Line breaks
    // in `comment` are CR LF.
    QString comment;
    QString message;

    int exec() override;
    void accept() override;
    void reject() override;

private:
    LimitedTextEdit* commentEdit_;
    QLabel* messageLabel_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace varnolt
