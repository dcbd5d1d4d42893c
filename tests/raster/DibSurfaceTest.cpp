/*
 * Checks the pixel buffer's layout and lifetime: sizes and stride, bottom-up offsets, zero
 * filling, release, and creation that yields no buffer. The sizes outlive the pixels, so
 * isCreated() and not the width tells whether there is anything to draw on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "raster/DibSurface.h"

namespace varnolt {
namespace {

TEST(DibSurface, StrideRoundsRowsUpToFourBytes)
{
    // Three bytes a pixel, padded to a multiple of 4: 5 pixels take 15 bytes and so a stride of
    // 16.
    const std::pair<int32_t, int32_t> cases[] = {{1, 4}, {4, 12}, {5, 16}, {480, 1440}};
    for (auto [width, stride] : cases) {
        DibSurface s;
        s.create(width, 3);
        EXPECT_EQ(s.stride, stride) << width;
        EXPECT_EQ(s.imageSize, stride * 3) << width;
        EXPECT_EQ(DibSurface::strideFor(width), stride) << width;
    }
}

TEST(DibSurface, EditorSurfaceIsBottomUpAndZeroFilled)
{
    DibSurface s;
    s.create(kSurfaceWidth, kSurfaceHeight);
    ASSERT_TRUE(s.isCreated());
    EXPECT_EQ(s.width, 480);
    EXPECT_EQ(s.height, 1280);
    EXPECT_EQ(s.imageSize, 1843200);
    // The top row is last in memory: 1279 rows of 1440 bytes come before it, which is 1841760.
    EXPECT_EQ(s.offsetOf(0, 0), 1841760);
    EXPECT_EQ(s.offsetOf(0, 1279), 0);
    EXPECT_EQ(s.row(0), s.pixels + 1841760);
    // Sprite-sheet position (120, 80) is surface position (120, 770).
    EXPECT_EQ(s.offsetOf(120, kSpriteSheetTop + 80), (1279 - 770) * 1440 + 360);
    EXPECT_TRUE(std::all_of(s.pixels, s.pixels + s.imageSize, [](uint8_t b) { return b == 0; }));
}

TEST(DibSurface, ReleaseKeepsTheSizesAndIsSafeToRepeat)
{
    DibSurface never;
    never.release();
    never.release();
    EXPECT_FALSE(never.isCreated());

    DibSurface s;
    s.create(5, 2);
    // Two releases in a row: the second finds no pixels left to free.
    s.release();
    s.release();
    EXPECT_EQ(s.pixels, nullptr);
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(s.stride, 16);
    EXPECT_EQ(s.imageSize, 32);
}

TEST(DibSurface, CreateAgainReplacesTheBufferWithAFreshOne)
{
    DibSurface s;
    s.create(4, 4);
    // Marks the old buffer, so that contents carried over into the new one would fail the zero
    // check below.
    std::fill_n(s.pixels, s.imageSize, uint8_t(9));
    s.create(8, 2);
    ASSERT_TRUE(s.isCreated());
    EXPECT_EQ(s.imageSize, 48);
    EXPECT_TRUE(std::all_of(s.pixels, s.pixels + s.imageSize, [](uint8_t b) { return b == 0; }));
}

TEST(DibSurface, SizesWithoutABufferLeaveNoPixels)
{
    // Too large for the byte-size field, or empty: like a failed allocation, no pixels.
    const std::pair<int32_t, int32_t> cases[] = {{100000, 100000}, {0, 10}, {10, 0}, {-4, 4}};
    for (auto [w, h] : cases) {
        DibSurface s;
        s.create(w, h);
        EXPECT_FALSE(s.isCreated()) << w << "x" << h;
        EXPECT_EQ(s.width, w);
        EXPECT_EQ(s.height, h);
    }
}

}  // namespace
}  // namespace varnolt
