// A ball run under a tilt script and the solver's search, with the JSON `varnolt-tool play
// --json` and `varnolt-tool solve --json` print for one level file.

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "Exports.h"
#include "level/LevelFile.h"
#include "play/PlayWorld.h"
#include "solve/Difficulty.h"
#include "play/OutcomeName.h"
#include "play/Replay.h"
#include "solve/Solver.h"
#include "play/TiltScript.h"

namespace varnolt::web {

namespace {

double rounded(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

LevelData levelOf(const char* text, size_t length)
{
    LevelData level;
    readLevelText(std::string_view(text, length), level);
    return level;
}

std::string errorJson(const std::string& message)
{
    return "{\"error\":" + jsonString(message) + "}";
}

// 1..32 for a file named N.txt (after its last separator), else 0, as the tool numbers it.
int levelNumberOf(std::string_view name)
{
    const size_t slash = name.rfind('/');
    return levelNumberOfFileName(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string goalText(int32_t steps)
{
    char text[64];
    std::snprintf(text, sizeof text, "goal after %.3f s (%" PRId32 " steps)", play::secondsOf(steps), steps);
    return text;
}


}  // namespace

}  // namespace varnolt::web

using namespace varnolt;
using web::jsonNumber;
using web::jsonString;

// {"outcome","hole","steps","seconds","ball","hash"} of a run from the level's ball start (or
// from startX, startY when hasStart) for at most maxSteps; {"error"} when the script is not one.
VARNOLT_EXPORT(vn_play)
const char* vn_play(const char* text, size_t length, const char* scriptText, size_t scriptLength,
                    int32_t hasStart, int32_t startX, int32_t startY, int32_t maxSteps)
{
    const LevelData level = web::levelOf(text, length);
    play::ScriptParseResult parsed = play::parseTiltScript(std::string_view(scriptText, scriptLength));
    if (!parsed.ok)
        return web::keepResult(web::errorJson("line " + std::to_string(parsed.errorLine) + ": " + parsed.error));
    play::PlayWorld world;
    play::buildWorld(level, world);
    const LevelPoint start = hasStart ? LevelPoint{startX, startY} : level.ballStart;
    const play::BallRun run = play::replay(world, start, parsed.script, maxSteps);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, play::stateHash(run));
    std::string json = "{\"outcome\":" + jsonString(play::outcomeName(run.outcome));
    json += ",\"hole\":" + (run.outcome == play::Outcome::Hole ? std::to_string(run.hole) : std::string("null"));
    json += ",\"steps\":" + std::to_string(run.steps);
    json += ",\"seconds\":" + jsonNumber(web::rounded(play::secondsOf(run.steps)));
    json += ",\"ball\":[" + jsonNumber(web::rounded(run.x)) + "," + jsonNumber(web::rounded(run.y)) + "]";
    json += ",\"hash\":" + jsonString(hash) + "}";
    return web::keepResult(std::move(json));
}

// The solver's search on one level named `name` (as the tool was given its file), for at most
// budgetSeconds and, when maxStates is above 0, that many states.
VARNOLT_EXPORT(vn_solve)
const char* vn_solve(const char* text, size_t length, const char* nameText, size_t nameLength,
                     double budgetSeconds, double maxStates)
{
    const LevelData level = web::levelOf(text, length);
    const std::string name(nameText, nameLength);
    play::PlayWorld world;
    play::buildWorld(level, world);
    play::SolveLimits limits;
    limits.budgetSeconds = budgetSeconds;
    limits.maxStates = static_cast<int64_t>(maxStates);
    const auto begin = std::chrono::steady_clock::now();
    const play::SolveResult result = play::solve(world, level.ballStart, limits);
    const double searchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    const int number = web::levelNumberOf(name);
    const char* reason = play::solveFailureName(result.failure);
    std::string json = "{\"file\":" + jsonString(name);
    json += ",\"level\":" + (number > 0 ? std::to_string(number) : std::string("null"));
    json += std::string(",\"solved\":") + (result.solved ? "true" : "false");
    json += ",\"reason\":" + (reason ? jsonString(reason) : std::string("null"));
    json += ",\"steps\":" + (result.solved ? std::to_string(result.steps) : std::string("null"));
    json += ",\"seconds\":" + (result.solved ? jsonNumber(web::rounded(play::secondsOf(result.steps))) : std::string("null"));
    json += ",\"states\":" + jsonNumber(static_cast<double>(result.statesExplored));
    json += ",\"searchSeconds\":" + jsonNumber(web::rounded(searchSeconds));
    std::string script = "null";
    if (result.solved)
        script = jsonString("# " + name + ": " + web::goalText(result.steps) + ", " + std::to_string(result.statesExplored)
                            + " states explored, found by varnolt-tool solve\n" + play::formatTiltScript(result.script));
    json += ",\"script\":" + script + "}";
    return web::keepResult(std::move(json));
}

// The level's difficulty, {"status","rating","reason","seconds","clearance","nearHoles"} as check
// --difficulty --json gives it (null for each measure when not solved), from a search of at most
// budgetSeconds and, when maxStates is above 0, that many states.
VARNOLT_EXPORT(vn_difficulty)
const char* vn_difficulty(const char* text, size_t length, double budgetSeconds, double maxStates)
{
    const LevelData level = web::levelOf(text, length);
    play::SolveLimits limits;
    limits.budgetSeconds = budgetSeconds;
    limits.maxStates = static_cast<int64_t>(maxStates);
    const play::Difficulty d = play::measureDifficulty(level, limits);
    auto value = [&](const std::string& v) { return d.solved ? v : std::string("null"); };
    const char* reason = play::difficultyReasonName(d);
    return web::keepResult(std::string("{\"status\":") + jsonString(play::difficultyStatusName(d.status))
                           + ",\"rating\":" + value(std::to_string(d.rating))
                           + ",\"reason\":" + (reason ? jsonString(reason) : std::string("null"))
                           + ",\"seconds\":" + value(jsonNumber(web::rounded(d.seconds)))
                           + ",\"clearance\":" + value(jsonNumber(std::round(d.clearance * 10.0) / 10.0))
                           + ",\"nearHoles\":" + value(std::to_string(d.nearHoles)) + "}");
}
