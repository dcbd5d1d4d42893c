#pragma once
// How check, sheet and rank tell a level's difficulty: the --budget option they share, a text
// and a JSON object.

#include <QCommandLineOption>
#include <QString>

#include "play/Difficulty.h"

namespace varnolt {

class CommandParser;

// The search budget per level, seconds.
QCommandLineOption difficultyBudgetOption();
// The budget the option gives, or the default; false after a usage error (printed).
bool readDifficultyBudget(const CommandParser& cli, const QCommandLineOption& option, double& budget);

play::SolveLimits difficultyLimits(double budget);

// "rating 2: 1.03 s, clearance 12 px, 1 hole within 20 px" or "unsolved within 5 s".
QString difficultyText(const play::Difficulty& difficulty, double budget);
// {"rating":N,"seconds":S,"clearance":C,"nearHoles":K}; null for each when unsolved.
QString difficultyJson(const play::Difficulty& difficulty);

}  // namespace varnolt
