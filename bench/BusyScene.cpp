/*
 * Builds the fixed pairs of level and editor state that the drawing benchmarks work on. The busy
 * scene is the base of the two wall scenes, which replace only its walls and grid spacing, so a
 * change to it reaches them too.
 */
#include "BusyScene.h"

namespace varnolt::bench {

namespace {
// Ten columns and ten rows of items spread over the 480 x 640 canvas.
constexpr int kColumns = 10;
constexpr int kColumnPitch = 47;
constexpr int kRowPitch = 62;
}  // namespace

Scene emptyScene()
{
    Scene s;
    s.state.panelX = 180;
    s.state.panelY = 300;
    return s;
}

Scene busyScene()
{
    Scene s;
    s.level.ballStart = {60, 580};
    s.level.goal = {420, 60};
    s.level.dMarker = 1;
    s.level.currentLevel = 17;
    s.level.wallCount = kMaxWalls;
    for (int i = 0; i < kMaxWalls; ++i) {
        // Wall 23 is in column 3, row 2: left 4 + 3 * 47 = 145, top 8 + 2 * 62 = 132.
        const int x = 4 + (i % kColumns) * kColumnPitch, y = 8 + (i / kColumns) * kRowPitch;
        s.level.walls[i] = {x, y, x + kBusyWallWidth, y + kBusyWallHeight};
    }
    s.level.holeCount = kMaxHoles;
    for (int i = 0; i < kMaxHoles; ++i)
        s.level.holes[i] = {24 + (i % kColumns) * kColumnPitch, 40 + (i / kColumns) * kRowPitch};
    s.state.useGrid = 1;
    s.state.gridSpacing = 8;
    s.state.panelX = 180;
    s.state.panelY = 300;
    s.state.dragState = MoveItem;
    s.state.selKind = HoleItem;
    s.state.selIndex = kBusyMovedHole;
    return s;
}

namespace {
Scene sameWallsScene(const Wall& wall)
{
    Scene s = busyScene();
    for (int i = 0; i < kMaxWalls; ++i)
        s.level.walls[i] = wall;
    s.state.gridSpacing = kFinestGrid;
    return s;
}
}  // namespace

Scene canvasWallsScene()
{
    return sameWallsScene({0, 0, kCanvasWidth, kCanvasHeight});
}

Scene farWallsScene()
{
    // Each corner fits a 32-bit int, but the width and height, 4,000,000,000, do not.
    return sameWallsScene({-kFarCorner, -kFarCorner, kFarCorner, kFarCorner});
}

}  // namespace varnolt::bench
