#pragma once
// The pixels a wall covers on the screen, as rectangles. The renderer fills a wall from its
// top-left corner, max(1, right - left) wide and max(1, bottom - top) high (so a wall with its
// corners swapped is still one pixel), into a bottom-up buffer that it does not clip at the
// sides: a row reaching past the right edge goes on at the left of the row above, one starting
// left of the screen begins on the row below, and rows beyond the scene are not drawn. The
// ball meets exactly those pixels.

#include <array>
#include <cstdint>

#include "level/LevelData.h"
#include "play/PlayWorld.h"

namespace varnolt::play {

// Rows of the scene the renderer draws into (the screen area and the margin below it).
inline constexpr int32_t kSceneRows = 690;
inline constexpr int32_t kMaxPiecesPerWall = 3;

// The wall's drawn pixels as up to three rectangles of whole pixels: pixel (x, y) is covered
// when left <= x < right and top <= y < bottom. Returns how many it wrote.
int32_t drawnWallPieces(const Wall& wall, std::array<WallBox, kMaxPiecesPerWall>& pieces);

}  // namespace varnolt::play
