/*
 * Builds the window's title and status bar strings from the level, the pointer and the play run.
 * Nothing is cached: each call translates afresh, so a text follows a language change only when
 * its caller asks again.
 */
#include "shell/WindowTexts.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/ApplicationName.h"
#include "editor/LevelItems.h"
#include "play/PlayWorld.h"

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
    // "[*]" is where Qt puts its mark for unsaved changes, so translations must keep it.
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
    // Indexes count from 0 but are shown from 1: index 0 reads "hole 1".
    case HoleItem: name = QCoreApplication::translate("WindowTexts", "hole %1").arg(item.index + 1); break;
    case WallItem: name = QCoreApplication::translate("WindowTexts", "wall %1").arg(item.index + 1); break;
    // With no item under the pointer, the coordinates stand alone, as in "120, 45".
    default: return text;
    }
    // Filling all three places in one call keeps a "%1" inside an inserted text from being
    // replaced in turn.
    return QCoreApplication::translate("WindowTexts", "%1    %2: %3").arg(text, name, numbers(level, item));
}

QString playStatusText(const play::BallRun& run, bool paused)
{
    const QString seconds = QString::number(play::secondsOf(run.steps), 'f', 2);
    // A finished run returns from here, so `paused` matters only while the ball is still running.
    switch (run.outcome) {
    case play::Outcome::Goal:
        return QCoreApplication::translate("WindowTexts", "Playing: goal reached in %1 s").arg(seconds);
    case play::Outcome::Hole:
        return QCoreApplication::translate("WindowTexts", "Playing: fell into hole %1 after %2 s")
            .arg(run.hole + 1)
            .arg(seconds);
    case play::Outcome::Running:
        break;
    }
    if (paused)
        return QCoreApplication::translate("WindowTexts", "Playing: paused at %1 s").arg(seconds);
    return QCoreApplication::translate("WindowTexts", "Playing: %1 s").arg(seconds);
}

}  // namespace varnolt
