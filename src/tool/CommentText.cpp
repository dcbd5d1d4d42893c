#include "tool/CommentText.h"

namespace varnolt {

namespace {

// A character of a comment that would not show as itself: a visible <U+XXXX> in its place.
QString visibleEscape(char32_t c)
{
    return QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString fromComment(const std::u16string& comment)
{
    return QString::fromUtf16(comment.data(), qsizetype(comment.size()));
}

QString forTerminal(const std::u16string& comment)
{
    const QString text = fromComment(comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Control:
            out += c == '\n' || c == '\t' ? QString::fromUcs4(&c, 1) : QString(QChar::ReplacementCharacter);
            break;
        case QChar::Other_Surrogate:  // one half of a pair alone
            out += QChar(QChar::ReplacementCharacter);
            break;
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            out += visibleEscape(c);
            break;
        default:
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

}  // namespace varnolt
