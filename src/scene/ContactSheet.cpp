/*
 * Lays out and paints a grid of numbered thumbnails, each in a frame and optionally with a rating
 * band below. sheetLayout works out the sizes once; blankSheet and drawTile must then be given
 * that same layout, because the image's size and the tile positions are derived from it
 * separately.
 */
#include "scene/ContactSheet.h"

#include "raster/DibSurface.h"
#include "scene/SheetDrawing.h"

namespace varnolt {

namespace {

constexpr int kMargin = kSheetMargin;
constexpr int kFrame = kSheetFrame;
constexpr int kLabelHeight = kSheetLabelHeight;
constexpr RgbColour kBackground = kSheetBackground;
constexpr RgbColour kEmptyFrameColour{176, 176, 176};
constexpr int kPipCount = 5;
constexpr int kPipSize = kDigitCellSize * kSheetLabelScale;
constexpr int kPipGap = 3;
constexpr RgbColour kPipColour{0, 0, 0};
constexpr RgbColour kUnsolvedColour{200, 0, 0};

// An unfilled pip is the full square with its inside painted back to the background, leaving a
// one-pixel outline.
void drawPip(RgbImage& image, int x, int y, bool filled, RgbColour colour)
{
    fill(image, x, y, kPipSize, kPipSize, colour);
    if (!filled)
        fill(image, x + 1, y + 1, kPipSize - 2, kPipSize - 2, kBackground);
}

// The rating band under a tile: starts at (x, y), kLabelHeight high.
void drawRating(RgbImage& image, int x, int y, const TileRating& rating, const DibSurface& sprites)
{
    int pipX = x;
    if (rating.solved) {
        drawNumber(image, x, y + 2, rating.rating, sprites);
        pipX += kPipSize + 2 * kPipGap;
    }
    // An impossible tile gets all its pips filled, another unsolved one only outlines; solved with
    // rating 3, pips 0 to 2 are filled.
    for (int i = 0; i < kPipCount; ++i)
        drawPip(image, pipX + i * (kPipSize + kPipGap), y + 2, rating.impossible || (rating.solved && i < rating.rating),
                rating.solved ? kPipColour : kUnsolvedColour);
}

}  // namespace

SheetLayout sheetLayout(int columns, int thumbWidth, bool rated)
{
    // Adding half the divisor rounds the height to the nearest pixel; cellHeight stays 0 until
    // that height is known.
    SheetLayout layout{columns, thumbWidth, (thumbWidth * kScreenHeight + kScreenWidth / 2) / kScreenWidth,
                       thumbWidth + 2 * kFrame, 0, rated ? kLabelHeight : 0};
    layout.cellHeight = kLabelHeight + layout.thumbHeight + 2 * kFrame + layout.ratingHeight;
    return layout;
}

RgbImage blankSheet(const SheetLayout& layout, int tiles)
{
    // Rounds up to count a part-filled last row: 7 tiles in 3 columns give (7 + 2) / 3 = 3.
    // columns must not be 0.
    const int rows = (tiles + layout.columns - 1) / layout.columns;
    return RgbImage(kMargin + layout.columns * (layout.cellWidth + kMargin),
                    kMargin + rows * (layout.cellHeight + kMargin), kBackground);
}

void drawTile(RgbImage& sheet, const SheetLayout& layout, int position, int number, const RgbImage* thumbnail,
              const TileRating* rating, const DibSurface& sprites)
{
    // position counts from 0 along the rows: 4 in 3 columns is column 1, row 1.
    const int x = kMargin + (position % layout.columns) * (layout.cellWidth + kMargin);
    const int y = kMargin + (position / layout.columns) * (layout.cellHeight + kMargin);
    drawNumber(sheet, x, y, number, sprites);
    const int frameY = y + kLabelHeight;
    const int frameHeight = layout.cellHeight - kLabelHeight - layout.ratingHeight;
    if (!thumbnail) {
        fill(sheet, x, frameY, layout.cellWidth, frameHeight, kEmptyFrameColour);
        fill(sheet, x + kFrame, frameY + kFrame, layout.thumbWidth, layout.thumbHeight, kBackground);
        return;
    }
    fill(sheet, x, frameY, layout.cellWidth, frameHeight, kSheetFrameColour);
    // The band's height is reserved only in a layout made with rated set.
    if (rating)
        drawRating(sheet, x, frameY + frameHeight, *rating, sprites);
    place(sheet, x + kFrame, frameY + kFrame, *thumbnail);
}

}  // namespace varnolt
