#include "raster/OutlineCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "raster/DibSurface.h"
#include "raster/PixelRun.h"

namespace varnolt {

namespace {

// Radii and widths beyond this draw nothing: it keeps every square below in 64 bits, and no
// circle of the editor comes near it.
constexpr int64_t kMaxExtent = int64_t{1} << 24;

// floor(sqrt(n)) for 0 <= n < 2^52, exact: the rounded square root is off by at most one, and
// the corrections are selects, not branches (they would be mispredicted row after row).
int64_t floorSqrt(int64_t n)
{
    auto r = int64_t(std::sqrt(double(n)));
    r -= r * r > n;
    r += (r + 1) * (r + 1) <= n;
    return r;
}

// ceil(sqrt(n)) for 0 <= n < 2^52, exact.
int64_t ceilSqrt(int64_t n)
{
    const int64_t r = floorSqrt(n);
    return r + (r * r < n);
}

// Dashes by angle: a whole number of periods round the circle, so the pattern closes evenly.
class DashPattern {
public:
    explicit DashPattern(int32_t radius)
        : periods_(std::max(1.0, std::round(2.0 * std::numbers::pi * radius / kDashPeriod)))
    {
    }
    bool drawn(int64_t dx, int64_t dy) const
    {
        const double turn = std::atan2(double(dy), double(dx)) / (2.0 * std::numbers::pi);
        const double phase = turn * periods_ - std::floor(turn * periods_);
        return phase < double(kDashOn) / kDashPeriod;
    }

private:
    double periods_;
};

// The ring's rows as pairs mirrored about the centre row, so each |dy| costs its two square
// roots once; each span [x0, x1] (centre-relative, unclipped) goes to write(y, dy, x0, x1).
template <typename Write>
void forEachRingSpan(const DibSurface& surface, int64_t cy, int64_t outer, int64_t inner,
                     int64_t reach, Write write)
{
    const int64_t lastRow = int64_t{surface.height} - 1;
    // |dy| for which the row below (cy + dy) or above (cy - dy) the centre is on the surface.
    const int64_t belowLo = std::max<int64_t>(0, -cy), belowHi = std::min(reach, lastRow - cy);
    const int64_t aboveLo = std::max<int64_t>(0, cy - lastRow), aboveHi = std::min(reach, cy);
    int64_t lo = std::min(belowLo, aboveLo), hi = std::max(belowHi, aboveHi);
    if (belowLo > belowHi)
        lo = aboveLo, hi = aboveHi;
    else if (aboveLo > aboveHi)
        lo = belowLo, hi = belowHi;
    for (int64_t dy = lo; dy <= hi; ++dy) {
        // Widest |dx| inside the outer edge, narrowest |dx| outside the inner one.
        const int64_t xOut = floorSqrt((outer - 1 - 4 * dy * dy) / 4);
        const int64_t xIn = ceilSqrt((std::max<int64_t>(inner - 4 * dy * dy, 0) + 3) / 4);
        if (xIn > xOut)
            continue;
        auto row = [&](int64_t y, int64_t signedDy) {
            if (xIn == 0) {
                write(y, signedDy, -xOut, xOut);
            } else {
                write(y, signedDy, -xOut, -xIn);
                write(y, signedDy, xIn, xOut);
            }
        };
        if (dy >= belowLo && dy <= belowHi)
            row(cy + dy, dy);
        if (dy != 0 && dy >= aboveLo && dy <= aboveHi)
            row(cy - dy, -dy);
    }
}

}  // namespace

void drawOutlineCircle(DibSurface& surface, int32_t cx, int32_t cy, int32_t radius, const Pen& pen)
{
    const int64_t w = std::max(1, pen.width);
    if (surface.pixels == nullptr || radius < 0 || radius > kMaxExtent || w > kMaxExtent)
        return;
    const Bgr colour{uint8_t(pen.colour >> 16), uint8_t(pen.colour >> 8), uint8_t(pen.colour)};

    // In units of half a pixel, so odd widths stay exact: a pixel at (dx, dy) from the centre is
    // covered when inner <= 4 (dx^2 + dy^2) < outer.
    const int64_t outer = (2 * int64_t{radius} + w) * (2 * int64_t{radius} + w);
    const int64_t innerRoot = 2 * int64_t{radius} - w;
    const int64_t inner = innerRoot > 0 ? innerRoot * innerRoot : 0;
    const int64_t reach = floorSqrt((outer - 1) / 4);

    uint8_t* const pixels = surface.pixels;
    const int64_t height = surface.height;
    const int64_t stride = surface.stride;
    const int64_t lastX = int64_t{surface.width} - 1;
    auto rowStart = [&](int64_t y) { return pixels + (height - 1 - y) * stride; };

    if (pen.style == PenStyle::Dash) {
        const DashPattern dash(radius);
        forEachRingSpan(surface, cy, outer, inner, reach, [&](int64_t y, int64_t dy, int64_t x0, int64_t x1) {
            uint8_t* row = rowStart(y);
            for (int64_t dx = std::max(x0, -int64_t{cx}); dx <= std::min(x1, lastX - cx); ++dx) {
                if (!dash.drawn(dx, dy))
                    continue;
                uint8_t* p = row + 3 * (cx + dx);
                p[0] = colour.b;
                p[1] = colour.g;
                p[2] = colour.r;
            }
        });
        return;
    }
    const PixelPattern pattern(colour);
    if (int64_t{cx} - reach >= 0 && int64_t{cx} + reach <= lastX) {
        // Wholly between the side edges, the common case: no clipping per span.
        forEachRingSpan(surface, cy, outer, inner, reach, [&](int64_t y, int64_t, int64_t x0, int64_t x1) {
            pattern.fill(rowStart(y) + 3 * (cx + x0), x1 - x0 + 1);
        });
        return;
    }
    forEachRingSpan(surface, cy, outer, inner, reach, [&](int64_t y, int64_t, int64_t x0, int64_t x1) {
        x0 = std::max(int64_t{cx} + x0, int64_t{0});
        x1 = std::min(int64_t{cx} + x1, lastX);
        if (x0 <= x1)
            pattern.fill(rowStart(y) + 3 * x0, x1 - x0 + 1);
    });
}

}  // namespace varnolt
