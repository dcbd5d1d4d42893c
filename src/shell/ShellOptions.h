#pragma once
// What the editor's command line says: the game directory, whether to keep a normal window, the
// language, and the timing probe.

#include <QStringList>
#include <optional>
#include <string>

#include "editor/Language.h"

namespace varnolt {

struct ShellOptions {
    // The game directory, ending with a separator; empty when --dir was not given.
    std::string directory;
    bool windowed = false;
    bool probe = false;
    std::optional<Language> language;  // --language; otherwise the setting decides
};

// --help and --version print and end the program; an unknown option, a --dir that is not a
// directory or a --language other than ja and en prints the error and ends it with status 1.
ShellOptions parseShellOptions(const QStringList& arguments);

}  // namespace varnolt
