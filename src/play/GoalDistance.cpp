/*
 * Runs Dijkstra's search outward from the goal over the canvas pixels, so one pass gives the
 * shortest path length for each pixel it can reach. The constructor marks the free pixels, queues
 * those inside the goal and spreads from there; at() only reads the finished table. Pixels the
 * search does not get to keep kUnreachable.
 */
#include "play/GoalDistance.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "level/LevelGeometry.h"

namespace varnolt::play {

namespace {

size_t indexOf(int32_t x, int32_t y) { return static_cast<size_t>(y) * kCanvasWidth + static_cast<size_t>(x); }

// Compares squares, so no root is needed. The test is strict: a pixel exactly at `reach` lies
// outside.
bool within(int32_t x, int32_t y, LevelPoint c, int64_t reach)
{
    const int64_t dx = int64_t{x} - c.x, dy = int64_t{y} - c.y;
    return dx * dx + dy * dy < reach * reach;
}

}  // namespace

GoalDistance::GoalDistance(const PlayWorld& world, int32_t holeMargin)
    : distance_(size_t{kCanvasWidth} * kCanvasHeight, kUnreachable)
{
    // Every pixel starts blocked, so those outside the ball's limits stay closed without a test of
    // their own.
    std::vector<uint8_t> free(distance_.size(), 0);
    for (int32_t y = kBallMinY; y <= kBallMaxY; ++y)
        for (int32_t x = kBallMinX; x <= kBallMaxX; ++x)
            free[indexOf(x, y)] = !ballOverlapsWall(world, x, y);
    // Holes come after the walls: the loop above assigns each pixel and would open these again if
    // it ran later.
    for (int32_t i = 0; i < world.holeCount; ++i) {
        const LevelPoint h = world.holes[static_cast<size_t>(i)];
        const int32_t reach = kHoleRadius + holeMargin;
        for (int32_t y = std::max(0, h.y - reach); y <= std::min(kCanvasHeight - 1, h.y + reach); ++y)
            for (int32_t x = std::max(0, h.x - reach); x <= std::min(kCanvasWidth - 1, h.x + reach); ++x)
                if (within(x, y, h, reach))
                    free[indexOf(x, y)] = 0;
    }

    using Entry = std::pair<float, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (int32_t y = 0; y < kCanvasHeight; ++y)
        for (int32_t x = 0; x < kCanvasWidth; ++x)
            if (free[indexOf(x, y)] && within(x, y, world.goal, kGoalRadius)) {
                // Every free pixel of the goal starts at zero, so distances run to the nearest of
                // them, not to the goal's centre.
                distance_[indexOf(x, y)] = 0;
                open.push({0.0f, static_cast<int32_t>(indexOf(x, y))});
            }
    constexpr float kDiagonal = 1.41421356f;
    const int32_t steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        // A pixel is queued again whenever a shorter way to it turns up; its older, longer entries
        // are dropped here.
        if (d > distance_[static_cast<size_t>(i)])
            continue;
        const int32_t x = i % kCanvasWidth, y = i / kCanvasWidth;
        for (int k = 0; k < 8; ++k) {
            const int32_t nx = x + steps[k][0], ny = y + steps[k][1];
            if (nx < 0 || ny < 0 || nx >= kCanvasWidth || ny >= kCanvasHeight || !free[indexOf(nx, ny)])
                continue;
            // The first four steps are straight and cost 1, the others diagonal: three right and
            // two down cost 2 * 1.414 + 1, about 3.83.
            const float nd = d + (k < 4 ? 1.0f : kDiagonal);
            if (nd < distance_[indexOf(nx, ny)]) {
                distance_[indexOf(nx, ny)] = nd;
                open.push({nd, static_cast<int32_t>(indexOf(nx, ny))});
            }
        }
    }
}

float GoalDistance::at(double x, double y) const
{
    // The best of the pixels round the point: a ball against a wall may lie a fraction of a
    // pixel from the nearest free one.
    const int32_t x0 = std::clamp(static_cast<int32_t>(std::floor(x)), 0, kCanvasWidth - 2);
    // The upper limit is one short of the last pixel because the neighbour at + 1 is read too.
    const int32_t y0 = std::clamp(static_cast<int32_t>(std::floor(y)), 0, kCanvasHeight - 2);
    return std::min(std::min(distance_[indexOf(x0, y0)], distance_[indexOf(x0 + 1, y0)]),
                    std::min(distance_[indexOf(x0, y0 + 1)], distance_[indexOf(x0 + 1, y0 + 1)]));
}

}  // namespace varnolt::play
