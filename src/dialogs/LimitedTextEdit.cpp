/*
 * Holds a multi-line edit to a limit counted in CR LF text, while the edit itself works with LF.
 * Typed keys, pasted text and input method commits go through fitting, which finds the longest
 * start that the room allows. A key that does not fit is refused whole, while a paste or a commit
 * is cut. A negative limit, the initial state, turns these checks off.
 */
#include "dialogs/LimitedTextEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace varnolt {

int crLfLength(const QString& text)
{
    // With a line break between them, two letters are 3 characters here but count as 4 units.
    return static_cast<int>(text.size() + text.count(QLatin1Char('\n')));
}

QString toCrLf(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString fromCrLf(QString text)
{
    // Pairs go first; otherwise the CR and the LF of one pair would become two breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

int LimitedTextEdit::room() const
{
    const QString selected = textCursor().selection().toPlainText();
    // The selection counts as free because new text replaces it: limit 10, length 8 and 3 units
    // selected leave 5. The result is negative when text set from outside is too long, and then
    // nothing fits.
    return limit_ - (length() - crLfLength(selected));
}

QString LimitedTextEdit::fitting(const QString& text) const
{
    const int free = room();
    int used = 0;
    qsizetype n = 0;
    while (n < text.size()) {
        const bool pair = text[n].isHighSurrogate() && n + 1 < text.size() && text[n + 1].isLowSurrogate();
        // A line break is one character but two units, so used and n can advance by different
        // amounts.
        const int units = text[n] == QLatin1Char('\n') ? 2 : (pair ? 2 : 1);
        if (used + units > free)
            break;
        used += units;
        n += pair ? 2 : 1;
    }
    return text.left(n);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (limit_ >= 0) {
        const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The key's own text for Return is not LF, and fitting charges two units for LF alone.
        QString typed = lineBreak ? QStringLiteral("\n") : event->text();
        // Control characters (Backspace, Tab moving the focus, shortcuts) are not typing.
        const bool printable = lineBreak || (!typed.isEmpty() && typed[0].isPrint() &&
                                             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)));
        if (printable && fitting(typed).size() < typed.size()) {
            QApplication::beep();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (limit_ < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString pasted = fromCrLf(source->text());
    const QString text = fitting(pasted);
    if (text.size() < pasted.size())
        QApplication::beep();
    textCursor().insertText(text);
    ensureCursorVisible();
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (limit_ >= 0 && !event->commitString().isEmpty()) {
        const QString text = fitting(event->commitString());
        if (text.size() < event->commitString().size()) {
            // An event's commit string cannot be shortened through the const getter, so a new
            // event carries the cut text with the same preedit and replacement range.
            QInputMethodEvent cut(event->preeditString(), event->attributes());
            cut.setCommitString(text, event->replacementStart(), event->replacementLength());
            QPlainTextEdit::inputMethodEvent(&cut);
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace varnolt
