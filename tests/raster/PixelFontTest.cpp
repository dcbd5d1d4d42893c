// The built-in pixel font: glyph shapes at a scale, widths, clipping at the surface's edges.

#include <gtest/gtest.h>

#include "raster/DibSurface.h"
#include "raster/PixelFont.h"

namespace varnolt {
namespace {

bool isInk(const DibSurface& s, int32_t x, int32_t y)
{
    const uint8_t* p = s.pixels + s.offsetOf(x, y);
    return p[0] == 3 && p[1] == 2 && p[2] == 1;
}

int inkCount(const DibSurface& s)
{
    int n = 0;
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            n += isInk(s, x, y) ? 1 : 0;
    return n;
}

TEST(PixelFontTest, GlyphsAreDrawnAtTheirScale)
{
    struct Case {
        const char* text;
        int32_t scale;
        int ink;  // set bits of the glyphs times scale squared
    };
    // "I": 3 + 1 + 1 + 1 + 1 + 1 + 3 bits; "-": 5 bits; "1.": 10 + 4 bits.
    const Case cases[] = {{"I", 1, 11}, {"I", 3, 99}, {"-", 2, 20}, {"1.", 1, 14}, {"a?", 2, 0}, {" ", 4, 0}};
    for (const Case& c : cases) {
        DibSurface s;
        s.create(100, 40);
        drawText(s, 2, 2, c.text, c.scale, 1, 2, 3);
        EXPECT_EQ(inkCount(s), c.ink) << c.text << " at scale " << c.scale;
    }
}

TEST(PixelFontTest, MinusFillsItsMiddleRowExactly)
{
    DibSurface s;
    s.create(20, 20);
    drawText(s, 4, 6, "-", 2, 1, 2, 3);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            EXPECT_EQ(isInk(s, x, y), x >= 4 && x < 14 && y >= 12 && y < 14) << x << ',' << y;
}

TEST(PixelFontTest, WidthCountsOneColumnBetweenGlyphs)
{
    EXPECT_EQ(textWidth("", 3), 0);
    EXPECT_EQ(textWidth("8", 1), kGlyphWidth);
    EXPECT_EQ(textWidth("12.5", 2), (4 * kGlyphAdvance - 1) * 2);
}

TEST(PixelFontTest, TextPastTheEdgesIsClipped)
{
    DibSurface s;
    s.create(30, 12);
    // Far outside every edge: nothing written, nothing outside the buffer touched.
    for (auto [x, y] : {std::pair{-200, 0}, {200, 0}, {0, -200}, {0, 200}})
        drawText(s, x, y, "WWW", 4, 1, 2, 3);
    EXPECT_EQ(inkCount(s), 0);
    // Half over the corner: only the part on the surface shows.
    drawText(s, -3, -3, "8", 2, 1, 2, 3);
    EXPECT_GT(inkCount(s), 0);
    // The top bar of "8" starts one column in, its sides one row down.
    drawText(s, 26, 8, "88", 3, 1, 2, 3);
    EXPECT_TRUE(isInk(s, 29, 10));
    EXPECT_TRUE(isInk(s, 26, 11));
    EXPECT_FALSE(isInk(s, 26, 10));
}

}  // namespace
}  // namespace varnolt
