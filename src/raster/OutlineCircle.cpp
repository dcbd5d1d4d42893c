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

// The direction of (dx, dy) in turns, 0 at 3 o'clock, growing clockwise on screen (y points
// down), in [-0.5, 0.5]. A polynomial for the arctangent on one octant (error below 1e-5 rad)
// instead of atan2, which would cost more than the rest of a dashed circle together.
double turnOf(double dx, double dy)
{
    const double ax = std::abs(dx);
    const double ay = std::abs(dy);
    const double big = std::max(ax, ay);
    if (big == 0)
        return 0;
    const double t = std::min(ax, ay) / big;
    const double t2 = t * t;
    double a = t * (0.99997726 + t2 * (-0.33262347 + t2 * (0.19354346 + t2 * (-0.11643287 +
                                        t2 * (0.05265332 + t2 * -0.01172120)))));
    if (ay > ax)
        a = std::numbers::pi / 2 - a;
    if (dx < 0)
        a = std::numbers::pi - a;
    if (dy < 0)
        a = -a;
    return a / (2 * std::numbers::pi);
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
        const double along = turnOf(double(dx), double(dy)) * periods_;
        return along - std::floor(along) < double(kDashOn) / kDashPeriod;
    }

private:
    double periods_;
};

// The half-widths of a ring's rows by |dy| from the centre row: the widest |dx| inside the
// outer edge and the narrowest outside the inner one (xIn > xOut: no pixel in that row).
void rowExtent(int64_t dy, int64_t outer, int64_t inner, int64_t& xOut, int64_t& xIn)
{
    xOut = floorSqrt((outer - 1 - 4 * dy * dy) / 4);
    xIn = ceilSqrt((std::max<int64_t>(inner - 4 * dy * dy, 0) + 3) / 4);
}

// Every circle of one radius and pen width has the same rows, so the last shape drawn is kept
// (per thread): the editor's holes, all alike, compute theirs once per frame instead of once
// per hole. Purely a cache; what is drawn does not depend on it.
struct RingShape {
    static constexpr int64_t kMaxRows = 256;
    int64_t outer = -1;
    int64_t inner = -1;
    int32_t xOut[kMaxRows];
    int32_t xIn[kMaxRows];
};

const RingShape* cachedShape(int64_t outer, int64_t inner, int64_t reach)
{
    if (reach >= RingShape::kMaxRows)
        return nullptr;
    thread_local RingShape shape;
    if (shape.outer != outer || shape.inner != inner) {
        for (int64_t dy = 0; dy <= reach; ++dy) {
            int64_t xOut = 0;
            int64_t xIn = 0;
            rowExtent(dy, outer, inner, xOut, xIn);
            shape.xOut[dy] = int32_t(xOut);
            shape.xIn[dy] = int32_t(xIn);
        }
        shape.outer = outer;
        shape.inner = inner;
    }
    return &shape;
}

// The ring's rows as pairs mirrored about the centre row; each span [x0, x1] (centre-relative,
// unclipped) goes to write(y, dy, x0, x1).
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
    const RingShape* shape = cachedShape(outer, inner, reach);
    for (int64_t dy = lo; dy <= hi; ++dy) {
        int64_t xOut = 0;
        int64_t xIn = 0;
        if (shape != nullptr)
            xOut = shape->xOut[dy], xIn = shape->xIn[dy];
        else
            rowExtent(dy, outer, inner, xOut, xIn);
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
