// play LEVEL.txt [--script FILE] [--start X,Y] [--max-seconds S] [--trace OUT.csv] [--json]:
// rolls the ball under a tilt script and tells how the run ended.

#include <QJsonValue>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "level/AtomicFile.h"
#include "play/OutcomeName.h"
#include "play/Replay.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/JsonText.h"
#include "tool/PlayInput.h"
#include "tool/ToolMessages.h"

namespace varnolt {

namespace {

constexpr double kDefaultMaxSeconds = 60.0;
constexpr double kMaxSeconds = 3600.0;

void appendTraceRow(std::string& csv, const play::BallRun& run)
{
    char row[160];
    std::snprintf(row, sizeof row, "%" PRId32 ",%.6f,%.6f,%.6f,%.6f\n", run.steps, run.x, run.y, run.vx, run.vy);
    csv += row;
}

QJsonValue rounded(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

QString runJson(const play::BallRun& run)
{
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, play::stateHash(run));
    return jsonObject({
        {QStringLiteral("outcome"), jsonText(QLatin1String(play::outcomeName(run.outcome)))},
        {QStringLiteral("hole"), jsonText(run.outcome == play::Outcome::Hole ? QJsonValue(run.hole) : QJsonValue())},
        {QStringLiteral("steps"), jsonText(run.steps)},
        {QStringLiteral("seconds"), jsonText(rounded(play::secondsOf(run.steps)))},
        {QStringLiteral("ball"), jsonArray({jsonText(rounded(run.x)), jsonText(rounded(run.y))})},
        {QStringLiteral("hash"), jsonText(QLatin1String(hash))},
    });
}

}  // namespace

int runPlay(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("play"),
                      QStringLiteral("Roll the ball through a level under a tilt script (no script: no tilt) "
                                     "until it reaches the goal, falls into a hole, or the time runs out. "
                                     "Prints 'goal after 2.350 s (564 steps)', 'hole 3 after 1.200 s (288 "
                                     "steps)' (the hole's 0-based index in the level's order) or 'timeout "
                                     "after 60.000 s (14400 steps)'. Exits 0 at the goal, 1 otherwise.\n"
                                     "A script has one line 'TICK AX AY' per change: from step TICK on "
                                     "(240 steps a second) the tilt is AX, AY in -1000..1000 (x to the "
                                     "right, y down; 1000 is full tilt). Ticks increase; '#' starts a "
                                     "comment."));
    QCommandLineParser& options = cli.options();
    const QCommandLineOption scriptOption(QStringLiteral("script"), QStringLiteral("The tilt script."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption startOption(QStringLiteral("start"),
                                         QStringLiteral("Start the ball here instead of at the level's ball start."),
                                         QStringLiteral("X,Y"));
    const QCommandLineOption secondsOption(QStringLiteral("max-seconds"),
                                           QStringLiteral("Stop after S seconds (default 60)."),
                                           QStringLiteral("S"));
    const QCommandLineOption traceOption(QStringLiteral("trace"),
                                         QStringLiteral("Write the ball's path as CSV: step,x,y,vx,vy, one row per "
                                                        "step from the start to the end."),
                                         QStringLiteral("OUT.csv"));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print {\"outcome\",\"hole\",\"steps\",\"seconds\",\"ball\",\"hash\"} instead."));
    options.addOptions({scriptOption, startOption, secondsOption, traceOption, jsonOption});
    options.addPositionalArgument(QStringLiteral("LEVEL.txt"), QStringLiteral("The level file."));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    double seconds = kDefaultMaxSeconds;
    if (!readSeconds(cli, secondsOption, 1.0 / play::kStepsPerSecond, kMaxSeconds, seconds))
        return kExitUsage;
    std::optional<LevelPoint> start;
    if (options.isSet(startOption)) {
        start = parsePoint(options.value(startOption));
        if (!start)
            return cli.usageError(QString::fromLatin1(messages::kBadStart).arg(options.value(startOption)));
    }

    const auto level = readUserLevel(context, cli.positional().front());
    if (!level)
        return kExitFailure;
    play::TiltScript script;
    if (options.isSet(scriptOption)) {
        auto read = readUserScript(context, options.value(scriptOption));
        if (!read)
            return kExitFailure;
        script = std::move(*read);
    }

    play::PlayWorld world;
    play::buildWorld(*level, world);
    play::BallRun run = play::startRun(world, start.value_or(level->ballStart));
    const bool tracing = options.isSet(traceOption);
    std::string csv;
    if (tracing) {
        csv = "step,x,y,vx,vy\n";
        appendTraceRow(csv, run);
    }
    play::replay(world, script, stepsFor(seconds), run, [&](const play::BallRun& r) {
        if (tracing)
            appendTraceRow(csv, r);
    });
    if (tracing && !writeFileAtomically(context.resolve(options.value(traceOption)), csv)) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(options.value(traceOption)));
        return kExitFailure;
    }
    printOut(options.isSet(jsonOption) ? runJson(run) : outcomeText(run));
    return run.outcome == play::Outcome::Goal ? kExitOk : kExitFailure;
}

}  // namespace varnolt
