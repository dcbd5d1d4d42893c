// Tiles on a sheet of levels: where the frame, the thumbnail and the rating go, and that a
// rating wider than its tile stops at the sheet's edge instead of running into the next row.

#include <gtest/gtest.h>

#include <ostream>

#include "RenderScene.h"
#include "scene/ContactSheet.h"
#include "scene/SheetDrawing.h"

namespace varnolt::test {
namespace {

Colour at(const RgbImage& image, int x, int y)
{
    const uint8_t* p = image.row(y) + 3 * x;
    return {p[0], p[1], p[2]};
}

Colour colourOf(RgbColour c) { return {c.red, c.green, c.blue}; }

constexpr RgbColour kThumbColour{10, 200, 30};

struct TileCase {
    const char* name;
    bool withThumbnail;
    Colour frame;
    Colour inside;
    friend void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }
};

class SheetTile : public ::testing::TestWithParam<TileCase> {};

TEST_P(SheetTile, FramesTheThumbnailUnderItsNumber)
{
    const TileCase& c = GetParam();
    RenderScene scene;
    const SheetLayout layout = sheetLayout(2, 24, false);
    RgbImage sheet = blankSheet(layout, 3);
    ASSERT_EQ(sheet.width, kSheetMargin + 2 * (24 + 2 * kSheetFrame + kSheetMargin));
    ASSERT_EQ(sheet.height, kSheetMargin + 2 * (layout.cellHeight + kSheetMargin));
    const RgbImage thumbnail(layout.thumbWidth, layout.thumbHeight, kThumbColour);
    // The third tile: second row, first column.
    drawTile(sheet, layout, 2, 7, c.withThumbnail ? &thumbnail : nullptr, nullptr, scene.surface);
    const int x = kSheetMargin, y = kSheetMargin + layout.cellHeight + kSheetMargin;
    const int frameY = y + kSheetLabelHeight;
    EXPECT_EQ(at(sheet, x, frameY), c.frame);
    EXPECT_EQ(at(sheet, x + layout.cellWidth - 1, frameY + layout.cellHeight - kSheetLabelHeight - 1), c.frame);
    EXPECT_EQ(at(sheet, x + kSheetFrame, frameY + kSheetFrame), c.inside);
    EXPECT_EQ(at(sheet, x + kSheetFrame + layout.thumbWidth - 1, frameY + kSheetFrame + layout.thumbHeight - 1),
              c.inside);
    // Some of the number's pixels are black, and only inside the label band above the frame.
    int black = 0;
    for (int v = 0; v < sheet.height; ++v)
        for (int u = 0; u < sheet.width; ++u)
            if (at(sheet, u, v) == Colour{0, 0, 0}) {
                ++black;
                EXPECT_TRUE(u >= x && u < x + layout.cellWidth && v >= y && v < frameY) << u << ',' << v;
            }
    EXPECT_GT(black, 0);
    // The first tile was not drawn.
    EXPECT_EQ(at(sheet, kSheetMargin, kSheetMargin + kSheetLabelHeight), colourOf(kSheetBackground));
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, SheetTile,
    ::testing::Values(TileCase{"level", true, colourOf(kSheetFrameColour), colourOf(kThumbColour)},
                      TileCase{"missing", false, Colour{176, 176, 176}, colourOf(kSheetBackground)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetTile, RatingWiderThanTheTileStopsAtTheSheetEdge)
{
    RenderScene scene;
    const SheetLayout layout = sheetLayout(1, 24, true);
    RgbImage sheet = blankSheet(layout, 2);
    const RgbImage thumbnail(layout.thumbWidth, layout.thumbHeight, kThumbColour);
    const TileRating rating{true, false, 5};
    drawTile(sheet, layout, 0, 1, &thumbnail, &rating, scene.surface);
    // The band's pips run to the right edge; the next row's left margin stays background.
    const int bandY = kSheetMargin + layout.cellHeight - layout.ratingHeight;
    EXPECT_EQ(at(sheet, sheet.width - 1, bandY + 4), (Colour{0, 0, 0}));
    for (int v = 0; v < sheet.height; ++v)
        ASSERT_EQ(at(sheet, 0, v), colourOf(kSheetBackground)) << "row " << v;
}

}  // namespace
}  // namespace varnolt::test
