#pragma once
// "About": the usage text shown once when the editor starts.

#include <QDialog>

namespace varnolt {

// Three paragraphs, each pair separated by CR LF CR LF, with one blank after the last character.
extern const char kUsageText[];  // UTF-8; shown through tr()

class CHelpDlg : public QDialog {
    Q_OBJECT
public:
    explicit CHelpDlg(QWidget* parent = nullptr);

    void reject() override;
};

}  // namespace varnolt
