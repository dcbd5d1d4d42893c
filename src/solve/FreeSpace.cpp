#include "solve/FreeSpace.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>
#include <tuple>
#include <utility>

#include "level/LevelGeometry.h"

namespace varnolt::play {

namespace {

// Cell corners are kept in these units, so every corner and side is an exact double.
constexpr int32_t kUnit = 1024;
constexpr double kUnitSize = 1.0 / kUnit;
// A mixed cell is split down to 1/1024 px (ten halvings of a pixel).
constexpr int32_t kMaxDepth = 10;
// A start touching a wall lies in the gap's shell round it; the free points this many gaps away
// stand for it.
constexpr int32_t kStartNudges = 4;

double gap(double v, double lo, double hi) { return v < lo ? lo - v : (v > hi ? v - hi : 0.0); }

enum class Relation : uint8_t { Disjoint, Partial, Covers };

// How a closed obstacle meets the closed square [x0, x1] x [y0, y1]. Exact for squares on the
// 1/1024 grid and obstacles with whole-number cores: every difference and square below is.
template <typename O>
Relation relate(const O& o, double x0, double y0, double x1, double y1)
{
    const double gx = std::max({0.0, o.left - x1, x0 - o.right});
    const double gy = std::max({0.0, o.top - y1, y0 - o.bottom});
    if (gx > o.radius || gy > o.radius || gx * gx + gy * gy > o.radius * o.radius)
        return Relation::Disjoint;
    const double xs[2] = {x0, x1}, ys[2] = {y0, y1};
    for (double x : xs)
        for (double y : ys) {
            const double dx = gap(x, o.left, o.right), dy = gap(y, o.top, o.bottom);
            if (dx > o.radius || dy > o.radius || dx * dx + dy * dy > o.radius * o.radius)
                return Relation::Partial;
        }
    return Relation::Covers;  // convex: the square lies inside once its corners do
}

template <typename O>
bool contains(const O& o, double x, double y)
{
    const double dx = gap(x, o.left, o.right), dy = gap(y, o.top, o.bottom);
    return dx <= o.radius && dy <= o.radius && captured(dx * dx + dy * dy, o.radius);
}

double px(int32_t units) { return units * kUnitSize; }

}  // namespace

FreeSpace::FreeSpace(const PlayWorld& world, const FreeSpaceRadii& radii)
{
    build(world, radii);
    findDistances();
}

int32_t FreeSpace::rootAt(int32_t column, int32_t row) const
{
    return column < 0 || row < 0 || column >= columns_ || row >= rows_ ? -1 : row * columns_ + column;
}

void FreeSpace::build(const PlayWorld& world, const FreeSpaceRadii& radii)
{
    minX_ = radii.ball;
    minY_ = radii.ball;
    maxX_ = kCanvasWidth - radii.ball;
    maxY_ = kCanvasHeight - radii.ball;
    columns_ = std::max(0, maxX_ - minX_);
    rows_ = std::max(0, maxY_ - minY_);
    originX_ = minX_ * kUnit;
    originY_ = minY_ * kUnit;
    collectObstacles(world, radii);

    const int32_t roots = columns_ * rows_;
    cells_.resize(static_cast<size_t>(roots));
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < columns_; ++c) {
            Cell& cell = cells_[static_cast<size_t>(r * columns_ + c)];
            cell.x = originX_ + c * kUnit;
            cell.y = originY_ + r * kUnit;
            cell.size = kUnit;
        }

    const std::vector<uint8_t> covered = coverRoots();
    for (int32_t i = 0; i < roots; ++i) {
        if (covered[static_cast<size_t>(i)]) {
            cells_[static_cast<size_t>(i)].kind = Kind::Blocked;
            continue;
        }
        const Cell& cell = cells_[static_cast<size_t>(i)];
        const double x0 = px(cell.x), y0 = px(cell.y);
        split(i, static_cast<uint8_t>(relate(goalDisc_, x0, y0, x0 + 1.0, y0 + 1.0)), 0);
    }
}

void FreeSpace::collectObstacles(const PlayWorld& world, const FreeSpaceRadii& radii)
{
    for (int32_t k = 0; k < world.wallCount; ++k) {
        const WallBox& b = world.walls[static_cast<size_t>(k)];
        obstacles_.push_back({b.left, b.top, b.right, b.bottom, radii.wall});
    }
    for (int32_t i = 0; i < world.holeCount; ++i) {
        const LevelPoint& h = world.holes[static_cast<size_t>(i)];
        obstacles_.push_back({static_cast<double>(h.x), static_cast<double>(h.y), static_cast<double>(h.x),
                              static_cast<double>(h.y), radii.hole});
    }
    // A wall or hole given twice is one obstacle (their rims would lie on each other everywhere).
    auto key = [](const Obstacle& o) { return std::tuple{o.left, o.top, o.right, o.bottom, o.radius}; };
    std::sort(obstacles_.begin(), obstacles_.end(), [&](const Obstacle& a, const Obstacle& b) { return key(a) < key(b); });
    obstacles_.erase(std::unique(obstacles_.begin(), obstacles_.end(),
                                 [&](const Obstacle& a, const Obstacle& b) { return key(a) == key(b); }),
                     obstacles_.end());
    goalDisc_ = {static_cast<double>(world.goal.x), static_cast<double>(world.goal.y),
                 static_cast<double>(world.goal.x), static_cast<double>(world.goal.y), radii.goal};
}

std::vector<uint8_t> FreeSpace::coverRoots()
{
    // Each obstacle only looks at the pixel cells under its grown box.
    std::vector<uint8_t> covered(cells_.size(), 0);
    std::vector<std::pair<int32_t, int32_t>> cuts;  // (cell, obstacle)
    for (int32_t k = 0; k < static_cast<int32_t>(obstacles_.size()); ++k) {
        const Obstacle& o = obstacles_[static_cast<size_t>(k)];
        const auto first = [](double v, double origin, int32_t count) {
            return static_cast<int32_t>(std::clamp(std::floor(v - origin) - 1.0, 0.0, static_cast<double>(count)));
        };
        const int32_t c0 = first(o.left - o.radius, minX_, columns_);
        const int32_t c1 = first(o.right + o.radius + 2.0, minX_, columns_);
        const int32_t r0 = first(o.top - o.radius, minY_, rows_);
        const int32_t r1 = first(o.bottom + o.radius + 2.0, minY_, rows_);
        for (int32_t r = r0; r < r1; ++r)
            for (int32_t c = c0; c < c1; ++c) {
                const int32_t i = r * columns_ + c;
                if (covered[static_cast<size_t>(i)])
                    continue;
                const double x0 = minX_ + c, y0 = minY_ + r;
                switch (relate(o, x0, y0, x0 + 1.0, y0 + 1.0)) {
                case Relation::Covers: covered[static_cast<size_t>(i)] = 1; break;
                case Relation::Partial: cuts.push_back({i, k}); break;
                case Relation::Disjoint: break;
                }
            }
    }
    std::stable_sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t j = 0; j < cuts.size();) {
        Cell& cell = cells_[static_cast<size_t>(cuts[j].first)];
        cell.partialBegin = static_cast<int32_t>(partials_.size());
        for (; j < cuts.size() && &cells_[static_cast<size_t>(cuts[j].first)] == &cell; ++j)
            partials_.push_back(cuts[j].second);
        cell.partialCount = static_cast<int32_t>(partials_.size()) - cell.partialBegin;
    }
    return covered;
}

void FreeSpace::split(int32_t index, uint8_t goalState, int32_t depth)
{
    const auto goal = static_cast<Relation>(goalState);
    const int32_t cuts = cells_[static_cast<size_t>(index)].partialCount;
    if (cuts == 0 || (cuts == 1 && goal != Relation::Partial)) {
        // Whole, or one obstacle cuts it: what is left is one piece.
        cells_[static_cast<size_t>(index)].kind = Kind::Node;
        cells_[static_cast<size_t>(index)].goal = cuts == 0 ? goal != Relation::Disjoint : goal == Relation::Covers;
        return;
    }
    if (goal != Relation::Partial) {
        // Cut only by straight sides, or only by one round: one piece, or none.
        if (const auto left = straightRemainder(cells_[static_cast<size_t>(index)])) {
            cells_[static_cast<size_t>(index)].kind = *left ? Kind::Node : Kind::Blocked;
            cells_[static_cast<size_t>(index)].goal = *left && goal == Relation::Covers;
            return;
        }
    }
    if (depth == kMaxDepth) {
        cells_[static_cast<size_t>(index)].kind = Kind::Blocked;
        return;
    }
    const int32_t first = static_cast<int32_t>(cells_.size());
    const Cell parent = cells_[static_cast<size_t>(index)];
    cells_[static_cast<size_t>(index)].kind = Kind::Split;
    cells_[static_cast<size_t>(index)].child = first;
    const int32_t half = parent.size / 2;
    uint8_t goals[4];
    for (int32_t q = 0; q < 4; ++q) {
        Cell child;
        child.x = parent.x + (q % 2) * half;
        child.y = parent.y + (q / 2) * half;
        child.size = half;
        child.partialBegin = static_cast<int32_t>(partials_.size());
        const double x0 = px(child.x), y0 = px(child.y), x1 = px(child.x + half), y1 = px(child.y + half);
        for (int32_t j = 0; j < parent.partialCount && child.kind != Kind::Blocked; ++j) {
            const int32_t k = partials_[static_cast<size_t>(parent.partialBegin + j)];
            const Relation r = relate(obstacles_[static_cast<size_t>(k)], x0, y0, x1, y1);
            if (r == Relation::Covers)
                child.kind = Kind::Blocked;
            else if (r == Relation::Partial)
                partials_.push_back(k);
        }
        child.partialCount = static_cast<int32_t>(partials_.size()) - child.partialBegin;
        goals[q] = static_cast<uint8_t>(goal == Relation::Partial ? relate(goalDisc_, x0, y0, x1, y1) : goal);
        cells_.push_back(child);
    }
    for (int32_t q = 0; q < 4; ++q)
        if (cells_[static_cast<size_t>(first + q)].kind != Kind::Blocked)
            split(first + q, goals[q], depth + 1);
}

std::optional<bool> FreeSpace::straightRemainder(const Cell& c) const
{
    const double x0 = px(c.x), y0 = px(c.y), x1 = px(c.x + c.size), y1 = px(c.y + c.size);
    // Which part of each obstacle cuts the cell: a straight side (the cell lies within the core's
    // width or height) or the round of one corner (the cell lies in that corner's quarter). Cut by
    // straight sides alone, the free part is [xLow, xHigh] x [yLow, yHigh] with an open end
    // wherever a side cuts (every obstacle is over 50 px across, so the far end is covered); cut
    // by one round alone (walls meeting at a corner share it), it is one piece.
    double xLow = x0, xHigh = x1, yLow = y0, yHigh = y1;
    bool straight = false;
    constexpr int32_t kMaxRounds = 4;
    std::tuple<double, double, double> rounds[kMaxRounds];
    int32_t roundCount = 0;
    for (int32_t j = 0; j < c.partialCount; ++j) {
        const Obstacle& o = obstacles_[static_cast<size_t>(partials_[static_cast<size_t>(c.partialBegin + j)])];
        if (x0 >= o.left && x1 <= o.right) {  // across its top or bottom side
            straight = true;
            if (o.top - o.radius > y0)
                yHigh = std::min(yHigh, o.top - o.radius);
            else
                yLow = std::max(yLow, o.bottom + o.radius);
        } else if (y0 >= o.top && y1 <= o.bottom) {  // across its left or right side
            straight = true;
            if (o.left - o.radius > x0)
                xHigh = std::min(xHigh, o.left - o.radius);
            else
                xLow = std::max(xLow, o.right + o.radius);
        } else if ((x1 <= o.left || x0 >= o.right) && (y1 <= o.top || y0 >= o.bottom)) {
            const std::tuple corner{x1 <= o.left ? o.left : o.right, y1 <= o.top ? o.top : o.bottom, o.radius};
            if (std::find(rounds, rounds + roundCount, corner) == rounds + roundCount) {
                if (roundCount == kMaxRounds)
                    return std::nullopt;
                rounds[roundCount++] = corner;
            }
        } else {
            return std::nullopt;  // where a side meets a round
        }
    }
    // A round inside what a straight side covers here adds nothing (a wall's corner against the
    // side of a wall it meets).
    int32_t kept = 0;
    for (int32_t k = 0; k < roundCount; ++k) {
        const auto [cx, cy, r] = rounds[k];
        if (!(cx + r <= xLow || cx - r >= xHigh || cy + r <= yLow || cy - r >= yHigh))
            ++kept;
    }
    if (kept > 1 || (kept == 1 && straight))
        return std::nullopt;
    if (kept == 1)
        return true;
    return xLow < xHigh && yLow < yHigh;
}

bool FreeSpace::segmentFree(const Cell& a, const Cell& b, int32_t line, bool vertical, int32_t from, int32_t to) const
{
    if (a.partialCount == 0 || b.partialCount == 0)
        return true;  // the segment is part of a cell no obstacle meets
    // The obstacles' closed intervals on the segment's line; a free point is one none covers.
    std::pair<double, double> covered[16];
    int32_t n = 0;
    const double at = px(line);
    for (const Cell* cell : {&a, &b})
        for (int32_t j = 0; j < cell->partialCount; ++j) {
            const Obstacle& o = obstacles_[static_cast<size_t>(partials_[static_cast<size_t>(cell->partialBegin + j)])];
            const double d = vertical ? gap(at, o.left, o.right) : gap(at, o.top, o.bottom);
            if (d > o.radius)
                continue;
            const double h = std::sqrt(o.radius * o.radius - d * d);
            if (n < 16)
                covered[n++] = vertical ? std::pair{o.top - h, o.bottom + h} : std::pair{o.left - h, o.right + h};
            else
                return false;  // never with obstacles at least 50 px across; blocked to be safe
        }
    std::sort(covered, covered + n);
    // [from, reached] is covered once `anyCovered`; a gap before the next interval is free.
    const double begin = px(from), end = px(to);
    double reached = begin;
    bool anyCovered = false;
    for (int32_t i = 0; i < n; ++i) {
        if (anyCovered && reached >= end)
            return false;
        if (covered[i].first > reached)
            return true;
        if (covered[i].second >= reached) {
            reached = covered[i].second;
            anyCovered = true;
        }
    }
    return !(anyCovered && reached >= end);
}

template <typename F>
void FreeSpace::leavesOnSide(int32_t root, int32_t line, bool vertical, bool before, int32_t from, int32_t to,
                             F&& f) const
{
    if (root < 0)
        return;
    const Cell& c = cells_[static_cast<size_t>(root)];
    const int32_t along0 = vertical ? c.y : c.x;
    const int32_t across0 = vertical ? c.x : c.y;
    if (along0 + c.size <= from || along0 >= to)
        return;
    const bool touches = before ? across0 < line && across0 + c.size >= line : across0 <= line && across0 + c.size > line;
    if (!touches)
        return;
    if (c.kind == Kind::Split) {
        for (int32_t q = 0; q < 4; ++q)
            leavesOnSide(c.child + q, line, vertical, before, from, to, f);
    } else if (c.kind == Kind::Node && (before ? across0 + c.size == line : across0 == line)) {
        f(root);
    }
}

template <typename F>
void FreeSpace::forEachNeighbour(int32_t index, F&& f) const
{
    const Cell& c = cells_[static_cast<size_t>(index)];
    const double cx = px(c.x) + px(c.size) / 2, cy = px(c.y) + px(c.size) / 2;
    auto visit = [&](int32_t line, bool vertical, bool before) {
        const int32_t from = vertical ? c.y : c.x, to = from + c.size;
        // The pixel cell holding the points just across the line.
        const int32_t acrossUnits = (before ? line - 1 : line) - (vertical ? originX_ : originY_);
        if (acrossUnits < 0)
            return;
        const int32_t acrossCell = acrossUnits / kUnit;
        const int32_t alongCell = (from - (vertical ? originY_ : originX_)) / kUnit;
        const int32_t root = vertical ? rootAt(acrossCell, alongCell) : rootAt(alongCell, acrossCell);
        if (root >= 0 && c.size == kUnit && cells_[static_cast<size_t>(root)].kind != Kind::Split) {
            // Two pixel cells side by side, neither split: the one neighbour, across a whole side.
            if (cells_[static_cast<size_t>(root)].kind == Kind::Node &&
                segmentFree(c, cells_[static_cast<size_t>(root)], line, vertical, from, to))
                f(root, 1.0);
            return;
        }
        leavesOnSide(root, line, vertical, before, from, to, [&](int32_t other) {
            const Cell& o = cells_[static_cast<size_t>(other)];
            const int32_t oFrom = vertical ? o.y : o.x;
            const int32_t lo = std::max(from, oFrom), hi = std::min(to, oFrom + o.size);
            if (lo < hi && segmentFree(c, o, line, vertical, lo, hi)) {
                const double ox = px(o.x) + px(o.size) / 2, oy = px(o.y) + px(o.size) / 2;
                f(other, std::sqrt((ox - cx) * (ox - cx) + (oy - cy) * (oy - cy)));
            }
        });
    };
    visit(c.x + c.size, true, false);
    visit(c.x, true, true);
    visit(c.y + c.size, false, false);
    visit(c.y, false, true);
    // Diagonal steps between whole pixel cells: their shared corner is free.
    if (index < columns_ * rows_ && c.partialCount == 0) {
        const int32_t column = index % columns_, row = index / columns_;
        for (const auto& [dc, dr] : {std::pair{1, 1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{-1, -1}}) {
            const int32_t other = rootAt(column + dc, row + dr);
            if (other >= 0 && cells_[static_cast<size_t>(other)].kind == Kind::Node &&
                cells_[static_cast<size_t>(other)].partialCount == 0)
                f(other, std::sqrt(2.0));
        }
    }
}

void FreeSpace::findDistances()
{
    distance_.assign(cells_.size(), kUnreachable);
    // Dial's buckets of a quarter pixel: every step costs at most sqrt(2), so a ring of eight
    // holds every distance still to be looked at. A cell met again with a shorter distance in a bucket already
    // left is put back, so the distances are the shortest; the order is the cells' own, the same
    // under any standard library.
    constexpr double kBucket = 0.25;  // px
    constexpr int32_t kRing = 8;
    std::vector<int32_t> ring[kRing];
    int64_t waiting = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(cells_.size()); ++i)
        if (cells_[static_cast<size_t>(i)].kind == Kind::Node && cells_[static_cast<size_t>(i)].goal) {
            distance_[static_cast<size_t>(i)] = 0.0;
            ring[0].push_back(i);
            ++waiting;
        }
    std::vector<int32_t> now;
    for (int64_t bucket = 0; waiting > 0; ++bucket) {
        std::vector<int32_t>& slot = ring[bucket % kRing];
        while (!slot.empty()) {
            now.clear();
            std::swap(now, slot);
            waiting -= static_cast<int64_t>(now.size());
            for (const int32_t i : now) {
                const double d = distance_[static_cast<size_t>(i)];
                if (static_cast<int64_t>(d / kBucket) != bucket)
                    continue;  // met again since, with a shorter distance
                forEachNeighbour(i, [&](int32_t other, double cost) {
                    const double nd = d + cost;
                    if (nd < distance_[static_cast<size_t>(other)]) {
                        distance_[static_cast<size_t>(other)] = nd;
                        ring[static_cast<int64_t>(nd / kBucket) % kRing].push_back(other);
                        ++waiting;
                    }
                });
            }
        }
    }
}

bool FreeSpace::pointFreeIn(const Cell& c, double x, double y) const
{
    for (int32_t j = 0; j < c.partialCount; ++j)
        if (contains(obstacles_[static_cast<size_t>(partials_[static_cast<size_t>(c.partialBegin + j)])], x, y))
            return false;
    return true;
}

bool FreeSpace::isFree(double x, double y) const
{
    if (!(x >= minX_ && x <= maxX_ && y >= minY_ && y <= maxY_))
        return false;
    for (const Obstacle& o : obstacles_)
        if (contains(o, x, y))
            return false;
    return true;
}

void FreeSpace::descend(int32_t i, double x, double y, bool exactOnly, double& best) const
{
    const Cell& c = cells_[static_cast<size_t>(i)];
    if (x < px(c.x) || x > px(c.x + c.size) || y < px(c.y) || y > px(c.y + c.size))
        return;
    if (c.kind == Kind::Split) {
        for (int32_t q = 0; q < 4; ++q)
            descend(c.child + q, x, y, exactOnly, best);
    } else if (c.kind == Kind::Node && (!exactOnly || pointFreeIn(c, x, y))) {
        best = std::min(best, distance_[static_cast<size_t>(i)]);
    }
}

double FreeSpace::distanceAtPoint(double x, double y, bool exactOnly) const
{
    if (!(x >= minX_ && x <= maxX_ && y >= minY_ && y <= maxY_))
        return kUnreachable;
    double best = kUnreachable;
    // Every cell whose closed square holds the point: up to four on a cell's corner.
    const double fx = x - minX_, fy = y - minY_;
    const auto c0 = static_cast<int32_t>(std::floor(fx)), r0 = static_cast<int32_t>(std::floor(fy));
    for (int32_t r = r0 - 1; r <= r0; ++r)
        for (int32_t c = c0 - 1; c <= c0; ++c)
            if (const int32_t root = rootAt(c, r); root >= 0)
                descend(root, x, y, exactOnly, best);
    return best;
}

double FreeSpace::exactGoalDistance(double x, double y) const
{
    if (!isFree(x, y)) {
        // Taken from the free points a few gaps away, unless a hole already has it.
        for (size_t k = 0; k < obstacles_.size(); ++k)
            if (obstacles_[k].left == obstacles_[k].right && obstacles_[k].top == obstacles_[k].bottom &&
                contains(obstacles_[k], x, y))
                return kUnreachable;
        double best = kUnreachable;
        for (int32_t n = 1; n <= kStartNudges; ++n)
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const double nx = x + dx * n * kContactGap, ny = y + dy * n * kContactGap;
                    if ((dx != 0 || dy != 0) && isFree(nx, ny))
                        best = std::min(best, distanceAtPoint(nx, ny, true));
                }
        return best;
    }
    return distanceAtPoint(x, y, true);
}

double FreeSpace::goalDistance(double x, double y) const
{
    x = std::clamp(x, static_cast<double>(minX_), static_cast<double>(maxX_));
    y = std::clamp(y, static_cast<double>(minY_), static_cast<double>(maxY_));
    const double exact = distanceAtPoint(x, y, true);
    if (exact < kUnreachable)
        return exact;
    // A ball stopped the gap short of a wall along its path may lie a hair closer across it:
    // the cells round it.
    return distanceAtPoint(x, y, false);
}

int32_t FreeSpace::rootOf(const Cell& c) const
{
    return rootAt((c.x - originX_) / kUnit, (c.y - originY_) / kUnit);
}

std::vector<double> FreeSpace::clearances(double x, double y) const
{
    // Per pixel cell, at its centre: the ball's edge to the nearest wall pixel, hole ring or canvas
    // edge. Each obstacle only reaches the cells within the cap of it.
    const int32_t roots = columns_ * rows_;
    std::vector<double> room(static_cast<size_t>(roots), kRoomCap);
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < columns_; ++c) {
            const double cx = minX_ + c + 0.5, cy = minY_ + r + 0.5;
            const double edge = std::min({cx, kCanvasWidth - cx, cy, kCanvasHeight - cy}) - kBallRadius;
            room[static_cast<size_t>(r * columns_ + c)] = std::min(kRoomCap, edge);
        }
    for (const Obstacle& o : obstacles_) {
        const bool hole = o.left == o.right && o.top == o.bottom;
        // A wall's room is from its pixels; a hole's from its ring (kHoleRadius), not its reach.
        const double rim = hole ? kHoleRadius + kBallRadius : kBallRadius;
        const double reach = rim + kRoomCap;
        // Held to the map in double before the cast: an item far off the canvas is out of range.
        const auto within = [](double v, int32_t count) {
            return static_cast<int32_t>(std::clamp(v, 0.0, static_cast<double>(count)));
        };
        const int32_t c0 = within(std::floor(o.left - reach - minX_), columns_);
        const int32_t c1 = within(std::ceil(o.right + reach - minX_) + 1.0, columns_);
        const int32_t r0 = within(std::floor(o.top - reach - minY_), rows_);
        const int32_t r1 = within(std::ceil(o.bottom + reach - minY_) + 1.0, rows_);
        for (int32_t r = r0; r < r1; ++r)
            for (int32_t c = c0; c < c1; ++c) {
                const double dx = gap(minX_ + c + 0.5, o.left, o.right), dy = gap(minY_ + r + 0.5, o.top, o.bottom);
                double& at = room[static_cast<size_t>(r * columns_ + c)];
                at = std::min(at, std::sqrt(dx * dx + dy * dy) - rim);
            }
    }
    for (double& v : room)
        v = std::max(v, 0.0);
    // The start's surroundings and the goal's reach with as much round it are left out.
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < columns_; ++c) {
            const double dx = minX_ + c + 0.5 - x, dy = minY_ + r + 0.5 - y;
            const double gx = minX_ + c + 0.5 - goalDisc_.left, gy = minY_ + r + 0.5 - goalDisc_.top;
            const double goalEnd = goalDisc_.radius + kEndsLeftOut;
            if (dx * dx + dy * dy <= kEndsLeftOut * kEndsLeftOut || gx * gx + gy * gy <= goalEnd * goalEnd)
                room[static_cast<size_t>(r * columns_ + c)] = kRoomCap;
        }
    return room;
}

std::vector<int32_t> FreeSpace::startNodes(double x, double y) const
{
    std::vector<int32_t> nodes;
    auto collect = [&](double px0, double py0) {
        if (!(px0 >= minX_ && px0 <= maxX_ && py0 >= minY_ && py0 <= maxY_) || !isFree(px0, py0))
            return;
        const auto c0 = static_cast<int32_t>(std::floor(px0 - minX_)), r0 = static_cast<int32_t>(std::floor(py0 - minY_));
        for (int32_t r = r0 - 1; r <= r0; ++r)
            for (int32_t c = c0 - 1; c <= c0; ++c) {
                std::vector<int32_t> stack;
                if (const int32_t root = rootAt(c, r); root >= 0)
                    stack.push_back(root);
                while (!stack.empty()) {
                    const int32_t i = stack.back();
                    stack.pop_back();
                    const Cell& cell = cells_[static_cast<size_t>(i)];
                    if (px0 < px(cell.x) || px0 > px(cell.x + cell.size) || py0 < px(cell.y) || py0 > px(cell.y + cell.size))
                        continue;
                    if (cell.kind == Kind::Split)
                        for (int32_t q = 0; q < 4; ++q)
                            stack.push_back(cell.child + q);
                    else if (cell.kind == Kind::Node && pointFreeIn(cell, px0, py0))
                        nodes.push_back(i);
                }
            }
    };
    collect(x, y);
    for (int32_t n = 1; n <= kStartNudges && nodes.empty(); ++n)
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    collect(x + dx * n * kContactGap, y + dy * n * kContactGap);
    return nodes;
}

WidestPath FreeSpace::widestPath(double x, double y) const
{
    WidestPath path;
    const std::vector<int32_t> starts = startNodes(x, y);
    if (starts.empty() || exactGoalDistance(x, y) == kUnreachable)
        return path;
    const std::vector<double> room = clearances(x, y);
    auto roomOf = [&](int32_t i) { return room[static_cast<size_t>(rootOf(cells_[static_cast<size_t>(i)]))]; };

    // The narrowest clearance of the widest way from the goal to each cell: the cell with the
    // widest way (ties by index, a total order) is settled first.
    std::vector<double> widest(cells_.size(), -1.0);
    std::priority_queue<std::pair<double, int32_t>> open;
    for (int32_t i = 0; i < static_cast<int32_t>(cells_.size()); ++i)
        if (cells_[static_cast<size_t>(i)].kind == Kind::Node && cells_[static_cast<size_t>(i)].goal) {
            widest[static_cast<size_t>(i)] = roomOf(i);
            open.push({widest[static_cast<size_t>(i)], i});
        }
    while (!open.empty()) {
        const double w = open.top().first;
        const int32_t i = open.top().second;
        open.pop();
        if (w < widest[static_cast<size_t>(i)])
            continue;
        forEachNeighbour(i, [&](int32_t other, double) {
            const double nw = std::min(w, roomOf(other));
            if (nw > widest[static_cast<size_t>(other)]) {
                widest[static_cast<size_t>(other)] = nw;
                open.push({nw, other});
            }
        });
    }
    int32_t first = starts.front();
    for (int32_t s : starts)
        if (widest[static_cast<size_t>(s)] > widest[static_cast<size_t>(first)])
            first = s;
    const double bottleneck = widest[static_cast<size_t>(first)];
    if (bottleneck < 0.0)
        return path;

    // The shortest way through the cells with at least that much room, from the start.
    std::vector<double> distance(cells_.size(), kUnreachable);
    std::vector<int32_t> parent(cells_.size(), -1);
    std::priority_queue<std::pair<double, int32_t>, std::vector<std::pair<double, int32_t>>, std::greater<>> next;
    distance[static_cast<size_t>(first)] = 0.0;
    next.push({0.0, first});
    int32_t end = -1;
    while (!next.empty()) {
        const double d = next.top().first;
        const int32_t i = next.top().second;
        next.pop();
        if (d > distance[static_cast<size_t>(i)])
            continue;
        if (cells_[static_cast<size_t>(i)].goal) {
            end = i;
            break;
        }
        forEachNeighbour(i, [&](int32_t other, double cost) {
            if (roomOf(other) < bottleneck)
                return;
            if (d + cost < distance[static_cast<size_t>(other)]) {
                distance[static_cast<size_t>(other)] = d + cost;
                parent[static_cast<size_t>(other)] = i;
                next.push({d + cost, other});
            }
        });
    }
    if (end < 0)
        return path;
    path.found = true;
    path.clearance = bottleneck;
    path.length = distance[static_cast<size_t>(end)];
    for (int32_t i = end; i >= 0; i = parent[static_cast<size_t>(i)]) {
        const Cell& c = cells_[static_cast<size_t>(i)];
        path.points.push_back({static_cast<int32_t>(std::floor(px(c.x) + px(c.size) / 2)),
                               static_cast<int32_t>(std::floor(px(c.y) + px(c.size) / 2))});
    }
    std::reverse(path.points.begin(), path.points.end());
    return path;
}

}  // namespace varnolt::play
