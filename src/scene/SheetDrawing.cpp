/*
 * Paints rectangles, pasted pictures and numbers straight into an RgbImage's bytes. Numbers are
 * built from digit cells read off the sprite sheet, with each dark pixel drawn as a small square
 * by the rectangle fill. Labels are therefore clipped at the image's edges like other fills, while
 * pasted pictures are not clipped.
 */
#include "scene/SheetDrawing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "raster/DibSurface.h"

namespace varnolt {

namespace {

constexpr RgbColour kLabelColour{0, 0, 0};

}  // namespace

void fill(RgbImage& image, int x, int y, int w, int h, RgbColour colour)
{
    // Clipped: a narrow tile's rating pips run past the sheet's right edge.
    const int left = std::max(x, 0), right = std::min(x + w, image.width);
    const int top = std::max(y, 0), bottom = std::min(y + h, image.height);
    // A rectangle wholly outside the image, or of no size, gives an empty range and writes
    // nothing. In an image 100 wide, x = 95 and w = 10 fill columns 95 to 99.
    for (int row = top; row < bottom; ++row) {
        uint8_t* pixel = image.row(row) + 3 * left;
        for (int col = left; col < right; ++col, pixel += 3) {
            pixel[0] = colour.red;
            pixel[1] = colour.green;
            pixel[2] = colour.blue;
        }
    }
}

void place(RgbImage& image, int x, int y, const RgbImage& part)
{
    // Nothing is checked here: a part too wide would run on into the next row, and one too low
    // past the end of the buffer.
    for (int row = 0; row < part.height; ++row)
        std::memcpy(image.row(y + row) + 3 * x, part.row(row), size_t(3 * part.width));
}

void drawNumber(RgbImage& image, int x, int y, int number, const DibSurface& sprites)
{
    const std::string digits = std::to_string(number);
    for (size_t i = 0; i < digits.size(); ++i) {
        const int d = digits[i] - '0';
        for (int v = 0; v < kDigitCellSize; ++v) {
            const uint8_t* row = sprites.row(kSpriteSheetTop + kSheetDigitY + v);
            for (int u = 0; u < kDigitCellSize; ++u) {
                // Digit 7 starts at sheet column 125 + 5 * 7 = 160.
                const uint8_t* pixel = row + 3 * (kSheetDigitX + kDigitCellSize * d + u);
                // Byte 1 is green in either byte order. Lighter pixels are skipped, so the
                // background shows through.
                if (pixel[1] < 128)
                    fill(image, x + (int(i) * kDigitCellSize + u) * kSheetLabelScale,
                         y + v * kSheetLabelScale, kSheetLabelScale, kSheetLabelScale, kLabelColour);
            }
        }
    }
}

}  // namespace varnolt
