#include "shell/WindowTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include "dialogs/ApplicationName.h"
#include "editor/LevelItems.h"

namespace varnolt {

namespace {

QString numbers(const LevelData& level, ItemRef item)
{
    QStringList parts;
    for (int32_t v : itemValues(level, item))
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

QString windowTitle(int level)
{
    return QCoreApplication::translate("WindowTexts", "%1.txt[*] — %2").arg(level).arg(QString::fromLatin1(kApplicationName));
}

QString statusText(const LevelData& level, std::optional<QPoint> pointer)
{
    if (!pointer)
        return {};
    QString text = QCoreApplication::translate("WindowTexts", "%1, %2").arg(pointer->x()).arg(pointer->y());
    const ItemRef item = itemAt(level, pointer->x(), pointer->y());
    QString name;
    switch (item.kind) {
    case BallItem: name = QCoreApplication::translate("WindowTexts", "ball start"); break;
    case GoalItem: name = QCoreApplication::translate("WindowTexts", "goal"); break;
    case HoleItem: name = QCoreApplication::translate("WindowTexts", "hole %1").arg(item.index + 1); break;
    case WallItem: name = QCoreApplication::translate("WindowTexts", "wall %1").arg(item.index + 1); break;
    default: return text;
    }
    return QCoreApplication::translate("WindowTexts", "%1    %2: %3").arg(text, name, numbers(level, item));
}

}  // namespace varnolt
