#include "raster/OutlineCircle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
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

// A solid ring of one shape, compiled for one row stride into block copies of a colour pattern,
// each at a byte offset from the centre pixel: drawing a ring that lies wholly on the surface is
// then a flat run of fixed-size stores, with no per-row arithmetic and no branch on span length.
// A span of n bytes takes 16-byte copies when n >= 16, else two 8-, 4- or 2-byte ones; the last
// copy of a span overlaps the one before it, which is harmless because it starts at the same
// phase of the pattern (the pattern's bytes repeat every pixel). The copies are grouped by size
// and phase, so each group stores one value held in a register.
struct RingStores {
    static constexpr int kMaxStores = 1024;  // a hole takes 278; bigger rings draw by spans
    static constexpr int kSizes = 4;
    static constexpr int kGroups = 3 * kSizes;  // group = 3 * size index + phase
    static constexpr int32_t kSize[kSizes] = {16, 8, 4, 2};
    // No initialisers: the tables are thread_local, zero-filled without a guarded constructor,
    // and outer 0 marks an empty one (a real ring has outer >= 1).
    int64_t outer;
    int64_t inner;
    int64_t stride;
    int32_t count[kGroups];
    int32_t offsets[kMaxStores];  // from the centre pixel's first byte, group after group
};

// Calls store(group, offset) for each copy the ring's spans take.
template <typename Store>
void eachRingStore(int64_t outer, int64_t inner, int64_t reach, int64_t stride, Store store)
{
    auto span = [&](int64_t rowOffset, int64_t x0, int64_t pixels) {
        const int64_t start = rowOffset + 3 * x0;
        const int64_t n = 3 * pixels;
        auto put = [&](int size, int64_t at) { store(3 * size + int(at % 3), start + at); };
        if (n >= 16) {
            for (int64_t at = 0; at + 16 < n; at += 16)
                put(0, at);
            put(0, n - 16);
        } else {
            const int size = n >= 8 ? 1 : n >= 4 ? 2 : 3;
            put(size, 0);
            put(size, n - RingStores::kSize[size]);
        }
    };
    for (int64_t dy = -reach; dy <= reach; ++dy) {
        int64_t xOut = 0;
        int64_t xIn = 0;
        rowExtent(dy < 0 ? -dy : dy, outer, inner, xOut, xIn);
        if (xIn > xOut)
            continue;
        const int64_t rowOffset = -dy * stride;  // rows lie bottom-up: y + dy is lower in memory
        if (xIn == 0) {
            span(rowOffset, -xOut, 2 * xOut + 1);
        } else {
            span(rowOffset, -xOut, xOut - xIn + 1);
            span(rowOffset, xIn, xOut - xIn + 1);
        }
    }
}

// The last few compiled rings (per thread): the editor draws four shapes (ball, goal and holes,
// the corner marker), so each is compiled once and kept from frame to frame. Null when the ring
// takes more stores than a table holds.
const RingStores* compiledRing(int64_t outer, int64_t inner, int64_t reach, int64_t stride)
{
    constexpr int kRings = 4;
    thread_local RingStores rings[kRings];
    thread_local int next = 0;
    for (const RingStores& r : rings)
        if (r.outer == outer && r.inner == inner && r.stride == stride)
            return &r;
    if (reach >= RingShape::kMaxRows)
        return nullptr;
    int32_t count[RingStores::kGroups] = {};
    int64_t total = 0;
    eachRingStore(outer, inner, reach, stride, [&](int group, int64_t) { ++count[group], ++total; });
    if (total > RingStores::kMaxStores)
        return nullptr;
    RingStores& r = rings[next];
    next = (next + 1) % kRings;
    int32_t fill[RingStores::kGroups] = {};
    for (int g = 1; g < RingStores::kGroups; ++g)
        fill[g] = fill[g - 1] + count[g - 1];
    eachRingStore(outer, inner, reach, stride,
                  [&](int group, int64_t offset) { r.offsets[fill[group]++] = int32_t(offset); });
    std::copy(std::begin(count), std::end(count), r.count);
    r.outer = outer;
    r.inner = inner;
    r.stride = stride;
    return &r;
}

template <size_t N>
const int32_t* storeEach(uint8_t* centre, const uint8_t* value, const int32_t* offsets, int32_t count)
{
    uint8_t v[N];
    std::memcpy(v, value, N);
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(centre + offsets[i], v, N);
    return offsets + count;
}

void drawCompiledRing(uint8_t* centre, const RingStores& ring, Bgr colour)
{
    uint8_t pattern[18];
    for (int i = 0; i < 18; i += 3)
        pattern[i] = colour.b, pattern[i + 1] = colour.g, pattern[i + 2] = colour.r;
    // The counts are read once: as far as the compiler knows, a byte store may change the table.
    int32_t count[RingStores::kGroups];
    std::copy(std::begin(ring.count), std::end(ring.count), count);
    const int32_t* at = ring.offsets;
    for (int phase = 0; phase < 3; ++phase)
        at = storeEach<16>(centre, pattern + phase, at, count[phase]);
    for (int phase = 0; phase < 3; ++phase)
        at = storeEach<8>(centre, pattern + phase, at, count[3 + phase]);
    for (int phase = 0; phase < 3; ++phase)
        at = storeEach<4>(centre, pattern + phase, at, count[6 + phase]);
    for (int phase = 0; phase < 3; ++phase)
        at = storeEach<2>(centre, pattern + phase, at, count[9 + phase]);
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
    const bool insideColumns = int64_t{cx} - reach >= 0 && int64_t{cx} + reach <= lastX;
    if (insideColumns && int64_t{cy} - reach >= 0 && int64_t{cy} + reach < height) {
        if (const RingStores* ring = compiledRing(outer, inner, reach, stride)) {
            drawCompiledRing(rowStart(cy) + 3 * int64_t{cx}, *ring, colour);
            return;
        }
    }
    const PixelPattern pattern(colour);
    if (insideColumns) {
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
