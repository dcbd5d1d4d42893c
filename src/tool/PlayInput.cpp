/*
 * Turns what the user typed for playing a level into values: a level, a tilt script, a point or a
 * time. The functions that read files or text answer with nullopt or false on failure, and those
 * that print do so before returning. stepsFor and outcomeText go between seconds and steps.
 */
#include "tool/PlayInput.h"

#include <cmath>

#include "level/LevelFile.h"
#include "tool/CommandLine.h"
#include "tool/CommentText.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

// A minute of changes at every step is about 200 KB; far more is not a script.
constexpr size_t kMaxScriptBytes = 16u << 20;

}  // namespace

std::optional<LevelData> readUserLevel(const ToolContext& context, const QString& name)
{
    const auto file = readUserLevelFile(context, name);
    if (!file)
        return std::nullopt;
    LevelData level;
    readLevelText(file->bytes, level);
    return level;
}

std::optional<play::TiltScript> readUserScript(const ToolContext& context, const QString& name)
{
    const auto file = readUserFile(context, name, kMaxScriptBytes);
    if (!file)
        return std::nullopt;
    // The limit is 16777216 bytes; a file of just that size still passes, and a larger one never
    // reaches the parser.
    if (file->fileSize > static_cast<int64_t>(kMaxScriptBytes)) {
        printErr(QString::fromLatin1(messages::kScriptTooLarge).arg(name).arg(file->fileSize));
        return std::nullopt;
    }
    play::ScriptParseResult parsed = play::parseTiltScript(file->bytes);
    if (!parsed.ok) {
        printErr(QString::fromLatin1(messages::kScriptError)
                     .arg(name)
                     .arg(parsed.errorLine)
                     .arg(forTerminal(QString::fromStdString(parsed.error).toStdU16String())));
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so std::move spares a copy of the
    // script.
    return std::move(parsed.script);
}

std::optional<LevelPoint> parsePoint(const QString& text)
{
    const QStringList xy = text.split(',');
    bool okX = false, okY = false;
    // Anything but two parts leaves both flags false, so "5" and "1,2,3" are refused, as is "5,".
    // Blanks around a number are allowed: "12, 34" gives 12 and 34. Negative numbers pass, as no
    // range is checked here.
    const int x = xy.size() == 2 ? xy[0].trimmed().toInt(&okX) : 0;
    const int y = xy.size() == 2 ? xy[1].trimmed().toInt(&okY) : 0;
    if (!okX || !okY)
        return std::nullopt;
    return LevelPoint{x, y};
}

// 564 steps at the goal read "goal after 2.350 s (564 steps)". A run still Running counts as a
// timeout.
QString outcomeText(const play::BallRun& run)
{
    const QString after = QStringLiteral("after %1 s (%2 steps)")
                              .arg(play::secondsOf(run.steps), 0, 'f', 3)
                              .arg(run.steps);
    switch (run.outcome) {
    case play::Outcome::Goal: return QStringLiteral("goal ") + after;
    case play::Outcome::Hole: return QStringLiteral("hole %1 ").arg(run.hole) + after;
    case play::Outcome::Running: break;
    }
    return QStringLiteral("timeout ") + after;
}

bool readSeconds(const CommandParser& cli, const QCommandLineOption& option, double lo, double hi, double& seconds)
{
    // An option not given leaves seconds as the caller set it.
    if (!cli.options().isSet(option))
        return true;
    bool ok = false;
    const QString text = cli.options().value(option);
    const double given = text.toDouble(&ok);
    // Written so that NaN, which fails every comparison, ends in the usage error.
    if (ok && given >= lo && given <= hi) {
        seconds = given;
        return true;
    }
    cli.usageError(QString::fromLatin1(messages::kBadSeconds)
                       .arg(QStringLiteral("--") + option.names().front(), QString::number(lo),
                            QString::number(hi), text));
    return false;
}

int32_t stepsFor(double seconds)
{
    // Rounds to the nearest step, so a product just under 564 still gives 564 where a cast alone
    // would give 563.
    return static_cast<int32_t>(std::lround(seconds * play::kStepsPerSecond));
}

}  // namespace varnolt
