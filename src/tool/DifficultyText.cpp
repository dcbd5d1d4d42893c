#include "tool/DifficultyText.h"

#include <QJsonValue>

#include <cmath>

#include "tool/CommandLine.h"
#include "tool/JsonText.h"
#include "tool/PlayInput.h"

namespace varnolt {

namespace {

constexpr double kMinBudget = 0.001;
constexpr double kMaxBudget = 3600.0;

// `value` to `scale` steps per unit (1000: three decimals), as JSON shows it.
double rounded(double value, double scale)
{
    return std::round(value * scale) / scale;
}

}  // namespace

QCommandLineOption difficultyBudgetOption()
{
    return QCommandLineOption(QStringLiteral("budget"),
                              QStringLiteral("Search each level for a winning script for at most SECONDS "
                                             "(default %1); a level not solved by then is unsolved.")
                                  .arg(play::kDifficultyBudgetSeconds),
                              QStringLiteral("SECONDS"));
}

bool readDifficultyBudget(const CommandParser& cli, const QCommandLineOption& option, double& budget)
{
    budget = play::kDifficultyBudgetSeconds;
    return readSeconds(cli, option, kMinBudget, kMaxBudget, budget);
}

play::SolveLimits difficultyLimits(double budget)
{
    play::SolveLimits limits;
    limits.budgetSeconds = budget;
    return limits;
}

QString difficultyText(const play::Difficulty& d, double budget)
{
    if (!d.solved)
        return QStringLiteral("unsolved within %1 s").arg(budget);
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
    return jsonObject({{QStringLiteral("rating"), value(d.rating)},
                       {QStringLiteral("seconds"), value(rounded(d.seconds, 1000))},
                       {QStringLiteral("clearance"), value(rounded(d.clearance, 10))},
                       {QStringLiteral("nearHoles"), value(d.nearHoles)}});
}

}  // namespace varnolt
