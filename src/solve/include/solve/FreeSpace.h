#pragma once
// Where the ball's centre can be, and how far it has to travel from there to the goal: the one
// model that check's reachability, the solver's guide and the difficulty use.
//
// The free space is the canvas limits (the centre in [25, 455] x [25, 615]) less every wall's
// drawn pixels (wrap included, as the ball rolls against them) grown by the wall clearance into
// a rounded rectangle, and less every hole's capture disc (LimitRules.h: touching blocks, the
// capture radius is captured). Each obstacle is a closed convex set.
//
// Connectivity is decided on cells, never on whether whole pixels are free: each 1-pixel cell of
// the canvas limits is whole (no obstacle meets it), blocked (one obstacle covers it: the four
// corners lie in it), single (one obstacle cuts it: what is left is one piece, since every
// obstacle is at least 50 px across at the default radii) or mixed; a mixed cell is split in four, down to 1/1024 px,
// and a mixed cell of that size counts as blocked. Two cells are joined when the segment they
// share holds a free point (the segment less the obstacles' intervals on it, compared exactly:
// the corners are multiples of 1/1024 and the squared radii exact). Level coordinates are
// whole numbers, so an opening that is open at all is at least 0.008 px wide and comes out open.

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "play/LimitRules.h"
#include "level/LevelGeometry.h"
#include "play/PlayWorld.h"

namespace varnolt::play {

struct FreeSpaceRadii {
    int32_t ball = kBallRadius;    // the canvas limits: the centre this far inside every edge
    double wall = kWallClearance;  // of a wall's pixels: the ball's radius and the contact gap
    double hole = kHoleRadius;     // of a hole's centre: its capture radius (and any margin)
    double goal = kGoalRadius;     // of the goal's centre
};

// The way from a start to the goal whose narrowest clearance is largest, and among those the
// shortest: what the difficulty rates.
struct WidestPath {
    bool found = false;
    double clearance = 0;  // px: least room between the ball's edge and a wall's pixels, a hole's
                           // ring or the canvas edge along the way (capped at kRoomCap), leaving
                           // out its first and last kEndsLeftOut px (the goal's reach beside)
    double length = 0;     // px, along cell centres
    std::vector<LevelPoint> points;  // the cell centres along it, whole pixels, start first
};

class FreeSpace {
public:
    static constexpr double kUnreachable = std::numeric_limits<double>::infinity();

    explicit FreeSpace(const PlayWorld& world, const FreeSpaceRadii& radii = {});

    // True when a centre at (x, y) is inside the canvas limits and clear of every obstacle.
    bool isFree(double x, double y) const;

    // Length of the way through the free space from (x, y) to the goal's reach (along cell
    // centres), or kUnreachable. A point a hair inside an obstacle (a ball resting the contact gap
    // from a wall along its path, not across it) is taken from the nearest cell it touches.
    double goalDistance(double x, double y) const;

    // True when the free space joins (x, y), a free point, to the goal's reach.
    bool reachesGoal(double x, double y) const { return exactGoalDistance(x, y) < kUnreachable; }

    // The same from (x, y) alone: kUnreachable when (x, y) is not free, or when it is free but
    // cut off. A start touching a wall is taken from the free points a few gaps from it.
    double exactGoalDistance(double x, double y) const;

    // Room more than this counts as this much; the first px of a way, where a ball starting in a
    // tight spot leaves it, do not count towards its narrowest clearance.
    static constexpr double kRoomCap = 100.0;
    static constexpr double kEndsLeftOut = 30.0;
    WidestPath widestPath(double x, double y) const;

private:
    struct Obstacle {
        double left, top, right, bottom;  // the core: a wall's pixels, or a hole's centre
        double radius;
    };
    enum class Kind : uint8_t { Blocked, Node, Split };
    struct Cell {
        int32_t x, y;  // top-left corner, 1/1024 px
        int32_t size;  // side, 1/1024 px
        int32_t child = -1;  // first of four (top-left, top-right, bottom-left, bottom-right)
        int32_t partialBegin = 0, partialCount = 0;  // obstacles cutting it, in partials_
        Kind kind = Kind::Node;
        bool goal = false;  // a node whose free part meets the goal's reach
    };

    void build(const PlayWorld& world, const FreeSpaceRadii& radii);
    // The walls and holes grown by their radii, each once, and the goal's reach.
    void collectObstacles(const PlayWorld& world, const FreeSpaceRadii& radii);
    // Per pixel cell, whether one obstacle covers it whole; the obstacles that cut the others
    // are listed with each.
    std::vector<uint8_t> coverRoots();
    void split(int32_t index, uint8_t goalState, int32_t depth);
    void findDistances();
    template <typename F>
    void forEachNeighbour(int32_t index, F&& f) const;
    template <typename F>
    void leavesOnSide(int32_t root, int32_t line, bool vertical, bool before, int32_t from, int32_t to, F&& f) const;
    std::optional<bool> straightRemainder(const Cell& c) const;
    bool segmentFree(const Cell& a, const Cell& b, int32_t line, bool vertical, int32_t from, int32_t to) const;
    bool pointFreeIn(const Cell& c, double x, double y) const;
    double distanceAtPoint(double x, double y, bool exactOnly) const;
    void descend(int32_t index, double x, double y, bool exactOnly, double& best) const;
    int32_t rootAt(int32_t column, int32_t row) const;
    int32_t rootOf(const Cell& c) const;
    std::vector<double> clearances(double x, double y) const;
    std::vector<int32_t> startNodes(double x, double y) const;

    int32_t minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;  // the canvas limits, pixels
    int32_t columns_ = 0, rows_ = 0;                      // pixel cells inside them
    int32_t originX_ = 0, originY_ = 0;                   // their top-left corner, 1/1024 px
    Obstacle goalDisc_{};
    std::vector<Obstacle> obstacles_;
    std::vector<int32_t> partials_;  // obstacle indices per cell
    std::vector<Cell> cells_;        // the pixel cells first, row by row, then their parts
    std::vector<double> distance_;   // per cell
};

}  // namespace varnolt::play
