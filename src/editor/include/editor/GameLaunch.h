#pragma once
// Launch Teeter: the game where the game directory has its executable; where it has not (a
// desktop), the play mode on the level chosen in the list, as its file holds it.

#include <string>

namespace varnolt {

class Platform;

inline constexpr const char* kGameExecutable = "Labyrinth.exe";

// `directory` ends with a separator; `selectedIndex` is the list position (-1 for none: level 1).
// A level file that cannot be read shows its message and nothing is played.
void launchGame(const std::string& directory, int selectedIndex, Platform& platform);

}  // namespace varnolt
