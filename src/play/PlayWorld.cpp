#include "play/PlayWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "play/DiscSweep.h"
#include "play/PlayConstants.h"
#include "play/WallPieces.h"

namespace varnolt::play {

namespace {

// How far from a cell a wall or a hole still matters to a step that starts in the cell.
constexpr double kWallReach = kRadius + kMaxStepTravel + 1.0;
constexpr double kHoleReach = kHoleRadius + kMaxStepTravel + 1.0;

int32_t cellOf(double x, double y)
{
    const auto column = std::clamp(static_cast<int32_t>(x) / PlayWorld::kCellSize, 0, PlayWorld::kCellColumns - 1);
    const auto row = std::clamp(static_cast<int32_t>(y) / PlayWorld::kCellSize, 0, PlayWorld::kCellRows - 1);
    return row * PlayWorld::kCellColumns + column;
}

// True when the rectangle [left, right] x [top, bottom] comes within `reach` of cell c.
bool nearCell(int32_t c, double left, double top, double right, double bottom, double reach)
{
    const double cx = static_cast<double>((c % PlayWorld::kCellColumns) * PlayWorld::kCellSize);
    const double cy = static_cast<double>((c / PlayWorld::kCellColumns) * PlayWorld::kCellSize);
    return left - reach <= cx + PlayWorld::kCellSize && right + reach >= cx && top - reach <= cy + PlayWorld::kCellSize &&
           bottom + reach >= cy;
}

bool isFree(const PlayWorld& world, double x, double y)
{
    return x >= kMinX && x <= kMaxX && y >= kMinY && y <= kMaxY && !ballOverlapsWall(world, x, y);
}

// The nearest whole-pixel point to (x, y) where the ball is clear of every wall, searched in
// growing squares; (x, y) itself when there is none.
LevelPoint nearestFreePoint(const PlayWorld& world, int32_t x, int32_t y)
{
    int64_t best = -1;
    LevelPoint found{x, y};
    const int32_t farthest = std::max(kCanvasWidth, kCanvasHeight);
    for (int32_t d = 1; d <= farthest; ++d) {
        if (best >= 0 && int64_t{d} * d > best)
            break;  // every point of this square and beyond is farther than the best
        for (int32_t i = -d; i <= d; ++i) {
            const LevelPoint ring[4] = {{x + i, y - d}, {x + i, y + d}, {x - d, y + i}, {x + d, y + i}};
            for (const LevelPoint& p : ring) {
                const int64_t dx = p.x - x, dy = p.y - y;
                const int64_t d2 = dx * dx + dy * dy;
                if ((best < 0 || d2 < best) && isFree(world, p.x, p.y)) {
                    best = d2;
                    found = p;
                }
            }
        }
    }
    return found;
}

// A path piece of the step, for the hole and goal tests.
struct Segment {
    double x, y, dx, dy;
};

// The earliest contact of the step's remaining motion with a wall or a canvas edge.
SweepHit firstContact(const PlayWorld& world, int32_t cell, double x, double y, double dx, double dy)
{
    SweepHit first;
    auto edge = [&](double p, double d, double lo, double hi, double nx, double ny) {
        double t = 2.0;
        if (d < 0.0 && p + d < lo)
            t = (lo - p) / d;
        else if (d > 0.0 && p + d > hi)
            t = (hi - p) / d;
        else
            return;
        if (t < first.t || !first.hit)
            first = {true, std::max(0.0, t), d < 0.0 ? nx : -nx, d < 0.0 ? ny : -ny};
    };
    edge(x, dx, kMinX, kMaxX, 1.0, 0.0);
    edge(y, dy, kMinY, kMaxY, 0.0, 1.0);
    for (int32_t k = world.cellStart[cell]; k < world.cellStart[cell + 1]; ++k) {
        const SweepHit h = sweepDiscBox(x, y, dx, dy, kRadius, world.walls[world.cellWalls[k]]);
        if (h.hit && (!first.hit || h.t < first.t))
            first = h;
    }
    return first;
}

// Sets the run's end when the path came within reach of a hole or the goal: the one its centre
// reached first along the path (on the same piece at the same point, a hole before the goal and
// the level's earlier hole first). The ball stops where its centre first came within reach.
void dropIn(const PlayWorld& world, int32_t cell, const Segment* path, int32_t pieces, BallRun& run)
{
    struct Reach {
        int32_t piece = -1;  // none
        double t = 0.0;
    };
    auto firstReach = [&](double cx, double cy, double reach) {
        for (int32_t i = 0; i < pieces; ++i) {
            const Segment& s = path[i];
            // Decided on exact values: a centre exactly at the reach is captured.
            if (!segmentReaches(s.x, s.y, s.x + s.dx, s.y + s.dy, cx, cy, reach))
                continue;
            double t = reachFraction(s.x, s.y, s.dx, s.dy, cx, cy, reach);
            if (t < 0.0) {
                // Only touching the rim: where the path comes nearest.
                const double a = s.dx * s.dx + s.dy * s.dy;
                t = a > 0.0 ? std::clamp(-((s.x - cx) * s.dx + (s.y - cy) * s.dy) / a, 0.0, 1.0) : 0.0;
            }
            return Reach{i, t};
        }
        return Reach{};
    };
    auto earlier = [](const Reach& a, const Reach& b) {
        return b.piece < 0 || (a.piece >= 0 && (a.piece < b.piece || (a.piece == b.piece && a.t < b.t)));
    };
    Reach first;
    int32_t hole = -1;
    for (int32_t k = world.cellHoleStart[cell]; k < world.cellHoleStart[cell + 1]; ++k) {
        const int32_t i = world.cellHoles[k];
        const LevelPoint& h = world.holes[i];
        const Reach r = firstReach(h.x, h.y, kHoleRadius);
        // Cells list their holes in the level's order, so an exact tie keeps the earlier hole.
        if (r.piece >= 0 && earlier(r, first)) {
            first = r;
            hole = i;
        }
    }
    const Reach goal = firstReach(world.goal.x, world.goal.y, kGoalRadius);
    const bool toGoal = goal.piece >= 0 && earlier(goal, first);
    if (first.piece < 0 && !toGoal)
        return;
    const Reach& at = toGoal ? goal : first;
    const Segment& s = path[at.piece];
    run.x = s.x + at.t * s.dx;
    run.y = s.y + at.t * s.dy;
    run.outcome = toGoal ? Outcome::Goal : Outcome::Hole;
    if (!toGoal)
        run.hole = hole;
    run.vx = run.vy = 0.0;
}

// A ball held by the contacts of a step (a corner, a wedge) keeps no speed into them: the velocity
// becomes the nearest one that moves into none of them (zero when two of them hold it from
// opposite sides). Without it the tilt would pile speed into a ball that does not move.
void holdAgainst(const double (*normals)[2], int32_t count, double& vx, double& vy)
{
    const double slack = 1e-9 * (std::fabs(vx) + std::fabs(vy) + 1.0);
    auto leaves = [&](double x, double y) {
        for (int32_t i = 0; i < count; ++i)
            if (x * normals[i][0] + y * normals[i][1] < -slack)
                return false;
        return true;
    };
    if (leaves(vx, vy))
        return;
    double bestX = 0.0, bestY = 0.0, best = vx * vx + vy * vy;
    for (int32_t i = 0; i < count; ++i) {
        const double into = vx * normals[i][0] + vy * normals[i][1];
        if (into >= 0.0)
            continue;
        const double x = vx - into * normals[i][0], y = vy - into * normals[i][1];
        const double change = into * into;
        if (change < best && leaves(x, y)) {
            best = change;
            bestX = x;
            bestY = y;
        }
    }
    vx = bestX;
    vy = bestY;
}

// Tilt, drag, rolling resistance and the cap, in that order.
void accelerate(Tilt tilt, BallRun& run)
{
    const int32_t tx = std::clamp(tilt.x, -kFullTilt, kFullTilt);
    const int32_t ty = std::clamp(tilt.y, -kFullTilt, kFullTilt);
    constexpr double kSpeedKept = 1.0 - kDamping * kStepSeconds;
    constexpr double kResistancePerStep = kRollingResistance * kStepSeconds;
    double vx = (run.vx + tx * (kAccelerationPerTilt * kStepSeconds)) * kSpeedKept;
    double vy = (run.vy + ty * (kAccelerationPerTilt * kStepSeconds)) * kSpeedKept;
    const double s2 = vx * vx + vy * vy;
    if (s2 <= kResistancePerStep * kResistancePerStep) {
        run.vx = run.vy = 0.0;
        return;
    }
    const double s = std::sqrt(s2);
    const double kept = std::min(s - kResistancePerStep, kMaxSpeed) / s;
    run.vx = vx * kept;
    run.vy = vy * kept;
}

}  // namespace

bool ballOverlapsWall(const PlayWorld& world, double x, double y)
{
    const int32_t c = cellOf(x, y);
    for (int32_t k = world.cellStart[c]; k < world.cellStart[c + 1]; ++k)
        if (discOverlapsBox(x, y, kRadius, world.walls[world.cellWalls[k]]))
            return true;
    return false;
}

void buildWorld(const LevelData& level, PlayWorld& world)
{
    world.wallCount = 0;
    const int32_t walls = std::clamp(level.wallCount, 0, kMaxWalls);
    for (int32_t j = 0; j < walls; ++j) {
        std::array<WallBox, kMaxPiecesPerWall> pieces;
        const int32_t n = drawnWallPieces(level.walls[static_cast<size_t>(j)], pieces);
        for (int32_t p = 0; p < n; ++p) {
            world.walls[static_cast<size_t>(world.wallCount)] = pieces[static_cast<size_t>(p)];
            world.wallOf[static_cast<size_t>(world.wallCount)] = static_cast<uint8_t>(j);
            ++world.wallCount;
        }
    }
    world.holeCount = std::clamp(level.holeCount, 0, kMaxHoles);
    for (int32_t i = 0; i < world.holeCount; ++i)
        world.holes[static_cast<size_t>(i)] = {level.holes[static_cast<size_t>(i)].x, level.holes[static_cast<size_t>(i)].y};
    world.goal = level.goal;
    world.ballStart = level.ballStart;

    int32_t wallEntries = 0, holeEntries = 0;
    for (int32_t c = 0; c < PlayWorld::kCellCount; ++c) {
        world.cellStart[c] = static_cast<uint16_t>(wallEntries);
        for (int32_t k = 0; k < world.wallCount; ++k) {
            const WallBox& b = world.walls[static_cast<size_t>(k)];
            if (nearCell(c, b.left, b.top, b.right, b.bottom, kWallReach))
                world.cellWalls[static_cast<size_t>(wallEntries++)] = static_cast<uint16_t>(k);
        }
        world.cellHoleStart[c] = static_cast<uint16_t>(holeEntries);
        for (int32_t i = 0; i < world.holeCount; ++i) {
            const double hx = world.holes[static_cast<size_t>(i)].x, hy = world.holes[static_cast<size_t>(i)].y;
            if (nearCell(c, hx, hy, hx, hy, kHoleReach))
                world.cellHoles[static_cast<size_t>(holeEntries++)] = static_cast<uint8_t>(i);
        }
    }
    world.cellStart[PlayWorld::kCellCount] = static_cast<uint16_t>(wallEntries);
    world.cellHoleStart[PlayWorld::kCellCount] = static_cast<uint16_t>(holeEntries);
}

BallRun startRun(const PlayWorld& world, LevelPoint start)
{
    // A start on a wall (a level saved that way, or a run started at the pointer) moves to the
    // nearest point clear of the walls, so the ball never begins inside one.
    LevelPoint p{std::clamp(start.x, kBallMinX, kBallMaxX), std::clamp(start.y, kBallMinY, kBallMaxY)};
    if (ballOverlapsWall(world, p.x, p.y))
        p = nearestFreePoint(world, p.x, p.y);
    BallRun run;
    run.x = p.x;
    run.y = p.y;
    return run;
}

void step(const PlayWorld& world, Tilt tilt, BallRun& run)
{
    if (run.outcome != Outcome::Running)
        return;
    accelerate(tilt, run);

    const int32_t cell = cellOf(run.x, run.y);
    const double startX = run.x, startY = run.y;
    Segment path[kMaxContactsPerStep + 1];
    int32_t pieces = 0;
    double x = run.x, y = run.y, vx = run.vx, vy = run.vy;
    double left = kStepSeconds;  // of the step, seconds
    double normals[kMaxContactsPerStep][2];
    bool wedged = true;  // every contact of the step used and motion left over
    for (int32_t contact = 0; contact < kMaxContactsPerStep; ++contact) {
        const double dx = vx * left, dy = vy * left;
        if (dx == 0.0 && dy == 0.0) {
            wedged = false;
            break;
        }
        const SweepHit hit = firstContact(world, cell, x, y, dx, dy);
        if (!hit.hit) {
            path[pieces++] = {x, y, dx, dy};
            x += dx;
            y += dy;
            wedged = false;
            break;
        }
        normals[contact][0] = hit.nx;
        normals[contact][1] = hit.ny;
        // Up to the contact, less the gap along the way in.
        const double length = std::sqrt(dx * dx + dy * dy);
        const double t = std::max(0.0, hit.t - kContactGap / length);
        path[pieces++] = {x, y, dx * t, dy * t};
        x += dx * t;
        y += dy * t;
        left -= left * t;
        const double into = vx * hit.nx + vy * hit.ny;
        if (into < 0.0) {
            const double bounce = -into >= kRestSpeed ? 1.0 + kRestitution : 1.0;
            vx -= bounce * into * hit.nx;
            vy -= bounce * into * hit.ny;
        }
    }
    if (wedged)
        holdAgainst(normals, kMaxContactsPerStep, vx, vy);
    if (pieces == 0)
        path[pieces++] = {x, y, 0.0, 0.0};  // at rest: a hole or the goal under it still counts
    // Rounding can only leave the ball a hair past an edge, never in a wall: if it did, the step's
    // motion is dropped rather than the rule broken, and counted, so that tests and the fuzz
    // target see a sweep that let the ball through instead of a ball that merely stopped.
    x = std::clamp(x, kMinX, kMaxX);
    y = std::clamp(y, kMinY, kMaxY);
    if (ballOverlapsWall(world, x, y)) {
        // A ball with no room clear of the walls stays where it is, at rest.
        x = startX;
        y = startY;
        vx = vy = 0.0;
        pieces = 0;
        path[pieces++] = {x, y, 0.0, 0.0};
        ++run.frozenSteps;
    }
    run.x = x;
    run.y = y;
    run.vx = vx;
    run.vy = vy;
    ++run.steps;
    dropIn(world, cell, path, pieces, run);
}

uint64_t stateHash(const BallRun& run)
{
    // FNV-1a over the words of the state, each fed byte by byte from the least significant.
    uint64_t h = 0xcbf29ce484222325ULL;
    auto feed = [&h](uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            h ^= (word >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ULL;
        }
    };
    feed(std::bit_cast<uint64_t>(run.x));
    feed(std::bit_cast<uint64_t>(run.y));
    feed(std::bit_cast<uint64_t>(run.vx));
    feed(std::bit_cast<uint64_t>(run.vy));
    feed(static_cast<uint32_t>(run.steps));
    feed(static_cast<uint32_t>(run.outcome));
    feed(static_cast<uint32_t>(run.hole));
    return h;
}

}  // namespace varnolt::play
