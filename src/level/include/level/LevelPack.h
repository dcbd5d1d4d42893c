#pragma once
// The level pack: a 644-byte little-endian header with a UTF-16LE comment, then the bytes of the
// 32 level files. Export gathers the files as they lie on disk; import writes them back.
//
// The building blocks below carry no dialog and no message, so the command-line tool packs and
// unpacks exactly as the editor does; the pack commands (level/LevelPackCommands.h) add the
// picker, the comment dialog and the messages.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "level/FileHead.h"
#include "level/LevelData.h"
#include "level/LevelOrder.h"

namespace varnolt {

inline constexpr int kPackHeaderSize = 644;
inline constexpr int kPackCommentUnits = 256;
// The writer stores at most this many units before the terminator (the comment edit's limit).
inline constexpr int kPackCommentMaxLength = 250;
// Neither the exporter nor the importer moves more bytes than this for one level.
inline constexpr int kPackLevelMaxBytes = 4096;
inline constexpr int32_t kPackVersion = 1;
// The largest pack a valid header can announce.
inline constexpr int kPackMaxFileSize = kPackHeaderSize + kLevelCount * kPackLevelMaxBytes;

struct LevelPackHeader {
    int32_t version = 0;
    std::array<int32_t, kLevelCount> levelSizes{};
    std::array<char16_t, kPackCommentUnits> comment{};
    friend bool operator==(const LevelPackHeader&, const LevelPackHeader&) = default;
};

// The comment as readers see it: the units before the first 0, at most 256.
std::u16string packComment(const LevelPackHeader& header);

// Stores `comment` (cut at its first 0 unit and at 250 units) with its terminator; the units
// after the terminator keep what they held, as an overwritten pack keeps its old comment's tail.
void setPackComment(LevelPackHeader& header, std::u16string_view comment);

// The header's 644 bytes, little-endian.
std::string encodePackHeader(const LevelPackHeader& header);

// Reads a header from the first 644 bytes of `bytes`; bytes missing from a shorter input read
// as 0. No check is made here.
LevelPackHeader decodePackHeader(std::string_view bytes);

// A whole pack: the header and, for each level, exactly levelSizes[i] bytes (empty for size 0).
struct LevelPack {
    LevelPackHeader header;
    std::array<std::string, kLevelCount> levels;
};

// The header with its sizes followed by the data area.
std::string encodePack(const LevelPack& pack);

// Why a file is not a usable pack. Every one of them is "the content is not recognised".
enum class PackFault {
    None,
    ShortHeader,     // fewer than 644 bytes
    BadVersion,      // the first four bytes do not hold 1
    SizeOutOfRange,  // a level size below 0 or above 4096
    TruncatedData,   // the data area ends before the bytes a size announces
};

enum class PackReadStatus { Ok, CannotOpen, Invalid };

struct PackReadResult {
    PackReadStatus status = PackReadStatus::CannotOpen;
    PackFault fault = PackFault::None;
    // The level (1..32) whose size is out of range or whose bytes are cut short; 0 otherwise.
    int faultLevel = 0;
    // False when the comment fills all 256 units without a 0; it then reads as 256 units.
    bool commentTerminated = true;
    // Bytes after the data area (a valid pack has none; they are ignored).
    int64_t trailingBytes = 0;
    // Complete only when status is Ok.
    LevelPack pack;
};

// Checks the bytes of a pack file as a whole: header, version, every size, the data area.
PackReadResult parsePack(std::string_view bytes);

// Reads and checks the pack file at `path`; CannotOpen when it cannot be opened or read.
PackReadResult readPackFile(const std::string& path);

// The header an export to `path` starts from: the first 644 bytes of an existing pack there
// (a shorter one leaves the rest 0), or all zeros when the file is missing, unreadable or not a
// pack (version not 1). The version is left as found; the exporter sets it.
LevelPackHeader readExportTargetHeader(const std::string& path);

// A level file that exists but cannot go into a pack: which one (1..32) and why; level 0 when
// every file could be read.
struct LevelFileFault {
    int level = 0;
    FileFault fault = FileFault::None;
};

// Reads the first 4096 bytes of each level file 1..32 of `directory` into `pack.levels` and sets
// the sizes to match; a missing file gives size 0. The rest of the header is kept. A file that
// exists but cannot be read (not a regular file, no permission, a failed read) stops the
// gathering: leaving it out would lose a level the author has, so the pack must not be written.
LevelFileFault gatherLevelFiles(const std::string& directory, LevelPack& pack);

// Writes the pack to `path` without ever leaving a half-written file there. Returns false, with
// any old file unchanged, on failure.
bool writePackFile(const std::string& path, const LevelPack& pack);

// Writes every level of a checked pack whose size is not 0 to its level file in `directory`, as
// one operation through the level journal: all of them or none, under the directory's lock
// (waiting at most `wait`). Levels of size 0 are left as they lie.
LevelOrderResult writePackLevels(const LevelPack& pack, const std::string& directory,
                                 std::chrono::milliseconds wait = kToolLockWait);

}  // namespace varnolt
