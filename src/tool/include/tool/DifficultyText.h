#pragma once
// How check, sheet and rank tell a level's difficulty: the --budget and --max-states options they
// share, a text and a JSON object.

#include <QCommandLineOption>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "solve/Difficulty.h"
#include "tool/UserFiles.h"

namespace varnolt {

class CommandParser;

// --budget SECONDS, the search time per level, and --max-states N, a count of states after which
// the search gives up whatever the clock says: a state limit reached first makes a run give the
// same answer on a fast machine and on a slow or busy one.
struct DifficultyOptions {
    QCommandLineOption budget;
    QCommandLineOption maxStates;
    QCommandLineOption jobs;  // levels solved at once (ParallelJobs.h)
};

DifficultyOptions difficultyOptions();
// The limits the options give, or the defaults; nothing after a usage error (printed).
std::optional<play::SolveLimits> readDifficultyLimits(const CommandParser& cli, const DifficultyOptions& options);

// "rating 2: 1.03 s, clearance 12 px, 1 hole within 20 px", "impossible: ..." or "unsolved
// within 5 s".
QString difficultyText(const play::Difficulty& difficulty, const play::SolveLimits& limits);
// {"status":"solved"|"impossible"|"unsolved","rating":N,"reason":R,"seconds":S,"clearance":C,
// "nearHoles":K}: the measures null unless solved, the reason null when solved.
QString difficultyJson(const play::Difficulty& difficulty);

// Each level's difficulty, solved on up to `jobs` threads; in the levels' order.
std::vector<play::Difficulty> measureDifficulties(const std::vector<const LevelData*>& levels,
                                                  const play::SolveLimits& limits, int jobs);
// The difficulty of each level of `texts` that has a text and is no empty level, nothing for the
// others; solved as measureDifficulties solves them.
std::array<std::optional<play::Difficulty>, kLevelCount> measureLevelTexts(const LevelTexts& texts,
                                                                           const play::SolveLimits& limits, int jobs);

}  // namespace varnolt
