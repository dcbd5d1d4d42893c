#pragma once
// Where the status panel's pieces lie in the 480 x 200 sprite sheet, in sheet coordinates.
// Sheet position (sx, sy) is surface position (sx, kSpriteSheetTop + sy).

#include <cstddef>
#include <cstdint>

#include "scene/Language.h"

namespace varnolt {

struct DibSurface;

// Each language has its own sheet with the same layout; only the six mode label cells differ.

inline constexpr int32_t kSheetPanelScratchX = 0, kSheetPanelScratchY = 0;  // 120 x 40
inline constexpr int32_t kSheetFrameX = 120, kSheetFrameY = 80;              // 120 x 40
inline constexpr int32_t kSheetLevelStripX = 125, kSheetLevelStripY = 0;     // 60 x 5
inline constexpr int32_t kLevelStripWidth = 60, kLevelStripHeight = 5;
inline constexpr int32_t kSheetDigitX = 125, kSheetDigitY = 5;               // digit d at x + 5d
inline constexpr int32_t kDigitCellSize = 5;
inline constexpr int32_t kSheetCheckBoxX = 120;
inline constexpr int32_t kSheetUncheckedY = 20, kSheetCheckedY = 40;         // 20 x 20 each
inline constexpr int32_t kCheckBoxCellSize = 20;
inline constexpr int32_t kSheetModeLabelX = 10, kSheetModeLabelY = 40;       // mode m at y + 20m
inline constexpr int32_t kModeLabelWidth = 100, kModeLabelHeight = 20;

// Copies the embedded sprite sheet of `language` into rows 690..889 of a created 480-wide surface.
// Returns false (and copies nothing) when the surface cannot hold it, or when the embedded image
// is not the uncompressed 24-bit 480 x 200 bottom-up BMP it must be (checked once per sheet).
bool loadSpriteSheet(DibSurface& surface, Language language = Language::Japanese);

// The first pixel row in memory of `bmp` when it is an uncompressed 24-bit bottom-up 480 x 200
// BMP, whose rows are then the surface's rows byte for byte; null for anything else.
const uint8_t* spriteSheetRows(const uint8_t* bmp, std::size_t size);

}  // namespace varnolt
