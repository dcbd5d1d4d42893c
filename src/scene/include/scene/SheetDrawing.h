#pragma once
// The pieces contact sheets are made of: plain fills, pasting a thumbnail, and the level number
// in the panel's own pixel digits. Every sheet of levels looks the same for them: the contact
// sheet and the diff picture of a set of levels.

#include <cstdint>

#include "scene/RgbImage.h"
#include "scene/SpriteSheet.h"

namespace varnolt {

struct DibSurface;

inline constexpr int kSheetMargin = 8;
inline constexpr int kSheetFrame = 1;
// Labels use the panel's own pixel font from the sprite sheet, enlarged.
inline constexpr int kSheetLabelScale = 2;
inline constexpr int kSheetLabelHeight = kDigitCellSize * kSheetLabelScale + 4;
inline constexpr RgbColour kSheetBackground{236, 236, 236};
inline constexpr RgbColour kSheetFrameColour{96, 96, 96};

// What lies outside the image is left out.
void fill(RgbImage& image, int x, int y, int w, int h, RgbColour colour);

// `part` with its top left corner at (x, y); it must fit.
void place(RgbImage& image, int x, int y, const RgbImage& part);

// The number in the sprite sheet's 5 x 5 digit cells; each cell starts with a blank column.
void drawNumber(RgbImage& image, int x, int y, int number, const DibSurface& sprites);

}  // namespace varnolt
