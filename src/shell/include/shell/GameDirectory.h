#pragma once
// The game directory the editor uses when the command line names none and none is remembered:
// the user's data directory + "Varnolt/levels" (~/.local/share/Varnolt/levels on Linux), made
// on first use and filled with the example levels. The editor never writes beside its own
// executable, which an installed program shares with every other one.

#include <QString>
#include <string>

namespace varnolt {

// Where the example levels lie: share/varnolt/examples beside the executable's bin/, which is
// the installed layout and also the build tree's (the build copies examples/ there). Empty when
// there are none.
QString exampleLevelsDirectory();

// Makes `directory` (ending with a separator) when it is missing and, while it holds none of the
// level files 1.txt .. 32.txt, copies into it every level file of `examples`. An existing file is
// never replaced, also not one that another process creates at the same moment. False when the
// directory cannot be made.
bool seedGameDirectory(const std::string& directory, const QString& examples);

// The default game directory (ending with a separator), made and seeded from the examples.
std::string defaultGameDirectory();

}  // namespace varnolt
