#pragma once
// What the editor's command line says: the game directory, whether to keep a normal window, and
// the timing probe.

#include <QStringList>
#include <optional>
#include <string>

namespace varnolt {

struct ShellOptions {
    // The game directory, ending with a separator; empty when --dir was not given.
    std::string directory;
    bool windowed = false;
    bool probe = false;
};

// --help and --version print and end the program; an unknown option or a --dir that is not a
// directory prints the error and ends it with status 1.
ShellOptions parseShellOptions(const QStringList& arguments);

}  // namespace varnolt
