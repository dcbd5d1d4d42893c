#pragma once
// What play, solve and render --path read from the command line: a level, a tilt script, a
// start point, and how the outcome of a run is told.

#include <QCommandLineOption>
#include <QString>

#include <optional>

#include "level/LevelData.h"
#include "play/PlayWorld.h"
#include "play/TiltScript.h"

namespace varnolt {

struct ToolContext;
class CommandParser;

// The level as the editor reads it; nothing (after the message) when it cannot be read.
std::optional<LevelData> readUserLevel(const ToolContext& context, const QString& name);

// A parsed tilt script; nothing (after FILE:LINE: message) when it cannot be read or parsed.
std::optional<play::TiltScript> readUserScript(const ToolContext& context, const QString& name);

// "X,Y" as two whole numbers.
std::optional<LevelPoint> parsePoint(const QString& text);

// "goal after 2.350 s (564 steps)", "hole 3 after 1.200 s (288 steps)",
// "timeout after 60.000 s (14400 steps)".
QString outcomeText(const play::BallRun& run);

// Sets `seconds` from the option (a decimal number in lo..hi) when it is given. False after a
// usage error (printed) for any other value.
bool readSeconds(const CommandParser& cli, const QCommandLineOption& option, double lo, double hi, double& seconds);

// How long a run may go, in steps, for a limit in seconds.
int32_t stepsFor(double seconds);

}  // namespace varnolt
