/*
 * Checks ring drawing against one plain rule, covered(), which accepts a pixel by its distance
 * from the centre. Rings are drawn on a zeroed Canvas and compared with the rule pixel by pixel,
 * over many radii and pen widths and with the centre on, near or beyond the surface's edges. Other
 * tests look at what the rule alone does not show: symmetry, a closed outline, colour order, the
 * rhythm of dashes, untouched padding bytes and coordinates at the limits of 32 bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <utility>
#include <vector>

#include "raster/DibSurface.h"
#include "raster/OutlineCircle.h"

namespace varnolt {
namespace {

constexpr uint32_t kHoleColour = 0x003C3C3C;
constexpr uint32_t kBallColour = 0x00F08040;

const Pen kThick{PenStyle::Solid, 5, kHoleColour};
const Pen kThin{PenStyle::Solid, 1, kHoleColour};
const Pen kMedium{PenStyle::Solid, 2, kHoleColour};
const Pen kDashed{PenStyle::Dash, 1, kHoleColour};

// The surface as a set of written pixels: the buffer starts zero and no pen here is black.
struct Canvas {
    DibSurface s;
    Canvas(int32_t w, int32_t h) { s.create(w, h); }
    bool on(int32_t x, int32_t y) const
    {
        // A point off the surface counts as unpainted instead of being read from beyond the
        // buffer.
        if (x < 0 || y < 0 || x >= s.width || y >= s.height)
            return false;
        const uint8_t* p = s.pixels + s.offsetOf(x, y);
        return p[0] != 0 || p[1] != 0 || p[2] != 0;
    }
    // Packed 0x00BBGGRR, as pens give it.
    uint32_t colour(int32_t x, int32_t y) const
    {
        const uint8_t* p = s.pixels + s.offsetOf(x, y);
        // Memory holds blue, green, red, while pens keep red in the low byte, so blue moves up by
        // 16 bits.
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    int count() const
    {
        int n = 0;
        for (int32_t y = 0; y < s.height; ++y)
            for (int32_t x = 0; x < s.width; ++x)
                n += on(x, y);
        return n;
    }
    bool paddingClear() const
    {
        // Bytes from 3 * width up to the stride belong to no pixel, so a write there means that a
        // ring ran past its row.
        for (int32_t y = 0; y < s.height; ++y)
            for (int32_t i = 3 * s.width; i < s.stride; ++i)
                if (s.row(y)[i] != 0)
                    return false;
        return true;
    }
};

// Pixel centres at a distance d from the centre with r - w/2 <= d < r + w/2.
bool covered(int32_t dx, int32_t dy, int32_t r, int32_t w)
{
    // For radius 3 and width 2 this accepts 2 <= d < 4, so (0, 2) is in and (0, 4) is out. The
    // open outer end matters for even widths, where whole distances can hit the limit.
    const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
    return d >= r - w / 2.0 && d < r + w / 2.0;
}

struct RingCase {
    int32_t radius;
    Pen pen;
};

void PrintTo(const RingCase& c, std::ostream* os)
{
    *os << "radius " << c.radius << ", pen " << c.pen.width << (c.pen.style == PenStyle::Solid ? " solid" : " dashed");
}

class SolidRing : public testing::TestWithParam<RingCase> {};

TEST_P(SolidRing, CoversExactlyTheDistancesOfItsWidth)
{
    const auto [r, pen] = GetParam();
    Canvas c(120, 100);
    drawOutlineCircle(c.s, 60, 50, r, pen);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 120; ++x)
            ASSERT_EQ(c.on(x, y), covered(x - 60, y - 50, r, pen.width)) << x << "," << y;
}

TEST_P(SolidRing, IsSymmetricUnderMirrorsAndTheDiagonal)
{
    const auto [r, pen] = GetParam();
    // An odd size puts the centre on a pixel with 50 more on each side, so the mirrored and
    // swapped points stay on the canvas.
    Canvas c(101, 101);
    drawOutlineCircle(c.s, 50, 50, r, pen);
    for (int32_t dy = -50; dy <= 50; ++dy)
        for (int32_t dx = -50; dx <= 50; ++dx) {
            const bool here = c.on(50 + dx, 50 + dy);
            ASSERT_EQ(here, c.on(50 - dx, 50 + dy)) << dx << "," << dy;
            ASSERT_EQ(here, c.on(50 + dx, 50 - dy)) << dx << "," << dy;
            ASSERT_EQ(here, c.on(50 + dy, 50 + dx)) << dx << "," << dy;
        }
}

// Two cases are degenerate: radius 1 with width 5 is a filled disc, since its inner limit is -1.5,
// and radius 0 with width 1 is the centre pixel alone.
INSTANTIATE_TEST_SUITE_P(EditorPens, SolidRing,
                         testing::Values(RingCase{30, kThick}, RingCase{25, kThick}, RingCase{3, kMedium},
                                         RingCase{30, kThin}, RingCase{1, kThick}, RingCase{0, kThin},
                                         RingCase{17, kMedium}, RingCase{44, kThin}));

TEST(OutlineCircle, EveryRadiusAndWidthCoversExactlyItsDistances)
{
    // Shape after shape, on canvases of three strides, so that rings drawn from remembered
    // tables meet a changed shape or stride at every step; the large ones exceed the tables.
    std::vector<RingCase> cases;
    for (int32_t w = 1; w <= 6; ++w)
        for (int32_t r = 0; r <= 40; ++r)
            cases.push_back({r, Pen{PenStyle::Solid, w, kBallColour}});
    for (int32_t r : {60, 120, 200})
        for (int32_t w : {1, 5})
            cases.push_back({r, Pen{PenStyle::Solid, w, kBallColour}});
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto [r, pen] = cases[i];
        // Leaves at least 6 pixels beyond the ring's diameter, and the i % 3 term varies the size
        // and with it the stride.
        const int32_t size = 2 * r + pen.width + 6 + int32_t(i % 3);
        const int32_t centre = size / 2;
        Canvas c(size, size);
        drawOutlineCircle(c.s, centre, centre, r, pen);
        // An unpainted pixel is represented by ~0u, which no packed colour can equal because its
        // top byte is zero, so one comparison checks both coverage and colour.
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x)
                ASSERT_EQ(c.on(x, y) ? c.colour(x, y) : ~0u,
                          covered(x - centre, y - centre, r, pen.width) ? kBallColour : ~0u)
                    << "radius " << r << " width " << pen.width << " at " << x << "," << y;
    }
}

TEST(OutlineCircle, ThinRingIsClosedForEveryRadius)
{
    // Closed: a flood through 4-neighbouring free pixels from the centre never gets out.
    for (int32_t r = 1; r <= 45; ++r) {
        Canvas c(101, 101);
        drawOutlineCircle(c.s, 50, 50, r, kThin);
        std::vector<uint8_t> seen(101 * 101, 0);
        // The centre is free to start from: even at radius 1 the ring begins at distance 0.5.
        std::vector<std::pair<int32_t, int32_t>> todo{{50, 50}};
        bool escaped = false;
        while (!todo.empty() && !escaped) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x > 100 || y > 100 || seen[size_t(y * 101 + x)] || c.on(x, y))
                continue;
            seen[size_t(y * 101 + x)] = 1;
            // A thin ring ends at r + 0.5, so a free pixel beyond r + 1 lies outside it.
            escaped = std::hypot(x - 50, y - 50) > r + 1;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        EXPECT_FALSE(escaped) << "radius " << r;
    }
}

TEST(OutlineCircle, PenColourIsPackedWithRedLow)
{
    Canvas c(80, 80);
    drawOutlineCircle(c.s, 40, 40, 25, Pen{PenStyle::Solid, 5, kBallColour});
    const uint8_t* p = c.s.pixels + c.s.offsetOf(65, 40);
    EXPECT_EQ(p[0], 0xF0);  // blue
    EXPECT_EQ(p[1], 0x80);
    EXPECT_EQ(p[2], 0x40);  // red
}

TEST(OutlineCircle, DashedRingLeavesRegularGapsInTheSolidOne)
{
    Canvas solid(101, 101);
    Canvas dashed(101, 101);
    drawOutlineCircle(solid.s, 50, 50, 30, kThin);
    drawOutlineCircle(dashed.s, 50, 50, 30, kDashed);
    // Walk round the solid ring by angle and count where the dashed one switches off.
    std::vector<std::pair<double, bool>> ring;
    for (int32_t y = 0; y < 101; ++y)
        for (int32_t x = 0; x < 101; ++x) {
            if (dashed.on(x, y)) {
                ASSERT_TRUE(solid.on(x, y)) << x << "," << y;
            }
            if (solid.on(x, y))
                ring.push_back({std::atan2(y - 50, x - 50), dashed.on(x, y)});
        }
    // Sorting by angle puts the ring's pixels in walking order, from -pi to pi.
    std::sort(ring.begin(), ring.end());
    int gaps = 0;
    // Counts the changes from drawn to undrawn; the modulo joins the last pixel to the first, so a
    // gap across that seam is not missed.
    for (size_t i = 0; i < ring.size(); ++i)
        gaps += ring[i].second && !ring[(i + 1) % ring.size()].second;
    const double drawn = double(dashed.count()) / solid.count();
    const int periods = int(std::round(2 * std::numbers::pi * 30 / kDashPeriod));
    EXPECT_EQ(gaps, periods);
    EXPECT_GT(drawn, 0.45);
    EXPECT_LT(drawn, 0.75);
}

TEST(OutlineCircle, ClippedToTheSurfaceWithoutWrappingOrPadding)
{
    // Width 13 gives each row 1 padding byte; centres on and beyond every edge and corner.
    const std::pair<int32_t, int32_t> centres[] = {{0, 0}, {12, 0}, {0, 20}, {12, 20}, {-20, 10}, {40, 10},
                                                   {6, -25}, {6, 60}};
    // The thick ring reaches 32.5 pixels out. From (6, 60) the nearest row, 20, is 40 away, so
    // that canvas must stay empty, while (40, 10) still reaches the right-hand columns.
    for (auto [cx, cy] : centres) {
        Canvas c(13, 21);
        drawOutlineCircle(c.s, cx, cy, 30, kThick);
        EXPECT_TRUE(c.paddingClear()) << cx << "," << cy;
        for (int32_t y = 0; y < 21; ++y)
            for (int32_t x = 0; x < 13; ++x)
                ASSERT_EQ(c.on(x, y), covered(x - cx, y - cy, 30, kThick.width)) << x << "," << y << " from " << cx << "," << cy;

        Canvas d(13, 21);
        drawOutlineCircle(d.s, cx, cy, 30, kDashed);
        EXPECT_TRUE(d.paddingClear()) << cx << "," << cy;
        for (int32_t y = 0; y < 21; ++y)
            for (int32_t x = 0; x < 13; ++x)
                if (d.on(x, y)) {
                    // Checked one way only: a dash must lie on the ring, but a free ring pixel may
                    // be a gap.
                    ASSERT_TRUE(covered(x - cx, y - cy, 30, 1)) << x << "," << y << " from " << cx << "," << cy;
                }
    }
    // The corner marker at the surface's corner: only its lower-right quarter, axes included.
    Canvas corner(13, 21);
    drawOutlineCircle(corner.s, 0, 0, 3, kMedium);
    for (int32_t y = 0; y < 21; ++y)
        for (int32_t x = 0; x < 13; ++x)
            ASSERT_EQ(corner.on(x, y), covered(x, y, 3, 2)) << x << "," << y;
    EXPECT_TRUE(corner.on(0, 3));
    EXPECT_TRUE(corner.on(3, 0));
}

TEST(OutlineCircle, SpillsIntoTheMarginButNotPastTheSurface)
{
    Canvas c(kSurfaceWidth, kSurfaceHeight);
    // Centred on the last screen row, the ring runs 32 rows down into the rest of the surface,
    // which is taller than the screen.
    drawOutlineCircle(c.s, 240, kScreenHeight - 1, 30, kThick);
    EXPECT_TRUE(c.on(240, kScreenHeight - 1 + 32));
    EXPECT_FALSE(c.on(240, kScreenHeight - 1 + 33));

    Canvas bottom(40, 40);
    drawOutlineCircle(bottom.s, 20, 39, 30, kThick);
    drawOutlineCircle(bottom.s, 20, 39 + 30, 30, kThick);
    EXPECT_TRUE(bottom.on(20, 9));
    EXPECT_TRUE(bottom.on(20, 39));
}

TEST(OutlineCircle, DrawsNothingWhereItCannot)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Canvas far(50, 50);
    // Centre plus or minus radius would overflow 32 bits here.
    drawOutlineCircle(far.s, kMin, kMin, 30, kThick);
    drawOutlineCircle(far.s, kMax, 25, 30, kThick);
    drawOutlineCircle(far.s, 25, kMax, 30, kDashed);
    // The distance rule by itself would accept pixels at radius -1, as -3.5 <= d < 1.5; a negative
    // radius must draw nothing all the same.
    drawOutlineCircle(far.s, 25, 25, -1, kThick);
    drawOutlineCircle(far.s, 25, 25, kMax, kThick);
    EXPECT_EQ(far.count(), 0);

    DibSurface never;  // never created: no pixels to draw on
    drawOutlineCircle(never, 0, 0, 30, kThick);
    EXPECT_FALSE(never.isCreated());
}

}  // namespace
}  // namespace varnolt
