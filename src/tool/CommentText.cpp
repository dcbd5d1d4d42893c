#include "tool/CommentText.h"

namespace varnolt {

QString fromComment(const std::u16string& comment)
{
    return QString::fromUtf16(comment.data(), qsizetype(comment.size()));
}

QString forTerminal(const std::u16string& comment)
{
    QString text = fromComment(comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : text)
        if ((c.category() == QChar::Other_Control) && c != '\n' && c != '\t')
            c = QChar::ReplacementCharacter;
    return text;
}

}  // namespace varnolt
