// The embedded sprite sheet: where it lands in the surface and the pixels the renderer relies on.
// The pixel font tables are written out here again on purpose, so a slip in the generator's copy
// shows up.

#include "scene/SpriteSheet.h"
#include "raster/DibSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace varnolt {
namespace {

// The sheet is loaded into a surface and read back in sheet coordinates, then checked against
// exact colours, font patterns and measured shapes. The fixture's tests share one surface that is
// filled once and afterwards only read, while the loading and language tests create their own. The
// image check works on a synthetic BMP in which one header field at a time is spoiled. Channels
// are held as int, so sums and differences of colours do not wrap at 255.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};
Rgb grey(int level) { return {level, level, level}; }

void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

class SpriteSheetTest : public testing::Test {
protected:
    // Runs once before the fixture's first test. The tests that follow see the same pixels, so
    // none of them may write to the surface.
    static void SetUpTestSuite()
    {
        surface_.create(kSurfaceWidth, kSurfaceHeight);
        ASSERT_TRUE(surface_.isCreated());
        ASSERT_TRUE(loadSpriteSheet(surface_));
    }
    static void TearDownTestSuite() { surface_.release(); }

    // Sheet pixel (sx, sy).
    static Rgb at(int sx, int sy)
    {
        // Surface bytes are stored blue, green, red, so the red value is the third byte.
        const uint8_t* p = surface_.pixels + surface_.offsetOf(sx, kSpriteSheetTop + sy);
        return {p[2], p[1], p[0]};
    }
    // One row of the sheet as the pixel font tables write it: # black, . white, ? anything else.
    static std::string pattern(int sx, int sy, int width)
    {
        std::string s;
        for (int x = sx; x < sx + width; ++x) {
            const Rgb c = at(x, sy);
            // The font tables contain only # and dots, so a pixel that is neither pure black nor
            // pure white gives a ? and fails the comparison.
            s += c == kBlack ? '#' : c == kWhite ? '.' : '?';
        }
        return s;
    }
    // Frame sprite pixel (u, v).
    static Rgb frame(int u, int v) { return at(kSheetFrameX + u, kSheetFrameY + v); }

    // Both corners are included. The assertion stops at the first pixel that is not white but
    // leaves only this helper, so a caller's later rectangles are still checked and each bad one
    // reports one pixel.
    static void expectWhite(int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) ASSERT_EQ(at(x, y), kWhite) << "sheet (" << x << "," << y << ")";
    }

    static DibSurface surface_;
};

DibSurface SpriteSheetTest::surface_;

TEST(SpriteSheetLoad, FillsOnlyTheSheetRows)
{
    DibSurface surface;
    surface.create(kSurfaceWidth, kSurfaceHeight);
    ASSERT_TRUE(surface.isCreated());
    ASSERT_TRUE(loadSpriteSheet(surface));
    for (int y = 0; y < kSurfaceHeight; ++y) {
        // The sheet takes surface rows 690 to 889; the rows above and below must stay as they were
        // created.
        const bool sheetRow = y >= kSpriteSheetTop && y < kSpriteSheetTop + kSpriteSheetHeight;
        const uint8_t* row = surface.row(y);
        // Depends on a newly created surface being all zero, and looks at the full stride, not
        // just one channel or pixel.
        const bool untouched = std::all_of(row, row + surface.stride, [](uint8_t b) { return b == 0; });
        // Every sheet row holds white (it is white right of x = 242), so none stays all zero.
        EXPECT_EQ(untouched, !sheetRow) << "surface row " << y;
    }
    // Sheet (0,0) is surface (0,690): the panel scratch's corner, white outside the rounding.
    const uint8_t* corner = surface.pixels + surface.offsetOf(0, kSpriteSheetTop);
    // The sum reaches 765 only when all three channels are 255, so one comparison proves white;
    // likewise a sum of 0 below proves black.
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 3 * 255);
    const uint8_t* border = surface.pixels + surface.offsetOf(10, kSpriteSheetTop);
    EXPECT_EQ(border[0] + border[1] + border[2], 0);
}

TEST(SpriteSheetLoad, RefusesSurfacesThatCannotHoldIt)
{
    DibSurface never;
    EXPECT_FALSE(loadSpriteSheet(never));

    struct Case {
        int32_t width, height;
    };
    // The width has to match exactly, so one pixel either way is refused. A height of 889 is one
    // row short of the 690 + 200 rows needed.
    for (const Case c : {Case{479, 1280}, Case{481, 1280}, Case{480, 889}, Case{480, 200}}) {
        DibSurface surface;
        surface.create(c.width, c.height);
        ASSERT_TRUE(surface.isCreated());
        EXPECT_FALSE(loadSpriteSheet(surface)) << c.width << " x " << c.height;
        // A refusal must come before any pixel is written, leaving the surface all zero.
        EXPECT_TRUE(std::all_of(surface.pixels, surface.pixels + surface.imageSize, [](uint8_t b) { return b == 0; }))
            << c.width << " x " << c.height;
    }

    DibSurface exact;
    // The smallest height accepted: the sheet's last row is also the surface's last row.
    exact.create(kSpriteSheetWidth, kSpriteSheetTop + kSpriteSheetHeight);
    EXPECT_TRUE(loadSpriteSheet(exact));
}

// A 480 x 200 24-bit bottom-up BMP header followed by its rows, all bytes 0x5A.
std::vector<uint8_t> sheetBmp()
{
    // 54 is the 14-byte file header plus the 40-byte info header. A row is 480 * 3 = 1440 bytes,
    // already a multiple of four, so it has no padding, and the whole file is 288054 bytes.
    std::vector<uint8_t> bmp(54 + 1440 * 200, 0x5A);
    auto put = [&](size_t at, uint32_t v, int bytes) {
        // BMP fields are little-endian, low byte first: 480 is written as E0 01 00 00.
        for (int i = 0; i < bytes; ++i) bmp[at + i] = uint8_t(v >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put(2, uint32_t(bmp.size()), 4), put(6, 0, 4), put(10, 54, 4);
    put(14, 40, 4), put(18, 480, 4), put(22, 200, 4), put(26, 1, 2), put(28, 24, 2), put(30, 0, 4);
    put(34, 1440 * 200, 4);
    // Without this, these fields would keep the 0x5A fill that stands in for pixel data.
    std::fill(bmp.begin() + 38, bmp.begin() + 54, uint8_t(0));  // resolution and palette counts
    return bmp;
}

TEST(SpriteSheetImage, AcceptsOnlyTheSurfacesOwnRowFormat)
{
    const std::vector<uint8_t> good = sheetBmp();
    // The result points into the caller's buffer, so it is usable only as long as that buffer
    // lives.
    EXPECT_EQ(spriteSheetRows(good.data(), good.size()), good.data() + 54);

    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        int bytes;
    };
    // Each entry overwrites one field of an otherwise valid file. A negative height marks top-down
    // rows. A pixel offset of 55 still lies inside the file but leaves 287999 bytes for rows that
    // need 288000.
    const Case cases[] = {
        {"not a BMP", 0, 'P', 1},
        {"top-down rows", 22, uint32_t(-200), 4},
        {"another width", 18, 479, 4},
        {"another height", 22, 199, 4},
        {"32 bits per pixel", 28, 32, 2},
        {"run-length compressed", 30, 1, 4},
        {"two planes", 26, 2, 2},
        {"a core header", 14, 12, 4},
        {"pixels start inside the header", 10, 20, 4},
        {"pixels start past the end", 10, 54 + 1440 * 200 + 1, 4},
        {"rows cut short", 10, 55, 4},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bmp = sheetBmp();
        // The copy is made anew for each case, so no earlier damage can be the cause of a refusal.
        for (int i = 0; i < c.bytes; ++i) bmp[c.at + i] = uint8_t(c.value >> (8 * i));
        EXPECT_EQ(spriteSheetRows(bmp.data(), bmp.size()), nullptr) << c.what;
    }
    EXPECT_EQ(spriteSheetRows(good.data(), good.size() - 1), nullptr) << "truncated file";
    // One byte less than the two headers take, so even the header cannot be read whole.
    EXPECT_EQ(spriteSheetRows(good.data(), 53), nullptr) << "header only";
}

TEST_F(SpriteSheetTest, LevelStripIsThePixelFont)
{
    // The rows cover the strip's full width, so the blank part to the right of the word is checked
    // as white too.
    const std::array<std::string, kLevelStripHeight> rows = {
        ".#....####.#...#.####.#.....................................",
        ".#....#....#...#.#....#.....................................",
        ".#....###..#...#.###..#.....................................",
        ".#....#.....#.#..#....#.....................................",
        ".####.####...#...####.####..................................",
    };
    for (int r = 0; r < kLevelStripHeight; ++r)
        EXPECT_EQ(pattern(kSheetLevelStripX, kSheetLevelStripY + r, kLevelStripWidth), rows[r]) << "row " << r;
}

TEST_F(SpriteSheetTest, DigitCellsAreThePixelFont)
{
    // Indexed by digit, then by row. The first column is white in every cell, which keeps
    // neighbouring digits apart when cells are placed side by side.
    const std::array<std::array<std::string, 5>, 10> digits = {{
        {".####", ".#..#", ".#..#", ".#..#", ".####"},
        {"..#..", "..#..", "..#..", "..#..", "..#.."},
        {".####", "....#", ".####", ".#...", ".####"},
        {".####", "....#", "..###", "....#", ".####"},
        {".#..#", ".#..#", ".#..#", ".####", "....#"},
        {".####", ".#...", ".####", "....#", ".####"},
        {".####", ".#...", ".####", ".#..#", ".####"},
        {".####", "....#", "....#", "....#", "....#"},
        {".####", ".#..#", ".####", ".#..#", ".####"},
        {".####", ".#..#", ".####", "....#", ".####"},
    }};
    for (int d = 0; d < 10; ++d)
        for (int r = 0; r < kDigitCellSize; ++r)
            EXPECT_EQ(pattern(kSheetDigitX + kDigitCellSize * d, kSheetDigitY + r, kDigitCellSize), digits[d][r])
                << "digit " << d << " row " << r;
}

TEST_F(SpriteSheetTest, FrameBorderHasRoundedOuterAndFilledInnerCorners)
{
    for (int v = 0; v < 40; ++v)
        for (int u = 0; u < 120; ++u) {
            const bool band = v <= 2 || v >= 37 || u <= 2 || u >= 117;
            if (!band) continue;
            // Distances to the nearest horizontal and vertical edge let one rule serve all four
            // corners. Pixel (119,38) has edge 1 and side 0, so it is white.
            const int edge = std::min(v, 39 - v), side = std::min(u, 119 - u);
            // Row 0 starts at u = 2, row 1 at u = 1; the pixels beyond are white.
            const bool rounded = (edge == 0 && side < 2) || (edge == 1 && side < 1);
            EXPECT_EQ(frame(u, v), rounded ? kWhite : kBlack) << "(" << u << "," << v << ")";
        }
    // These pixels lie just inside the three-pixel border and are black as well, which fills the
    // inner corners.
    for (const auto& [u, v] : {std::pair{3, 3}, {116, 3}, {3, 36}, {116, 36}})
        EXPECT_EQ(frame(u, v), kBlack) << "inner corner (" << u << "," << v << ")";
}

TEST_F(SpriteSheetTest, FrameHasInsetShadingAndWhiteInside)
{
    // Levels go from dark to light moving inward from the top and left borders. The loops start at
    // 6 because the 3 x 3 block where the two bands meet is a blend with its own checks.
    const std::array<int, 3> inset = {128, 191, 234};
    for (int i = 0; i < 3; ++i) {
        for (int u = 6; u <= 115; ++u)
            EXPECT_EQ(frame(u, 3 + i), grey(inset[i])) << "top band (" << u << "," << 3 + i << ")";
        for (int v = 6; v <= 35; ++v)
            EXPECT_EQ(frame(3 + i, v), grey(inset[i])) << "left band (" << 3 + i << "," << v << ")";
    }
    EXPECT_EQ(frame(4, 3), grey(92));
    EXPECT_EQ(frame(3, 4), grey(92));
    // The right and bottom sides have a single light line instead of three bands. Both loops stop
    // short of the black inner corners at its ends.
    for (int v = 4; v <= 35; ++v) EXPECT_EQ(frame(116, v), grey(234)) << "right line v " << v;
    for (int u = 4; u <= 115; ++u) EXPECT_EQ(frame(u, 36), grey(234)) << "bottom line u " << u;
    // The top-left blend: grey, between the darkest and the lightest band level.
    for (int v = 3; v <= 5; ++v)
        for (int u = 3; u <= 5; ++u) {
            // This pixel is the black inner corner, which is below the blend's lower bound.
            if (u == 3 && v == 3) continue;
            const Rgb c = frame(u, v);
            EXPECT_TRUE(c.r == c.g && c.g == c.b && c.r >= 64 && c.r <= 234) << "(" << u << "," << v << ")";
        }
    for (int v = 6; v <= 35; ++v)
        for (int u = 6; u <= 115; ++u) ASSERT_EQ(frame(u, v), kWhite) << "(" << u << "," << v << ")";
}

TEST_F(SpriteSheetTest, FrameDropShadowLiesOutsideItsRectangle)
{
    // The shadow fades outward over three pixels, sampled once on the right side and once below.
    // It starts at column 120 and row 40, so copying the 120 x 40 frame rectangle leaves it out.
    const std::array<int, 3> levels = {128, 191, 234};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(at(kSheetFrameX + 120 + i, kSheetFrameY + 20), grey(levels[i]));
        EXPECT_EQ(at(kSheetFrameX + 60, kSheetFrameY + 40 + i), grey(levels[i]));
    }
}

TEST_F(SpriteSheetTest, PanelScratchIsAnExactCopyOfTheFrame)
{
    for (int v = 0; v < 40; ++v) {
        const int scratchY = kSpriteSheetTop + kSheetPanelScratchY + v, frameY = kSpriteSheetTop + kSheetFrameY + v;
        const uint8_t* scratch = surface_.pixels + surface_.offsetOf(kSheetPanelScratchX, scratchY);
        const uint8_t* frameRow = surface_.pixels + surface_.offsetOf(kSheetFrameX, frameY);
        // Compares the 360 bytes of one row at a time, since the rest of each surface row belongs
        // to other parts of the sheet.
        EXPECT_EQ(std::memcmp(scratch, frameRow, 3 * 120), 0) << "row " << v;
    }
}

TEST_F(SpriteSheetTest, BackgroundIsWhiteAroundTheArtwork)
{
    // Rectangle ends are inclusive, hence 479 and 199. The others are literal sheet coordinates
    // rather than layout constants, so artwork that strays into a gap is noticed even if its
    // constant moved along with it.
    const int last = kSpriteSheetWidth - 1, bottom = kSpriteSheetHeight - 1;
    expectWhite(243, 0, last, bottom);      // right of the frame's shadow
    expectWhite(0, 162, last, bottom);      // below the last label's glow
    expectWhite(120, 0, 124, 19);           // left of the LEVEL strip
    expectWhite(185, 0, 242, 4);            // right of LEVEL
    expectWhite(175, 5, 242, 9);            // right of the digits
    expectWhite(120, 10, 139, 19);          // above the check boxes
    expectWhite(140, 10, 242, 79);          // right of the check boxes
    expectWhite(120, 60, 139, 79);          // below them
    expectWhite(0, 40, 9, 161);             // left of the label cells
    expectWhite(110, 40, 119, 161);         // right of them
    expectWhite(120, 123, 242, 161);        // below the frame's shadow
}

TEST_F(SpriteSheetTest, CheckedBoxIsTheUncheckedOneWithABlueGreyTick)
{
    const int x0 = kSheetCheckBoxX, y0 = kSheetUncheckedY;
    // The outline spans x 5 to 14 and y 6 to 15 within the cell. Neither loop reaches its four
    // corner pixels, so their colour is left open.
    for (int i = 6; i <= 13; ++i) {
        EXPECT_EQ(at(x0 + i, y0 + 6), kBlack) << "top edge";
        EXPECT_EQ(at(x0 + i, y0 + 15), kBlack) << "bottom edge";
    }
    for (int i = 7; i <= 14; ++i) {
        EXPECT_EQ(at(x0 + 5, y0 + i), kBlack) << "left edge";
        EXPECT_EQ(at(x0 + 14, y0 + i), kBlack) << "right edge";
    }
    expectWhite(x0 + 8, y0 + 9, x0 + 13, y0 + 14);  // the centre
    expectWhite(x0, y0, x0 + 19, y0 + 3);           // above the box and the tick's tip
    expectWhite(x0, y0, x0 + 3, y0 + 19);           // left of it
    expectWhite(x0, kSheetCheckedY, x0 + 19, kSheetCheckedY + 2);

    // Neutral greys fail because their channels are equal, so the box's own edges cannot pass for
    // the tick. The core colour (47, 91, 121) passes easily.
    auto blueGrey = [](Rgb c) { return c.b > c.r + 5 && c.g > c.r; };
    int tick = 0, darkest = 3 * 255;
    for (int y = 0; y < kCheckBoxCellSize; ++y)
        for (int x = 0; x < kCheckBoxCellSize; ++x) {
            const Rgb unchecked = at(x0 + x, kSheetUncheckedY + y), checked = at(x0 + x, kSheetCheckedY + y);
            EXPECT_TRUE(unchecked.r == unchecked.g && unchecked.g == unchecked.b) << "(" << x << "," << y << ")";
            // Whatever differs between the two cells has to be tick, which also proves that the
            // box itself is drawn the same in both.
            if (checked == unchecked) continue;
            EXPECT_TRUE(blueGrey(checked)) << "(" << x << "," << y << ")";
            ++tick;
            darkest = std::min(darkest, checked.r + checked.g + checked.b);
        }
    EXPECT_GT(tick, 15);
    // The core sums to 259, so at least one tick pixel must be below 319; a tick made only of pale
    // edge pixels would fail.
    EXPECT_LT(darkest, 47 + 91 + 121 + 60);  // the stroke's core is about (47, 91, 121)
    // The short stroke ends near (9, 13); the long one leaves the box past its top-right corner.
    EXPECT_TRUE(blueGrey(at(x0 + 9, kSheetCheckedY + 13)));
    // This point is right of the box's edge at x = 14 and above its top edge at y = 6.
    EXPECT_TRUE(blueGrey(at(x0 + 16, kSheetCheckedY + 5)));
}

TEST_F(SpriteSheetTest, ModeLabelsAreBlackInkInRowsFourToFifteenCentredOnTheCell)
{
    for (int m = 0; m < 6; ++m) {
        const int y0 = kSheetModeLabelY + kModeLabelHeight * m;
        // The limits start inside out, so the first black pixel sets all four. A label without ink
        // keeps them and fails the count below.
        int top = kModeLabelHeight, bottom = -1, left = kSpriteSheetWidth, right = -1, black = 0;
        for (int y = y0; y < y0 + kModeLabelHeight; ++y)
            for (int x = 0; x < kSheetCheckBoxX; ++x) {
                const Rgb c = at(x, y);
                EXPECT_TRUE(c.r == c.g && c.g == c.b) << "label " << m << " is grey at " << x << "," << y;
                // Softer grey edge pixels are allowed but do not widen the measured box.
                if (c != kBlack) continue;
                ++black;
                top = std::min(top, y - y0), bottom = std::max(bottom, y - y0);
                left = std::min(left, x), right = std::max(right, x);
            }
        EXPECT_GT(black, 60) << "label " << m;
        EXPECT_GE(top, 4) << "label " << m;
        EXPECT_LE(bottom, 15) << "label " << m;
        EXPECT_GE(bottom - top, 9) << "label " << m << ": glyphs are 12 pixels high";
        EXPECT_GE(left, kSheetModeLabelX) << "label " << m;
        EXPECT_LT(right, kSheetModeLabelX + kModeLabelWidth) << "label " << m;
        // Adding 1 takes the right edge of the last pixel: ink from 20 to 99 has its centre at
        // exactly 60.
        EXPECT_NEAR((left + right + 1) / 2.0, 60.0, 2.0) << "label " << m;
    }
}

// The English sheet: the same sheet with only the six label cells drawn anew, each label inked in
// the cell rows the Japanese one uses and centred across the cell as it is.
TEST(EnglishSpriteSheet, DiffersOnlyInsideTheLabelCells)
{
    DibSurface ja, en;
    ja.create(kSurfaceWidth, kSurfaceHeight);
    en.create(kSurfaceWidth, kSurfaceHeight);
    ASSERT_TRUE(loadSpriteSheet(ja, Language::Japanese));
    ASSERT_TRUE(loadSpriteSheet(en, Language::English));
    auto pixel = [](const DibSurface& s, int sx, int sy) {
        const uint8_t* p = s.pixels + s.offsetOf(sx, kSpriteSheetTop + sy);
        return Rgb{p[2], p[1], p[0]};
    };
    // Treats the six stacked cells as one rectangle whose right and bottom ends are excluded.
    auto inCells = [](int sx, int sy) {
        return sx >= kSheetModeLabelX && sx < kSheetModeLabelX + kModeLabelWidth && sy >= kSheetModeLabelY &&
               sy < kSheetModeLabelY + 6 * kModeLabelHeight;
    };
    // Counting gives one failure with a total instead of a message for each of possibly thousands
    // of pixels.
    int differentOutside = 0;
    for (int sy = 0; sy < kSpriteSheetHeight; ++sy)
        for (int sx = 0; sx < kSpriteSheetWidth; ++sx)
            if (!inCells(sx, sy) && !(pixel(ja, sx, sy) == pixel(en, sx, sy)))
                ++differentOutside;
    EXPECT_EQ(differentOutside, 0);

    // The ink box (pixels darker than mid grey) of label m, in cell coordinates.
    struct Box {
        int top = kModeLabelHeight, bottom = -1, left = kModeLabelWidth, right = -1;
    };
    // Green alone is tested, which for a grey pixel equals the other two channels. A cell without
    // ink returns the starting values, with right at -1.
    auto inkBox = [&](const DibSurface& s, int m) {
        Box b;
        for (int y = 0; y < kModeLabelHeight; ++y)
            for (int x = 0; x < kModeLabelWidth; ++x)
                if (pixel(s, kSheetModeLabelX + x, kSheetModeLabelY + m * kModeLabelHeight + y).g < 128) {
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                }
        return b;
    };
    int enTop = kModeLabelHeight, enBottom = -1, jaTop = kModeLabelHeight, jaBottom = -1;
    for (int m = 0; m < 6; ++m) {
        const Box j = inkBox(ja, m), e = inkBox(en, m);
        // Has to come before the centres are worked out, as the starting values of an empty box
        // would give a meaningless one.
        ASSERT_GE(e.right, 0) << "English label " << m << " has no ink";
        jaTop = std::min(jaTop, j.top), jaBottom = std::max(jaBottom, j.bottom);
        enTop = std::min(enTop, e.top), enBottom = std::max(enBottom, e.bottom);
        const double jaCentre = (j.left + j.right) / 2.0, enCentre = (e.left + e.right) / 2.0;
        EXPECT_NEAR(enCentre, jaCentre, 1.0) << "label " << m;
        // Pixel indices run from 0, so a cell 100 wide has its centre at 49.5; ink from 10 to 89
        // matches it exactly.
        EXPECT_NEAR(enCentre, (kModeLabelWidth - 1) / 2.0, 1.0) << "label " << m;
        // Both loop conditions test the flag, so the search ends at the first differing pixel.
        // This catches a loader that accepts the language but still delivers the same label.
        bool sameCell = true;
        for (int y = 0; y < kModeLabelHeight && sameCell; ++y)
            for (int x = 0; x < kModeLabelWidth && sameCell; ++x) {
                const int sx = kSheetModeLabelX + x, sy = kSheetModeLabelY + m * kModeLabelHeight + y;
                sameCell = pixel(ja, sx, sy) == pixel(en, sx, sy);
            }
        EXPECT_FALSE(sameCell) << "label " << m << " is still the Japanese one";
    }
    // Together the English labels fill the rows the Japanese ones fill.
    EXPECT_EQ(enTop, jaTop);
    // The limits are gathered over all six labels, so a single English label may be shorter than
    // its counterpart as long as the set reaches the same first and last rows.
    EXPECT_EQ(enBottom, jaBottom);
}

}  // namespace
}  // namespace varnolt
