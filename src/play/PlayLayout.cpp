/*
 * Finds places for on-screen rectangles that cover as little as possible of the ball, the goal and
 * the hole the ball fell into. keepClearOf() collects the areas to spare, and placeInCorner() and
 * placeBand() list candidates in order of preference. Both leave the choice to firstClear(), which
 * takes the first candidate that overlaps nothing, or the one with the least overlap.
 */
#include "play/PlayLayout.h"

#include <algorithm>
#include <cmath>

#include "level/LevelGeometry.h"
#include "raster/DibSurface.h"

namespace varnolt::play {

namespace {

// Room kept round the ball beyond its radius: it moves while a label stays.
constexpr int32_t kBallRoom = 8;
// Room round the goal and the hole: their rims and the goal's glow.
constexpr int32_t kTargetRoom = 6;
// Bands are tried this far apart, outward from the middle.
constexpr int32_t kBandStep = 4;

// The square reaches one pixel or more past the circle on the right and below, which makes up for
// rounding the centre down: x = 10.5 with reach 3 gives left 7 and width 8, so it ends at 15 while
// the circle ends at 13.5.
ScreenRect around(double x, double y, int32_t reach)
{
    // A level file may put the goal anywhere: far off the screen is as good as just off it.
    constexpr double kFar = 4 * kScreenHeight;
    // The clamp has to come before the cast, since converting a double outside the range of
    // int32_t is undefined.
    const int32_t cx = static_cast<int32_t>(std::floor(std::clamp(x, -kFar, kFar)));
    const int32_t cy = static_cast<int32_t>(std::floor(std::clamp(y, -kFar, kFar)));
    return {cx - reach, cy - reach, 2 * reach + 2, 2 * reach + 2};
}

// Rectangles that only touch share nothing: spans 0 to 10 and 6 to 16 overlap by 4, spans 0 to 10
// and 10 to 20 by 0.
int64_t intersection(const ScreenRect& a, const ScreenRect& b)
{
    const int64_t w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int64_t h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// `count` must be at least 1 and at most N. Among equal overlaps the earlier candidate wins,
// because only a smaller area replaces the best.
template <size_t N>
ScreenRect firstClear(const std::array<ScreenRect, N>& candidates, size_t count, const KeepClear& keep)
{
    size_t best = 0;
    int64_t bestArea = -1;
    for (size_t i = 0; i < count; ++i) {
        const int64_t area = keep.overlapArea(candidates[i]);
        if (area == 0)
            return candidates[i];
        if (bestArea < 0 || area < bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return candidates[best];
}

}  // namespace

bool KeepClear::overlaps(const ScreenRect& r) const
{
    return overlapArea(r) > 0;
}

// An area covered by two of the kept rectangles counts twice. No term is negative, so the sum is
// zero only when none of them is touched.
int64_t KeepClear::overlapArea(const ScreenRect& r) const
{
    int64_t area = 0;
    for (int32_t i = 0; i < count; ++i)
        area += intersection(rects[static_cast<size_t>(i)], r);
    return area;
}

KeepClear keepClearOf(const LevelData& level, const BallRun& run)
{
    KeepClear keep;
    keep.add(around(run.x, run.y, kBallRadius + kBallRoom));
    keep.add(around(level.goal.x, level.goal.y, kGoalRadius + kTargetRoom));
    // The index is checked before use, and the other holes of the level are not kept clear.
    if (run.outcome == Outcome::Hole && run.hole >= 0 && run.hole < level.holeCount) {
        const Hole& h = level.holes[static_cast<size_t>(run.hole)];
        keep.add(around(h.x, h.y, kHoleRadius + kTargetRoom));
    }
    return keep;
}

ScreenRect placeInCorner(int32_t w, int32_t h, const KeepClear& keep)
{
    const int32_t right = kScreenWidth - kTextMargin - w, bottom = kScreenHeight - kTextMargin - h;
    const std::array<ScreenRect, 4> corners{{{kTextMargin, kTextMargin, w, h},
                                             {right, kTextMargin, w, h},
                                             {kTextMargin, bottom, w, h},
                                             {right, bottom, w, h}}};
    return firstClear(corners, corners.size(), keep);
}

ScreenRect placeBand(int32_t w, int32_t h, const KeepClear& keep)
{
    const int32_t x = (kScreenWidth - w) / 2;
    const int32_t middle = (kScreenHeight - h) / 2;
    const int32_t lowest = kTextMargin, highest = kScreenHeight - kTextMargin - h;
    // The loop below runs kScreenHeight / kBandStep times and adds at most two bands each time;
    // the middle one makes the + 1.
    std::array<ScreenRect, 2 * (kScreenHeight / kBandStep) + 1> bands{};
    size_t n = 0;
    // The middle goes in without a margin check, so there is a candidate even for a band too tall
    // for the margins.
    bands[n++] = {x, middle, w, h};
    // The nearer band comes first, and the upper one of each pair: a middle of 100 gives 100, 96,
    // 104, 92, 108.
    for (int32_t off = kBandStep; off <= kScreenHeight; off += kBandStep) {
        if (middle - off >= lowest)
            bands[n++] = {x, middle - off, w, h};
        if (middle + off <= highest)
            bands[n++] = {x, middle + off, w, h};
    }
    return firstClear(bands, n, keep);
}

}  // namespace varnolt::play
