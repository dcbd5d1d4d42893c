#pragma once
// A multi-line edit that stops typing and pasting at a number of UTF-16 units, counting each line
// break as the two units CR LF it stands for. Text set from outside is shown whole, even when
// longer: the user can then only cut it down.

#include <QPlainTextEdit>

namespace varnolt {

// Units of `text` (LF line breaks) as CR LF text would count them.
int crLfLength(const QString& text);
// LF text as CR LF text, and back (a CR LF pair or a lone CR or LF is one break).
QString toCrLf(QString text);
QString fromCrLf(QString text);

class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

    void setLimit(int units) { limit_ = units; }
    int length() const { return crLfLength(toPlainText()); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many units can go in place of the selection.
    int room() const;
    // The longest start of `text` that fits the room, never splitting a surrogate pair.
    QString fitting(const QString& text) const;

    int limit_ = -1;
};

}  // namespace varnolt
