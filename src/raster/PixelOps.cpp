#include "raster/PixelOps.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "raster/PixelRun.h"
#include "raster/RectangleWalk.h"

namespace varnolt {

namespace {

using walk::RectRows;

// Exact floor(p / 255) for every product p = d * s of two bytes (0..65025), without a divide;
// every step fits 16 bits, so the byte loops vectorise eight or sixteen lanes at a time.
constexpr uint32_t div255(uint32_t p) { return (p + 1 + (p >> 8)) >> 8; }

constexpr bool div255IsExact()
{
    for (uint32_t p = 0; p <= 255u * 255u; ++p)
        if (div255(p) != p / 255u)
            return false;
    return true;
}
static_assert(div255IsExact());

// One rule per blend mode, applied to each byte; the mode is chosen once per call.
struct MaxOp { static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(std::max(d, s)); } };
struct MinOp { static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(std::min(d, s)); } };
struct AndOp { static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(d & s); } };
struct OrOp { static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(d | s); } };
struct AddOp { static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(std::min(d + s, 255u)); } };
struct SubtractOp { static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(d > s ? d - s : 0); } };
struct MultiplyOp { static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(div255(d * s)); } };
struct AmplifyOp {
    static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(std::min(d + div255(d * s), 255u)); }
};
struct AttenuateOp {
    // d * s / 255 never exceeds d, so the result is never negative.
    static uint8_t apply(uint32_t d, uint32_t s) { return uint8_t(d - div255(d * s)); }
};
// The raster operations that are not a plain copy.
struct NotSrcOp { static uint8_t apply(uint32_t, uint32_t s) { return uint8_t(255u - s); } };

// The destination and source rectangles of a per-pixel copy, ready to combine with a rule.
struct PixelCopy {
    uint8_t* dst;
    const uint8_t* src;
    RectRows dstRows;
    RectRows srcRows;

    template <typename Op>
    void combine() const
    {
        walk::eachPixelRunPair(dstRows, srcRows, [&](int64_t dOff, int64_t sOff, int64_t count) {
            uint8_t* d = dst + dOff;
            const uint8_t* s = src + sOff;
            for (int64_t i = 0; i < 3 * count; ++i)
                d[i] = Op::apply(d[i], s[i]);
        });
    }
};

PixelCopy pixelCopy(uint8_t* dst, int32_t dstW, int32_t dstH, int32_t dstX, int32_t dstY, int32_t w,
                    int32_t h, const uint8_t* src, int32_t srcW, int32_t srcH, int32_t srcX,
                    int32_t srcY, int32_t dstSize, int32_t srcSize)
{
    return {dst, src, RectRows::forPixels(dstW, dstH, dstSize, dstX, dstY, w, h),
            RectRows::forPixels(srcW, srcH, srcSize, srcX, srcY, w, h)};
}

// Block rows: each row starting inside the buffer is cut at the buffer's end.
void copyBlockRows(uint8_t* dst, int32_t dstW, int32_t dstH, int32_t dstX, int32_t dstY, int32_t w,
                   int32_t h, const uint8_t* src, int32_t srcW, int32_t srcH, int32_t srcX,
                   int32_t srcY, int32_t dstSize, int32_t srcSize)
{
    const RectRows d = RectRows::forBlocks(dstW, dstH, dstSize, dstX, dstY, w, h);
    const RectRows s = RectRows::forBlocks(srcW, srcH, srcSize, srcX, srcY, w, h);
    const int64_t first = std::max(d.first(), s.first());
    const int64_t last = std::min(d.last(), s.last());
    for (int64_t k = first; k <= last; ++k) {
        const int64_t dOff = d.offset(k);
        const int64_t sOff = s.offset(k);
        const int64_t length = std::min({3 * int64_t{w}, d.size() - dOff, s.size() - sOff});
        // memmove: overlapping rectangles are unsupported, but must not be undefined behaviour.
        std::memmove(dst + dOff, src + sOff, size_t(length));
    }
}

}  // namespace

void blendBlit(uint8_t* dst, int32_t dstW, int32_t dstH, int32_t dstX, int32_t dstY, int32_t w,
               int32_t h, const uint8_t* src, int32_t srcW, int32_t srcH, int32_t srcX, int32_t srcY,
               int32_t mode, int32_t dstSize, int32_t srcSize)
{
    if (dst == nullptr || src == nullptr)
        return;
    const PixelCopy copy = pixelCopy(dst, dstW, dstH, dstX, dstY, w, h, src, srcW, srcH, srcX, srcY,
                                     dstSize, srcSize);
    switch (mode) {
    case BlendMax: return copy.combine<MaxOp>();
    case BlendMin: return copy.combine<MinOp>();
    case BlendAnd: return copy.combine<AndOp>();
    case BlendOr: return copy.combine<OrOp>();
    case BlendAdd: return copy.combine<AddOp>();
    case BlendSubtract: return copy.combine<SubtractOp>();
    case BlendMultiply: return copy.combine<MultiplyOp>();
    case BlendAmplify: return copy.combine<AmplifyOp>();
    case BlendAttenuate: return copy.combine<AttenuateOp>();
    default: return;  // unknown modes change nothing
    }
}

void ropBlit(uint8_t* dst, int32_t dstW, int32_t dstH, int32_t dstX, int32_t dstY, int32_t w,
             int32_t h, const uint8_t* src, int32_t srcW, int32_t srcH, int32_t srcX, int32_t srcY,
             uint32_t rop, int32_t dstSize, int32_t srcSize)
{
    if (dst == nullptr || src == nullptr)
        return;
    if (rop == SRCCOPY) {
        copyBlockRows(dst, dstW, dstH, dstX, dstY, w, h, src, srcW, srcH, srcX, srcY, dstSize, srcSize);
        return;
    }
    const PixelCopy copy = pixelCopy(dst, dstW, dstH, dstX, dstY, w, h, src, srcW, srcH, srcX, srcY,
                                     dstSize, srcSize);
    switch (rop) {
    case NOTSRCCOPY: return copy.combine<NotSrcOp>();
    case SRCAND: return copy.combine<AndOp>();
    case SRCPAINT: return copy.combine<OrOp>();
    default: return;  // unknown codes change nothing
    }
}

void fillWhite(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h,
               int32_t size)
{
    if (pixels == nullptr)
        return;
    const RectRows rows = RectRows::forBlocks(W, H, size, x, y, w, h);
    // Every byte gets the same 255, so rows that meet or overlap (a full-width rectangle, or one
    // wider than the stride) are one run: the screen's background is a single memset, and a
    // huge rectangle costs no more than the buffer.
    int64_t runBegin = 0;
    int64_t runEnd = 0;
    for (int64_t k = rows.first(); k <= rows.last(); ++k) {
        const int64_t off = rows.offset(k);
        const int64_t end = std::min(off + 3 * int64_t{w}, rows.size());
        if (off > runEnd) {
            std::memset(pixels + runBegin, 255, size_t(runEnd - runBegin));
            runBegin = off;
        }
        runEnd = std::max(runEnd, end);
    }
    std::memset(pixels + runBegin, 255, size_t(runEnd - runBegin));
}

void fillRect(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h,
              int32_t size, int32_t red, int32_t green, int32_t blue)
{
    if (pixels == nullptr)
        return;
    const RectRows rows = RectRows::forPixels(W, H, size, x, y, w, h);
    const PixelPattern colour(Bgr{uint8_t(blue), uint8_t(green), uint8_t(red)});
    if (rows.first() > rows.last())  // nothing of it in the buffer, or an empty rectangle
        return;
    const auto fillRun = [&](int64_t, int64_t off, int64_t count) { colour.fill(pixels + off, count); };
    // When a rectangle row is longer than a buffer row and the stride holds whole pixels, the
    // pixels beyond the first stride are written again, identically, by the next rectangle row.
    // So every row but the top one is walked as its first stride only, and the top row whole:
    // the same bytes, and a wall of any size (level files may hold any corners) costs no more
    // than the buffer, with no walk over the millions of rows that only pass through it.
    const int64_t pixelsPerStride = rows.stride() / 3;
    if (rows.stride() % 3 == 0 && int64_t{w} > pixelsPerStride) {
        // Rows below a top row at the largest y lie far below the buffer.
        if (h > 1 && y < std::numeric_limits<int32_t>::max())
            walk::eachPixelRun(RectRows::forPixels(W, H, size, x, y + 1, int32_t(pixelsPerStride), h - 1),
                               fillRun);
        walk::eachPixelRun(RectRows::forPixels(W, H, size, x, y, w, 1), fillRun);
        return;
    }
    if (rows.wholeRows()) {  // the usual case: no row is cut
        uint8_t* p = pixels + rows.offset(rows.first());
        for (int64_t k = rows.first(); k <= rows.last(); ++k, p += rows.stride())
            colour.fill(p, w);
        return;
    }
    walk::eachPixelRun(rows, fillRun);
}

void lightenRect(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h,
                 int32_t size)
{
    if (pixels == nullptr)
        return;
    walk::eachPixelRun(RectRows::forPixels(W, H, size, x, y, w, h),
                       [&](int64_t, int64_t off, int64_t count) {
                           uint8_t* p = pixels + off;
                           for (int64_t i = 0; i < 3 * count; ++i)
                               p[i] = uint8_t((p[i] >> 1) + 127);
                       });
}

namespace {

// One in-place averaging step of the blur: every pixel (X, Y) of its range becomes the mean of
// itself and the pixel (X + dx, Y + dy) as it was before the step. Walking away from the
// neighbour (`reverse`: right to left, or bottom row to top row) reads each neighbour before
// the step changes it.
struct BlurStep {
    int32_t dx, dy;
    int32_t minX, minY;        // lowest X and Y, before clipping to the rectangle
    int32_t marginX, marginY;  // X < W - marginX, Y < H - marginY
    bool reverse;
};

// The rounded-down mean of each byte pair of a and b: (a & b) + ((a ^ b) >> 1), with the low bit
// of every byte of a ^ b masked off before the shift so that no bit crosses into the next byte.
constexpr uint64_t meanOfBytes(uint64_t a, uint64_t b)
{
    constexpr uint64_t kHighSeven = 0xFEFEFEFEFEFEFEFEull;
    return (a & b) + (((a ^ b) & kHighSeven) >> 1);
}

// dst[i] = (dst[i] + src[i]) / 2 for 16 bytes. Both blocks are read before dst is written, so src
// may overlap dst: the blur's in-place steps rely on it.
inline void average16(uint8_t* dst, const uint8_t* src)
{
    uint64_t a[2];
    uint64_t b[2];
    std::memcpy(a, dst, 16);
    std::memcpy(b, src, 16);
    const uint64_t mean[2] = {meanOfBytes(a[0], b[0]), meanOfBytes(a[1], b[1])};
    std::memcpy(dst, mean, 16);
}

// dst[i] = (dst[i] + src[i]) / 2 for 0 <= i < n, the ranges in different rows.
void averageInto(uint8_t* dst, const uint8_t* src, int64_t n)
{
    int64_t i = 0;
    for (; i + 16 <= n; i += 16)
        average16(dst + i, src + i);
    for (; i < n; ++i)
        dst[i] = uint8_t((dst[i] + src[i]) >> 1);
}

// row[i] = (row[i] + row[i + d]) / 2 for 0 <= i < n with 0 < |d| < 16, every row[i + d] read
// before it changes: the blocks go away from the neighbour (forwards when d > 0, backwards when
// d < 0), and each reads its neighbours before it is written.
void averageWithinRow(uint8_t* row, int64_t n, int64_t d)
{
    if (d > 0) {
        int64_t i = 0;
        for (; i + 16 <= n; i += 16)
            average16(row + i, row + i + d);
        for (; i < n; ++i)
            row[i] = uint8_t((row[i] + row[i + d]) >> 1);
        return;
    }
    int64_t i = n;
    for (; i >= 16; i -= 16)
        average16(row + i - 16, row + i - 16 + d);
    while (i-- > 0)
        row[i] = uint8_t((row[i] + row[i + d]) >> 1);
}

constexpr BlurStep kBlurSteps[8] = {
    {1, 0, 0, 0, 1, 0, false},  {2, 0, 0, 0, 2, 0, false},  {-1, 0, 1, 0, 0, 0, true},
    {-2, 0, 2, 0, 0, 0, true},  {0, -1, 0, 1, 0, 0, true},  {0, -2, 0, 2, 0, 0, true},
    {0, 1, 0, 0, 0, 1, false},  {0, 2, 0, 0, 0, 2, false},
};

}  // namespace

void blurRect(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h,
              int32_t /*size*/, int32_t passes)
{
    if (pixels == nullptr || W <= 0 || H <= 0)
        return;
    const int64_t stride = rowStride(W);
    const int64_t x1 = int64_t{x} + w;
    const int64_t y1 = int64_t{y} + h;
    auto at = [&](int64_t X, int64_t Y) { return pixels + (H - 1 - Y) * stride + 3 * X; };
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (const BlurStep& st : kBlurSteps) {
            const int64_t xLo = std::max<int64_t>(x, st.minX);
            const int64_t xHi = std::min<int64_t>(x1, int64_t{W} - st.marginX);  // exclusive
            const int64_t yLo = std::max<int64_t>(y, st.minY);
            const int64_t yHi = std::min<int64_t>(y1, int64_t{H} - st.marginY);  // exclusive
            if (xLo >= xHi || yLo >= yHi)
                continue;
            // Byte by byte: the three channels of a pixel are independent.
            const int64_t n = 3 * (xHi - xLo);
            const int64_t neighbour = 3 * int64_t{st.dx} - stride * st.dy;  // byte distance
            for (int64_t j = 0; j < yHi - yLo; ++j) {
                const int64_t Y = st.reverse ? yHi - 1 - j : yLo + j;
                uint8_t* row = at(xLo, Y);
                if (st.dy != 0)
                    averageInto(row, row + neighbour, n);  // another row: no overlap
                else
                    averageWithinRow(row, n, neighbour);
            }
        }
    }
}

}  // namespace varnolt
