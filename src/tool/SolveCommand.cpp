// solve LEVEL.txt|DIR|PACK.teeter [--budget SECONDS] [--max-states N] [--jobs N] [-o SCRIPT] [--json]: searches for a tilt
// script that brings the ball to the goal, the proof that a level can be won.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonValue>

#include <chrono>
#include <cstdio>
#include <vector>

#include "level/AtomicFile.h"
#include "level/LevelFile.h"
#include "level/LevelPack.h"
#include "play/PlaytestStore.h"
#include "play/Replay.h"
#include "solve/Solver.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/DifficultyText.h"
#include "tool/JsonText.h"
#include "tool/ParallelJobs.h"
#include "tool/PlayInput.h"
#include "tool/PlaytestStorePath.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

constexpr double kMaxBudget = 3600.0;
// Must stay below 2,147,483,647, the largest 32-bit int, since readInt takes its bounds and its
// value as int.
constexpr int kMaxStates = 2'000'000'000;
// Without the dot, as QFileInfo::suffix() returns it; kScriptSuffix has its dot because it is
// appended straight to a number.
constexpr char kPackFileSuffix[] = "teeter";
constexpr char kScriptSuffix[] = ".script";

// One slot to solve. A directory or a pack gives kLevelCount of these, empty slots included, so
// position i always stands for level i + 1; a single file gives one.
struct SolveTarget {
    QString name;     // as the user would name it: FILE, DIR/N.txt or PACK[N]
    int number = 0;   // 1..32, 0 for a file not named N.txt
    // Nothing for an empty slot (no file or an empty one in a directory, size 0 in a pack): it
    // is not a level given, so it is skipped and does not make the command fail.
    std::optional<LevelData> level;
};

// The levels a target names; false (after the message) when it cannot be read.
bool gatherTargets(const ToolContext& context, const QString& name, std::vector<SolveTarget>& out)
{
    const std::string path = context.resolve(name);
    if (pathKind(path) == PathKind::Directory) {
        // A level file that is there but cannot be read is no empty slot: skipping it would
        // pass a pack that was never checked.
        const auto texts = readUserDirectoryLevels(name, context.resolveDirectory(name));
        if (!texts)
            return false;
        for (int n = 1; n <= kLevelCount; ++n) {
            // Built from the name as typed, not from the resolved path, so that output reads as
            // the user wrote it; rememberSolution resolves it again when it needs the directory.
            SolveTarget t{QDir(name).filePath(QString::number(n) + QStringLiteral(".txt")), n, std::nullopt};
            if (const auto& text = (*texts)[size_t(n - 1)]; text && !text->empty()) {
                t.level.emplace();
                readLevelText(*text, *t.level);
            }
            out.push_back(std::move(t));
        }
        return true;
    }
    // The head is read before the kind of file is known, because its first bytes can show a pack
    // that goes by another suffix. Only then does readUserPack open the file again to load it
    // whole.
    const auto head = readUserLevelFile(context, name);
    if (!head)
        return false;
    // Either sign is enough. A file with the pack suffix, in upper or lower case, goes to
    // readUserPack even when its header is wrong, so the user gets the pack's fault and not the
    // result of reading it as level text.
    const bool packNamed =
        QFileInfo(name).suffix().compare(QLatin1String(kPackFileSuffix), Qt::CaseInsensitive) == 0;
    if (packNamed || decodePackHeader(head->bytes).version == kPackVersion) {
        const auto pack = readUserPack(context, name);
        if (!pack)
            return false;
        for (int i = 0; i < kLevelCount; ++i) {
            // Slots count from 0 in the pack and from 1 for the user: i = 0 is named PACK[1] and
            // has number 1.
            SolveTarget t{name + QStringLiteral("[%1]").arg(i + 1), i + 1, std::nullopt};
            if (pack->header.levelSizes[static_cast<size_t>(i)] > 0) {
                t.level.emplace();
                readLevelText(pack->levels[static_cast<size_t>(i)], *t.level);
            }
            out.push_back(std::move(t));
        }
        return true;
    }
    // A file named by itself always counts as a level given: even with an empty text its level is
    // set, so it is searched and never reported as skipped.
    SolveTarget t{name, levelNumberOf(name), LevelData{}};
    readLevelText(head->bytes, *t.level);
    out.push_back(std::move(t));
    return true;
}

// What the search gave for the target at the same index. For a skipped slot it keeps its default
// values, so readers must look at the target's level before they trust the result.
struct Solved {
    play::SolveResult result;
    double searchSeconds = 0;
};

QString goalText(const play::SolveResult& r)
{
    // outcomeText describes a finished run, so one is made up from the step count and the goal
    // outcome; the other fields keep their defaults.
    play::BallRun end;
    end.steps = r.steps;
    end.outcome = play::Outcome::Goal;
    return outcomeText(end);
}

QString summaryLine(const SolveTarget& t, const Solved& s, double budget)
{
    // Comes before the switch because a slot without a level was never searched and its failure
    // value says nothing.
    if (!t.level)
        return QStringLiteral("%1: no level, skipped").arg(t.name);
    const QString explored = QStringLiteral("%1 states explored in %2 s")
                                 .arg(s.result.statesExplored)
                                 .arg(s.searchSeconds, 0, 'f', 2);
    switch (s.result.failure) {
    case play::SolveFailure::None:
        return QStringLiteral("%1: solved: %2, %3").arg(t.name, goalText(s.result), explored);
    case play::SolveFailure::GoalUnreachable:
        return QStringLiteral("%1: not solved: the goal cannot be reached from the start").arg(t.name);
    case play::SolveFailure::BudgetSpent:
        return QStringLiteral("%1: not solved within %2 s of search, %3").arg(t.name).arg(budget).arg(explored);
    case play::SolveFailure::StateLimit:
        return QStringLiteral("%1: not solved within the state limit, %2").arg(t.name, explored);
    // Leaves the switch because an exhausted search has two wordings, chosen below by how long its
    // longest run was.
    case play::SolveFailure::SearchExhausted:
        break;
    }
    // A run as long as maxSteps was cut off by the step limit, so the search cannot say that every
    // run ended by itself. The default limit is the right one to compare with, as runSolve changes
    // only the budget and the state count; if it ever sets maxSteps, this test and its text must
    // use that value.
    if (s.result.longestRun >= play::SolveLimits{}.maxSteps)
        return QStringLiteral("%1: not solved: the search ended without reaching the goal in runs of up to %2 s, %3")
            .arg(t.name)
            .arg(play::secondsOf(play::SolveLimits{}.maxSteps))
            .arg(explored);
    return QStringLiteral("%1: not solved: every run of the search fell into a hole or came back to a state "
                          "already seen, the longest after %2 s, %3")
        .arg(t.name)
        .arg(play::secondsOf(s.result.longestRun), 0, 'f', 2)
        .arg(explored);
}

// The JSON "reason" of a level not solved: null when it was.
QJsonValue failureReason(const SolveTarget& t, const Solved& s)
{
    if (!t.level)
        return QStringLiteral("no level");
    // A null name stands for no failure and becomes JSON null.
    const char* name = play::solveFailureName(s.result.failure);
    return name ? QJsonValue(QString::fromLatin1(name)) : QJsonValue();
}

QString scriptText(const SolveTarget& t, const Solved& s)
{
    // The heading is a single '#' line closed by its own line break, so the formatted script
    // starts on the next line. Call this only for a solved level, as goalText states that the goal
    // was reached.
    return QStringLiteral("# %1: %2, %3 states explored, found by varnolt-tool solve\n")
               .arg(t.name, goalText(s.result))
               .arg(s.result.statesExplored) +
           QString::fromStdString(play::formatTiltScript(s.result.script));
}

QString targetJson(const SolveTarget& t, const Solved& s)
{
    // Keeps a skipped slot apart from a failed one: without a level "solved" is null, after a
    // failed search it is false. Steps, seconds and script are null in both cases, while every key
    // is present in each object.
    const bool solved = t.level && s.result.solved;
    return jsonObject({
        {QStringLiteral("file"), jsonText(t.name)},
        {QStringLiteral("level"), jsonText(t.number > 0 ? QJsonValue(t.number) : QJsonValue())},
        {QStringLiteral("solved"), jsonText(t.level ? QJsonValue(solved) : QJsonValue())},
        {QStringLiteral("reason"), jsonText(failureReason(t, s))},
        {QStringLiteral("steps"), jsonText(solved ? QJsonValue(s.result.steps) : QJsonValue())},
        {QStringLiteral("seconds"), jsonText(solved ? QJsonValue(jsonRounded(play::secondsOf(s.result.steps))) : QJsonValue())},
        {QStringLiteral("states"), jsonText(static_cast<double>(s.result.statesExplored))},
        {QStringLiteral("searchSeconds"), jsonText(jsonRounded(s.searchSeconds))},
        {QStringLiteral("script"), jsonText(solved ? QJsonValue(scriptText(t, s)) : QJsonValue())},
    });
}

// Runs on the worker threads of runSolve. It reads the target and the limits, and builds a world
// of its own, so calls for different targets write to no common state; keep it so, as there is no
// lock.
Solved solveTarget(const SolveTarget& t, const play::SolveLimits& limits)
{
    Solved s;
    if (!t.level)
        return s;
    play::PlayWorld world;
    play::buildWorld(*t.level, world);
    // Started after buildWorld, so only the search is timed. This is elapsed time, while the
    // budget is counted in the thread's CPU time, so on a busy machine the seconds shown can
    // exceed the budget.
    const auto begin = std::chrono::steady_clock::now();
    s.result = play::solve(world, t.level->ballStart, limits);
    s.searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return s;
}

// Keeps the winning run in the playtest store, where the editor shows it as a ghost.
bool rememberSolution(const ToolContext& context, const play::PlaytestStore& store, const SolveTarget& t,
                      const Solved& s)
{
    // The world used for the search was local to solveTarget, so it is built again from the same
    // level.
    play::PlayWorld world;
    play::buildWorld(*t.level, world);
    // The solver hands back a script and a step count but no BallRun, so replaying the script for
    // exactly that many steps supplies the end that playtestRunOf takes.
    const play::BallRun end = play::replay(world, t.level->ballStart, s.result.script, s.result.steps);
    play::PlaytestRun run = play::playtestRunOf(*t.level, t.level->ballStart, s.result.script, end,
                                                QDateTime::currentSecsSinceEpoch());
    run.bySolver = true;
    // A slot is a directory and a level number: DIR/7.txt gives DIR and 7. For a bare 7.txt path()
    // is ".", which is resolved against the context's base.
    const play::PlaytestSlot slot{context.resolveDirectory(QFileInfo(t.name).path()), t.number};
    if (store.record(slot, *t.level, run) == play::RecordResult::Recorded)
        return true;
    printErr(QStringLiteral("%1: cannot keep the solution in the playtest store %2")
                 .arg(t.name, QString::fromStdString(store.directory())));
    return false;
}

bool writeScript(const ToolContext& context, const QString& out, const QString& text)
{
    // Writes to the resolved path, but the message below names the path as typed.
    if (writeFileAtomically(context.resolve(out), text.toStdString()))
        return true;
    printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
    return false;
}

// Where and how the results go: the script file or directory (-o), JSON, the playtest store.
struct SolveOutput {
    // Empty when -o was not given.
    QString out;
    // True for exactly one target. A directory or a pack is not single even when only one of its
    // slots holds a level, so -o then names a directory.
    bool single = false;
    bool json = false;
    // Not owned, null without --remember. It points into a local of runSolve, which outlives the
    // report.
    const play::PlaytestStore* store = nullptr;
    double budget = 0;  // named in the line of a level not solved in time
};

// Writes, keeps and prints what each target gave. Returns the exit code: 0 when every level was
// solved (and kept), 1 otherwise, at once when a script cannot be written.
int reportSolved(const ToolContext& context, const std::vector<SolveTarget>& targets,
                 const std::vector<Solved>& results, const SolveOutput& o)
{
    // Kept apart so that a level that was solved but could not be stored still makes the exit code
    // 1.
    bool allSolved = true;
    bool allKept = true;
    for (size_t i = 0; i < targets.size(); ++i) {
        const SolveTarget& t = targets[i];
        const Solved& s = results[i];
        const bool solved = t.level && s.result.solved;
        // A skipped slot leaves the flag as it is, so a directory with 3 levels solved and the
        // other slots empty still succeeds.
        allSolved = allSolved && (solved || !t.level);
        if (solved && !o.out.isEmpty()) {
            // With several targets the number names the file: level 5 goes to 5.script in the
            // output directory.
            const QString file =
                o.single ? o.out : QDir(o.out).filePath(QString::number(t.number) + QLatin1String(kScriptSuffix));
            // Stops here: scripts already written stay, and this target and those after it get no
            // line.
            if (!writeScript(context, file, scriptText(t, s)))
                return kExitFailure;
        }
        // rememberSolution stands to the left of && so that it runs for each solved level; the
        // other way round, one failure would keep all later solutions out of the store.
        if (solved && o.store)
            allKept = rememberSolution(context, *o.store, t, s) && allKept;
        // JSON takes precedence over the other forms. The bare script is printed only for one
        // solved level without -o, so that standard output can be saved and played; with -o the
        // summary line appears instead.
        if (o.json)
            printOut(targetJson(t, s));
        else if (o.single && solved && o.out.isEmpty())
            std::fputs(scriptText(t, s).toUtf8().constData(), stdout);
        else
            printOut(summaryLine(t, s, o.budget));
    }
    return allSolved && allKept ? kExitOk : kExitFailure;
}

}  // namespace

int runSolve(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(
        QStringLiteral("solve"),
        QStringLiteral("Search for a tilt script that rolls the ball from its start into the goal: the "
                       "proof that a level can be won. For one level the script is printed (a script "
                       "'varnolt-tool play --script' accepts) or written with -o; for a directory or a "
                       "pack, one line per level; an empty slot (no file, an empty file, a pack's "
                       "empty level) is skipped. Exits 0 when every level given was solved, 1 when one "
                       "was not."));
    QCommandLineParser& options = cli.options();
    const QCommandLineOption budgetOption(QStringLiteral("budget"),
                                          QStringLiteral("Search each level for at most SECONDS of its thread's CPU time (default 30)."),
                                          QStringLiteral("SECONDS"));
    const QCommandLineOption outOption(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Write the script to SCRIPT; for a directory or a pack, SCRIPT is a directory that "
                       "gets N.script for each level N solved."),
        QStringLiteral("SCRIPT"));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print one {\"file\",\"level\",\"solved\",\"reason\",\"steps\",\"seconds\","
                       "\"states\",\"searchSeconds\",\"script\"} per level instead: solved is null for a "
                       "skipped slot, reason null when solved, else \"no level\", \"unreachable\", "
                       "\"budget\", \"states\" or \"exhausted\"."));
    const QCommandLineOption maxStatesOption(
        QStringLiteral("max-states"),
        QStringLiteral("Search each level through at most N states (default: no limit but the budget). A "
                       "limit reached before the budget gives the same answer on any machine."),
        QStringLiteral("N"));
    const QCommandLineOption jobs = jobsOption();
    const QCommandLineOption rememberOption(
        QStringLiteral("remember"),
        QStringLiteral("Keep each winning script in the playtest store, where the editor's play shows its "
                       "ball beside the player's (G)."));
    const QCommandLineOption storeOption = playtestStoreOption();
    options.addOptions({budgetOption, maxStatesOption, jobs, outOption, jsonOption, rememberOption, storeOption});
    options.addPositionalArgument(QStringLiteral("TARGET"), QStringLiteral("LEVEL.txt, DIR or PACK.teeter."),
                                  QStringLiteral("LEVEL.txt|DIR|PACK.teeter"));
    // The options must all be added before this call. A value means the command is over, after
    // --help or a usage error, and is the exit code.
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    // Both variables start with what holds when their option is absent. For maxStates that is 0,
    // below the smallest N accepted, and it means no limit but the budget.
    double budget = play::SolveLimits{}.budgetSeconds;
    int maxStates = 0;
    if (!readSeconds(cli, budgetOption, 0.001, kMaxBudget, budget) ||
        !cli.readInt(maxStatesOption, 1, kMaxStates, maxStates))
        return kExitUsage;
    const auto jobCount = readJobs(cli, jobs);
    if (!jobCount)
        return kExitUsage;
    play::SolveLimits limits;
    limits.budgetSeconds = budget;
    limits.maxStates = maxStates;

    std::vector<SolveTarget> targets;
    if (!gatherTargets(context, cli.positional().front(), targets))
        return kExitFailure;
    // Needs the gathered targets, as their count decides whether -o names a file or a directory.
    SolveOutput output{options.value(outOption), targets.size() == 1, options.isSet(jsonOption), nullptr, budget};
    // The directory is made before the search so that a bad path fails at once: 32 levels at 30 s
    // each could take 16 minutes of CPU time first. mkpath also creates missing parents and
    // accepts a directory that exists.
    if (!output.out.isEmpty() && !output.single
        && !QDir(QString::fromStdString(context.resolve(output.out))).mkpath(QStringLiteral("."))) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(output.out));
        return kExitFailure;
    }
    // Declared here and not inside the if, because output.store points at it until reportSolved
    // returns.
    std::optional<play::PlaytestStore> store;
    if (options.isSet(rememberOption)) {
        const std::optional<std::string> directory = playtestStoreOf(context, cli, storeOption);
        if (!directory)
            return kExitFailure;
        output.store = &store.emplace(*directory);
    }

    // Sized before the threads start, so each job assigns only its own element and the vector
    // never reallocates under them. Printing and storing wait for reportSolved, which keeps the
    // output in target order however the jobs finish.
    std::vector<Solved> results(targets.size());
    runInParallel(targets.size(), *jobCount, [&](size_t i) { results[i] = solveTarget(targets[i], limits); });
    return reportSolved(context, targets, results, output);
}

}  // namespace varnolt
