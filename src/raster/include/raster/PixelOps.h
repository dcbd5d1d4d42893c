#pragma once
// Integer pixel operations on raw 24-bit bottom-up buffers (see DibSurface). Stateless free
// functions; the buffer is described by pointer, width W, height H and byte size, and the
// stride is derived from W. Except for blurRect and putPixel nothing is clipped to the image:
// only the ends of the buffer stop a walk, so a rectangle past the right edge wraps to the
// neighbouring row.

#include <cstdint>

#include "raster/RowStride.h"

namespace varnolt {

enum BlendMode : int32_t {
    BlendMax = 0,
    BlendMin = 1,
    BlendAnd = 2,
    BlendOr = 3,
    BlendAdd = 4,
    BlendSubtract = 5,
    BlendMultiply = 6,
    BlendAmplify = 7,
    BlendAttenuate = 8,
};

// Raster-operation codes, with the values of the Windows operations of the same names.
inline constexpr uint32_t SRCCOPY = 0xCC0020;
inline constexpr uint32_t NOTSRCCOPY = 0x330008;
inline constexpr uint32_t SRCAND = 0x8800C6;
inline constexpr uint32_t SRCPAINT = 0xEE0086;

void blendBlit(uint8_t* dst, int32_t dstW, int32_t dstH, int32_t dstX, int32_t dstY, int32_t w,
               int32_t h, const uint8_t* src, int32_t srcW, int32_t srcH, int32_t srcX, int32_t srcY,
               int32_t mode, int32_t dstSize, int32_t srcSize);

void ropBlit(uint8_t* dst, int32_t dstW, int32_t dstH, int32_t dstX, int32_t dstY, int32_t w,
             int32_t h, const uint8_t* src, int32_t srcW, int32_t srcH, int32_t srcX, int32_t srcY,
             uint32_t rop, int32_t dstSize, int32_t srcSize);

void fillWhite(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h,
               int32_t size);

void fillRect(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h,
              int32_t size, int32_t red, int32_t green, int32_t blue);

// Each channel c becomes c / 2 + 127: half-way towards white.
void lightenRect(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h,
                 int32_t size);

// Eight in-place averaging steps per pass, clipped to the image; `size` is not used.
void blurRect(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t w, int32_t h,
              int32_t size, int32_t passes);

// Single pixels, clipped to the image and the buffer. Inline: the grid and the guide lines
// write thousands of them per frame, and a call each cost more than the store.
inline void putPixelRgb(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t size,
                        int32_t red, int32_t green, int32_t blue)
{
    if (pixels == nullptr || x < 0 || x >= W || y < 0 || y >= H)
        return;
    const int64_t off = (int64_t{H} - 1 - y) * rowStride(W) + 3 * int64_t{x};
    if (off + 3 > size)
        return;
    pixels[off] = uint8_t(blue);
    pixels[off + 1] = uint8_t(green);
    pixels[off + 2] = uint8_t(red);
}

// Packed colour 0x00BBGGRR (red in the low byte).
inline void putPixel(uint8_t* pixels, int32_t W, int32_t H, int32_t x, int32_t y, int32_t size,
                     uint32_t colour)
{
    putPixelRgb(pixels, W, H, x, y, size, int32_t(colour & 0xFF), int32_t((colour >> 8) & 0xFF),
                int32_t((colour >> 16) & 0xFF));
}

}  // namespace varnolt
