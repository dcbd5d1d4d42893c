#pragma once
// The rectangle walk shared by the pixel operations, with the bounds decided once per row.
//
// The rule it implements: rows are visited from the rectangle's bottom row up (increasing
// addresses), pixels left to right, and a pixel is processed only if its three bytes lie inside
// the buffer (for a copy: both its destination and its source pixel). Nothing is clipped to the
// image's sides, so a rectangle past the right edge wraps to the neighbouring row. Because the
// in-buffer pixels of one row are always one consecutive run, each row is handed over as a
// single run (first pixel, count) instead of being tested pixel by pixel.
//
// All offsets are 64-bit: rectangles come from level files and may lie anywhere in 32 bits.

#include <algorithm>
#include <cstdint>

#include "raster/RowStride.h"

namespace varnolt::walk {

inline int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
inline int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// One buffer's view of a rectangle. A row k (0 = the rectangle's bottom row) "touches" the
// buffer when some byte range [offset + lead, offset + tail) of it lies inside; `lead`/`tail`
// pick what counts: a whole pixel anywhere in the row, or the row's first byte.
class RectRows {
public:
    RectRows(int32_t bufW, int32_t bufH, int32_t size, int32_t x, int32_t y, int32_t w, int32_t h,
             int64_t lead, int64_t tail)
        : stride_(rowStride(bufW)), size_(size), x3_(int64_t{x} * 3), w_(w),
          bottom_(int64_t{bufH} - y - h)
    {
        if (bufW <= 0 || size <= 0 || w <= 0 || h <= 0) {
            first_ = 0;
            last_ = -1;
            return;
        }
        // Buffer rows b with b * stride + 3x + lead >= 0 and b * stride + 3x + tail <= size;
        // bounded before any multiplication, so nothing overflows.
        const int64_t bLo = ceilDiv(-(x3_ + lead), stride_);
        const int64_t bHi = floorDiv(size_ - tail - x3_, stride_);
        first_ = std::max<int64_t>(0, bLo - bottom_);
        last_ = std::min<int64_t>(int64_t{h} - 1, bHi - bottom_);
    }

    // Rows that touch for whole pixels anywhere in the row.
    static RectRows forPixels(int32_t bufW, int32_t bufH, int32_t size, int32_t x, int32_t y,
                              int32_t w, int32_t h)
    {
        return RectRows(bufW, bufH, size, x, y, w, h, 3 * (int64_t{w} - 1), 3);
    }
    // Rows whose first byte lies in the buffer (the block fills and copies).
    static RectRows forBlocks(int32_t bufW, int32_t bufH, int32_t size, int32_t x, int32_t y,
                              int32_t w, int32_t h)
    {
        return RectRows(bufW, bufH, size, x, y, w, h, 0, 1);
    }

    int64_t first() const { return first_; }
    int64_t last() const { return last_; }
    int64_t stride() const { return stride_; }
    int64_t size() const { return size_; }
    // Offset of the rectangle's pixel 0 in row k; valid for first() <= k <= last().
    int64_t offset(int64_t k) const { return (bottom_ + k) * stride_ + x3_; }
    // True when rows first()..last() exist and all lie wholly inside the buffer, so that none
    // needs cutting: the usual case, walked without a test per row.
    bool wholeRows() const
    {
        return first_ <= last_ && offset(first_) >= 0 && offset(last_) + 3 * w_ <= size_;
    }
    // The run of pixels i of row k with all three bytes inside the buffer: [lo, hi].
    void pixelRun(int64_t k, int64_t& lo, int64_t& hi) const
    {
        const int64_t off = offset(k);
        if (off >= 0 && off + 3 * w_ <= size_) {  // the usual case: the whole row
            lo = 0;
            hi = w_ - 1;
            return;
        }
        lo = off >= 0 ? 0 : ceilDiv(-off, 3);
        hi = std::min<int64_t>(w_ - 1, floorDiv(size_ - 3 - off, 3));
    }

private:
    int64_t stride_;
    int64_t size_;
    int64_t x3_;
    int64_t w_;
    int64_t bottom_;  // buffer row of the rectangle's bottom row
    int64_t first_ = 0;
    int64_t last_ = -1;
};

// Calls run(offset, count) for each row's in-buffer pixels, bottom row first.
template <typename Run>
void eachPixelRun(const RectRows& rows, Run run)
{
    for (int64_t k = rows.first(); k <= rows.last(); ++k) {
        int64_t lo = 0;
        int64_t hi = 0;
        rows.pixelRun(k, lo, hi);
        if (lo <= hi)
            run(k, rows.offset(k) + 3 * lo, hi - lo + 1);
    }
}

// Calls run(dstOffset, srcOffset, count) for each row's pixels that lie in both buffers.
template <typename Run>
void eachPixelRunPair(const RectRows& dst, const RectRows& src, Run run)
{
    const int64_t first = std::max(dst.first(), src.first());
    const int64_t last = std::min(dst.last(), src.last());
    for (int64_t k = first; k <= last; ++k) {
        int64_t dLo = 0, dHi = 0, sLo = 0, sHi = 0;
        dst.pixelRun(k, dLo, dHi);
        src.pixelRun(k, sLo, sHi);
        const int64_t lo = std::max(dLo, sLo);
        const int64_t hi = std::min(dHi, sHi);
        if (lo <= hi)
            run(dst.offset(k) + 3 * lo, src.offset(k) + 3 * lo, hi - lo + 1);
    }
}

}  // namespace varnolt::walk
