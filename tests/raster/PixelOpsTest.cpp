/*
 * Checks rectangle fills, blurs, copies and blends on raw bottom-up pixel buffers in two ways:
 * fixed cases with worked results, and random cases where a fast operation must leave the same
 * bytes as a slow reference written here. Of the references, walkRef and walkPairRef step pixel by
 * pixel and skip what lies outside, while blockRowsRef treats a row as one run of bytes. Blur has
 * its own reference, which reads from copies. Most tests run on Image, whose guard bytes take part
 * when whole buffers are compared, so a write just past the end shows up too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "raster/DibSurface.h"
#include "raster/PixelOps.h"

namespace varnolt {
namespace {

// Rectangles at these limits make sums such as x + w leave the 32-bit range.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A W x H buffer followed by guard bytes that no operation may touch.
struct Image {
    static constexpr int32_t kGuard = 64;
    static constexpr uint8_t kGuardByte = 0xA5;
    // The constructor computes size from stride and fills bytes from size, and members are
    // initialised in declaration order, so these must stay in this order and ahead of bytes.
    int32_t W, H, stride, size;
    std::vector<uint8_t> bytes;

    Image(int32_t w, int32_t h, uint8_t fill = 0)
        : W(w), H(h), stride(DibSurface::strideFor(w)), size(stride * h),
          bytes(size_t(size), fill)
    {
        // Growing the vector adds guard bytes behind the pixels and leaves the filled part as it
        // was; size still counts the pixels and row padding alone.
        bytes.resize(size_t(size + kGuard), kGuardByte);
    }
    uint8_t* data() { return bytes.data(); }
    // Row H - 1 comes first in memory and row 0 last. There is no range check, so x and y must lie
    // in the image.
    uint8_t* at(int32_t x, int32_t y) { return data() + (H - 1 - y) * stride + 3 * x; }
    const uint8_t* at(int32_t x, int32_t y) const { return bytes.data() + (H - 1 - y) * stride + 3 * x; }
    void set(int32_t x, int32_t y, uint8_t b, uint8_t g, uint8_t r)
    {
        uint8_t* p = at(x, y);
        p[0] = b, p[1] = g, p[2] = r;
    }
    bool guardIntact() const
    {
        for (size_t i = size_t(size); i < bytes.size(); ++i)
            if (bytes[i] != kGuardByte)
                return false;
        return true;
    }
    void randomise(std::mt19937& rng)
    {
        // Row padding is randomised along with the pixels, so a stray write into it shows up; the
        // guard bytes keep their value.
        for (int32_t i = 0; i < size; ++i)
            bytes[size_t(i)] = uint8_t(rng());
    }
};

// ---------------------------------------------------------------------------------------------
// The slow, obvious versions the fast paths must agree with: one pixel at a time, offsets
// stepped exactly as the rectangle walk describes them.

int64_t strideRef(int32_t W) { return (int64_t{W} * 3 + 3) / 4 * 4; }

// Columns are not clipped, so a row that runs past the right side goes on in the next row of
// memory, which is the image row above. With W = 4 (stride 12) and H = 3, a fill at x = 3, y = 1,
// w = 2, h = 1 starts at offset 21, pixel (3, 1), and then takes offset 24, pixel (0, 0).
template <typename F>
void walkRef(int32_t W, int32_t H, int32_t size, int32_t x, int32_t y, int32_t w, int32_t h, F f)
{
    if (h <= 0 || w <= 0)
        return;
    const int64_t stride = strideRef(W);
    // Starts at the rectangle's bottom row, the lowest in memory. The arithmetic is in 64 bits,
    // because the rectangle may lie far outside the buffer.
    int64_t off = (int64_t{H} - y - h) * stride + 3 * int64_t{x};
    for (int32_t r = 0; r < h; ++r) {
        // A pixel counts only if its three bytes are inside the buffer; the offset moves on over
        // skipped pixels as well, so later ones keep their place.
        for (int32_t i = 0; i < w; ++i, off += 3)
            if (off >= 0 && off + 3 <= size)
                f(off);
        // Negative when the rectangle is wider than a row: with stride 12 and w = 6 it steps back
        // 6 bytes. Successive rows then overlap, and a pixel can be visited more than once.
        off += stride - 3 * int64_t{w};
    }
}

template <typename F>
void walkPairRef(int32_t dW, int32_t dH, int32_t dx, int32_t dy, int32_t w, int32_t h,
                 int32_t sW, int32_t sH, int32_t sx, int32_t sy, int32_t dSize, int32_t sSize, F f)
{
    if (h <= 0 || w <= 0)
        return;
    const int64_t dStride = strideRef(dW);
    const int64_t sStride = strideRef(sW);
    int64_t d = (int64_t{dH} - dy - h) * dStride + 3 * int64_t{dx};
    int64_t s = (int64_t{sH} - sy - h) * sStride + 3 * int64_t{sx};
    for (int32_t r = 0; r < h; ++r) {
        // Both offsets advance together even when a pair is skipped, so a destination pixel keeps
        // its partner. One side lying outside its buffer is enough to skip the pair.
        for (int32_t i = 0; i < w; ++i, d += 3, s += 3)
            if (d >= 0 && d + 3 <= dSize && s >= 0 && s + 3 <= sSize)
                f(d, s);
        d += dStride - 3 * int64_t{w};
        s += sStride - 3 * int64_t{w};
    }
}

// Row blocks of the plain copy and the white fill: the row's start inside the buffer, cut at
// the buffer's end.
template <typename F>
void blockRowsRef(int32_t W, int32_t H, int32_t size, int32_t x, int32_t y, int32_t w, int32_t h, F f)
{
    if (h <= 0 || w <= 0)
        return;
    const int64_t stride = strideRef(W);
    for (int32_t r = 0; r < h; ++r) {
        // Unlike walkRef, a row that starts before the buffer is dropped whole, even if its later
        // pixels would lie inside. At the other end the cut is by bytes: a start at 30 in a buffer
        // of 36 leaves 6 bytes of a 9-byte row.
        const int64_t off = (int64_t{H} - y - h + r) * stride + 3 * int64_t{x};
        if (off >= 0 && off < size)
            f(off, std::min<int64_t>(3 * int64_t{w}, size - off));
    }
}

int blendRef(int mode, int d, int s)
{
    // The divisions round down, and Amplify and Attenuate do so before adding or subtracting: 100
    // with 128 gives a product of 50, so 150 and 50. An unknown mode keeps the destination.
    switch (mode) {
    case BlendMax: return std::max(d, s);
    case BlendMin: return std::min(d, s);
    case BlendAnd: return d & s;
    case BlendOr: return d | s;
    case BlendAdd: return std::min(d + s, 255);
    case BlendSubtract: return std::max(d - s, 0);
    case BlendMultiply: return d * s / 255;
    case BlendAmplify: return std::min(d + d * s / 255, 255);
    case BlendAttenuate: return std::max(d - d * s / 255, 0);
    default: return d;
    }
}

int ropRef(uint32_t rop, int d, int s)
{
    // An unknown code leaves the destination as it is.
    switch (rop) {
    case SRCCOPY: return s;
    case NOTSRCCOPY: return 255 - s;
    case SRCAND: return d & s;
    case SRCPAINT: return d | s;
    default: return d;
    }
}

// Each blur step computed from a copy of the image taken before the step: no visiting order.
void blurRef(Image& img, int32_t x, int32_t y, int32_t w, int32_t h, int32_t passes)
{
    // A step averages a pixel with the one dx, dy away. The min and margin fields shrink the area
    // so that this neighbour stays inside the image: for dx = -2 the columns start at 2, for dx =
    // 2 they end 2 early.
    struct Step { int dx, dy, minX, minY, marginX, marginY; };
    const Step steps[8] = {{1, 0, 0, 0, 1, 0},  {2, 0, 0, 0, 2, 0},  {-1, 0, 1, 0, 0, 0},
                           {-2, 0, 2, 0, 0, 0}, {0, -1, 0, 1, 0, 0}, {0, -2, 0, 2, 0, 0},
                           {0, 1, 0, 0, 0, 1},  {0, 2, 0, 0, 0, 2}};
    for (int p = 0; p < passes; ++p) {
        // The steps build on each other: a step reads what the previous one left, so their order
        // affects the rounding.
        for (const Step& st : steps) {
            // With the source frozen here, a pixel already averaged in this step cannot feed into
            // its neighbour.
            const Image before = img;
            for (int64_t Y = std::max(y, st.minY); Y < std::min<int64_t>(int64_t{y} + h, img.H - st.marginY); ++Y)
                for (int64_t X = std::max(x, st.minX); X < std::min<int64_t>(int64_t{x} + w, img.W - st.marginX); ++X)
                    for (int c = 0; c < 3; ++c) {
                        const int32_t xi = int32_t(X), yi = int32_t(Y);
                        const uint8_t P = before.at(xi, yi)[c];
                        const uint8_t N = before.at(xi + st.dx, yi + st.dy)[c];
                        img.at(xi, yi)[c] = uint8_t((P + N) / 2);
                    }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Per-byte rules

// One rule of either copying operation, on a 2 x 1 image: every byte of both pixels.
struct ByteCase {
    enum Op { Blend, Rop } op;
    // Held unsigned for the raster codes and cast back to a signed value for blends, so
    // uint32_t(-1) arrives as mode -1.
    uint32_t code;  // BlendMode or raster-operation code
    int d, s, expected;
};

void PrintTo(const ByteCase& c, std::ostream* os)
{
    *os << (c.op == ByteCase::Blend ? "blend " : "rop ") << std::hex << c.code << std::dec << " d " << c.d
        << " s " << c.s;
}

class ByteRule : public testing::TestWithParam<ByteCase> {};

TEST_P(ByteRule, GivesTheTableValueOnEveryChannel)
{
    const ByteCase c = GetParam();
    // Two pixels take 6 bytes of an 8-byte row, so the loop below checks both pixels and leaves
    // the padding out.
    Image dst(2, 1, uint8_t(c.d));
    Image src(2, 1, uint8_t(c.s));
    if (c.op == ByteCase::Blend)
        blendBlit(dst.data(), 2, 1, 0, 0, 2, 1, src.data(), 2, 1, 0, 0, int32_t(c.code), dst.size, src.size);
    else
        ropBlit(dst.data(), 2, 1, 0, 0, 2, 1, src.data(), 2, 1, 0, 0, c.code, dst.size, src.size);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dst.data()[i], c.expected) << "byte " << i;
    EXPECT_TRUE(dst.guardIntact());
}

constexpr auto kBlend = ByteCase::Blend;
constexpr auto kRop = ByteCase::Rop;

// Several rows pin the rounding: 128 * 128 / 255 is 64.25 and gives 64, and 254 * 254 / 255 is
// just over 253 and gives 253. Modes 9 and -1 are not defined and must keep the destination's 100.
INSTANTIATE_TEST_SUITE_P(
    BlendModes, ByteRule,
    testing::Values(ByteCase{kBlend, BlendMax, 10, 200, 200}, ByteCase{kBlend, BlendMin, 10, 200, 10},
                    ByteCase{kBlend, BlendAnd, 0xF0, 0x3C, 0x30}, ByteCase{kBlend, BlendOr, 0xF0, 0x3C, 0xFC},
                    ByteCase{kBlend, BlendAdd, 200, 100, 255}, ByteCase{kBlend, BlendAdd, 100, 100, 200},
                    ByteCase{kBlend, BlendSubtract, 100, 200, 0}, ByteCase{kBlend, BlendSubtract, 200, 50, 150},
                    ByteCase{kBlend, BlendMultiply, 77, 255, 77}, ByteCase{kBlend, BlendMultiply, 77, 0, 0},
                    ByteCase{kBlend, BlendMultiply, 128, 128, 64}, ByteCase{kBlend, BlendMultiply, 254, 254, 253},
                    ByteCase{kBlend, BlendAmplify, 100, 128, 150}, ByteCase{kBlend, BlendAmplify, 200, 255, 255},
                    ByteCase{kBlend, BlendAttenuate, 100, 128, 50}, ByteCase{kBlend, BlendAttenuate, 200, 255, 0},
                    ByteCase{kBlend, 9, 100, 200, 100}, ByteCase{kBlend, uint32_t(-1), 100, 200, 100}));

// The last two codes are none of the four handled, so the destination's 9 must survive.
INSTANTIATE_TEST_SUITE_P(RasterCodes, ByteRule,
                         testing::Values(ByteCase{kRop, SRCCOPY, 9, 200, 200}, ByteCase{kRop, NOTSRCCOPY, 9, 200, 55},
                                         ByteCase{kRop, SRCAND, 0xF0, 0x3C, 0x30},
                                         ByteCase{kRop, SRCPAINT, 0xF0, 0x3C, 0xFC}, ByteCase{kRop, 0, 9, 200, 9},
                                         ByteCase{kRop, 0x00660046, 9, 200, 9}));

TEST(BlendRule, MultiplyFamilyIsExactForEveryBytePair)
{
    // One 256 x 256 image against another covers all 65,536 products in one call per mode.
    Image dst(256, 256);
    Image src(256, 256);
    for (int d = 0; d < 256; ++d)
        for (int s = 0; s < 256; ++s) {
            // The column holds the source value and the row the destination value, so pixel (s, d)
            // tests exactly that pair.
            dst.set(s, d, uint8_t(d), uint8_t(d), uint8_t(d));
            src.set(s, d, uint8_t(s), uint8_t(s), uint8_t(s));
        }
    for (int mode : {BlendMultiply, BlendAmplify, BlendAttenuate}) {
        // A fresh copy for each mode, since blending overwrites its destination.
        Image out = dst;
        blendBlit(out.data(), 256, 256, 0, 0, 256, 256, src.data(), 256, 256, 0, 0, mode, out.size, src.size);
        // One channel is enough here, as the three hold equal values and ByteRule looks at the
        // bytes of all three.
        for (int d = 0; d < 256; ++d)
            for (int s = 0; s < 256; ++s)
                ASSERT_EQ(out.at(s, d)[1], blendRef(mode, d, s)) << "mode " << mode << " d " << d << " s " << s;
    }
}

TEST(LightenRect, MovesEachChannelHalfWayToWhite)
{
    // The rule is value / 2 + 127, rounded down before adding. White itself drops to 254, and 254
    // stays there, so repeated lightening does not reach 255.
    const std::pair<int, int> cases[] = {{0, 127}, {1, 127}, {200, 227}, {254, 254}, {255, 254}};
    Image img(5, 1);
    for (int i = 0; i < 5; ++i)
        img.set(i, 0, uint8_t(cases[i].first), uint8_t(cases[i].first), uint8_t(cases[i].first));
    lightenRect(img.data(), 5, 1, 0, 0, 5, 1, img.size);
    for (int i = 0; i < 5; ++i)
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(img.at(i, 0)[ch], cases[i].second) << cases[i].first;
}

// ---------------------------------------------------------------------------------------------
// Colours and single pixels

TEST(FillRect, WritesBlueGreenRedInThatOrder)
{
    Image img(3, 2);
    // The colour arguments come as red, green, blue, so 90 must land in byte 0 and 250 in byte 2.
    fillRect(img.data(), 3, 2, 1, 1, 1, 1, img.size, 250, 60, 90);
    EXPECT_EQ(img.at(1, 1)[0], 90);
    EXPECT_EQ(img.at(1, 1)[1], 60);
    EXPECT_EQ(img.at(1, 1)[2], 250);
    EXPECT_EQ(img.at(0, 1)[0], 0);
    EXPECT_EQ(img.at(1, 0)[0], 0);
}

TEST(PutPixel, UnpacksRedFromTheLowByte)
{
    struct Case { uint32_t colour; uint8_t b, g, r; };
    // The last colour has its top byte set, which must be ignored: 0x56 is red, 0x34 green and
    // 0x12 blue.
    for (const Case c : {Case{0x00CCCCCC, 204, 204, 204}, Case{0x000000FF, 0, 0, 255},
                         Case{0xFF123456, 0x12, 0x34, 0x56}}) {
        Image img(4, 4);
        putPixel(img.data(), 4, 4, 2, 1, img.size, c.colour);
        EXPECT_EQ(img.at(2, 1)[0], c.b) << std::hex << c.colour;
        EXPECT_EQ(img.at(2, 1)[1], c.g) << std::hex << c.colour;
        EXPECT_EQ(img.at(2, 1)[2], c.r) << std::hex << c.colour;
    }
    Image img(4, 4);
    putPixelRgb(img.data(), 4, 4, 3, 3, img.size, 1, 2, 3);
    EXPECT_EQ(img.at(3, 3)[0], 3);
    EXPECT_EQ(img.at(3, 3)[2], 1);
}

TEST(PutPixel, IgnoresPixelsOutsideTheImageOrTheBuffer)
{
    // A check of the byte offset alone would not do: (-1, 0) works out to offset 33, which is
    // pixel (3, 1). Unlike the rectangle operations, a single pixel must not wrap into another
    // row.
    const std::pair<int32_t, int32_t> outside[] = {{4, 0}, {0, 4}, {-1, 0}, {0, -1}, {kMin, kMax}};
    for (auto [x, y] : outside) {
        Image img(4, 4);
        const Image before = img;
        putPixel(img.data(), 4, 4, x, y, img.size, 0xFFFFFF);
        putPixelRgb(img.data(), 4, 4, x, y, img.size, 255, 255, 255);
        EXPECT_EQ(img.bytes, before.bytes) << x << "," << y;
    }
    // Inside the image but past the byte size handed over (row 0 is the last in memory).
    Image img(4, 4);
    const Image before = img;
    // Pixel (3, 0) takes bytes 45 to 47, and a size of 47 leaves out the last one, so the whole
    // pixel must be skipped.
    putPixel(img.data(), 4, 4, 3, 0, img.size - 1, 0xFFFFFF);
    EXPECT_EQ(img.bytes, before.bytes);
}

// ---------------------------------------------------------------------------------------------
// The surface's own geometry

TEST(FillRect, PastTheRightEdgeWrapsToTheRowAbove)
{
    DibSurface s;
    s.create(kSurfaceWidth, kSurfaceHeight);
    // Covers columns 470 to 489. Rows of 480 pixels have no padding, so the 10 pixels too many
    // land exactly on the first 10 columns of row 99.
    fillRect(s.pixels, s.width, s.height, 470, 100, 20, 1, s.imageSize, 250, 60, 60);
    auto red = [&](int32_t x, int32_t y) { return s.pixels[s.offsetOf(x, y) + 2] == 250; };
    int coloured = 0;
    for (int32_t y = 0; y < kSurfaceHeight; ++y)
        for (int32_t x = 0; x < kSurfaceWidth; ++x)
            coloured += red(x, y);
    // The total shows that nothing else was coloured; the loops below then settle where the 20
    // pixels are.
    EXPECT_EQ(coloured, 20);
    for (int32_t x = 470; x < 480; ++x)
        EXPECT_TRUE(red(x, 100)) << x;
    for (int32_t x = 0; x < 10; ++x)
        EXPECT_TRUE(red(x, 99)) << x;
}

TEST(FillWhite, ScreenAreaIsExactlyTheUpperHalfOfTheSurface)
{
    DibSurface s;
    s.create(kSurfaceWidth, kSurfaceHeight);
    fillWhite(s.pixels, s.width, s.height, 0, 0, kScreenWidth, kScreenHeight, s.imageSize);
    // The lower 640 rows come first in memory and take 640 * 1440 = 921600 bytes, so the white
    // screen area begins there.
    for (int32_t i = 0; i < s.imageSize; ++i)
        ASSERT_EQ(s.pixels[i], i >= 921600 ? 255 : 0) << "offset " << i;
}

TEST(FillRect, WallOfAnyWidthFinishesAndFillsWhatTheWalkReaches)
{
    // Rows longer than the buffer: every in-buffer byte from the walk's first pixel on.
    Image img(480, 20);
    // A walk pixel by pixel would take about 2^62 steps, so the fill must work out the reachable
    // part by arithmetic.
    fillRect(img.data(), 480, 20, kMin / 2, kMin / 2, kMax, kMax, img.size, 1, 2, 3);
    // The stride of 1440 is a multiple of 3 with no padding, so the pattern blue 3, green 2, red 1
    // runs unbroken over the rows.
    for (int32_t i = 0; i < img.size; ++i)
        ASSERT_EQ(img.data()[i], 3 - i % 3) << i;
    EXPECT_TRUE(img.guardIntact());

    // Image row 0 from x = INT32_MIN runs up to x = -2: in memory, everything before row 0
    // except the last pixel of the row beside it, (479, 1).
    Image one(480, 20);
    fillRect(one.data(), 480, 20, kMin, 0, kMax, 1, one.size, 9, 9, 9);
    // Row 0 starts at 19 * stride. The pixel at x = -2 ends 3 bytes before that, and x = -1, which
    // is (479, 1), is not part of the rectangle.
    const int32_t end = (20 - 1) * one.stride - 3;
    for (int32_t i = 0; i < one.size; ++i)
        ASSERT_EQ(one.data()[i], i < end ? 9 : 0) << i;
}

TEST(PixelOps, RectanglesFarOutsideTheBufferTouchNothing)
{
    struct R { int32_t x, y, w, h; };
    // Besides far corners, these include zero and negative sizes, and a column from INT32_MIN that
    // ends just above the image.
    const R rects[] = {{0, 40, 10, 10},  {0, -30, 10, 10}, {kMin, kMin, 100, 100}, {kMax, kMax, kMax, kMax},
                       {kMin, 0, 100, 5}, {kMax - 10, 0, 100, 5}, {0, kMin, 8, kMax}, {3, 3, 0, 5},
                       {3, 3, 5, 0},     {3, 3, -5, 5},    {3, 3, 5, -5}};
    for (const R r : rects) {
        // The two fills differ, so a stray plain copy would change the destination.
        Image img(8, 8, 77);
        Image src(8, 8, 11);
        const Image before = img;
        fillWhite(img.data(), 8, 8, r.x, r.y, r.w, r.h, img.size);
        fillRect(img.data(), 8, 8, r.x, r.y, r.w, r.h, img.size, 1, 2, 3);
        lightenRect(img.data(), 8, 8, r.x, r.y, r.w, r.h, img.size);
        blurRect(img.data(), 8, 8, r.x, r.y, r.w, r.h, img.size, 1);
        for (uint32_t rop : {SRCCOPY, NOTSRCCOPY, SRCAND, SRCPAINT})
            ropBlit(img.data(), 8, 8, r.x, r.y, r.w, r.h, src.data(), 8, 8, 0, 0, rop, img.size, src.size);
        for (int32_t mode = BlendMax; mode <= BlendAttenuate; ++mode)
            blendBlit(img.data(), 8, 8, r.x, r.y, r.w, r.h, src.data(), 8, 8, 0, 0, mode, img.size, src.size);
        // One comparison serves the whole series, since none of the calls may change a byte.
        EXPECT_EQ(img.bytes, before.bytes) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(PixelOps, NullBufferIsNeverWritten)
{
    // A surface whose creation failed hands over null pixels with its sizes.
    Image src(8, 8);
    fillWhite(nullptr, 8, 8, 0, 0, 8, 8, src.size);
    fillRect(nullptr, 8, 8, 0, 0, 8, 8, src.size, 1, 2, 3);
    lightenRect(nullptr, 8, 8, 0, 0, 8, 8, src.size);
    blurRect(nullptr, 8, 8, 0, 0, 8, 8, src.size, 1);
    putPixel(nullptr, 8, 8, 1, 1, src.size, 0);
    putPixelRgb(nullptr, 8, 8, 1, 1, src.size, 1, 2, 3);
    ropBlit(nullptr, 8, 8, 0, 0, 8, 8, src.data(), 8, 8, 0, 0, SRCCOPY, src.size, src.size);
    blendBlit(nullptr, 8, 8, 0, 0, 8, 8, src.data(), 8, 8, 0, 0, BlendMultiply, src.size, src.size);
    Image dst(8, 8, 5);
    const Image before = dst;
    // Now the source is null: there is nothing to copy, so the destination must stay as it was.
    ropBlit(dst.data(), 8, 8, 0, 0, 8, 8, nullptr, 8, 8, 0, 0, SRCCOPY, dst.size, dst.size);
    blendBlit(dst.data(), 8, 8, 0, 0, 8, 8, nullptr, 8, 8, 0, 0, BlendMax, dst.size, dst.size);
    EXPECT_EQ(dst.bytes, before.bytes);
}

// ---------------------------------------------------------------------------------------------
// Fast paths against the reference walk: random buffers, random rectangles that often lie
// partly (or wholly) outside, byte sizes that cut the last pixel, every mode and code.

struct RandomRect {
    int32_t x, y, w, h;
};

RandomRect randomRect(std::mt19937& rng, int32_t W, int32_t H)
{
    auto in = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    // The ranges are wide enough to put a rectangle off any side, and to make it wider than the
    // image, empty or of size -1. Braced values are evaluated left to right, which fixes the order
    // of the random draws.
    return {in(-2 * W, 2 * W), in(-H - 2, 2 * H), in(-1, 3 * W), in(-1, 2 * H + 2)};
}

class FastPathAgreement : public testing::Test {
protected:
    // A fixed seed repeats the same engine output on each run, so a failing case can be
    // reproduced.
    std::mt19937 rng{20240607};
    // Widths with and without row padding (stride 12, 16, 24, 24, 48); byte sizes whole or cut.
    const int32_t widths[5] = {4, 5, 7, 8, 16};
    template <typename Check>
    void forEachCase(Check check)
    {
        // Each of the five widths gets 80 rounds, with heights from 3 to 9.
        for (int round = 0; round < 400; ++round) {
            const int32_t W = widths[round % 5];
            const int32_t H = 3 + int32_t(rng() % 7);
            Image a(W, H);
            a.randomise(rng);
            // About one case in three may hide up to 4 bytes at the end, which can leave the last
            // pixel incomplete.
            const int32_t cut = int32_t(rng() % 3) == 0 ? int32_t(rng() % 5) : 0;
            // The hidden bytes still exist in the buffer, so a write to them does no harm but is
            // caught when the contents are compared.
            check(a, a.size - cut, randomRect(rng, W, H));
        }
    }
};

TEST_F(FastPathAgreement, FillsAndLighten)
{
    forEachCase([&](Image& a, int32_t size, RandomRect r) {
        const int32_t W = a.W, H = a.H;
        // Both copies start with the same random contents, and the comparison takes in row padding
        // and guard bytes as well as pixels.
        Image fast = a, slow = a;
        fillRect(fast.data(), W, H, r.x, r.y, r.w, r.h, size, 10, 20, 30);
        walkRef(W, H, size, r.x, r.y, r.w, r.h, [&](int64_t o) {
            slow.data()[o] = 30, slow.data()[o + 1] = 20, slow.data()[o + 2] = 10;
        });
        ASSERT_EQ(fast.bytes, slow.bytes) << "fillRect " << W << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;

        fast = a, slow = a;
        lightenRect(fast.data(), W, H, r.x, r.y, r.w, r.h, size);
        // Overlapping rows lighten a pixel once per visit, so the fast version must match the
        // number of visits too, not just the area.
        walkRef(W, H, size, r.x, r.y, r.w, r.h, [&](int64_t o) {
            for (int c = 0; c < 3; ++c)
                slow.data()[o + c] = uint8_t(slow.data()[o + c] / 2 + 127);
        });
        ASSERT_EQ(fast.bytes, slow.bytes) << "lightenRect " << W << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;

        fast = a, slow = a;
        fillWhite(fast.data(), W, H, r.x, r.y, r.w, r.h, size);
        // White follows the row rule, not the pixel walk: a row starting before the buffer is
        // skipped whole.
        blockRowsRef(W, H, size, r.x, r.y, r.w, r.h, [&](int64_t o, int64_t n) {
            std::fill_n(slow.data() + o, n, uint8_t(255));
        });
        ASSERT_EQ(fast.bytes, slow.bytes) << "fillWhite " << W << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    });
}

TEST_F(FastPathAgreement, FillsOfRectanglesManyTimesTheBuffer)
{
    // Rows far longer than the buffer's, most of them passing through it or ending far off:
    // walked as their first stride and a whole top row, they must fill what the walk fills.
    auto in = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    for (int round = 0; round < 60; ++round) {
        const int32_t W = widths[round % 5];
        const int32_t H = 3 + int32_t(rng() % 7);
        // Both images start at zero and the fill colour has no zero channel, so a written pixel
        // cannot be mistaken for a free one.
        Image fast(W, H), slow(W, H);
        const int32_t size = fast.size - (round % 4 == 0 ? 2 : 0);
        // A rectangle may start up to 80 image widths to the left and be up to 90 wide, so many
        // rows begin far before the buffer and still run through it.
        const RandomRect r{in(-80 * W, 4 * W), in(-40 * H, 40 * H), in(W, 90 * W), in(1, 80 * H)};
        fillRect(fast.data(), W, H, r.x, r.y, r.w, r.h, size, 10, 20, 30);
        walkRef(W, H, size, r.x, r.y, r.w, r.h, [&](int64_t o) {
            slow.data()[o] = 30, slow.data()[o + 1] = 20, slow.data()[o + 2] = 10;
        });
        ASSERT_EQ(fast.bytes, slow.bytes) << W << "x" << H << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST_F(FastPathAgreement, CopiesInEveryModeAndCode)
{
    forEachCase([&](Image& a, int32_t size, RandomRect r) {
        const int32_t W = a.W, H = a.H;
        // The source is its own buffer, of another shape, so the rectangles never overlap.
        Image src(W + 1, H + 2);
        src.randomise(rng);
        // The source corner may lie up to 4 pixels outside its image, so either buffer can be the
        // one that rules a pixel out.
        const int32_t sx = int32_t(rng() % 9) - 4, sy = int32_t(rng() % 9) - 4;
        // The loop goes past the defined modes at its ends: -1 and 9 must change nothing.
        for (int32_t mode = -1; mode <= 9; ++mode) {
            Image fast = a, slow = a;
            blendBlit(fast.data(), W, H, r.x, r.y, r.w, r.h, src.data(), src.W, src.H, sx, sy, mode, size, src.size);
            walkPairRef(W, H, r.x, r.y, r.w, r.h, src.W, src.H, sx, sy, size, src.size, [&](int64_t d, int64_t s) {
                // Reads the destination as the walk has left it so far, so a pixel reached twice
                // is blended twice, as in the fast version.
                for (int c = 0; c < 3; ++c)
                    slow.data()[d + c] = uint8_t(blendRef(mode, slow.data()[d + c], src.data()[s + c]));
            });
            ASSERT_EQ(fast.bytes, slow.bytes) << "mode " << mode << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
        // SRCCOPY is left out because it follows the row rule and is checked separately below. The
        // last code is not a handled one and must keep the destination.
        for (uint32_t rop : {NOTSRCCOPY, SRCAND, SRCPAINT, 0x00BB0226u}) {
            Image fast = a, slow = a;
            ropBlit(fast.data(), W, H, r.x, r.y, r.w, r.h, src.data(), src.W, src.H, sx, sy, rop, size, src.size);
            walkPairRef(W, H, r.x, r.y, r.w, r.h, src.W, src.H, sx, sy, size, src.size, [&](int64_t d, int64_t s) {
                for (int c = 0; c < 3; ++c)
                    slow.data()[d + c] = uint8_t(ropRef(rop, slow.data()[d + c], src.data()[s + c]));
            });
            ASSERT_EQ(fast.bytes, slow.bytes) << "rop " << std::hex << rop;
        }
        // The plain copy goes by rows: a row is skipped whole if it starts before either buffer
        // and cut where it would run past the end of either.
        Image fast = a, slow = a;
        ropBlit(fast.data(), W, H, r.x, r.y, r.w, r.h, src.data(), src.W, src.H, sx, sy, SRCCOPY, size, src.size);
        if (r.w > 0 && r.h > 0) {
            const int64_t dStride = strideRef(W), sStride = strideRef(src.W);
            // k = 0 is the bottom row of both rectangles, the lowest in memory.
            for (int32_t k = 0; k < r.h; ++k) {
                const int64_t d = (int64_t{H} - r.y - r.h + k) * dStride + 3 * int64_t{r.x};
                const int64_t s = (int64_t{src.H} - sy - r.h + k) * sStride + 3 * int64_t{sx};
                // The shortest of the three wins: for a 12-byte row with 9 bytes left in the
                // destination and 30 in the source, 9 are copied. A start past either end gives a
                // count of zero or less, and the row is skipped.
                const int64_t n = std::min({3 * int64_t{r.w}, size - d, src.size - s});
                if (d >= 0 && s >= 0 && n > 0)
                    std::copy_n(src.data() + s, n, slow.data() + d);
            }
        }
        ASSERT_EQ(fast.bytes, slow.bytes) << "SRCCOPY " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    });
}

TEST_F(FastPathAgreement, BlurInPlaceEqualsBlurFromCopies)
{
    forEachCase([&](Image& a, int32_t, RandomRect r) {
        Image fast = a, slow = a;
        const int32_t passes = int32_t(rng() % 3);
        // Working in place, a step has to read a neighbour before overwriting it, whereas blurRef
        // gets that from its copies. The full size is passed here, because blurRef goes by image
        // coordinates and knows no shortened buffer.
        blurRect(fast.data(), a.W, a.H, r.x, r.y, r.w, r.h, a.size, passes);
        blurRef(slow, r.x, r.y, r.w, r.h, passes);
        ASSERT_EQ(fast.bytes, slow.bytes) << a.W << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    });
}

// ---------------------------------------------------------------------------------------------
// Blur

TEST(BlurRect, OneBlackPixelOnWhiteSpreadsAsExpected)
{
    Image img(11, 11, 255);
    img.set(5, 5, 0, 0, 0);
    blurRect(img.data(), 11, 11, 0, 0, 11, 11, img.size, 1);
    struct Case { int32_t x, y; int value; };
    // The centre can be traced by hand. The two rightward steps average it with 255, giving 127
    // and then 191; the two leftward steps meet neighbours that are also 191. The vertical steps
    // with dy = -1 and -2 then give 223 and 239, and the last two average 239 with 239.
    for (const Case c : {Case{5, 5, 239}, Case{4, 5, 243}, Case{6, 5, 243}, Case{5, 4, 243}, Case{5, 6, 243},
                         Case{4, 4, 246}, Case{2, 5, 251}, Case{2, 2, 254}})
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(img.at(c.x, c.y)[ch], c.value) << c.x << "," << c.y;
    // The steps of 1 and 2 add up to a reach of 3 pixels in each direction, so pixels farther out
    // must still be pure white.
    for (int32_t y = 0; y < 11; ++y)
        for (int32_t x = 0; x < 11; ++x)
            if (std::abs(x - 5) > 3 || std::abs(y - 5) > 3) {
                EXPECT_EQ(img.at(x, y)[0], 255) << x << "," << y;
            }
}

TEST(BlurRect, UniformAreaStaysAndNothingOutsideTheImageIsRead)
{
    // The image sits between zero bytes in memory; reading beyond row 0 or the last row would
    // darken it. Rectangles reaching past every edge.
    const int32_t W = 9, H = 7;
    const int32_t size = DibSurface::strideFor(W) * H;
    std::vector<uint8_t> memory(size_t(3 * size), 0);
    // The image is the middle third of the block, with as many zero bytes before it as after it.
    uint8_t* pixels = memory.data() + size;
    std::fill_n(pixels, size, uint8_t(200));
    // Averaging 200 with 200 gives 200 without rounding, so three passes cannot drift and any
    // other value comes from outside the image.
    blurRect(pixels, W, H, -3, -3, W + 6, H + 6, size, 3);
    blurRect(pixels, W, H, 0, 0, 2, 2, size, 1);
    for (int32_t i = 0; i < 3 * size; ++i)
        ASSERT_EQ(memory[size_t(i)], i >= size && i < 2 * size ? 200 : 0) << i;
}

TEST(BlurRect, LeftColumnDoesNotReadTheEndOfTheNeighbouringRow)
{
    // Without row padding, (-1, Y) in memory is (W - 1, Y + 1): a black right column would leak.
    Image img(8, 4, 255);
    for (int32_t y = 0; y < 4; ++y)
        img.set(7, y, 0, 0, 0);
    // The rightward steps from columns 0 and 1 read no farther than column 3, so black could get
    // in only through a leftward step that leaves its row.
    blurRect(img.data(), 8, 4, 0, 0, 2, 4, img.size, 1);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 2; ++x)
            EXPECT_EQ(img.at(x, y)[0], 255) << x << "," << y;
}

TEST(BlurRect, NoPassesChangeNothing)
{
    std::mt19937 rng(7);
    Image img(6, 6);
    // Random contents are needed here, because a uniform image would look the same after a blur.
    img.randomise(rng);
    const Image before = img;
    blurRect(img.data(), 6, 6, 0, 0, 6, 6, img.size, 0);
    blurRect(img.data(), 6, 6, 0, 0, 6, 6, img.size, -4);
    EXPECT_EQ(img.bytes, before.bytes);
}

}  // namespace
}  // namespace varnolt
