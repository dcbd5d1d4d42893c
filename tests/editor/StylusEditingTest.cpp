// The stylus gesture rules, driven through press, move and release on a level in memory.

#include <gtest/gtest.h>

#include "editor/StylusEditing.h"

namespace varnolt {
namespace {

struct Point {
    int32_t x, y;
};

class Stylus : public ::testing::Test {
protected:
    LevelData level;
    EditorState state;

    void SetUp() override
    {
        // Panel moved out of the way; tests of the panel put it back.
        state.panelX = 360;
        state.panelY = 600;
    }
    void addWall(Wall w) { level.walls[level.wallCount++] = w; }
    void addHole(int32_t x, int32_t y) { level.holes[level.holeCount++] = {x, y}; }
    void grid(int32_t spacing)
    {
        state.useGrid = 1;
        state.gridSpacing = spacing;
    }
    // Press at `from`, move through `path`, release at the last point (or at `from`).
    void drag(Point from, std::initializer_list<Point> path = {})
    {
        stylusPress(level, state, from.x, from.y);
        Point last = from;
        for (Point p : path) {
            stylusMove(level, state, p.x, p.y);
            last = p;
        }
        stylusRelease(level, state, last.x, last.y);
    }
};

// --- picking -------------------------------------------------------------------------------

TEST_F(Stylus, PanelTakesThePressOnlyStrictlyInside)
{
    state.panelX = 100;
    state.panelY = 200;
    state.editMode = PlaceWall;
    const struct {
        Point p;
        bool inside;
    } cases[] = {
        {{101, 201}, true}, {{219, 239}, true}, {{100, 220}, false}, {{220, 220}, false},
        {{150, 200}, false}, {{150, 240}, false},
    };
    for (auto c : cases) {
        const bool redraw = stylusPress(level, state, c.p.x, c.p.y);
        EXPECT_EQ(state.dragState, c.inside ? PanelDrag : DrawWall) << c.p.x << "," << c.p.y;
        EXPECT_EQ(redraw, !c.inside);
        stylusRelease(level, state, c.p.x, c.p.y);
    }
}

TEST_F(Stylus, PickItemOrderAndTies)
{
    level.ballStart = {100, 100};
    level.goal = {110, 100};
    addHole(200, 200);
    addHole(204, 200);  // as near as hole 0 to (202, 200): the earlier one stays
    addWall({300, 300, 340, 340});
    addWall({320, 320, 360, 360});
    const struct {
        Point p;
        ItemKind kind;
        int32_t index;
    } cases[] = {
        {{100, 100}, BallItem, 0},
        {{106, 100}, GoalItem, 0},   // goal 4 away, ball 6 away
        {{105, 100}, BallItem, 0},   // a tie keeps the ball
        {{202, 200}, HoleItem, 0},
        {{203, 200}, HoleItem, 1},
        {{228, 200}, HoleItem, 1},   // dx 24 is inside the pick box of hole 1 only
        {{229, 200}, NoItem, 0},     // dx 25 is outside
        {{310, 310}, WallItem, 0},
        {{330, 330}, WallItem, 1},   // overlapping walls: the last one wins
        {{300, 310}, NoItem, 0},     // on the left edge: not inside
        {{340, 310}, NoItem, 0},
    };
    for (auto c : cases) {
        state.selIndex = 0;
        drag(c.p);
        EXPECT_EQ(state.selKind, c.kind) << c.p.x << "," << c.p.y;
        if (c.kind == HoleItem || c.kind == WallItem) {
            EXPECT_EQ(state.selIndex, c.index) << c.p.x << "," << c.p.y;
        }
    }
}

TEST_F(Stylus, HoleNearerThanBallWinsAndWallBeatsBoth)
{
    level.ballStart = {100, 100};
    addHole(110, 100);
    stylusPress(level, state, 106, 100);
    EXPECT_EQ(state.selKind, HoleItem);
    EXPECT_EQ(state.pickX, 110);
    stylusRelease(level, state, 106, 100);

    addWall({90, 90, 120, 120});
    stylusPress(level, state, 100, 100);
    EXPECT_EQ(state.selKind, WallItem);
    EXPECT_EQ(state.workRect, (Wall{90, 90, 120, 120}));
}

TEST_F(Stylus, WallStoredOutOfOrderIsNeverPickedInside)
{
    addWall({200, 200, 100, 100});
    stylusPress(level, state, 150, 150);
    EXPECT_EQ(state.selKind, NoItem);
    EXPECT_EQ(state.dragState, Idle);
}

TEST_F(Stylus, CornerOrderTiesAndReach)
{
    state.editMode = ResizeWall;
    addWall({100, 100, 140, 140});
    addWall({100, 150, 140, 190});  // its top left is 10 below wall 0's bottom left
    const struct {
        Point p;
        int32_t index;
        WallCorner corner;
        DragState drag;
    } cases[] = {
        {{109, 109}, 0, TopLeft, DragCorner},
        {{131, 131}, 0, BottomRight, DragCorner},
        {{100, 145}, 0, BottomLeft, DragCorner},  // equally near both walls: wall 0 first
        {{100, 146}, 1, TopLeft, DragCorner},
        {{139, 101}, 0, TopRight, DragCorner},
        {{120, 120}, 0, TopLeft, MoveItem},        // inside, far from the corners: moves
        {{90, 90}, 0, TopLeft, DragCorner},        // 10 away on both axes: too far, nothing
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        stylusPress(level, state, c.p.x, c.p.y);
        if (i == std::size(cases) - 1) {
            EXPECT_EQ(state.dragState, Idle);
            EXPECT_EQ(state.selKind, NoItem);
        } else {
            EXPECT_EQ(state.dragState, c.drag) << i;
            EXPECT_EQ(state.selKind, WallItem) << i;
            EXPECT_EQ(state.selIndex, c.index) << i;
            if (c.drag == DragCorner) {
                EXPECT_EQ(state.corner, c.corner) << i;
            }
        }
        stylusRelease(level, state, c.p.x, c.p.y);
    }
}

// --- drawing walls -------------------------------------------------------------------------

TEST_F(Stylus, DrawnWallsInEveryDirectionKeepTheMinimumExtent)
{
    state.editMode = PlaceWall;
    const struct {
        Point end;
        Wall want;
    } cases[] = {
        {{250, 260}, {200, 200, 250, 260}},  // down right
        {{150, 140}, {150, 140, 200, 200}},  // up left: stored in order
        {{250, 140}, {200, 140, 250, 200}},
        {{150, 260}, {150, 200, 200, 260}},
        {{201, 207}, {200, 200, 208, 208}},  // 1..7 pixels: 8 toward the end point
        {{193, 199}, {192, 192, 200, 200}},
        {{200, 200}, {200, 200, 208, 208}},  // equal to the start: start + 8
        {{208, 192}, {200, 192, 208, 200}},
    };
    for (auto c : cases) {
        level.wallCount = 0;
        drag({200, 200}, {{230, 230}, c.end});
        ASSERT_EQ(level.wallCount, 1);
        EXPECT_EQ(level.walls[0], c.want) << c.end.x << "," << c.end.y;
        EXPECT_EQ(state.dragState, Idle);
    }
}

TEST_F(Stylus, WallTapAndRubberBandWithGrid)
{
    state.editMode = PlaceWall;
    grid(10);
    stylusPress(level, state, 57, 63);
    EXPECT_EQ(state.workRect, (Wall{50, 60, 58, 68}));
    stylusMove(level, state, 23, 99);
    // Not in order while drawing; the current corner is snapped.
    EXPECT_EQ(state.workRect, (Wall{50, 60, 20, 90}));
    stylusMove(level, state, 55, 62);  // snaps onto the start: pushed 8 away
    EXPECT_EQ(state.workRect, (Wall{50, 60, 58, 68}));
    stylusRelease(level, state, 55, 62);
    EXPECT_EQ(level.walls[0], (Wall{50, 60, 58, 68}));
    EXPECT_EQ(state.dirty, 1);
}

TEST_F(Stylus, HundredItemsRefuseTheNextOneAtTheRelease)
{
    level.wallCount = kMaxWalls;
    level.holeCount = kMaxHoles;
    const LevelData before = level;
    state.editMode = PlaceWall;
    drag({50, 50}, {{90, 90}});
    state.editMode = PlaceHole;
    drag({50, 50}, {{90, 90}});
    EXPECT_TRUE(sameContent(level, before));
    EXPECT_EQ(state.dirty, 1);  // the rubber band and the preview still count as editing

    level.wallCount = kMaxWalls - 1;
    level.holeCount = kMaxHoles - 1;
    state.editMode = PlaceWall;
    drag({50, 50}, {{90, 90}});
    state.editMode = PlaceHole;
    drag({50, 50}, {{90, 90}});
    EXPECT_EQ(level.wallCount, kMaxWalls);
    EXPECT_EQ(level.holeCount, kMaxHoles);
    EXPECT_EQ(level.walls[kMaxWalls - 1], (Wall{50, 50, 90, 90}));
}

// --- holes -----------------------------------------------------------------------------------

TEST_F(Stylus, HolePlacementLimitsOnlyWithTheGrid)
{
    state.editMode = PlaceHole;
    drag({3, 639});
    EXPECT_EQ(level.holes[0], (Hole{3, 639}));
    grid(8);
    stylusPress(level, state, 3, 639);
    EXPECT_EQ(state.previewX, 30);
    EXPECT_EQ(state.previewY, 610);
    stylusMove(level, state, 477, 101);
    EXPECT_EQ(state.previewX, 450);
    EXPECT_EQ(state.previewY, 96);
    stylusRelease(level, state, 101, 459);  // placed where the stylus is lifted
    EXPECT_EQ(level.holes[1], (Hole{96, 456}));
    EXPECT_EQ(level.holeCount, 2);
}

// --- moving ----------------------------------------------------------------------------------

TEST_F(Stylus, MovesWithoutGridStopAtEachKindsLimits)
{
    level.ballStart = {100, 100};
    level.goal = {200, 300};
    addHole(300, 400);
    const struct {
        Point from;
        Point far;
        LevelPoint LevelData::*point;  // null: the hole
        LevelPoint want;
    } cases[] = {
        {{100, 100}, {-500, -500}, &LevelData::ballStart, {25, 25}},
        {{25, 25}, {900, 900}, &LevelData::ballStart, {455, 615}},
        {{200, 300}, {-500, -500}, &LevelData::goal, {30, 30}},
        {{30, 30}, {900, 900}, &LevelData::goal, {450, 610}},
        {{300, 400}, {-500, -500}, nullptr, {30, 30}},
        {{30, 30}, {900, 900}, nullptr, {450, 610}},
    };
    for (auto c : cases) {
        drag(c.from, {c.far});
        const LevelPoint got = c.point ? level.*c.point : LevelPoint{level.holes[0].x, level.holes[0].y};
        EXPECT_EQ(got, c.want) << c.far.x;
    }
}

TEST_F(Stylus, MoveWithoutGridIsIncrementalFromTheLimitedPosition)
{
    level.ballStart = {100, 100};
    // Past the limit and back: the ball comes back at once, by the whole way back.
    drag({100, 100}, {{-100, 100}, {0, 100}});
    EXPECT_EQ(level.ballStart, (LevelPoint{125, 100}));
    EXPECT_EQ(state.anchorX, 0);
}

TEST_F(Stylus, MoveWithGridIsAbsoluteWithTheBallLimitsForEveryKind)
{
    grid(20);
    level.ballStart = {101, 101};
    level.goal = {300, 300};
    addHole(200, 500);
    const struct {
        Point from;
        Point to;
        int which;  // 0 ball, 1 goal, 2 hole
        LevelPoint want;
    } cases[] = {
        {{101, 101}, {135, 147}, 0, {120, 140}},   // 101+34=135 -> 120, 101+46=147 -> 140
        {{120, 140}, {-400, -400}, 0, {25, 25}},   // snapped 20 below 25: raised to 25
        {{25, 25}, {900, 900}, 0, {440, 600}},   // 455 and 615 snap down to 440 and 600
        {{300, 300}, {-400, -400}, 1, {25, 25}},   // not 30: the grid uses the ball's limits
        {{25, 25}, {900, 900}, 1, {440, 600}},
        {{200, 500}, {-400, 900}, 2, {25, 600}},
        {{25, 600}, {448, 0}, 2, {440, 25}},
    };
    for (auto c : cases) {
        stylusPress(level, state, c.from.x, c.from.y);
        stylusMove(level, state, (c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2);
        stylusMove(level, state, c.to.x, c.to.y);
        EXPECT_EQ(state.anchorX, c.from.x);  // the anchor stays at the press
        stylusRelease(level, state, c.to.x, c.to.y);
        const LevelPoint got = c.which == 0 ? level.ballStart
            : c.which == 1                  ? level.goal
                                            : LevelPoint{level.holes[0].x, level.holes[0].y};
        EXPECT_EQ(got, c.want) << c.which << " to " << c.to.x << "," << c.to.y;
    }
}

TEST_F(Stylus, WallRuleKeepsMovedWallsOnTheScreen)
{
    const struct {
        Wall start;
        int grid;
        Point from, to;
        Wall want;
    } cases[] = {
        {{100, 100, 200, 150}, 0, {150, 120}, {-500, -500}, {0, 0, 100, 50}},
        {{100, 100, 200, 150}, 0, {150, 120}, {900, 900}, {380, 590, 480, 640}},
        {{100, 100, 200, 150}, 0, {150, 120}, {157, 113}, {107, 93, 207, 143}},
        // already past the left edge: pulled back to 0 when moved that way...
        {{-30, 100, 50, 150}, 0, {10, 120}, {9, 120}, {0, 100, 80, 150}},
        // ...and moved freely the other way
        {{-30, 100, 50, 150}, 0, {10, 120}, {15, 120}, {-25, 100, 55, 150}},
        // with the grid the offset snaps, so the wall keeps its distance from the grid
        {{103, 101, 203, 151}, 10, {150, 120}, {177, 96}, {123, 81, 223, 131}},
        {{103, 101, 203, 151}, 10, {150, 120}, {-500, 900}, {0, 590, 100, 640}},
    };
    for (auto c : cases) {
        level.wallCount = 0;
        addWall(c.start);
        state.useGrid = c.grid != 0;
        state.gridSpacing = c.grid ? c.grid : 8;
        drag(c.from, {c.to});
        EXPECT_EQ(level.walls[0], c.want) << c.to.x << "," << c.to.y;
    }
}

TEST_F(Stylus, CornerDragTurnsTheWallOverAroundTheFixedCorner)
{
    state.editMode = ResizeWall;
    constexpr Wall square{100, 100, 200, 200};
    const struct {
        Wall start;
        Point corner, to;
        int grid;
        Wall want;
    } cases[] = {
        {square, {100, 100}, {300, 300}, 0, {200, 200, 300, 300}},   // top left past bottom right
        {square, {200, 200}, {50, 60}, 0, {50, 60, 100, 100}},       // bottom right past top left
        {square, {200, 100}, {195, 205}, 0, {100, 200, 195, 208}},   // top right near bottom left
        {square, {100, 200}, {203, 90}, 0, {200, 90, 208, 100}},     // bottom left near top right
        {square, {200, 200}, {254, 237}, 10, {100, 100, 250, 230}},  // dragged corner snaps
        {square, {200, 200}, {104, 103}, 10, {100, 100, 108, 108}},  // snapped onto fixed: pushed 8
        // off the grid, the fixed corner stays where it was
        {{103, 101, 203, 151}, {203, 151}, {54, 47}, 10, {50, 40, 103, 101}},
    };
    for (auto c : cases) {
        level.wallCount = 0;
        addWall(c.start);
        state.useGrid = c.grid != 0;
        state.gridSpacing = c.grid ? c.grid : 8;
        drag(c.corner, {{150, 150}, c.to});
        EXPECT_EQ(level.walls[0], c.want) << c.corner.x << "," << c.corner.y << " to " << c.to.x;
    }
}

// --- deleting --------------------------------------------------------------------------------

TEST_F(Stylus, DeleteOnlyWithinTheReleaseTolerance)
{
    state.editMode = DeleteItem;
    const struct {
        Point release;
        bool deleted;
    } cases[] = {
        {{214, 214}, true}, {{186, 186}, true}, {{215, 200}, false}, {{200, 185}, false},
    };
    for (auto c : cases) {
        level.wallCount = 0;
        addWall({100, 100, 300, 300});
        state.dirty = 0;
        stylusPress(level, state, 200, 200);
        EXPECT_EQ(state.dragState, DeletePending);
        EXPECT_FALSE(stylusMove(level, state, c.release.x, c.release.y));
        stylusRelease(level, state, c.release.x, c.release.y);
        EXPECT_EQ(level.wallCount, c.deleted ? 0 : 1) << c.release.x << "," << c.release.y;
        EXPECT_EQ(state.dirty, c.deleted ? 1 : 0);
    }
}

TEST_F(Stylus, DeleteIgnoresBallAndGoalAndKeepsTheHoleOrder)
{
    state.editMode = DeleteItem;
    level.ballStart = {50, 50};
    level.goal = {150, 50};
    drag({50, 50});
    drag({150, 50});
    EXPECT_EQ(state.dirty, 0);
    addHole(100, 300);
    addHole(200, 300);
    addHole(300, 300);
    drag({100, 300});
    ASSERT_EQ(level.holeCount, 2);
    EXPECT_EQ(level.holes[0], (Hole{200, 300}));
    EXPECT_EQ(level.holes[1], (Hole{300, 300}));
}

TEST_F(Stylus, DeleteNeverRemovesPastTheEndOfTheList)
{
    // A release in DeleteItem mode acts on what the last press picked, which may be a hole that
    // was already deleted.
    addHole(100, 100);
    state.editMode = DeleteItem;
    drag({100, 100});
    ASSERT_EQ(level.holeCount, 0);
    state.editMode = PlaceWall;
    stylusPress(level, state, 100, 100);
    state.editMode = DeleteItem;
    stylusRelease(level, state, 100, 100);
    EXPECT_EQ(level.holeCount, 0);
    EXPECT_EQ(level.wallCount, 0);
}

// --- the panel ------------------------------------------------------------------------------

TEST_F(Stylus, PanelDragStopsAtItsLimitsAndTheCheckBoxUsesTheFinalPosition)
{
    state.panelX = 0;
    state.panelY = 0;
    stylusPress(level, state, 10, 10);
    stylusMove(level, state, 500, 700);
    EXPECT_EQ(state.panelX, 360);
    EXPECT_EQ(state.panelY, 600);
    EXPECT_EQ(state.anchorX, 500);  // the anchor follows the stylus past the edge
    stylusMove(level, state, 490, 690);
    EXPECT_EQ(state.panelX, 350);
    EXPECT_EQ(state.panelY, 590);
    // At the release the stylus lies beyond the panel's check box: no right or bottom limit.
    stylusRelease(level, state, 490, 690);
    EXPECT_EQ(level.dMarker, 1);
    EXPECT_EQ(state.dirty, 1);
    EXPECT_EQ(state.dragState, Idle);
}

TEST_F(Stylus, PanelTapTogglesOnlyOnTheCheckBox)
{
    state.panelX = 100;
    state.panelY = 100;
    const struct {
        Point tap;
        int32_t marker;
    } cases[] = {{{150, 130}, 0}, {{200, 130}, 0}, {{201, 121}, 1}, {{219, 139}, 0}};
    for (auto c : cases) {
        drag(c.tap);
        EXPECT_EQ(level.dMarker, c.marker) << c.tap.x << "," << c.tap.y;
    }
    // A drag away from the box never sets dirty.
    state.dirty = 0;
    drag({150, 130}, {{50, 60}});
    EXPECT_EQ(state.dirty, 0);
    EXPECT_EQ(state.panelX, 0);
    EXPECT_EQ(state.panelY, 30);
}

// --- modes and redraws ----------------------------------------------------------------------

TEST_F(Stylus, ReleaseActsByTheModeAtTheRelease)
{
    level.ballStart = {100, 100};
    stylusPress(level, state, 100, 100);  // LevelSelect: a ball move
    stylusMove(level, state, 110, 100);
    state.editMode = PlaceHole;
    stylusRelease(level, state, 110, 100);
    EXPECT_EQ(level.ballStart, (LevelPoint{110, 100}));
    ASSERT_EQ(level.holeCount, 1);
    EXPECT_EQ(level.holes[0], (Hole{110, 100}));
}

TEST_F(Stylus, MovesWithNothingToDoAskForNoRedraw)
{
    EXPECT_FALSE(stylusMove(level, state, 10, 10));  // idle
    EXPECT_TRUE(stylusPress(level, state, 200, 200));  // a press on nothing still redraws
    EXPECT_EQ(state.dragState, Idle);
    EXPECT_FALSE(stylusMove(level, state, 210, 210));
    EXPECT_TRUE(stylusRelease(level, state, 210, 210));
    EXPECT_EQ(state.dirty, 0);
}

}  // namespace
}  // namespace varnolt
