#include "tool/DifficultyText.h"

#include <QJsonValue>

#include "level/LevelFile.h"
#include "level/LevelOrder.h"
#include "tool/CommandLine.h"
#include "tool/JsonText.h"
#include "tool/ParallelJobs.h"
#include "tool/PlayInput.h"

namespace varnolt {

namespace {

constexpr double kMinBudget = 0.001;
constexpr double kMaxBudget = 3600.0;
constexpr int kMaxStates = 2'000'000'000;

}  // namespace

DifficultyOptions difficultyOptions()
{
    return {QCommandLineOption(QStringLiteral("budget"),
                               QStringLiteral("Search each level for a winning script for at most SECONDS "
                                              "of its thread's CPU time (default %1); a level not solved by "
                                              "then is unsolved.")
                                   .arg(play::kDifficultyBudgetSeconds),
                               QStringLiteral("SECONDS")),
            QCommandLineOption(QStringLiteral("max-states"),
                               QStringLiteral("Search each level through at most N states (default: no "
                                              "limit but the budget); a level not solved by then is "
                                              "unsolved. A limit reached before the budget gives the same "
                                              "answer on any machine."),
                               QStringLiteral("N")),
            jobsOption()};
}

std::optional<play::SolveLimits> readDifficultyLimits(const CommandParser& cli, const DifficultyOptions& options)
{
    double budget = play::kDifficultyBudgetSeconds;
    int maxStates = 0;
    if (!readSeconds(cli, options.budget, kMinBudget, kMaxBudget, budget)
        || !cli.readInt(options.maxStates, 1, kMaxStates, maxStates))
        return std::nullopt;
    play::SolveLimits limits;
    limits.budgetSeconds = budget;
    limits.maxStates = maxStates;
    return limits;
}

QString difficultyText(const play::Difficulty& d, const play::SolveLimits& limits)
{
    if (d.status == play::DifficultyStatus::Impossible)
        return QStringLiteral("impossible: the ball cannot roll from its start to the goal");
    if (d.status == play::DifficultyStatus::Unsolved) {
        if (d.failure == play::SolveFailure::SearchExhausted)
            return QStringLiteral("unsolved: the search ended without reaching the goal");
        return limits.maxStates > 0 ? QStringLiteral("unsolved within %1 s or %2 %3")
                                          .arg(limits.budgetSeconds)
                                          .arg(limits.maxStates)
                                          .arg(limits.maxStates == 1 ? QStringLiteral("state")
                                                                     : QStringLiteral("states"))
                                    : QStringLiteral("unsolved within %1 s").arg(limits.budgetSeconds);
    }
    return QStringLiteral("rating %1: %2 s, clearance %3 px, %4 %5 within %6 px")
        .arg(d.rating)
        .arg(d.seconds, 0, 'f', 2)
        .arg(d.clearance, 0, 'f', 1)
        .arg(d.nearHoles)
        .arg(d.nearHoles == 1 ? QStringLiteral("hole") : QStringLiteral("holes"))
        .arg(play::kNearHoleDistance);
}

QString difficultyJson(const play::Difficulty& d)
{
    const auto value = [&](QJsonValue v) { return jsonText(d.solved ? v : QJsonValue()); };
    const QString status = QString::fromLatin1(play::difficultyStatusName(d.status));
    const char* failure = play::difficultyReasonName(d);
    const QJsonValue reason = failure ? QJsonValue(QString::fromLatin1(failure)) : QJsonValue();
    return jsonObject({{QStringLiteral("status"), jsonText(status)},
                       {QStringLiteral("rating"), value(d.rating)},
                       {QStringLiteral("reason"), jsonText(reason)},
                       {QStringLiteral("seconds"), value(jsonRounded(d.seconds))},
                       {QStringLiteral("clearance"), value(jsonRounded(d.clearance, 10))},
                       {QStringLiteral("nearHoles"), value(d.nearHoles)}});
}

std::vector<play::Difficulty> measureDifficulties(const std::vector<const LevelData*>& levels,
                                                  const play::SolveLimits& limits, int jobs)
{
    std::vector<play::Difficulty> out(levels.size());
    runInParallel(levels.size(), jobs, [&](size_t i) { out[i] = play::measureDifficulty(*levels[i], limits); });
    return out;
}

std::array<std::optional<play::Difficulty>, kLevelCount> measureLevelTexts(const LevelTexts& texts,
                                                                           const play::SolveLimits& limits, int jobs)
{
    std::vector<LevelData> levels(kLevelCount);
    std::vector<const LevelData*> toSolve;
    std::vector<size_t> solvedAt;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] && !isEmptyLevelText(*texts[i])) {
            readLevelText(*texts[i], levels[i]);
            toSolve.push_back(&levels[i]);
            solvedAt.push_back(i);
        }
    const std::vector<play::Difficulty> measured = measureDifficulties(toSolve, limits, jobs);
    std::array<std::optional<play::Difficulty>, kLevelCount> out;
    for (size_t k = 0; k < measured.size(); ++k)
        out[solvedAt[k]] = measured[k];
    return out;
}

}  // namespace varnolt
