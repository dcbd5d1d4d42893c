// rank DIR|PACK.teeter [--json] [--budget S] [--max-states N] [--apply]: the levels from easiest
// to hardest by the solver's difficulty, and, for a directory, the level files put in that order.

#include <QDir>
#include <QJsonValue>

#include <algorithm>
#include <optional>
#include <vector>

#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "level/LevelOrder.h"
#include "level/DirectoryLock.h"
#include "tool/CommandLine.h"
#include "tool/PendingOperations.h"
#include "tool/Commands.h"
#include "tool/DifficultyText.h"
#include "tool/JsonText.h"
#include "tool/LevelsCommand.h"
#include "tool/ParallelJobs.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

struct RankedLevel {
    int number = 0;                            // where it is now
    std::optional<play::Difficulty> difficulty;  // nothing for an empty level
};

// Solved levels by rating, then seconds, then number; then the unsolved ones (perhaps winnable),
// the impossible ones (no way to the goal) and the empty ones, each by number.
int groupOf(const RankedLevel& r)
{
    if (!r.difficulty)
        return 3;
    switch (r.difficulty->status) {
    case play::DifficultyStatus::Solved: return 0;
    case play::DifficultyStatus::Unsolved: return 1;
    case play::DifficultyStatus::Impossible: break;
    }
    return 2;
}

bool easierThan(const RankedLevel& a, const RankedLevel& b)
{
    if (groupOf(a) != groupOf(b))
        return groupOf(a) < groupOf(b);
    if (groupOf(a) == 0) {
        if (a.difficulty->rating != b.difficulty->rating)
            return a.difficulty->rating < b.difficulty->rating;
        if (a.difficulty->seconds != b.difficulty->seconds)
            return a.difficulty->seconds < b.difficulty->seconds;
    }
    return a.number < b.number;
}

QString ratingColumn(const RankedLevel& r)
{
    if (!r.difficulty)
        return QStringLiteral("empty");
    if (r.difficulty->status == play::DifficultyStatus::Impossible)
        return QStringLiteral("impossible");
    return r.difficulty->solved ? QString::number(r.difficulty->rating) : QStringLiteral("unsolved");
}

QString secondsColumn(const RankedLevel& r)
{
    return r.difficulty && r.difficulty->solved ? QString::number(r.difficulty->seconds, 'f', 2) : QString();
}

// One line of the table, without trailing blanks where the seconds are left out.
QString row(const QString& fresh, const QString& old, const QString& rating, const QString& seconds)
{
    QString line = QStringLiteral("%1 %2  %3 %4").arg(fresh, 3).arg(old, 4).arg(rating, -8).arg(seconds, 7);
    while (line.endsWith(' '))
        line.chop(1);
    return line;
}

// The levels to rank: a directory's or a pack's. For --apply the directory is held in `lock`
// (and an operation left pending there finished) from now until the reordering. Nothing after
// the message when they cannot be read.
std::optional<LevelTexts> readLevelsToRank(const ToolContext& context, const QString& name, bool isDirectory,
                                           bool apply, DirectoryLock& lock)
{
    if (!isDirectory) {
        const auto pack = readUserPack(context, name);
        if (!pack)
            return std::nullopt;
        return levelTextsOf(*pack);
    }
    const std::string directory = context.resolveDirectory(name);
    if (apply) {
        lock = DirectoryLock(directory, LockMode::Exclusive, kToolLockWait);
        if (lock.fault() == LockFault::Busy) {
            reportBusyDirectory(name, lock.holder());
            return std::nullopt;
        }
        if (!reportPendingOperation(name, finishPendingOperation(directory)))
            return std::nullopt;
    }
    DirectoryLevels levels = readDirectoryLevels(directory);
    if (levels.busy) {
        reportBusyDirectory(name, levels.holder);
        return std::nullopt;
    }
    if (levels.unreadable != 0) {
        // Ranked as an empty level it would go last, and --apply would move it there.
        const QString file = userLevelFileName(name, levels.unreadable);
        if (apply)
            printErr(QString::fromLatin1(messages::kLevelUnreadable).arg(file));
        else
            reportFileFault(levels.fault, file);
        return std::nullopt;
    }
    return std::move(levels.texts);
}

// The 32 levels from easiest to hardest.
std::vector<RankedLevel> rankLevels(const LevelTexts& texts, const play::SolveLimits& limits, int jobs)
{
    const auto measured = measureLevelTexts(texts, limits, jobs);
    std::vector<RankedLevel> ranked;
    for (int n = 1; n <= kLevelCount; ++n)
        ranked.push_back({n, measured[size_t(n - 1)]});
    std::stable_sort(ranked.begin(), ranked.end(), easierThan);
    return ranked;
}

void printRanking(const std::vector<RankedLevel>& ranked, bool json)
{
    if (json) {
        QStringList rows;
        for (size_t i = 0; i < ranked.size(); ++i)
            rows.append(jsonObject(
                {{QStringLiteral("new"), jsonText(int(i) + 1)},
                 {QStringLiteral("old"), jsonText(ranked[i].number)},
                 {QStringLiteral("difficulty"),
                  ranked[i].difficulty ? difficultyJson(*ranked[i].difficulty) : jsonText(QJsonValue())}}));
        printOut(jsonArray(rows));
        return;
    }
    QStringList table{row(QStringLiteral("new"), QStringLiteral("old"), QStringLiteral("rating"), QStringLiteral("seconds"))};
    for (size_t i = 0; i < ranked.size(); ++i)
        table.append(row(QString::number(i + 1), QString::number(ranked[i].number), ratingColumn(ranked[i]),
                         secondsColumn(ranked[i])));
    printOut(table.join('\n'));
}

}  // namespace

int runRank(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(
        QStringLiteral("rank"),
        QStringLiteral("List the levels of a directory or a pack from easiest to hardest: by the rating "
                       "(1..5, as 'check --difficulty' gives it), ties by the seconds of the solver's "
                       "winning script, then by level number; unsolved levels (not solved within the "
                       "limits) come after them, then impossible ones (no way from the start to the "
                       "goal), empty levels last. With --apply, the level files of the directory are put in "
                       "that order (NEW is the number a level gets, OLD the one it had), through the "
                       "same journal as 'levels move'."));
    QCommandLineParser& options = cli.options();
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print [{\"new\":N,\"old\":N,\"difficulty\":{\"status\",\"rating\",\"reason\","
                       "\"seconds\",\"clearance\",\"nearHoles\"} or null for an empty level},...] instead."));
    const QCommandLineOption applyOption(QStringLiteral("apply"),
                                         QStringLiteral("Reorder the directory's level files into this order."));
    const DifficultyOptions difficulty = difficultyOptions();
    options.addOptions({jsonOption, difficulty.budget, difficulty.maxStates, difficulty.jobs, applyOption});
    options.addPositionalArgument(QStringLiteral("TARGET"), QStringLiteral("A directory of level files, or a pack."),
                                  QStringLiteral("DIR|PACK.teeter"));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    const auto limits = readDifficultyLimits(cli, difficulty);
    if (!limits)
        return kExitUsage;
    const auto jobs = readJobs(cli, difficulty.jobs);
    if (!jobs)
        return kExitUsage;
    const QString name = cli.positional().front();
    const bool isDirectory = pathKind(context.resolve(name)) == PathKind::Directory;
    const bool apply = options.isSet(applyOption);
    if (apply && !isDirectory)
        return cli.usageError(QString::fromLatin1(messages::kApplyNeedsDirectory));

    // --apply holds the directory from the reading to the reordering, so that no other change
    // comes between the levels ranked and the levels moved.
    DirectoryLock applyLock;
    const auto texts = readLevelsToRank(context, name, isDirectory, apply, applyLock);
    if (!texts)
        return kExitFailure;
    const std::vector<RankedLevel> ranked = rankLevels(*texts, *limits, *jobs);
    printRanking(ranked, options.isSet(jsonOption));
    if (!apply)
        return kExitOk;

    LevelSources order{};
    for (size_t i = 0; i < ranked.size(); ++i)
        order[i + 1] = ranked[i].number;
    const auto operation = reorderLevelsOperation(order);
    return runLevelOperationReporting(name, context.resolveDirectory(name), *operation, false, false);
}

}  // namespace varnolt
