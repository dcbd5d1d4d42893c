#pragma once
// What the editor's command line says: the game directory, the level to start on, a pack to
// offer for import, whether to keep a normal window, the language, and the timing probe.

#include <QStringList>
#include <optional>
#include <string>

#include "scene/Language.h"

namespace varnolt {

struct ShellOptions {
    // The game directory, ending with a separator; empty when the command line names none.
    std::string directory;
    int startLevel = 1;    // a level file N.txt given on the command line: N
    std::string packFile;  // a level pack given on the command line, offered for import at start
    bool windowed = false;
    bool probe = false;
    std::optional<Language> language;  // --language; otherwise the setting, then the locale
};

// `arguments` are the program's own, without the window system's options (withoutWindowSystemOptions).
// --help and --version print and end the program; an unknown option, a --dir that is not a
// directory or a --language other than ja and en prints the error and ends it with status 1; an
// argument that is not a game directory, a level file N.txt (1..32) or a level pack (*.teeter),
// or more than one, ends it with status 2.
ShellOptions parseShellOptions(const QStringList& arguments);

}  // namespace varnolt
