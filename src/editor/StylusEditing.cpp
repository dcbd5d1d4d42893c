#include "editor/StylusEditing.h"

#include <algorithm>
#include <cstdlib>

#include "editor/LevelItems.h"
#include "level/LevelGeometry.h"

namespace varnolt {

namespace {

// Ball start, goal and holes are picked within this many pixels in each axis (exclusive).
constexpr int64_t kItemPickReach = 25;
constexpr int64_t kCornerPickReach = 10;
// Larger than any dx + dy that passes a pick box, so the first candidate always wins.
constexpr int64_t kPickBestStart = 100;
// A deletion happens only when the stylus is lifted this close to where it went down.
constexpr int64_t kDeleteReleaseReach = 15;
// New walls start this large, and no wall is drawn or resized below it in either axis.
constexpr int32_t kMinWallExtent = 8;

// Holes placed with the grid, and the goal and holes moved without it, keep their ring on the
// screen (kHoleMinX..); the ball's limits (kBallMinX..) are also those of every item moved with
// the grid on. Both from LevelGeometry.h.
static_assert(kGoalRadius == kHoleRadius, "the goal is held by the holes' limits");

// Level coordinates come from files and may be anywhere in 32 bits, so distances, offsets and
// sums are worked out in 64 bits and only the stored result is narrowed.
int32_t limitTo(int64_t v, int32_t lo, int32_t hi)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

int64_t distance(int32_t a, int32_t b)
{
    return std::llabs(static_cast<int64_t>(a) - b);
}

int32_t snapped(const EditorState& state, int32_t v)
{
    return state.useGrid ? state.snapToGrid(v) : v;
}

// A moving coordinate p closer than kMinWallExtent to the fixed coordinate f of its axis is
// pushed to that distance, on the side where it lies.
int32_t keepMinExtent(int32_t p, int32_t f)
{
    if (distance(p, f) >= kMinWallExtent)
        return p;
    return p >= f ? f + kMinWallExtent : f - kMinWallExtent;
}

// Limits an offset so that a wall spanning lo..hi stays within 0..extent; a wall already past
// the low edge is pulled back to it when moved that way. A wall from a file may be wider than
// that move allows in 32 bits; its offset then stops where its far edge reaches the 32-bit end,
// rather than wrapping that edge round and turning the wall over.
int64_t wallOffset(int64_t offset, int32_t lo, int32_t hi, int32_t extent)
{
    const int64_t limited = offset < 0 ? -std::min<int64_t>(lo, -offset)
                                       : std::min<int64_t>(static_cast<int64_t>(extent) - hi, offset);
    return std::clamp<int64_t>(limited, int64_t{INT32_MIN} - std::min(lo, hi),
                               int64_t{INT32_MAX} - std::max(lo, hi));
}

Wall shifted(const Wall& w, int64_t ox, int64_t oy)
{
    auto add = [](int32_t v, int64_t o) { return static_cast<int32_t>(v + o); };
    return {add(w.left, ox), add(w.top, oy), add(w.right, ox), add(w.bottom, oy)};
}

Wall ordered(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

LevelPoint holePlacement(const EditorState& state, int32_t x, int32_t y)
{
    if (!state.useGrid)
        return {x, y};
    return {limitTo(state.snapToGrid(x), kHoleMinX, kHoleMaxX),
            limitTo(state.snapToGrid(y), kHoleMinY, kHoleMaxY)};
}

bool insidePanel(const EditorState& state, int32_t x, int32_t y)
{
    return state.panelX < x && x < state.panelX + kPanelWidth && state.panelY < y
        && y < state.panelY + kPanelHeight;
}

// The point of a moved ball start, goal or hole. Without the grid it follows the stylus step by
// step within the item's own limits; with the grid it is the picked position plus the whole
// offset since the press, snapped, within the ball's limits for every kind.
LevelPoint movedPoint(const EditorState& state, LevelPoint current, int64_t dx, int64_t dy,
                      int32_t minX, int32_t maxX, int32_t minY, int32_t maxY)
{
    if (!state.useGrid)
        return {limitTo(current.x + dx, minX, maxX), limitTo(current.y + dy, minY, maxY)};
    const int32_t vx = limitTo(state.pickX + dx, kBallMinX, kBallMaxX);
    const int32_t vy = limitTo(state.pickY + dy, kBallMinY, kBallMaxY);
    return {limitTo(state.snapToGrid(vx), kBallMinX, kBallMaxX),
            limitTo(state.snapToGrid(vy), kBallMinY, kBallMaxY)};
}

void moveItem(LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    const int64_t dx = static_cast<int64_t>(x) - state.anchorX;
    const int64_t dy = static_cast<int64_t>(y) - state.anchorY;
    switch (state.selKind) {
    case BallItem:
        level.ballStart = movedPoint(state, level.ballStart, dx, dy, kBallMinX, kBallMaxX, kBallMinY, kBallMaxY);
        break;
    case GoalItem:
        level.goal = movedPoint(state, level.goal, dx, dy, kHoleMinX, kHoleMaxX, kHoleMinY, kHoleMaxY);
        break;
    case HoleItem: {
        Hole& hole = level.holes[state.selIndex];
        const LevelPoint p = movedPoint(state, {hole.x, hole.y}, dx, dy, kHoleMinX, kHoleMaxX, kHoleMinY, kHoleMaxY);
        hole = {p.x, p.y};
        break;
    }
    case WallItem: {
        Wall& wall = level.walls[state.selIndex];
        // Offsets are snapped, not positions, so a wall off the grid stays off it by as much.
        const Wall& base = state.useGrid ? state.workRect : wall;
        const int64_t ox = state.useGrid ? state.snapToGrid(static_cast<int32_t>(dx)) : dx;
        const int64_t oy = state.useGrid ? state.snapToGrid(static_cast<int32_t>(dy)) : dy;
        wall = shifted(base, wallOffset(ox, base.left, base.right, kCanvasWidth),
                       wallOffset(oy, base.top, base.bottom, kCanvasHeight));
        break;
    }
    default:
        break;
    }
    if (!state.useGrid) {
        state.anchorX = x;
        state.anchorY = y;
    }
}

void dragCorner(LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    // The corner across from the dragged one stays where it is.
    const LevelPoint fixed = cornerOf(state.workRect, oppositeCorner(state.corner));
    const int32_t px = keepMinExtent(snapped(state, x), fixed.x);
    const int32_t py = keepMinExtent(snapped(state, y), fixed.y);
    level.walls[state.selIndex] = ordered(px, py, fixed.x, fixed.y);
}

void deleteIfReleasedNear(LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    if (distance(state.anchorX, x) >= kDeleteReleaseReach || distance(state.anchorY, y) >= kDeleteReleaseReach)
        return;
    // selIndex may be left from an earlier press (the mode can change while the stylus is down);
    // removeItem checks it against the count before anything is removed.
    if ((state.selKind == HoleItem || state.selKind == WallItem)
        && removeItem(level, {static_cast<ItemKind>(state.selKind), state.selIndex}))
        state.dirty = 1;
}

void finishWall(LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    if (level.wallCount >= kMaxWalls)
        return;
    Wall& r = state.workRect;
    r.right = keepMinExtent(snapped(state, x), r.left);
    r.bottom = keepMinExtent(snapped(state, y), r.top);
    level.walls[level.wallCount++] = ordered(r.left, r.top, r.right, r.bottom);
    state.dirty = 1;
}

void finishHole(LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    if (level.holeCount >= kMaxHoles)
        return;
    const LevelPoint p = holePlacement(state, x, y);
    level.holes[level.holeCount++] = {p.x, p.y};
    state.dirty = 1;
}

}  // namespace

bool pickCorner(const LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    // Equally near corners: the first in this order wins.
    static constexpr WallCorner kCornerOrder[] = {TopLeft, BottomLeft, TopRight, BottomRight};
    int64_t best = kPickBestStart;
    bool picked = false;
    for (int32_t i = 0; i < level.wallCount; ++i) {
        const Wall& w = level.walls[i];
        for (WallCorner c : kCornerOrder) {
            const LevelPoint corner = cornerOf(w, c);
            const int64_t dx = distance(corner.x, x), dy = distance(corner.y, y);
            if (dx < kCornerPickReach && dy < kCornerPickReach && dx + dy < best) {
                best = dx + dy;
                state.selIndex = i;
                state.selKind = WallItem;
                state.corner = c;
                picked = true;
            }
        }
    }
    return picked;
}

void pickItem(const LevelData& level, EditorState& state, int32_t x, int32_t y, bool withBallAndGoal)
{
    int64_t best = kPickBestStart;
    auto consider = [&](LevelPoint p, ItemKind kind, int32_t index) {
        const int64_t dx = distance(p.x, x), dy = distance(p.y, y);
        if (dx >= kItemPickReach || dy >= kItemPickReach || dx + dy >= best)
            return;
        best = dx + dy;
        state.selKind = kind;
        if (kind == HoleItem)
            state.selIndex = index;
        state.pickX = p.x;
        state.pickY = p.y;
    };
    if (withBallAndGoal) {
        consider(level.ballStart, BallItem, 0);
        consider(level.goal, GoalItem, 0);
    }
    for (int32_t i = 0; i < level.holeCount; ++i)
        consider({level.holes[i].x, level.holes[i].y}, HoleItem, i);
    // A wall under the stylus beats everything before it; overlapping walls: the last one wins.
    for (int32_t i = 0; i < level.wallCount; ++i) {
        const Wall& w = level.walls[i];
        if (w.left < x && x < w.right && w.top < y && y < w.bottom) {
            state.selKind = WallItem;
            state.selIndex = i;
            state.workRect = w;
        }
    }
}

bool stylusPress(LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    state.dragState = Idle;
    // The panel lies over the level and takes a press first, whatever the mode.
    if (insidePanel(state, x, y)) {
        state.anchorX = x;
        state.anchorY = y;
        state.dragState = PanelDrag;
        return false;
    }
    switch (state.editMode) {
    case PlaceHole: {
        state.dragState = HolePreview;
        const LevelPoint p = holePlacement(state, x, y);
        state.previewX = p.x;
        state.previewY = p.y;
        break;
    }
    case PlaceWall:
        state.dragState = DrawWall;
        state.workRect.left = snapped(state, x);
        state.workRect.top = snapped(state, y);
        state.workRect.right = state.workRect.left + kMinWallExtent;
        state.workRect.bottom = state.workRect.top + kMinWallExtent;
        break;
    case ResizeWall:
        state.selKind = NoItem;
        state.anchorX = x;
        state.anchorY = y;
        if (pickCorner(level, state, x, y)) {
            state.workRect = level.walls[state.selIndex];
            state.dragState = DragCorner;
            break;
        }
        pickItem(level, state, x, y, true);
        if (state.selKind != NoItem)
            state.dragState = MoveItem;
        break;
    default: {  // DeleteItem, and the moving modes LevelSelect and GridChange
        const bool deleting = state.editMode == DeleteItem;
        state.selKind = NoItem;
        pickItem(level, state, x, y, !deleting);
        state.anchorX = x;
        state.anchorY = y;
        if (state.selKind != NoItem)
            state.dragState = deleting ? DeletePending : MoveItem;
        break;
    }
    }
    return true;
}

bool stylusMove(LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    switch (state.dragState) {
    case PanelDrag:
        // The anchor follows the stylus even where the panel stops at an edge.
        state.panelX = limitTo(static_cast<int64_t>(state.panelX) + x - state.anchorX, 0, kPanelMaxX);
        state.panelY = limitTo(static_cast<int64_t>(state.panelY) + y - state.anchorY, 0, kPanelMaxY);
        state.anchorX = x;
        state.anchorY = y;
        return true;
    case HolePreview: {
        state.dirty = 1;
        const LevelPoint p = holePlacement(state, x, y);
        state.previewX = p.x;
        state.previewY = p.y;
        return true;
    }
    case DrawWall:
        state.dirty = 1;
        // Not put in order here: the current corner may lie left of or above the start.
        state.workRect.right = keepMinExtent(snapped(state, x), state.workRect.left);
        state.workRect.bottom = keepMinExtent(snapped(state, y), state.workRect.top);
        return true;
    case DragCorner:
        state.dirty = 1;
        dragCorner(level, state, x, y);
        return true;
    case MoveItem:
        state.dirty = 1;
        moveItem(level, state, x, y);
        return true;
    default:  // Idle, DeletePending
        return false;
    }
}

bool stylusRelease(LevelData& level, EditorState& state, int32_t x, int32_t y)
{
    if (state.dragState == PanelDrag) {
        // Measured against the panel where the drag left it.
        if (x > state.panelX + kPanelCheckBoxX && y > state.panelY + kPanelCheckBoxY) {
            level.dMarker = level.dMarker ? 0 : 1;
            state.dirty = 1;
        }
    } else {
        // By the mode, not by the gesture: the mode may have changed while the stylus was down.
        switch (state.editMode) {
        case PlaceHole: finishHole(level, state, x, y); break;
        case DeleteItem: deleteIfReleasedNear(level, state, x, y); break;
        case PlaceWall: finishWall(level, state, x, y); break;
        default: break;  // moves and resizes took effect while the stylus moved
        }
    }
    state.dragState = Idle;
    return true;
}

}  // namespace varnolt
