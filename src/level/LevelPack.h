#pragma once
// The level pack: a 644-byte little-endian header with a UTF-16LE comment, then the bytes of the
// 32 level files. Export gathers the files as they lie on disk; import writes them back.

#include <array>
#include <cstdint>
#include <string>

#include "level/LevelData.h"

namespace varnolt {

class Platform;

inline constexpr int kPackHeaderSize = 644;
inline constexpr int kPackCommentUnits = 256;
// The writer stores at most this many units before the terminator (the comment edit's limit).
inline constexpr int kPackCommentMaxLength = 250;
// Neither the exporter nor the importer moves more bytes than this for one level.
inline constexpr int kPackLevelMaxBytes = 4096;
inline constexpr int32_t kPackVersion = 1;

struct LevelPackHeader {
    int32_t version = 0;
    std::array<int32_t, kLevelCount> levelSizes{};
    std::array<char16_t, kPackCommentUnits> comment{};
};

// The comment as readers see it: the units before the first 0, at most 256.
std::u16string packComment(const LevelPackHeader& header);

// Export Level and Import Level of the level dialog: pick the file, show the comment dialog,
// write, and report every outcome through `platform`. `directory` holds the level files.
void exportPack(const std::string& directory, Platform& platform);
void importPack(const std::string& directory, Platform& platform);

}  // namespace varnolt
