#include "tool/Reachability.h"

#include <algorithm>

namespace varnolt {

namespace {

int64_t canvasIndex(int64_t x, int64_t y)
{
    return y * kCanvasWidth + x;
}

// Distance from v to the interval [lo, hi], 0 inside it.
int64_t gap(int64_t v, int64_t lo, int64_t hi)
{
    return v < lo ? lo - v : (v > hi ? v - hi : 0);
}

}  // namespace

WallArea wallArea(const Wall& wall)
{
    const int64_t width = std::max<int64_t>(1, int64_t{wall.right} - wall.left);
    const int64_t height = std::max<int64_t>(1, int64_t{wall.bottom} - wall.top);
    return {wall.left, wall.top, wall.left + width, wall.top + height};
}

bool discOverlapsWall(int64_t x, int64_t y, int64_t radius, const Wall& wall)
{
    const WallArea a = wallArea(wall);
    const int64_t dx = gap(x, a.left, a.right);
    const int64_t dy = gap(y, a.top, a.bottom);
    // Compared before squaring: a wall read from a file may lie billions of pixels away.
    if (dx >= radius || dy >= radius)
        return false;
    return dx * dx + dy * dy < radius * radius;
}

bool withinCircle(int64_t x, int64_t y, int64_t cx, int64_t cy, int64_t radius)
{
    const int64_t dx = x - cx;
    const int64_t dy = y - cy;
    if (dx >= radius || dx <= -radius || dy >= radius || dy <= -radius)
        return false;
    return dx * dx + dy * dy < radius * radius;
}

FreeSpace::FreeSpace(const LevelData& level, const BallClearance& clearance)
    : blocked_(size_t{kCanvasWidth} * kCanvasHeight, 0)
{
    const int64_t r = clearance.ballRadius;
    for (int64_t y = 0; y < kCanvasHeight; ++y)
        for (int64_t x = 0; x < kCanvasWidth; ++x)
            if (x < r || x > kCanvasWidth - r || y < r || y > kCanvasHeight - r)
                blocked_[canvasIndex(x, y)] = 1;

    // Each obstacle only marks the pixels of its own box, widened by the clearance.
    auto markBox = [&](int64_t left, int64_t top, int64_t right, int64_t bottom, auto&& blocks) {
        left = std::max<int64_t>(left, 0);
        top = std::max<int64_t>(top, 0);
        right = std::min<int64_t>(right, kCanvasWidth - 1);
        bottom = std::min<int64_t>(bottom, kCanvasHeight - 1);
        for (int64_t y = top; y <= bottom; ++y)
            for (int64_t x = left; x <= right; ++x)
                if (blocks(x, y))
                    blocked_[canvasIndex(x, y)] = 1;
    };
    for (int i = 0; i < level.wallCount; ++i) {
        const Wall& w = level.walls[i];
        const WallArea a = wallArea(w);
        markBox(a.left - r, a.top - r, a.right + r, a.bottom + r,
                [&](int64_t x, int64_t y) { return discOverlapsWall(x, y, r, w); });
    }
    const int64_t h = clearance.holeRadius;
    for (int i = 0; i < level.holeCount; ++i) {
        const Hole& hole = level.holes[i];
        markBox(int64_t{hole.x} - h, int64_t{hole.y} - h, int64_t{hole.x} + h, int64_t{hole.y} + h,
                [&](int64_t x, int64_t y) { return withinCircle(x, y, hole.x, hole.y, h); });
    }
}

bool FreeSpace::isFree(int64_t x, int64_t y) const
{
    return x >= 0 && y >= 0 && x < kCanvasWidth && y < kCanvasHeight && !blocked_[canvasIndex(x, y)];
}

Reachability findReachability(const LevelData& level, const BallClearance& clearance)
{
    Reachability result;
    const LevelPoint start = level.ballStart;
    const int64_t r = clearance.ballRadius;
    for (int i = 0; i < level.wallCount && result.startProblem == StartProblem::None; ++i)
        if (discOverlapsWall(start.x, start.y, r, level.walls[i]))
            result = {StartProblem::OnWall, i, false};
    for (int i = 0; i < level.holeCount && result.startProblem == StartProblem::None; ++i)
        if (withinCircle(start.x, start.y, level.holes[i].x, level.holes[i].y, clearance.holeRadius))
            result = {StartProblem::InHole, i, false};
    const FreeSpace space(level, clearance);
    if (result.startProblem == StartProblem::None && !space.isFree(start.x, start.y))
        result.startProblem = StartProblem::AtEdge;
    if (result.startProblem != StartProblem::None)
        return result;

    std::vector<uint8_t> seen(size_t{kCanvasWidth} * kCanvasHeight, 0);
    std::vector<int32_t> queue;
    queue.reserve(seen.size());
    queue.push_back(static_cast<int32_t>(canvasIndex(start.x, start.y)));
    seen[queue.back()] = 1;
    for (size_t next = 0; next < queue.size(); ++next) {
        const int32_t x = queue[next] % kCanvasWidth;
        const int32_t y = queue[next] / kCanvasWidth;
        if (withinCircle(x, y, level.goal.x, level.goal.y, kGoalRadius)) {
            result.goalReached = true;
            return result;
        }
        const int32_t steps[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& s : steps) {
            if (!space.isFree(s[0], s[1]))
                continue;
            const auto i = static_cast<int32_t>(canvasIndex(s[0], s[1]));
            if (!seen[i]) {
                seen[i] = 1;
                queue.push_back(i);
            }
        }
    }
    return result;
}

}  // namespace varnolt
