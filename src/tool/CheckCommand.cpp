// check LEVEL.txt|DIR|PACK.teeter: lints, one line each, exit 1 when any error is found.

#include <QDir>
#include <QFile>
#include <QJsonValue>

#include <vector>

#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "level/LevelGeometry.h"
#include "level/LevelPack.h"
#include "level/DirectoryLock.h"
#include "level/LevelJournal.h"
#include "tool/CommandLine.h"
#include "tool/PendingOperations.h"
#include "tool/Commands.h"
#include "tool/DifficultyText.h"
#include "tool/JsonText.h"
#include "tool/LevelLint.h"
#include "tool/ParallelJobs.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

// These upper limits bound what --ball-radius and --hole-radius accept. A ball radius keeps the
// centre that far inside every canvas edge: radius 25 leaves x from 25 to 455 and y from 25 to
// 615, so radius 200 still leaves 200..280 by 200..440.
constexpr int kMaxBallRadius = 200;
constexpr int kMaxHoleRadius = 240;
constexpr std::string_view kMissingLevel =
    "the directory has no level file %1.txt; a pack made from it holds nothing for level %1";
constexpr std::string_view kUnreadableLevel =
    "the level file exists but cannot be read (%1): the editor cannot open it and a pack export "
    "stops at it";
// One of these two reasons takes the place of %1 in kUnreadableLevel.
constexpr std::string_view kNotRegularReason = "not a regular file";
constexpr std::string_view kUnreadableReason = "no permission, or a read failed";
constexpr std::string_view kUnterminatedComment =
    "the comment fills all 256 units without a terminating 0; it reads as 256 units";
constexpr std::string_view kLongComment =
    "the comment has %1 UTF-16 units; the editor's comment box takes no more than 250";
constexpr std::string_view kTrailingBytes = "%1 bytes after the data area are ignored";

// The name a finding is reported under, and the level's number from 1. Level 0 means that no
// number is known, as for standard input, and the JSON then gives null.
struct Target {
    QString name;
    int level = 0;
};

// A difficulty finding waiting for its level to be solved: the finding's index and the level.
struct PendingDifficulty {
    // An index rather than a pointer, because the list of findings keeps growing while targets are
    // read and a growing vector may move its elements.
    size_t finding;
    // A copy of its own, since the text it was read from is gone by the time the levels are
    // solved.
    LevelData level;
};

// What every target is checked with, handed unchanged from runCheck down to lintInto.
struct CheckOptions {
    BallClearance clearance;
    std::optional<play::SolveLimits> difficulty;  // --difficulty: each level solved within them
    // Must be set whenever `difficulty` is: lintInto uses it without a test once it knows that a
    // difficulty is wanted.
    std::vector<PendingDifficulty>* pending = nullptr;  // where the levels to solve are kept
};

// Every level text goes through here, from standard input, a file, a directory or a pack. `bytes`
// may be only the head of a longer file, which is why the full size comes separately. The findings
// keep the order in which targets are read, with a level's difficulty after its lints.
void lintInto(std::vector<Finding>& out, const Target& target, std::string_view bytes,
              int64_t fileSize, const CheckOptions& options)
{
    // The linter sees only text, so the file name and level number are filled in here before each
    // finding is moved out.
    for (Finding& f : lintLevelText(bytes, fileSize, options.clearance)) {
        f.file = target.name.toStdString();
        f.level = target.level;
        out.push_back(std::move(f));
    }
    if (!options.difficulty)
        return;
    // The linter hands back findings and no level, so the text is read once more into a level for
    // the solver.
    LevelData level;
    readLevelText(bytes, level);
    if (sameContent(level, LevelData{}))
        return;  // an empty level has nothing to win (no-ball and no-goal say so)
    // Solved with the others once every target is read, so that levels are solved side by side.
    options.pending->push_back({out.size(), level});
    // The finding holds a place in the output order until measurePending fills it in. The index
    // was taken just before this append: with three findings in the list it is 3, the position
    // this one gets, so the two lines must stay together and in this order. The default Difficulty
    // makes the optional non-empty but says nothing of the level yet.
    out.push_back({target.name.toStdString(), target.level, 0, Severity::Info, "difficulty", {}, play::Difficulty{}});
}

void add(std::vector<Finding>& out, const QString& file, int level, Severity severity,
         std::string code, std::string message)
{
    out.push_back({file.toStdString(), level, 0, severity, std::move(code), std::move(message), std::nullopt});
}

// The code a pack's fault is listed under. Any fault not named here falls to "not-a-pack", so a
// new kind of fault needs its own case to be told apart. It is called only when there is a fault.
const char* faultCode(PackFault fault)
{
    switch (fault) {
    case PackFault::SizeOutOfRange: return "bad-size";
    case PackFault::TruncatedData: return "truncated-data";
    default: return "not-a-pack";
    }
}

// False (after the message) when the pack cannot be read at all.
bool checkPack(std::vector<Finding>& out, const QString& name, const std::string& path,
               const CheckOptions& clearance)
{
    // Only a pack that cannot be opened gives false. One that opens but is malformed is an
    // ordinary finding, so it also appears in the JSON.
    const PackReadResult result = readPackFile(path);
    if (result.status == PackReadStatus::CannotOpen) {
        reportFileFault(FileFault::Unreadable, name);
        return false;
    }
    if (result.fault != PackFault::None) {
        // The error severity is what makes the command exit 1 here, since the function returns
        // true. None of the pack's levels are linted after such a fault.
        add(out, name, result.faultLevel, Severity::Error, faultCode(result.fault),
            packFaultText(result).toStdString());
        return true;
    }
    const LevelPack& pack = result.pack;
    if (!result.commentTerminated)
        add(out, name, 0, Severity::Warning, "unterminated-comment", std::string(kUnterminatedComment));
    // Tested apart from the missing terminator, so one comment can get both warnings:
    // unterminated, it reads as 256 units, which is also more than 250.
    if (const size_t units = packComment(pack.header).size(); units > size_t(kPackCommentMaxLength))
        add(out, name, 0, Severity::Warning, "long-comment", fillIn(kLongComment, {std::to_string(units)}));
    if (result.trailingBytes > 0)
        add(out, name, 0, Severity::Warning, "trailing-bytes",
            fillIn(kTrailingBytes, {std::to_string(result.trailingBytes)}));
    // Slots count from 0 and levels from 1, so slot 2 of P.teeter is reported as "P.teeter[3]",
    // level 3. A slot of size 0 is passed over without a finding, unlike a missing file in a
    // directory, which gets a warning.
    for (int i = 0; i < kLevelCount; ++i)
        if (pack.header.levelSizes[i] > 0)
            lintInto(out, {name + QStringLiteral("[%1]").arg(i + 1), i + 1}, pack.levels[i],
                     pack.header.levelSizes[i], clearance);
    return true;
}

// False (after the message) when the target cannot be read at all.
bool checkTarget(std::vector<Finding>& out, const ToolContext& context, const QString& name,
                 const CheckOptions& clearance)
{
    const std::string path = context.resolve(name);
    // Tested before the path is looked at, so "-" is not taken for a file of that name. What comes
    // in is linted as one level's text; the test for a pack is made only for named files.
    if (isStandardStream(name)) {  // one level file
        const auto head = readUserLevelFile(context, name);
        if (head)
            lintInto(out, {name, 0}, head->bytes, head->fileSize, clearance);
        return head.has_value();
    }
    if (pathKind(path) == PathKind::Directory) {
        const std::string dir = context.resolveDirectory(name);
        // Read under the shared lock, so never halfway through another program's reorder.
        DirectoryLock lock(dir, LockMode::Shared, kToolLockWait);
        // Only a busy directory ends the check here; after any other lock fault the levels are
        // still read. The lock lives until this branch returns, so the search for pending
        // operations and journals below is made under it too.
        if (lock.fault() == LockFault::Busy) {
            reportBusyDirectory(name, lock.holder());
            return false;
        }
        for (int n = 1; n <= kLevelCount; ++n) {
            const QString file = userLevelFileName(name, n);
            // A fault comes back as a value and becomes a finding for that level, so one bad file
            // does not keep the remaining levels from being checked.
            const FileHeadRead read = tryReadFileHead(levelFilePath(dir, n), kLevelTextBufferSize);
            switch (read.fault) {
            case FileFault::None:
                lintInto(out, {file, n}, read.head.bytes, read.head.fileSize, clearance);
                break;
            case FileFault::Missing:
                // A gap in the numbering is only a warning and does not by itself make the command
                // fail.
                add(out, file, n, Severity::Warning, "missing-level",
                    fillIn(kMissingLevel, {std::to_string(n)}));
                break;
            case FileFault::NotRegular:
            case FileFault::Unreadable: {
                const std::string_view reason =
                    read.fault == FileFault::NotRegular ? kNotRegularReason : kUnreadableReason;
                // An error, unlike a missing file: the file is there, and a pack export would stop
                // at it.
                add(out, file, n, Severity::Error, "unreadable-level",
                    fillIn(kUnreadableLevel, {std::string(reason)}));
                break;
            }
            }
        }
        // A pending operation (said when the command began) or a journal set aside leaves levels
        // that may not be where they belong.
        bool settled = lookForPendingOperation(dir).outcome == PendingOperation::None;
        // Every journal set aside is named, not just the first, and a single one is enough to make
        // the directory unsettled.
        for (const std::string& journal : setAsideJournals(dir)) {
            printErr(QString::fromLatin1(messages::kSetAsideListed)
                         .arg(name, QDir(name).filePath(QFile::decodeName(journal.c_str()))));
            settled = false;
        }
        // False here does not discard anything: the findings already gathered are still printed,
        // and the command exits 1 even when none of them is an error.
        return settled;
    }
    const auto head = readUserLevelFile(context, name);
    if (!head)
        return false;
    // The head read above is enough to tell a pack from a level file. A pack is then read again
    // from its path, as a whole.
    if (isPackFile(name, head->bytes))
        return checkPack(out, name, path, clearance);
    // A single file takes its level number from its name.
    lintInto(out, {name, levelNumberOf(name)}, head->bytes, head->fileSize, clearance);
    return true;
}

QString findingLine(const Finding& f)
{
    QString where = QString::fromStdString(f.file);
    if (f.line > 0)
        where += ':' + QString::number(f.line);
    // All four values go into one arg call, which fills the places in a single pass. With chained
    // calls, a file name containing "%2" would be taken for a place to fill.
    return QStringLiteral("%1: %2: %3: %4")
        .arg(where, QLatin1String(severityName(f.severity)), QString::fromStdString(f.code),
             QString::fromStdString(f.message));
}

// Levels and lines count from 1, so 0 stands for "none" and becomes null instead of a number that
// a reader of the JSON might use.
QJsonValue numberOrNull(int value)
{
    return value > 0 ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

// The values are pieces of finished JSON text, which is why the difficulty object can be put in as
// it is. The two lists differ only in that last member, so a change to a common member belongs in
// both.
QString findingJson(const Finding& f)
{
    if (f.difficulty)
        return jsonObject({{QStringLiteral("file"), jsonText(QString::fromStdString(f.file))},
                           {QStringLiteral("level"), jsonText(numberOrNull(f.level))},
                           {QStringLiteral("line"), jsonText(numberOrNull(f.line))},
                           {QStringLiteral("severity"), jsonText(QLatin1String(severityName(f.severity)))},
                           {QStringLiteral("code"), jsonText(QString::fromStdString(f.code))},
                           {QStringLiteral("message"), jsonText(QString::fromStdString(f.message))},
                           {QStringLiteral("difficulty"), difficultyJson(*f.difficulty)}});
    return jsonObject({{QStringLiteral("file"), jsonText(QString::fromStdString(f.file))},
                       {QStringLiteral("level"), jsonText(numberOrNull(f.level))},
                       {QStringLiteral("line"), jsonText(numberOrNull(f.line))},
                       {QStringLiteral("severity"), jsonText(QLatin1String(severityName(f.severity)))},
                       {QStringLiteral("code"), jsonText(QString::fromStdString(f.code))},
                       {QStringLiteral("message"), jsonText(QString::fromStdString(f.message))}});
}

// Each difficulty finding waiting in `pending` gets its level's difficulty, the levels solved side
// by side.
void measurePending(std::vector<Finding>& findings, const std::vector<PendingDifficulty>& pending,
                    const play::SolveLimits& limits, int jobs)
{
    // Pointers into `pending`, which must not change until the solving is done. Levels, results
    // and `pending` share one order, so result i belongs to entry i.
    std::vector<const LevelData*> levels;
    for (const PendingDifficulty& p : pending)
        levels.push_back(&p.level);
    const std::vector<play::Difficulty> measured = measureDifficulties(levels, limits, jobs);
    // The indices hold because findings are only ever appended before this point; sorting or
    // removing any earlier would give a difficulty to the wrong finding.
    for (size_t i = 0; i < pending.size(); ++i) {
        Finding& f = findings[pending[i].finding];
        f.difficulty = measured[i];
        // The text output prints only the message, so the difficulty has to be put into words as
        // well as kept for the JSON.
        f.message = difficultyText(measured[i], limits).toStdString();
    }
}

// Without findings the text form prints nothing at all, while the JSON form still prints its
// array.
void printFindings(const std::vector<Finding>& findings, bool json)
{
    if (json) {
        QStringList array;
        for (const Finding& f : findings)
            array.append(findingJson(f));
        printOut(jsonArray(array));
        return;
    }
    for (const Finding& f : findings)
        printOut(findingLine(f));
}

}  // namespace

// All options are checked before the first target is read, so a usage error comes before any
// finding. Then the order is fixed: read every target, solve the levels kept back, print.
int runCheck(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(
        QStringLiteral("check"),
        QStringLiteral(
            "Check level files, the levels 1.txt..32.txt of a directory, or a level pack. Prints "
            "FILE:LINE: severity: code: message per finding and exits 1 when any is an error.\n"
            "Warnings: ignored-line, too-many-walls, too-many-holes, file-too-large, zero-byte, "
            "inverted-wall, no-ball, no-goal, missing-level; for packs unterminated-comment, "
            "long-comment, trailing-bytes.\n"
            "Errors: outside-canvas, ball-on-wall, ball-in-hole, ball-at-edge, unreachable-goal, "
            "unreadable-level (a level file of a directory that exists but cannot be read); for "
            "packs not-a-pack, bad-size, truncated-data.\n"
            "The goal is reachable when the ball, a disc, can roll from its start until its centre "
            "is within %1 of the goal's centre, staying on the %2 x %3 canvas, more than the contact "
            "gap clear of every wall as drawn (so an opening must be wider than the ball) and with "
            "its centre farther than the hole radius from every hole's centre (at exactly that "
            "distance the ball drops in).")
            .arg(kGoalRadius)
            .arg(kCanvasWidth)
            .arg(kCanvasHeight));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print a JSON array of {\"file\",\"level\",\"line\",\"severity\",\"code\","
                       "\"message\"} instead."));
    const QCommandLineOption ballOption(
        QStringLiteral("ball-radius"),
        QStringLiteral("The ball's radius in the reachability model (default %1): how far inside the canvas "
                       "edges its centre stays, and with the contact gap, how far from every wall.")
            .arg(kBallRadius),
        QStringLiteral("R"));
    const QCommandLineOption holeOption(
        QStringLiteral("hole-radius"),
        QStringLiteral("A hole's capture radius in the reachability model (default %1): a centre this near "
                       "a hole's centre or nearer drops in.")
            .arg(kHoleRadius),
        QStringLiteral("R"));
    const QCommandLineOption difficultyOption(
        QStringLiteral("difficulty"),
        QStringLiteral("Add each level's difficulty: an info finding 'difficulty' with the rating "
                       "1..5, impossible (no way from the start to the goal) or unsolved (not solved "
                       "within the limits), the seconds of the solver's winning script, and the "
                       "narrowest clearance of the widest way to the goal and the holes it passes "
                       "within %1 px; in "
                       "JSON a member \"difficulty\": {\"status\",\"rating\",\"reason\",\"seconds\","
                       "\"clearance\",\"nearHoles\"}.")
            .arg(play::kNearHoleDistance));
    const DifficultyOptions difficulty = difficultyOptions();
    cli.options().addOptions(
        {jsonOption, ballOption, holeOption, difficultyOption, difficulty.budget, difficulty.maxStates, difficulty.jobs});
    cli.options().addPositionalArgument(QStringLiteral("TARGET"),
                                        QStringLiteral("LEVEL.txt, DIR or PACK.teeter; - reads one level file from standard input."),
                                        QStringLiteral("LEVEL.txt|DIR|PACK.teeter..."));
    // At least one target, with no upper limit. A value here is the exit code to stop with, after
    // help or a usage error.
    if (auto done = cli.parse(arguments, 1, -1))
        return *done;
    // An option that is not given leaves the default radius in place. The first bad one ends the
    // test, so only one message is printed.
    CheckOptions clearance;
    if (!cli.readInt(ballOption, 1, kMaxBallRadius, clearance.clearance.ballRadius)
        || !cli.readInt(holeOption, 0, kMaxHoleRadius, clearance.clearance.holeRadius))
        return kExitUsage;
    // Read even without --difficulty, so a bad budget is a usage error either way; the limits
    // reach the targets only when the difficulty is asked for.
    const auto limits = readDifficultyLimits(cli, difficulty);
    if (!limits)
        return kExitUsage;
    if (cli.options().isSet(difficultyOption))
        clearance.difficulty = limits;
    const auto jobs = readJobs(cli, difficulty.jobs);
    if (!jobs)
        return kExitUsage;
    std::vector<PendingDifficulty> pending;
    // Must come before the loop, in which lintInto adds to the list.
    clearance.pending = &pending;

    std::vector<Finding> findings;
    bool unreadable = false;
    // The right side of |= is evaluated every time, so the remaining targets are still checked
    // after one fails. Writing it with || and the flag first would skip them.
    for (const QString& name : cli.positional())
        unreadable |= !checkTarget(findings, context, name, clearance);
    // Has to come after the last target and before printing, because until then each difficulty
    // finding has an empty message.
    measurePending(findings, pending, *limits, *jobs);
    printFindings(findings, cli.options().isSet(jsonOption));
    // Warnings and info findings alone leave the exit code at 0.
    return unreadable || anyErrors(findings) ? kExitFailure : kExitOk;
}

}  // namespace varnolt
