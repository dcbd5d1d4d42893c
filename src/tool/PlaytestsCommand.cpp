// playtests LEVEL.txt [--store DIR] [--json] [-o OUT.png]: the runs the editor recorded on a
// level (the same walls, holes, start, goal and D, whatever the file looks like), and a picture
// of them over the level as the editor's overlay draws them.

#include <QDateTime>

#include "scene/EditorState.h"
#include "play/PlaytestKey.h"
#include "play/PlaytestPicture.h"
#include "play/PlaytestStore.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/JsonText.h"
#include "tool/PlayInput.h"
#include "tool/PlaytestStorePath.h"
#include "tool/ScreenImage.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

QString playedText(int64_t playedAt)
{
    // UTC keeps the text the same in every time zone; 0 gives 1970-01-01T00:00:00Z.
    return QDateTime::fromSecsSinceEpoch(playedAt, Qt::UTC).toString(Qt::ISODate);
}

QString secondsText(int32_t steps)
{
    return QString::number(play::secondsOf(steps), 'f', 3);
}

// The index is looked up in the level as read now, since its holes may stand in another order than
// when the run was recorded. When no hole matches, the line says just "hole".
QString runLine(const LevelData& level, const play::PlaytestRun& run)
{
    QString outcome = QLatin1String(play::outcomeWord(run.outcome));
    if (run.outcome == play::Outcome::Hole) {
        const std::optional<int32_t> hole = play::holeIndexOf(level, run);
        outcome = hole ? QStringLiteral("hole %1").arg(*hole) : QStringLiteral("hole");
    }
    // The three texts go in together, so nothing in one of them is taken for a marker; the step
    // count then fills %4.
    return QStringLiteral("%1 %2 after %3 s (%4 steps)")
        .arg(playedText(run.playedAt), outcome, secondsText(run.steps))
        .arg(run.steps);
}

QString point(LevelPoint p)
{
    return jsonArray({jsonText(p.x), jsonText(p.y)});
}

QString runJson(const LevelData& level, const play::PlaytestRun& run)
{
    // Asked for whatever the outcome; a lookup without a result becomes null in the JSON.
    const std::optional<int32_t> hole = play::holeIndexOf(level, run);
    return jsonObject({
        {QStringLiteral("played"), jsonText(playedText(run.playedAt))},
        {QStringLiteral("outcome"), jsonText(QLatin1String(play::outcomeWord(run.outcome)))},
        {QStringLiteral("hole"), jsonText(hole ? QJsonValue(*hole) : QJsonValue())},
        {QStringLiteral("steps"), jsonText(run.steps)},
        {QStringLiteral("seconds"), jsonText(jsonRounded(play::secondsOf(run.steps)))},
        {QStringLiteral("start"), point(run.start)},
        {QStringLiteral("end"), point(run.end)},
        {QStringLiteral("tilts"), jsonText(static_cast<int>(run.script.changes.size()))},
    });
}

}  // namespace

// Reads the level, finds its runs by key, then draws the picture if asked and prints last. A
// picture that cannot be written therefore ends the command before any run is listed.
int runPlaytests(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("playtests"),
                      QStringLiteral("The runs played on a level in the editor, oldest first: when each ended, "
                                     "how ('goal', 'hole N' with the hole's 0-based index in the level's order, "
                                     "or 'left' when the player left or restarted) and after how long. The "
                                     "runs of a level are those of the same walls, holes, ball start, goal "
                                     "and D marker, whatever the order or line ends of its file. With -o, a "
                                     "picture of them over the level as the editor's Playtests overlay shows "
                                     "them: each path a thin line, a red mark where a run fell into a hole, a "
                                     "green one where it reached the goal."));
    QCommandLineParser& options = cli.options();
    const QCommandLineOption storeOption = playtestStoreOption();
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print {\"key\",\"runs\":[{\"played\",\"outcome\",\"hole\",\"steps\",\"seconds\",\"start\","
                       "\"end\",\"tilts\"}],\"holes\":[runs per hole]} instead."));
    const QCommandLineOption outOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("Also draw the runs over the level into this PNG file."),
                                       QStringLiteral("OUT.png"));
    options.addOptions({storeOption, jsonOption, outOption});
    options.addPositionalArgument(QStringLiteral("LEVEL.txt"), QStringLiteral("The level file."));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;

    const QString name = cli.positional().front();
    std::optional<LevelData> level = readUserLevel(context, name);
    if (!level)
        return kExitFailure;
    // levelNumberOf gives 0 for a name that is not a numbered level file, and such a level is
    // shown as number 1. This must be set before the screen is rendered.
    level->currentLevel = std::max(1, levelNumberOf(name));
    const std::optional<std::string> storeDirectory = playtestStoreOf(context, cli, storeOption);
    if (!storeDirectory)
        return kExitFailure;
    // Runs are found by this key, made from the level's content, and not by file name, so a
    // renamed copy of a level finds the same runs.
    const uint64_t key = play::playtestKey(*level);
    const std::vector<play::PlaytestRun> runs = play::PlaytestStore(*storeDirectory).runs(key);

    if (options.isSet(outOption)) {
        EditorScreen screen;
        EditorState state;
        // The order matters: the state is reset, the level rendered, and the runs drawn on that
        // surface last, so the paths lie over the level.
        state.reset();
        screen.render(*level, state, false);
        play::drawRuns(screen.surface(), play::traceRuns(*level, runs), play::kCurrentRunStyle);
        const QString out = options.value(outOption);
        // A screen that is not ready stops the test before savePng, so no file is written, and
        // both failures give the same message.
        if (!screen.isReady() || !savePng(screenImage(screen.surface()), context.resolve(out))) {
            printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
            return kExitFailure;
        }
    }

    // One count per hole, by its 0-based index in the level's order; both kinds of output use it.
    const std::vector<int32_t> falls = play::fallsPerHole(*level, runs);
    if (options.isSet(jsonOption)) {
        QStringList list, holes;
        for (const play::PlaytestRun& run : runs)
            list << runJson(*level, run);
        // All holes are listed, those without a fall as 0, so a place in the array is the hole's
        // index.
        for (int32_t n : falls)
            holes << jsonText(n);
        printOut(jsonObject({
            {QStringLiteral("key"), jsonText(QString::fromStdString(play::keyText(key)))},
            {QStringLiteral("runs"), jsonArray(list)},
            {QStringLiteral("holes"), jsonArray(holes)},
        }));
        return kExitOk;
    }
    for (const play::PlaytestRun& run : runs)
        printOut(runLine(*level, run));
    // Holes without falls are left out here. Counts of 0 and 2 with 5 runs print only "hole 1: 2
    // of 5 runs".
    for (size_t h = 0; h < falls.size(); ++h)
        if (falls[h] > 0)
            printOut(QStringLiteral("hole %1: %2 of %3 runs").arg(h).arg(falls[h]).arg(runs.size()));
    // No runs is not an error: the exit code is still kExitOk, and the key printed tells which one
    // was looked up.
    if (runs.empty())
        printOut(QStringLiteral("no runs recorded for this level (key %1)")
                     .arg(QString::fromStdString(play::keyText(key))));
    return kExitOk;
}

}  // namespace varnolt
