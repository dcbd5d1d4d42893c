/*
 * Checks the swept contact of a moving disc with an upright box in two ways: against contacts
 * worked out by hand, and against a brute-force walk over random moves. Both expect the fraction
 * of the move done at first touch and a unit normal pointing from the box to the disc. Touching
 * without moving inward counts as no contact throughout. The overlap and reach checks at the end
 * pin down the same kind of limit, where exact equality counts as outside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "play/DiscSweep.h"

namespace varnolt::play {
namespace {

constexpr double kR = 25.0;
// Left, top, right, bottom, with y growing downward, so a normal of (0, -1) points up off the top
// face.
const WallBox kBox{100, 100, 200, 150};

struct SweepCase {
    const char* name;
    double px, py, dx, dy;
    WallBox box;
    bool hit;
    double t, nx, ny;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name when a parameter is
// printed.
void PrintTo(const SweepCase& c, std::ostream* os)
{
    *os << c.name;
}

const double kDiag = std::sqrt(0.5);

// Head on from the left, the centre stops at 100 - 25 = 75, so 25 of the 40 px are used: t =
// 0.625. The steep case needs 15 of 20 px down, t = 0.75, where x = 108.5 is still over the top
// face, so the normal is the face's and not the corner's.
const SweepCase kSweepCases[] = {
    {"head on from the left", 50, 125, 40, 0, kBox, true, 0.625, -1, 0},
    {"head on from above", 150, 50, 0, 50, kBox, true, 0.5, 0, -1},
    {"head on from the right", 260, 125, -50, 0, kBox, true, 0.7, 1, 0},
    {"head on from below", 150, 200, 0, -50, kBox, true, 0.5, 0, 1},
    {"short of the wall", 0, 125, 50, 0, kBox, false, 1, 0, 0},
    {"ends exactly touching", 25, 125, 50, 0, kBox, true, 1, -1, 0},
    {"moving away", 50, 125, -40, 0, kBox, false, 1, 0, 0},
    {"grazes the top face", 120, 75, 50, 0, kBox, false, 1, 0, 0},
    {"grazes the top past the corner", 50, 75, 200, 0, kBox, false, 1, 0, 0},
    {"into a corner along the diagonal", 50, 50, 50, 50, kBox, true, (std::sqrt(5000.0) - 25) / std::sqrt(5000.0), -kDiag, -kDiag},
    {"past a corner", 50, 70, 30, -30, kBox, false, 1, 0, 0},
    {"touching and moving in", 75, 125, 10, 0, kBox, true, 0, -1, 0},
    {"touching and moving out", 75, 125, -10, 0, kBox, false, 1, 0, 0},
    {"touching and sliding along", 75, 125, 0, 10, kBox, false, 1, 0, 0},
    {"a 1-pixel wall at the speed cap", 170, 300, 6.25, 1, {200, 0, 201, 640}, true, 0.8, -1, 0},
    {"beside a 1-pixel box, missing it", 160, 260, 6, 6, {200, 300, 201, 301}, false, 1, 0, 0},
    {"steep onto a face near a corner", 110, 60, -2, 20, kBox, true, 0.75, 0, -1},
    {"not moving", 50, 125, 0, 0, kBox, false, 1, 0, 0},
};

class SweepTable : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepTable, FirstContact)
{
    const SweepCase& c = GetParam();
    const SweepHit h = sweepDiscBox(c.px, c.py, c.dx, c.dy, kR, c.box);
    ASSERT_EQ(h.hit, c.hit);
    // A miss has only its flag checked; the t and normal in its row are filler.
    if (!c.hit)
        return;
    EXPECT_NEAR(h.t, c.t, 1e-12);
    EXPECT_NEAR(h.nx, c.nx, 1e-12);
    EXPECT_NEAR(h.ny, c.ny, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Approaches, SweepTable, ::testing::ValuesIn(kSweepCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must stay distinct after the replacement.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// Zero inside the box or on its edge. Beyond a corner both gaps count: (85, 80) against kBox gives
// 15 and 20, so 25.
double distanceToBox(double x, double y, const WallBox& b)
{
    const double gx = x < b.left ? b.left - x : (x > b.right ? x - b.right : 0.0);
    const double gy = y < b.top ? b.top - y : (y > b.bottom ? y - b.bottom : 0.0);
    return std::sqrt(gx * gx + gy * gy);
}

// The sweep against the slow, obvious answer: walk the segment in fine steps.
TEST(DiscSweep, AgreesWithAWalkAlongTheSegment)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(0, 300), move(-60, 60), size(1, 80);
    int hits = 0;
    for (int n = 0; n < 3000; ++n) {
        const double l = pos(rng), t = pos(rng);
        const WallBox box{l, t, l + size(rng), t + size(rng)};
        const double px = pos(rng), py = pos(rng), dx = move(rng), dy = move(rng);
        if (distanceToBox(px, py, box) < kR)
            continue;  // a run never starts a step inside a wall
        const SweepHit h = sweepDiscBox(px, py, dx, dy, kR, box);
        constexpr int kSamples = 4000;
        // Lies beyond the segment's 0..1 and so means that no sample was inside.
        double firstInside = 2.0;
        for (int i = 0; i <= kSamples; ++i) {
            const double s = double(i) / kSamples;
            // The slack keeps rounding at a mere touch from counting as inside.
            if (distanceToBox(px + s * dx, py + s * dy, box) < kR - 1e-9) {
                firstInside = s;
                break;
            }
        }
        SCOPED_TRACE(::testing::Message() << "case " << n);
        if (!h.hit) {
            EXPECT_EQ(firstInside, 2.0);
            continue;
        }
        ++hits;
        // One-sided, because the walk notices a contact only at a later sample, or not at all if
        // it is very shallow.
        EXPECT_LE(h.t, firstInside);
        EXPECT_NEAR(distanceToBox(px + h.t * dx, py + h.t * dy, box), kR, 1e-6);
        EXPECT_NEAR(h.nx * h.nx + h.ny * h.ny, 1.0, 1e-12);
        EXPECT_LT(h.nx * dx + h.ny * dy, 0.0);  // only motion into the wall is a hit
    }
    // Keeps the test from passing on misses alone.
    EXPECT_GT(hits, 100);
}

TEST(DiscSweep, OverlapCountsTouchingAsOutside)
{
    EXPECT_FALSE(discOverlapsBox(75, 125, kR, kBox));
    EXPECT_TRUE(discOverlapsBox(75.001, 125, kR, kBox));
    EXPECT_FALSE(discOverlapsBox(100 - 15, 100 - 20, kR, kBox));  // 15-20-25 at a corner
    EXPECT_TRUE(discOverlapsBox(100 - 15, 100 - 19.9, kR, kBox));
}

struct ReachCase {
    const char* name;
    double px, py, dx, dy;
    double t;  // negative: never within reach
};

// The target is (100, 100) with reach 30. Rolling in from x = 40 gets there at x = 70, 30 of 40
// px, so 0.75; grazing at exactly 30 does not count.
const ReachCase kReachCases[] = {
    {"starts within", 105, 100, 10, 0, 0},
    {"rolls in", 40, 100, 40, 0, 0.75},
    {"stops short", 40, 100, 20, 0, -1},
    {"grazes the rim", 40, 70, 100, 0, -1},
    {"passes by", 40, 60, 100, 0, -1},
    {"at rest within", 100, 110, 0, 0, 0},
    {"at rest outside", 100, 140, 0, 0, -1},
};

TEST(DiscSweep, ReachFractionTable)
{
    for (const ReachCase& c : kReachCases) {
        SCOPED_TRACE(c.name);
        const double t = reachFraction(c.px, c.py, c.dx, c.dy, 100, 100, 30);
        // Any negative result will do; the table's -1 is just a marker.
        if (c.t < 0)
            EXPECT_LT(t, 0.0);
        else
            EXPECT_NEAR(t, c.t, 1e-12);
    }
}

}  // namespace
}  // namespace varnolt::play
