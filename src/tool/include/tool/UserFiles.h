#pragma once
// Reading the files a user names on the command line, each failure told apart and reported on
// stderr in one line naming the file as the user wrote it.

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "level/FileHead.h"
#include "level/LevelPack.h"

namespace varnolt {

struct ToolContext;

// `Special`: a FIFO, device or socket, which is never opened.
enum class PathKind { Missing, File, Directory, Special };

PathKind pathKind(const std::string& path);

// The first `maxBytes` of the file `name` ("-": standard input, read to its end); nothing (after
// the message) when it is missing, not a regular file or unreadable.
std::optional<FileHead> readUserFile(const ToolContext& context, const QString& name,
                                     size_t maxBytes);

// The first bytes of a level file, as many as the editor's reader looks at.
std::optional<FileHead> readUserLevelFile(const ToolContext& context, const QString& name);

// Level file n of the directory the user named `dirName`, as messages name it.
QString userLevelFileName(const QString& dirName, int n);

// The level number a file name N.txt stands for (1..32), or 0.
int levelNumberOf(const QString& name);

// The message for a file that could not be read, naming it as `name`.
void reportFileFault(FileFault fault, const QString& name);

// Whether the file `name`, starting with `head`, is taken as a pack: it is named *.teeter or
// starts with a pack's version; anything else is a level file.
bool isPackFile(const QString& name, std::string_view head);

// Why a pack cannot be used, without the file name; empty when it can.
QString packFaultText(const PackReadResult& result);

// A checked pack; nothing (after the message) when it is missing, not a regular file, unreadable
// or not a valid pack.
std::optional<LevelPack> readUserPack(const ToolContext& context, const QString& name);

// Level n's bytes at [n - 1], or nothing where the directory has no such file or the pack no
// data for that level.
using LevelTexts = std::array<std::optional<std::string>, kLevelCount>;

// The level files 1.txt .. 32.txt of the directory `dir` (ending in a separator). A missing file
// is no level; the first one that is there but cannot be read ends the reading, its number and
// fault in `unreadable` and `fault`, so the caller can say what it will not do.
// They are read under the directory's shared lock, so never halfway through another program's
// reorder; `busy` when another program held it exclusively for longer than the tool waits.
struct DirectoryLevels {
    LevelTexts texts;
    int unreadable = 0;
    FileFault fault = FileFault::None;
    bool busy = false;
    long holder = 0;  // when busy, where the system tells
};
DirectoryLevels readDirectoryLevels(const std::string& dir);

// The same for the directory the user named `name`, with the message for an unreadable level
// file (treating it as no level would pass a level that was never read) or a busy directory.
std::optional<LevelTexts> readUserDirectoryLevels(const QString& name, const std::string& dir);

// A pack's levels: nothing for those of size 0.
LevelTexts levelTextsOf(const LevelPack& pack);

// The directory `name` as a path ending in a separator; nothing (after the message) when it is
// missing or not a directory.
std::optional<std::string> userDirectory(const ToolContext& context, const QString& name);

}  // namespace varnolt
