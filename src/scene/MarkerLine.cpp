#include <cfloat>
#include <cstdint>
#include <cstdlib>

#include "scene/MarkerLine.h"
#include "raster/DibSurface.h"
#include "raster/PixelOps.h"

// Which pixels a marker line sets depends on single-precision rounding at every step: the
// coordinate is accumulated by repeated float addition (never start + i * slope), so the error
// builds up the way the levels' artwork was drawn with. Wider intermediates would move pixels;
// the build compiles this file with -ffp-contract=off, and the evaluation method must be plain.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in single precision");

namespace varnolt {

namespace {

constexpr uint32_t kMarkerColour = 0x00CCCCCC;

// The surface's fields by value: a pixel store may alias the surface, so reading them through
// it would load them again after every pixel.
struct Plotter {
    uint8_t* pixels;
    int32_t width, height, size;

    explicit Plotter(const DibSurface& s) : pixels(s.pixels), width(s.width), height(s.height), size(s.imageSize) {}
    void operator()(int32_t x, int32_t y) const { putPixel(pixels, width, height, x, y, size, kMarkerColour); }
};

}  // namespace

void drawMarkerLine(DibSurface& surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    if (!surface.isCreated())
        return;
    const Plotter plot(surface);
    const float fx0 = static_cast<float>(x0);
    const float fy0 = static_cast<float>(y0);
    const float fx1 = static_cast<float>(x1);
    const float fy1 = static_cast<float>(y1);
    const int64_t dx = std::llabs(int64_t{x0} - x1);
    const int64_t dy = std::llabs(int64_t{y0} - y1);

    // n is 0 only where the end pixel alone is set (or where float cannot tell the ends apart).
    if (dx < dy) {
        const int32_t step = y1 >= y0 ? 1 : -1;
        const int32_t n = std::abs(static_cast<int32_t>(fy1 - fy0));
        const float slope = n != 0 ? (fx1 - fx0) / static_cast<float>(n) : 0.0f;
        float x = fx0;
        for (int32_t y = y0; y != y1; y += step) {
            if (y != y0)  // the start point is never set
                plot(static_cast<int32_t>(x), y);
            x = x + slope;
        }
        plot(static_cast<int32_t>(x), y1);
    } else {
        const int32_t step = x1 >= x0 ? 1 : -1;
        const int32_t n = std::abs(static_cast<int32_t>(fx1 - fx0));
        const float slope = n != 0 ? (fy1 - fy0) / static_cast<float>(n) : 0.0f;
        float y = fy0;
        for (int32_t x = x0; x != x1; x += step) {
            if (x != x0)
                plot(x, static_cast<int32_t>(y));
            y = y + slope;
        }
        plot(x1, static_cast<int32_t>(y));
    }
}

}  // namespace varnolt
