#pragma once
// The pieces contact sheets are made of: plain fills, pasting a thumbnail, and the level number
// in the panel's own pixel digits. Every sheet the tool draws looks the same for it.

#include <QImage>

#include "scene/SpriteSheet.h"

namespace varnolt {

struct DibSurface;

inline constexpr int kSheetMargin = 8;
inline constexpr int kSheetFrame = 1;
// Labels use the panel's own pixel font from the sprite sheet, enlarged.
inline constexpr int kSheetLabelScale = 2;
inline constexpr int kSheetLabelHeight = kDigitCellSize * kSheetLabelScale + 4;
inline constexpr QRgb kSheetBackground = qRgb(236, 236, 236);
inline constexpr QRgb kSheetFrameColour = qRgb(96, 96, 96);

void fill(QImage& image, int x, int y, int w, int h, QRgb colour);

// `part` (RGB888, like `image`) with its top left corner at (x, y); it must fit.
void place(QImage& image, int x, int y, const QImage& part);

// The number in the sprite sheet's 5 x 5 digit cells; each cell starts with a blank column.
void drawNumber(QImage& image, int x, int y, int number, const DibSurface& sprites);

}  // namespace varnolt
