#pragma once
// The offscreen 24-bit picture everything is drawn into: blue-green-red bytes, rows bottom-up,
// stride rounded up to 4 bytes. The editor's surface also keeps the sprite sheet below the
// screen area, so a sprite is a copy inside one buffer.

#include <cstdint>
#include <memory>

#include "raster/RowStride.h"

namespace varnolt {

inline constexpr int32_t kSurfaceWidth = 480;
inline constexpr int32_t kSurfaceHeight = 1280;
inline constexpr int32_t kScreenWidth = 480;
inline constexpr int32_t kScreenHeight = 640;      // rows 0..639: the screen area
inline constexpr int32_t kSpriteSheetTop = 690;    // rows 690..889: the sprite sheet
inline constexpr int32_t kSpriteSheetWidth = 480;
inline constexpr int32_t kSpriteSheetHeight = 200;

struct DibSurface {
    int32_t width = 0;
    int32_t height = 0;
    int32_t imageSize = 0;
    int32_t stride = 0;
    uint8_t* pixels = nullptr;  // null when not created; never draw then

    DibSurface() = default;
    // The top `rows` rows (at most all) of `whole` as a surface of their own that shares its
    // pixels and owns nothing: drawing on it cannot reach the rows below. It must not outlive
    // `whole`'s buffer.
    DibSurface(const DibSurface& whole, int32_t rows);
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;
    ~DibSurface() { release(); }

    // Replaces any buffer with a zero-filled one of the given size. On allocation failure the
    // sizes are kept and `pixels` stays null.
    void create(int32_t w, int32_t h);
    // Frees the buffer; sizes are kept. Safe to call on a surface that was never created.
    void release();

    bool isCreated() const { return pixels != nullptr; }
    // Byte offset of pixel (x, y) of the top-down image.
    int32_t offsetOf(int32_t x, int32_t y) const { return (height - 1 - y) * stride + 3 * x; }
    // First byte of image row y (top-down numbering); rows lie `stride` bytes apart, going up.
    const uint8_t* row(int32_t y) const { return pixels + (height - 1 - y) * stride; }

    static int32_t strideFor(int32_t w) { return static_cast<int32_t>(rowStride(w)); }

private:
    std::unique_ptr<uint8_t[]> storage_;
};

}  // namespace varnolt
