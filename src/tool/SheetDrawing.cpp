/*
 * Paints into a QImage the caller owns: solid blocks, images copied row by row, and numbers built
 * from sprite digits, where drawNumber calls fill for each dark sprite pixel. Nothing here clips,
 * so rectangles must lie inside the image.
 */
#include "tool/SheetDrawing.h"

#include <cstring>
#include <string>

#include "raster/DibSurface.h"

namespace varnolt {

namespace {

constexpr QRgb kLabelColour = qRgb(0, 0, 0);

}  // namespace

void fill(QImage& image, int x, int y, int w, int h, QRgb colour)
{
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            image.setPixel(col, row, colour);
}

void place(QImage& image, int x, int y, const QImage& part)
{
    // Both images need 3 bytes a pixel: x = 10 starts at byte 30 of the row.
    for (int row = 0; row < part.height(); ++row)
        std::memcpy(image.scanLine(y + row) + 3 * x, part.constScanLine(row), size_t(3 * part.width()));
}

void drawNumber(QImage& image, int x, int y, int number, const DibSurface& sprites)
{
    const std::string digits = std::to_string(number);
    for (size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        for (int v = 0; v < kDigitCellSize; ++v) {
            const uint8_t* row = sprites.row(kSpriteSheetTop + kSheetDigitY + v);
            for (int u = 0; u < kDigitCellSize; ++u) {
                const uint8_t* pixel = row + 3 * (kSheetDigitX + kDigitCellSize * d + u);
                // The middle of the three bytes alone decides: 127 draws a block, 128 leaves the
                // background.
                if (pixel[1] < 128)
                    fill(image, x + (int(i) * kDigitCellSize + u) * kSheetLabelScale,
                             y + v * kSheetLabelScale, kSheetLabelScale, kSheetLabelScale, kLabelColour);
            }
        }
    }
}

}  // namespace varnolt
