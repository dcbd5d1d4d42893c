#pragma once
// A picture as plain bytes: top-down rows of red, green, blue, three bytes a pixel and no
// padding. The contact sheet and the diff picture are put together on it; writing one as PNG is
// the caller's business.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnolt {

struct DibSurface;

struct RgbColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes;  // 3 * width * height

    RgbImage() = default;
    // `w` x `h`, every pixel `colour`.
    RgbImage(int32_t w, int32_t h, RgbColour colour);

    bool isNull() const { return bytes.empty(); }
    uint8_t* row(int32_t y) { return bytes.data() + size_t(y) * size_t(3 * width); }
    const uint8_t* row(int32_t y) const { return bytes.data() + size_t(y) * size_t(3 * width); }
};

// The top left `width` x `height` pixels of the surface; they must lie in it.
RgbImage rgbImageOf(const DibSurface& surface, int32_t width, int32_t height);

// Row `y` of the surface, its first `width` pixels, into `to` as red, green, blue.
void copySurfaceRow(const DibSurface& surface, int32_t y, int32_t width, uint8_t* to);

}  // namespace varnolt
