// play LEVEL.txt [--script FILE] [--start X,Y] [--max-seconds S] [--trace OUT.csv] [--json]
// [--frame STEP -o OUT.png] [--frames DIR [--every N]]: rolls the ball under a tilt script, tells
// how the run ended, and draws the play picture at chosen steps.

#include <QDir>
#include <QJsonValue>

#include <cinttypes>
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
// One minute at 240 steps a second, 14400 steps; the help text of --every states this number too.
constexpr int kMaxFrameEvery = 240 * 60;

// The play picture at a step of a run, as the editor's play mode shows it (never paused).
class FramePainter {
public:
    // The level is kept by reference and must outlive the painter. The board is drawn once here,
    // and at() then builds each picture from it, so many frames do not redraw the walls and holes.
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

// Six fixed decimals per number: a ball at rest at 100, 50 at the start gives
// "0,100.000000,50.000000,0.000000,0.000000". snprintf keeps the write within the array.
void appendTraceRow(std::string& csv, const play::BallRun& run)
{
    char row[160];
    std::snprintf(row, sizeof row, "%" PRId32 ",%.6f,%.6f,%.6f,%.6f\n", run.steps, run.x, run.y, run.vx, run.vy);
    csv += row;
}

QString runJson(const play::BallRun& run)
{
    // Sixteen hex digits for the 64 bits and one byte for the end. The hash is printed as text
    // because many JSON readers hold numbers as doubles, which cannot keep 64 bits exactly.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, play::stateHash(run));
    return jsonObject({
        {QStringLiteral("outcome"), jsonText(QLatin1String(play::outcomeName(run.outcome)))},
        {QStringLiteral("hole"), jsonText(run.outcome == play::Outcome::Hole ? QJsonValue(run.hole) : QJsonValue())},
        {QStringLiteral("steps"), jsonText(run.steps)},
        {QStringLiteral("seconds"), jsonText(jsonRounded(play::secondsOf(run.steps)))},
        {QStringLiteral("ball"), jsonArray({jsonText(jsonRounded(run.x)), jsonText(jsonRounded(run.y))})},
        {QStringLiteral("hash"), jsonText(QLatin1String(hash))},
    });
}

// The options are kept together so that addTo, readPlayRequest and runPlay all refer to the same
// objects.
struct PlayOptions {
    QCommandLineOption script{QStringLiteral("script"), QStringLiteral("The tilt script."), QStringLiteral("FILE")};
    QCommandLineOption start{QStringLiteral("start"),
                             QStringLiteral("Start the ball here instead of at the level's ball start."),
                             QStringLiteral("X,Y")};
    QCommandLineOption seconds{QStringLiteral("max-seconds"), QStringLiteral("Stop after S seconds (default 60)."),
                               QStringLiteral("S")};
    QCommandLineOption trace{QStringLiteral("trace"),
                             QStringLiteral("Write the ball's path as CSV: step,x,y,vx,vy, one row per "
                                            "step from the start to the end."),
                             QStringLiteral("OUT.csv")};
    QCommandLineOption json{
        QStringLiteral("json"),
        QStringLiteral("Print {\"outcome\",\"hole\",\"steps\",\"seconds\",\"ball\",\"hash\"} instead.")};
    QCommandLineOption frame{
        QStringLiteral("frame"),
        QStringLiteral("Draw the play picture at this step (0 is the start; a step past the end shows the "
                       "run that many steps after it ended, the ball sinking into its hole) into -o."),
        QStringLiteral("STEP")};
    QCommandLineOption out{{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("The PNG file of --frame."),
                           QStringLiteral("OUT.png")};
    QCommandLineOption frames{
        QStringLiteral("frames"),
        QStringLiteral("Draw the play picture every N steps from the start to the end (and the fall into "
                       "a hole after it) into DIR/step-NNNNNN.png; DIR is made when missing."),
        QStringLiteral("DIR")};
    QCommandLineOption every{QStringLiteral("every"), QStringLiteral("The N of --frames, 1..14400 (default 4)."),
                             QStringLiteral("N")};

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOptions({script, start, seconds, trace, json, frame, out, frames, every});
    }
};

// What the options ask of the run, checked.
struct PlayRequest {
    // The values set here stand for options that are not given; an empty start means the level's
    // own ball start.
    double seconds = kDefaultMaxSeconds;
    int frameStep = -1;  // none
    int every = kDefaultFrameEvery;
    std::optional<LevelPoint> start;
};

// False after a usage error (printed).
bool readPlayRequest(const CommandParser& cli, const PlayOptions& o, PlayRequest& request)
{
    const QCommandLineParser& options = cli.options();
    // The lower bound is one step, 1/240 s, which stepsFor turns into 1, so an accepted time
    // always allows at least one step.
    if (!readSeconds(cli, o.seconds, 1.0 / play::kStepsPerSecond, kMaxSeconds, request.seconds))
        return false;
    // Both or neither: a step without a file has nowhere to go, and a file without a step has no
    // picture.
    if (options.isSet(o.frame) != options.isSet(o.out)) {
        cli.usageError(QString::fromLatin1(messages::kFrameNeedsOutput));
        return false;
    }
    // The limit comes from the longest run allowed, 3600 s or 864000 steps, not from this run's
    // --max-seconds, so the step may lie past the end of the run. Without --frame the -1 stays.
    if (options.isSet(o.frame) && !cli.readInt(o.frame, 0, stepsFor(kMaxSeconds), request.frameStep))
        return false;
    if (options.isSet(o.every) && !options.isSet(o.frames)) {
        cli.usageError(QString::fromLatin1(messages::kEveryNeedsFrames));
        return false;
    }
    if (!cli.readInt(o.every, 1, kMaxFrameEvery, request.every))
        return false;
    if (options.isSet(o.start)) {
        request.start = parsePoint(options.value(o.start));
        if (!request.start) {
            cli.usageError(QString::fromLatin1(messages::kBadStart).arg(options.value(o.start)));
            return false;
        }
    }
    return true;
}

// The pictures a run is asked for, taken as the run passes their steps: the one at --frame's
// step, kept, and every --every'th under --frames (when `framesDir` is set), written at once;
// the first that cannot be written stops the writing.
class FrameTaker {
public:
    // A frameStep of -1 matches no step and an empty framesDir turns off the numbered pictures, so
    // either kind can be asked for alone. framesDir is the resolved path to write to; framesName
    // is the user's spelling, used in messages.
    FrameTaker(const LevelData& level, int32_t frameStep, QString framesDir, QString framesName, int every)
        : painter_(level), frameStep_(frameStep), framesDir_(std::move(framesDir)),
          framesName_(std::move(framesName)), every_(every)
    {
    }

    // The picture `sinceEnd` steps after `r` (0 unless the run has ended), when one is asked for.
    void take(const play::BallRun& r, int32_t sinceEnd)
    {
        // Counts on past the end: 10 steps after a run that ended at step 564 is step 574. Both
        // kinds of picture are chosen by this number.
        const int32_t at = r.steps + sinceEnd;
        if (at == frameStep_)
            framePicture_ = painter_.at(r, sinceEnd);
        // Step 0 divides by any N, so the start is always among the numbered pictures. Once
        // unwritten_ holds a name, no further file is tried.
        if (!framesDir_.isEmpty() && at % every_ == 0 && unwritten_.isEmpty()) {
            // Padded to six digits so the names sort in step order: step 12 becomes
            // step-000012.png. The longest run, 864000 steps, still fits.
            const QString name = QStringLiteral("step-%1.png").arg(at, 6, 10, QLatin1Char('0'));
            if (savePng(painter_.at(r, sinceEnd), QDir(framesDir_).filePath(name).toStdString())) {
                ++written_;
                lastFrame_ = at;
            } else {
                unwritten_ = QDir(framesName_).filePath(name);
            }
        }
    }
    // Those past the end of a run that has ended: up to --frame's step, and the fall into a hole.
    void takeAfterEnd(const play::BallRun& run)
    {
        // A run still Running here has timed out; there is nothing after its last step to show.
        if (run.outcome == play::Outcome::Running)
            return;
        // The farther of the two wishes wins. With --frame 600 and a run that ended at 564, last
        // is at least 36. Without --frame the difference is negative and the other value decides.
        // The numbered pictures go on as far as the loop does, and a run that reached the goal
        // gets them as well as one in a hole.
        const int32_t last = std::max(frameStep_ - run.steps, framesDir_.isEmpty() ? 0 : play::kFallSteps);
        for (int32_t since = 1; since <= last; ++since)
            take(run, since);
    }
    // --frame's picture; the end of a run that timed out before its step.
    QImage framePicture(const play::BallRun& run)
    {
        // Call this after the run has been rolled. A run that ended was carried on to the step by
        // takeAfterEnd, so the picture is null only after a timeout, and the last state is drawn
        // instead.
        if (framePicture_.isNull())
            framePicture_ = painter_.at(run, 0);
        return framePicture_;
    }
    const QString& unwritten() const { return unwritten_; }  // the first frame not written
    int written() const { return written_; }
    int32_t lastFrame() const { return lastFrame_; }

private:
    FramePainter painter_;
    int32_t frameStep_;
    QString framesDir_, framesName_;
    int every_;
    QImage framePicture_;
    QString unwritten_;
    int written_ = 0;
    int32_t lastFrame_ = 0;
};

// Rolls `run` on for at most `steps` under `script`, each step a row of `csv` when there is one,
// taking the pictures asked for, those past the end too.
void roll(const play::PlayWorld& world, const play::TiltScript& script, int32_t steps, play::BallRun& run,
          std::string* csv, FrameTaker* pictures)
{
    // Replaces whatever the string held. The header and the start row go in before the replay,
    // whose callback adds the later steps.
    if (csv) {
        *csv = "step,x,y,vx,vy\n";
        appendTraceRow(*csv, run);
    }
    // The start is offered here too, so --frame 0 and step-000000.png show the ball before it
    // moves.
    if (pictures)
        pictures->take(run, 0);
    play::replay(world, script, steps, run, [&](const play::BallRun& r) {
        if (csv)
            appendTraceRow(*csv, r);
        if (pictures)
            pictures->take(r, 0);
    });
    // Must follow the replay, since it goes by the final outcome and step count in run.
    if (pictures)
        pictures->takeAfterEnd(run);
}

}  // namespace

// Checks come before work: usage errors first, then the level, the script and the frames
// directory, and only then the run. The outcome is printed last, so a file that cannot be written
// leaves only the error and no outcome.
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
    const PlayOptions o;
    o.addTo(options);
    options.addPositionalArgument(QStringLiteral("LEVEL.txt"), QStringLiteral("The level file; - for standard input."));
    // A value from parse is the exit code to leave with at once.
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    PlayRequest request;
    if (!readPlayRequest(cli, o, request))
        return kExitUsage;

    const auto level = readUserLevel(context, cli.positional().front());
    if (!level)
        return kExitFailure;
    // Stays as made when no --script is given, which means no tilt for the whole run.
    play::TiltScript script;
    if (options.isSet(o.script)) {
        auto read = readUserScript(context, options.value(o.script));
        if (!read)
            return kExitFailure;
        script = std::move(*read);
    }

    play::PlayWorld world;
    play::buildWorld(*level, world);
    // --start wins over the level's ball start when it was given.
    play::BallRun run = play::startRun(world, request.start.value_or(level->ballStart));
    const QString framesName = options.value(o.frames);
    const QString framesDir = options.isSet(o.frames) ? QString::fromStdString(context.resolve(framesName)) : QString();
    // Made before the run, so a directory that cannot be made costs no simulation. mkpath also
    // succeeds when the directory is already there.
    if (options.isSet(o.frames) && !QDir().mkpath(framesDir)) {
        printErr(QString::fromLatin1(messages::kCannotMakeDirectory).arg(framesName));
        return kExitFailure;
    }
    // Left empty when no picture is asked for, so a plain run creates no drawing surfaces. The
    // taker refers to *level, which lives until the end of this function.
    std::optional<FrameTaker> pictures;
    if (request.frameStep >= 0 || options.isSet(o.frames))
        pictures.emplace(*level, request.frameStep, framesDir, framesName, request.every);
    const bool tracing = options.isSet(o.trace);
    std::string csv;
    // The run goes on for at most this many steps: 60 s gives 14400. Null pointers tell roll that
    // no trace or no pictures are wanted.
    roll(world, script, stepsFor(request.seconds), run, tracing ? &csv : nullptr, pictures ? &*pictures : nullptr);
    if (pictures && !pictures->unwritten().isEmpty()) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(pictures->unwritten()));
        return kExitFailure;
    }
    // pictures holds a value here, because a frameStep of 0 or more is one of the reasons it was
    // made.
    if (request.frameStep >= 0 && !savePng(pictures->framePicture(run), context.resolve(options.value(o.out)))) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(options.value(o.out)));
        return kExitFailure;
    }
    // Left out with --json, so that the output is the JSON object alone.
    if (!framesDir.isEmpty() && !options.isSet(o.json))
        printOut(QString::fromLatin1(messages::kFramesWritten)
                     .arg(framesName)
                     .arg(pictures->written())
                     .arg(pictures->lastFrame())
                     .arg(request.every));
    // The trace was gathered in memory and is written in one go after the pictures, so a failure
    // there leaves no trace file from this run.
    if (tracing && !writeFileAtomically(context.resolve(options.value(o.trace)), csv)) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(options.value(o.trace)));
        return kExitFailure;
    }
    printOut(options.isSet(o.json) ? runJson(run) : outcomeText(run));
    // A hole and a timeout give the same exit code as a file error; a script tells them apart by
    // the printed outcome.
    return run.outcome == play::Outcome::Goal ? kExitOk : kExitFailure;
}

}  // namespace varnolt
