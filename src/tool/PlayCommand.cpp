// play LEVEL.txt [--script FILE] [--start X,Y] [--max-seconds S] [--trace OUT.csv] [--json]
// [--frame STEP -o OUT.png] [--frames DIR [--every N]]: rolls the ball under a tilt script, tells
// how the run ended, and draws the play picture at chosen steps.

#include <QDir>
#include <QJsonValue>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "level/AtomicFile.h"
#include "play/OutcomeName.h"
#include "play/RenderPlay.h"
#include "play/Replay.h"
#include "raster/DibSurface.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/JsonText.h"
#include "tool/PlayInput.h"
#include "tool/ScreenImage.h"
#include "tool/ToolMessages.h"

namespace varnolt {

namespace {

constexpr double kDefaultMaxSeconds = 60.0;
constexpr double kMaxSeconds = 3600.0;
constexpr int kDefaultFrameEvery = 4;  // 60 pictures a second of play
constexpr int kMaxFrameEvery = 240 * 60;

// The play picture at a step of a run, as the editor's play mode shows it (never paused).
class FramePainter {
public:
    explicit FramePainter(const LevelData& level) : level_(level)
    {
        board_.create(kScreenWidth, kScreenHeight);
        surface_.create(kScreenWidth, kScreenHeight);
        play::drawPlayBoard(level_, board_);
    }
    // The picture `sinceEnd` steps after `run` (0 unless the run has ended).
    QImage at(const play::BallRun& run, int32_t sinceEnd)
    {
        play::renderPlay(level_, board_, run, play::PlayMoment{false, sinceEnd}, surface_);
        return screenImage(surface_);
    }

private:
    const LevelData& level_;
    DibSurface board_, surface_;
};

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
    const QCommandLineOption frameOption(
        QStringLiteral("frame"),
        QStringLiteral("Draw the play picture at this step (0 is the start; a step past the end shows the "
                       "run that many steps after it ended, the ball sinking into its hole) into -o."),
        QStringLiteral("STEP"));
    const QCommandLineOption outOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("The PNG file of --frame."), QStringLiteral("OUT.png"));
    const QCommandLineOption framesOption(
        QStringLiteral("frames"),
        QStringLiteral("Draw the play picture every N steps from the start to the end (and the fall into "
                       "a hole after it) into DIR/step-NNNNNN.png; DIR is made when missing."),
        QStringLiteral("DIR"));
    const QCommandLineOption everyOption(QStringLiteral("every"),
                                         QStringLiteral("The N of --frames, 1..14400 (default 4)."),
                                         QStringLiteral("N"));
    options.addOptions({scriptOption, startOption, secondsOption, traceOption, jsonOption, frameOption, outOption,
                        framesOption, everyOption});
    options.addPositionalArgument(QStringLiteral("LEVEL.txt"), QStringLiteral("The level file; - for standard input."));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    double seconds = kDefaultMaxSeconds;
    if (!readSeconds(cli, secondsOption, 1.0 / play::kStepsPerSecond, kMaxSeconds, seconds))
        return kExitUsage;
    int frameStep = -1;
    if (options.isSet(frameOption) != options.isSet(outOption))
        return cli.usageError(QString::fromLatin1(messages::kFrameNeedsOutput));
    if (options.isSet(frameOption) && !cli.readInt(frameOption, 0, stepsFor(kMaxSeconds), frameStep))
        return kExitUsage;
    if (options.isSet(everyOption) && !options.isSet(framesOption))
        return cli.usageError(QString::fromLatin1(messages::kEveryNeedsFrames));
    int every = kDefaultFrameEvery;
    if (!cli.readInt(everyOption, 1, kMaxFrameEvery, every))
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
    // Pictures are taken as the run passes their steps, those past its end afterwards, and
    // written at once.
    std::optional<FramePainter> painter;
    if (frameStep >= 0 || options.isSet(framesOption))
        painter.emplace(*level);
    const QString framesName = options.value(framesOption);
    const QString framesDir = options.isSet(framesOption) ? QString::fromStdString(context.resolve(framesName)) : QString();
    if (options.isSet(framesOption) && !QDir().mkpath(framesDir)) {
        printErr(QString::fromLatin1(messages::kCannotMakeDirectory).arg(framesName));
        return kExitFailure;
    }
    QImage framePicture;
    QString unwritten;  // the first frame that could not be written
    int framesWritten = 0;
    int32_t lastFrame = 0;
    auto takePictures = [&](const play::BallRun& r, int32_t sinceEnd) {
        const int32_t at = r.steps + sinceEnd;
        if (at == frameStep)
            framePicture = painter->at(r, sinceEnd);
        if (!framesDir.isEmpty() && at % every == 0 && unwritten.isEmpty()) {
            const QString name = QStringLiteral("step-%1.png").arg(at, 6, 10, QLatin1Char('0'));
            if (savePng(painter->at(r, sinceEnd), QDir(framesDir).filePath(name).toStdString())) {
                ++framesWritten;
                lastFrame = at;
            } else {
                unwritten = QDir(framesName).filePath(name);
            }
        }
    };
    if (painter)
        takePictures(run, 0);
    play::replay(world, script, stepsFor(seconds), run, [&](const play::BallRun& r) {
        if (tracing)
            appendTraceRow(csv, r);
        if (painter)
            takePictures(r, 0);
    });
    if (painter && run.outcome != play::Outcome::Running) {
        const int32_t last = std::max(frameStep - run.steps, framesDir.isEmpty() ? 0 : play::kFallSteps);
        for (int32_t since = 1; since <= last; ++since)
            takePictures(run, since);
    }
    if (!unwritten.isEmpty()) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(unwritten));
        return kExitFailure;
    }
    if (frameStep >= 0 && framePicture.isNull())  // past the end of a run that timed out
        framePicture = painter->at(run, 0);
    if (frameStep >= 0 && !savePng(framePicture, context.resolve(options.value(outOption)))) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(options.value(outOption)));
        return kExitFailure;
    }
    if (!framesDir.isEmpty() && !options.isSet(jsonOption))
        printOut(QString::fromLatin1(messages::kFramesWritten).arg(framesName).arg(framesWritten).arg(lastFrame).arg(every));
    if (tracing && !writeFileAtomically(context.resolve(options.value(traceOption)), csv)) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(options.value(traceOption)));
        return kExitFailure;
    }
    printOut(options.isSet(jsonOption) ? runJson(run) : outcomeText(run));
    return run.outcome == play::Outcome::Goal ? kExitOk : kExitFailure;
}

}  // namespace varnolt
