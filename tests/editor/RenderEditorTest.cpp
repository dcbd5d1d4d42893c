/*
 * Draws small levels into a surface in memory and compares the pixels with exact colours or with
 * cells of the sprite sheet held in the same surface. A test fills the level and state of a
 * RenderScene, calls render() and reads the result through at(); later changes to the scene show
 * only after another render(). The status panel lies over everything else and is first put
 * together in a scratch area at the top of the sprite sheet. Tests therefore move it away, leave
 * its area out, or check both scratch and screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "RenderScene.h"
#include "scene/MarkerLine.h"

namespace varnolt::test {
namespace {

constexpr Colour kGridDot{128, 150, 248};
constexpr Colour kMarker{204, 204, 204};
constexpr Colour kWall{60, 60, 60};
constexpr Colour kMovedWall{100, 90, 250};
constexpr Colour kDeletedWall{250, 90, 90};
constexpr Colour kDrawnWall{250, 60, 60};
constexpr Colour kBall{64, 128, 240};
constexpr Colour kGoal{64, 240, 128};
// The same grey as kWall, so a test that has both on screen can tell them apart only by position.
constexpr Colour kHole{60, 60, 60};
constexpr Colour kDeletedHole{250, 60, 60};
constexpr Colour kHolePreview{255, 60, 60};
constexpr Colour kCornerMarker{60, 100, 230};
// White after one blur pass and the lightening: 255 / 2 + 127.
constexpr Colour kFrostedWhite{254, 254, 254};

// Right and bottom edges are exclusive, as they are for walls: a wall from x 100 to 140 is a Rect
// of width 40 whose last column is 139. A width or height of 0 contains no pixel.
struct Rect {
    int32_t x, y, w, h;
    bool contains(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The predicate gets the position as well as the colour, so a caller can leave out an area such as
// the panel.
template <typename Pred>
int countPixels(const RenderScene& scene, Rect area, Pred pred)
{
    int n = 0;
    for (int32_t y = area.y; y < area.y + area.h; ++y)
        for (int32_t x = area.x; x < area.x + area.w; ++x)
            n += pred(x, y, scene.at(x, y)) ? 1 : 0;
    return n;
}

// Every pixel of `area` is `inside` colour within `shape` and white outside it.
void expectOnly(const RenderScene& scene, Rect area, Rect shape, Colour inside)
{
    for (int32_t y = area.y; y < area.y + area.h; ++y)
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            const Colour want = shape.contains(x, y) ? inside : kWhite;
            // Stops at the first wrong pixel instead of reporting thousands. A fatal failure
            // leaves only this helper, so the calling test carries on with its next statement.
            ASSERT_EQ(scene.at(x, y), want) << "at (" << x << ',' << y << ')';
        }
}

// --- grid ---------------------------------------------------------------------------------

struct GridCase {
    int32_t spacing;
    // Spacing 8 on 480 x 640 gives 60 columns and 80 rows, 4800 dots, of which 15 x 5 = 75 lie
    // under the 120 x 40 panel. Spacing 100 gives 5 x 7 = 35, with the dots at x 0 and 100 of the
    // top row hidden.
    int dots;            // on the whole screen area
    int hiddenByPanel;   // of those, under the panel at (0,0)
    int32_t lastX, lastY;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, where it
// would otherwise print the bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) { *os << "spacing " << c.spacing; }

class Grid : public ::testing::TestWithParam<GridCase> {};

TEST_P(Grid, PutsOneDotAtEveryMultipleOfTheSpacing)
{
    const GridCase& c = GetParam();
    RenderScene scene;
    scene.state.useGrid = 1;
    scene.state.gridSpacing = c.spacing;
    scene.render();
    const Rect panel{0, 0, kPanelWidth, kPanelHeight};
    int dots = 0, misplaced = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            // Dots under the panel are frosted and multiplied, so they do not have the plain dot
            // colour there.
            if (panel.contains(x, y))
                continue;
            const bool dot = scene.at(x, y) == kGridDot;
            dots += dot ? 1 : 0;
            // Counts both kinds of error, a dot off the grid and a grid point without one. The
            // total alone would miss one of each, as they cancel out.
            misplaced += dot != (x % c.spacing == 0 && y % c.spacing == 0) ? 1 : 0;
        }
    EXPECT_EQ(dots, c.dots - c.hiddenByPanel);
    EXPECT_EQ(misplaced, 0);
    // 472 is 59 x 8 and 632 is 79 x 8, the last multiples inside the screen. This catches a loop
    // that stops one step early.
    EXPECT_EQ(scene.at(c.lastX, c.lastY), kGridDot);
}

INSTANTIATE_TEST_SUITE_P(Spacings, Grid,
                         ::testing::Values(GridCase{8, 4800, 75, 472, 632}, GridCase{100, 35, 2, 400, 600}),
                         [](const auto& info) { return "spacing" + std::to_string(info.param.spacing); });

TEST(Grid, IsNotDrawnWhenSwitchedOffOrWithoutASpacing)
{
    // The last two cases have the grid switched on, so the spacing alone has to prevent the
    // drawing. Stepping by 0 or by -8 would never reach the far edge.
    const std::pair<int32_t, int32_t> cases[] = {{0, 8}, {1, 0}, {1, -8}};  // useGrid, spacing
    for (auto [useGrid, spacing] : cases) {
        RenderScene scene;
        scene.state.useGrid = useGrid;
        scene.state.gridSpacing = spacing;
        scene.render();
        EXPECT_EQ(countPixels(scene, {0, 0, kScreenWidth, kScreenHeight},
                              [](int32_t, int32_t, Colour c) { return c == kGridDot; }),
                  0)
            << "useGrid " << useGrid << ", spacing " << spacing;
    }
}

// --- D marker -----------------------------------------------------------------------------

TEST(DMarkerPattern, IsDrawnExactlyWhileTheFlagIsSet)
{
    for (int32_t flag : {0, 1}) {
        RenderScene scene;
        scene.level.dMarker = flag;
        scene.state.panelX = 360;  // away from the lines' meeting points
        scene.render();
        const Rect panel{360, 0, kPanelWidth, kPanelHeight};  // its greys are no marker
        const int grey = countPixels(scene, {0, 0, kScreenWidth, kScreenHeight}, [&](int32_t x, int32_t y, Colour c) {
            return c == kMarker && !panel.contains(x, y);
        });
        if (flag) {
            // A lower bound, not an exact count, so the test does not depend on how each line is
            // rasterised. The two points below pin down where lines must run.
            EXPECT_GT(grey, 2000);
            EXPECT_EQ(scene.at(360, 175), kMarker);
            EXPECT_EQ(scene.at(190, 470), kMarker);
        } else {
            EXPECT_EQ(grey, 0);
        }
    }
}

// --- circles ------------------------------------------------------------------------------

// Share of the pixels whose distance from the centre rounds to `d` that have colour `c`.
double coverage(const RenderScene& scene, int32_t cx, int32_t cy, int32_t d, Colour c)
{
    // Looks at the square around the centre with one pixel to spare and keeps the ring one pixel
    // wide at distance d. For example, the offset 2,2 is 2.83 away and counts for d = 3.
    int total = 0, hit = 0;
    for (int32_t y = cy - d - 1; y <= cy + d + 1; ++y)
        for (int32_t x = cx - d - 1; x <= cx + d + 1; ++x) {
            if (std::lround(std::hypot(x - cx, y - cy)) != d)
                continue;
            ++total;
            hit += scene.at(x, y) == c ? 1 : 0;
        }
    // A ring without pixels gives 0, so a check for full coverage cannot pass on nothing.
    return total ? double(hit) / total : 0.0;
}

// A solid outline is five pixels wide, from two inside the radius to two outside it. A dashed one
// has to leave those outer distances white.
enum class Outline { ThickSolid, ThinDashed };

struct CircleCase {
    const char* name;
    int32_t item;  // what stands at the centre: BallItem, GoalItem, HoleItem, or NoItem for the preview
    // The outline depends on both values together: an item is drawn as picked only if the gesture
    // acts on an item and the selected kind is its own.
    int32_t dragState, selKind;
    int32_t radius;
    Colour colour;
    Outline outline;
};
void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

constexpr int32_t kCx = 240, kCy = 320;

void placeAtCentre(RenderScene& s, int32_t item)
{
    switch (item) {
    case BallItem: s.level.ballStart = {kCx, kCy}; break;
    case GoalItem: s.level.goal = {kCx, kCy}; break;
    case HoleItem:
        s.level.holeCount = 1;
        s.level.holes[0] = {kCx, kCy};
        break;
    // The preview is no item of the level yet, so its centre comes from the state.
    default:
        s.state.previewX = kCx;
        s.state.previewY = kCy;
    }
}

// The row with the ball moved past a hole has the gesture of hole_moved but another selected kind,
// and the hole must keep its normal outline.
const CircleCase kCircles[] = {
    {"ball", BallItem, Idle, NoItem, 25, kBall, Outline::ThickSolid},
    {"ball_moved", BallItem, MoveItem, BallItem, 25, kBall, Outline::ThinDashed},
    {"goal", GoalItem, Idle, NoItem, 30, kGoal, Outline::ThickSolid},
    {"goal_moved", GoalItem, MoveItem, GoalItem, 30, kGoal, Outline::ThinDashed},
    {"hole", HoleItem, Idle, NoItem, 30, kHole, Outline::ThickSolid},
    {"hole_moved", HoleItem, MoveItem, HoleItem, 30, kHole, Outline::ThinDashed},
    {"hole_while_the_ball_is_moved", HoleItem, MoveItem, BallItem, 30, kHole, Outline::ThickSolid},
    {"hole_pending_deletion", HoleItem, DeletePending, HoleItem, 30, kDeletedHole, Outline::ThinDashed},
    {"hole_preview", NoItem, HolePreview, NoItem, 30, kHolePreview, Outline::ThinDashed},
};

class Circle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(Circle, HasTheOutlineOfItsGesture)
{
    const CircleCase& c = GetParam();
    RenderScene scene;
    placeAtCentre(scene, c.item);
    scene.state.dragState = c.dragState;
    scene.state.selKind = c.selKind;
    scene.render();
    const int32_t r = c.radius;
    if (c.outline == Outline::ThickSolid) {
        // For the ball with radius 25 these are the distances 23 to 27, and each must be coloured
        // without a gap.
        for (int32_t d = r - 2; d <= r + 2; ++d)
            EXPECT_EQ(coverage(scene, kCx, kCy, d, c.colour), 1.0) << "distance " << d;
    } else {
        // The wide range accepts different dash lengths but rejects a solid line, which would give
        // 1, and a missing one, which would give 0.
        const double ring = coverage(scene, kCx, kCy, r, c.colour);
        EXPECT_GT(ring, 0.3) << "dashes";
        EXPECT_LT(ring, 0.9) << "gaps";
        // Nothing of a normal outline is left around the thin one.
        for (int32_t d : {r - 2, r + 2})
            EXPECT_EQ(coverage(scene, kCx, kCy, d, kWhite), 1.0) << "distance " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, Circle, ::testing::ValuesIn(kCircles),
                         [](const auto& info) { return std::string(info.param.name); });

struct CornerCase {
    // The value 7 in the last case is none of the four corners. Its x of -1 stands for "no marker
    // expected".
    int32_t corner;
    int32_t x, y;
};
void PrintTo(const CornerCase& c, std::ostream* os) { *os << "corner " << c.corner; }

class CornerMarker : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerMarker, RingsTheDraggedCornerOverTheWall)
{
    const CornerCase& c = GetParam();
    RenderScene scene;
    scene.level.wallCount = 2;
    // Wall 0 is not selected. A renderer that ignored selIndex would put the marker on this wall,
    // outside the box checked below.
    scene.level.walls[0] = {10, 10, 50, 50};
    scene.level.walls[1] = {200, 300, 280, 340};
    scene.state.dragState = DragCorner;
    scene.state.selKind = WallItem;
    scene.state.selIndex = 1;
    scene.state.corner = c.corner;
    scene.render();
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    const int marked = countPixels(scene, screen, [](int32_t, int32_t, Colour col) { return col == kCornerMarker; });
    // Returns early because the checks below would use the case's negative position.
    if (c.x < 0) {
        EXPECT_EQ(marked, 0);
        return;
    }
    // The ring around the corner lies partly on the wall, so full coverage also shows that it is
    // drawn after the wall.
    EXPECT_EQ(coverage(scene, c.x, c.y, 3, kCornerMarker), 1.0);
    // The box reaches five pixels each way from the corner. If it holds as many marker pixels as
    // the whole screen, there are none elsewhere.
    const Rect box{c.x - 5, c.y - 5, 11, 11};
    EXPECT_EQ(countPixels(scene, box, [](int32_t, int32_t, Colour col) { return col == kCornerMarker; }), marked)
        << "no marker elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Corners, CornerMarker,
                         ::testing::Values(CornerCase{TopLeft, 200, 300}, CornerCase{TopRight, 280, 300},
                                           CornerCase{BottomLeft, 200, 340},
                                           CornerCase{BottomRight, 280, 340}, CornerCase{7, -1, -1}),
                         [](const auto& info) { return "corner" + std::to_string(info.param.corner); });

// --- walls --------------------------------------------------------------------------------

struct WallCase {
    const char* name;
    Wall wall;
    Rect filled;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallExtent : public ::testing::TestWithParam<WallCase> {};

// An extent of zero or less becomes one pixel, starting at the left or top edge. A wall from x 100
// to 60 therefore fills only column 100 and is not turned round to fill 60 to 99.
TEST_P(WallExtent, FillsAtLeastOnePixelEachWay)
{
    const WallCase& c = GetParam();
    RenderScene scene;
    scene.state.panelX = 360;
    scene.level.wallCount = 1;
    scene.level.walls[0] = c.wall;
    scene.render();
    // The area runs from 30 to 229 both ways, so it includes the columns and rows a reversed wall
    // would cover if its corners were swapped.
    expectOnly(scene, {30, 30, 200, 200}, c.filled, kWall);
}

const WallCase kWalls[] = {
    {"ordinary", {100, 100, 140, 120}, {100, 100, 40, 20}},
    {"zero_width", {100, 100, 100, 150}, {100, 100, 1, 50}},
    {"right_left_of_left", {100, 100, 60, 150}, {100, 100, 1, 50}},
    {"zero_height", {100, 100, 150, 100}, {100, 100, 50, 1}},
    {"bottom_above_top", {100, 100, 150, 40}, {100, 100, 50, 1}},
    {"both_reversed", {100, 100, 50, 50}, {100, 100, 1, 1}},
};

INSTANTIATE_TEST_SUITE_P(Corners, WallExtent, ::testing::ValuesIn(kWalls),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallColourCase {
    const char* name;
    int32_t dragState, selKind, selIndex;
    Colour first, second;
};
void PrintTo(const WallColourCase& c, std::ostream* os) { *os << c.name; }

class WallColour : public ::testing::TestWithParam<WallColourCase> {};

TEST_P(WallColour, ShowsThePickedWallOnly)
{
    const WallColourCase& c = GetParam();
    RenderScene scene;
    scene.level.wallCount = 2;
    scene.level.walls[0] = {100, 100, 140, 120};
    scene.level.walls[1] = {200, 300, 240, 320};
    // The holes give the hole cases a valid selection. Each hole index is also the index of a
    // wall, so a renderer that compared the index without the kind would colour that wall.
    scene.level.holeCount = 2;
    scene.level.holes[0] = {400, 500};
    scene.level.holes[1] = {400, 300};
    scene.state.dragState = c.dragState;
    scene.state.selKind = c.selKind;
    scene.state.selIndex = c.selIndex;
    scene.render();
    // One point inside each wall is enough here, since WallExtent checks the filled area.
    EXPECT_EQ(scene.at(120, 110), c.first);
    EXPECT_EQ(scene.at(220, 310), c.second);
}

// Dragging a corner leaves the wall in its normal colour. The last row keeps a selection after the
// gesture has ended, and that must not colour the wall either.
const WallColourCase kWallColours[] = {
    {"idle", Idle, NoItem, 0, kWall, kWall},
    {"first_moved", MoveItem, WallItem, 0, kMovedWall, kWall},
    {"second_moved", MoveItem, WallItem, 1, kWall, kMovedWall},
    {"second_pending_deletion", DeletePending, WallItem, 1, kWall, kDeletedWall},
    {"hole_moved", MoveItem, HoleItem, 0, kWall, kWall},
    {"hole_pending_deletion", DeletePending, HoleItem, 1, kWall, kWall},
    {"corner_dragged", DragCorner, WallItem, 0, kWall, kWall},
    {"released_after_a_move", Idle, WallItem, 0, kWall, kWall},
};

INSTANTIATE_TEST_SUITE_P(Gestures, WallColour, ::testing::ValuesIn(kWallColours),
                         [](const auto& info) { return std::string(info.param.name); });

struct DrawnWallCase {
    const char* name;
    int32_t dragState;
    Wall workRect;
    Rect filled;  // w == 0: nothing
};
void PrintTo(const DrawnWallCase& c, std::ostream* os) { *os << c.name; }

class WallBeingDrawn : public ::testing::TestWithParam<DrawnWallCase> {};

// Unlike a finished wall, the rectangle being drawn may run in either direction: dragging from
// 160,130 to 100,100 fills the same 60 x 30 pixels as the opposite drag. Without extent it shows
// nothing, where a finished wall would get one pixel.
TEST_P(WallBeingDrawn, FillsTheDraggedRectangleWithoutMinimum)
{
    const DrawnWallCase& c = GetParam();
    RenderScene scene;
    scene.state.panelX = 360;
    scene.state.dragState = c.dragState;
    scene.state.workRect = c.workRect;
    scene.render();
    // For the cases with width 0 the shape contains no pixel, so the whole area has to be white.
    expectOnly(scene, {50, 50, 200, 200}, c.filled, kDrawnWall);
}

const DrawnWallCase kDrawnWalls[] = {
    {"down_right", DrawWall, {100, 100, 160, 130}, {100, 100, 60, 30}},
    {"up_left", DrawWall, {160, 130, 100, 100}, {100, 100, 60, 30}},
    {"zero_width_is_invisible", DrawWall, {100, 100, 100, 130}, {0, 0, 0, 0}},
    {"zero_height_is_invisible", DrawWall, {100, 100, 160, 100}, {0, 0, 0, 0}},
    {"not_while_moving", MoveItem, {100, 100, 160, 130}, {0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Gestures, WallBeingDrawn, ::testing::ValuesIn(kDrawnWalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingOrder, WallsCoverCirclesAndThePanelFrostsEverything)
{
    RenderScene scene;
    // The wall starts at the ball's centre column and hides its right half. The left edge of the
    // outline is at 200 - 25 = 175 and stays visible.
    scene.level.ballStart = {200, 300};
    scene.level.wallCount = 1;
    scene.level.walls[0] = {200, 260, 260, 340};
    scene.state.panelX = 360;
    scene.render();
    expectOnly(scene, {200, 260, 60, 80}, {200, 260, 60, 80}, kWall);
    EXPECT_EQ(scene.at(175, 300), kBall) << "the outline left of the wall stays";

    // A wall over the whole screen: under the panel's white it shows softened and lightened.
    scene.level.walls[0] = {0, 0, kScreenWidth, kScreenHeight};
    // The same scene is drawn again, so this also relies on render() repainting what the first
    // frame left.
    scene.state.panelX = 200;
    scene.state.panelY = 300;
    scene.render();
    EXPECT_EQ(scene.at(200 + 60, 300 + 33), (Colour{157, 157, 157}));  // 60 / 2 + 127
}

// --- status panel -------------------------------------------------------------------------

constexpr int32_t kScratchTop = kSpriteSheetTop;

// The panel at (200,300), on white unless the D-marker lines run under it.
void showPanel(RenderScene& scene, int32_t currentLevel, int32_t mode, int32_t dMarker)
{
    scene.level.currentLevel = currentLevel;
    scene.level.dMarker = dMarker;
    // The mode picks the label, so tests that do not look at the label can pass any valid one.
    scene.state.editMode = mode;
    scene.state.panelX = 200;
    scene.state.panelY = 300;
    scene.render();
}

struct DigitCase {
    int32_t level, tens, units;
};
void PrintTo(const DigitCase& c, std::ostream* os) { *os << "level " << c.level; }

class PanelDigits : public ::testing::TestWithParam<DigitCase> {};

TEST_P(PanelDigits, ShowTensAndUnitsFromTheSheet)
{
    const DigitCase& c = GetParam();
    RenderScene scene;
    showPanel(scene, c.level, LevelSelect, 0);
    // Each digit is checked twice: first as a plain copy in the scratch area, then on the screen,
    // where the same pixel is multiplied over the frosted white. A failure of the screen checks
    // alone points to the last step.
    for (int32_t v = 0; v < kDigitCellSize; ++v)
        for (int32_t u = 0; u < kDigitCellSize; ++u) {
            // Digits lie side by side in the sheet, so digit 7 starts seven cells to the right of
            // digit 0. Level 7 shows a leading zero.
            const Colour tens = scene.sheet(kSheetDigitX + kDigitCellSize * c.tens + u, kSheetDigitY + v);
            const Colour units = scene.sheet(kSheetDigitX + kDigitCellSize * c.units + u, kSheetDigitY + v);
            EXPECT_EQ(scene.at(40 + u, kScratchTop + 5 + v), tens) << u << ',' << v;
            EXPECT_EQ(scene.at(45 + u, kScratchTop + 5 + v), units) << u << ',' << v;
            EXPECT_EQ(scene.at(200 + 40 + u, 300 + 5 + v), multiplied(kFrostedWhite, tens));
            EXPECT_EQ(scene.at(200 + 45 + u, 300 + 5 + v), multiplied(kFrostedWhite, units));
        }
}

INSTANTIATE_TEST_SUITE_P(Levels, PanelDigits,
                         ::testing::Values(DigitCase{7, 0, 7}, DigitCase{32, 3, 2}, DigitCase{10, 1, 0}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// Guards PanelDigits, which would also pass if the sheet had the same picture in each digit cell.
// Only the units cell is compared, x 45 to 49 and y 5 to 9 of the panel.
TEST(PanelDigits, DifferentLevelsShowDifferentPictures)
{
    RenderScene seven;
    showPanel(seven, 7, LevelSelect, 0);
    RenderScene eight;
    showPanel(eight, 8, LevelSelect, 0);
    int differing = 0;
    for (int32_t v = 5; v < 10; ++v)
        for (int32_t u = 45; u < 50; ++u)
            differing += seven.at(200 + u, 300 + v) == eight.at(200 + u, 300 + v) ? 0 : 1;
    EXPECT_GT(differing, 0);
}

class PanelModeLabel : public ::testing::TestWithParam<int32_t> {};

TEST_P(PanelModeLabel, ShowsTheLabelOfTheModeAndTheLevelStrip)
{
    // The mode is used directly as the row of the label in the sheet, so the order of the modes
    // and of the labels in the picture must agree.
    const int32_t mode = GetParam();
    RenderScene scene;
    showPanel(scene, 1, mode, 0);
    // The check box covers the label's lower right corner; compare the rest.
    for (int32_t v = 0; v < kModeLabelHeight; ++v)
        for (int32_t u = 0; u < kModeLabelWidth - 10; ++u)
            ASSERT_EQ(scene.at(10 + u, kScratchTop + 10 + v),
                      scene.sheet(kSheetModeLabelX + u, kSheetModeLabelY + kModeLabelHeight * mode + v))
                << u << ',' << v;
    // The digits are copied over the strip's right part (from x = 40 of the panel).
    for (int32_t v = 0; v < kLevelStripHeight; ++v)
        for (int32_t u = 0; u < 30; ++u)
            ASSERT_EQ(scene.at(10 + u, kScratchTop + 5 + v), scene.sheet(kSheetLevelStripX + u, kSheetLevelStripY + v));
}

// Range leaves out its end, so this runs from mode 0 to kEditModeCount - 1, and a newly added mode
// is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Modes, PanelModeLabel, ::testing::Range(0, kEditModeCount));

TEST(PanelCheckBox, FollowsTheDMarker)
{
    RenderScene unchecked;
    showPanel(unchecked, 1, LevelSelect, 0);
    RenderScene checked;
    showPanel(checked, 1, LevelSelect, 1);
    int differing = 0;
    // The part of the 20 x 20 box that lies on the frame, not on the mode label.
    for (int32_t v = 20; v < 40; ++v)
        for (int32_t u = 100; u < 120; ++u) {
            // The label ends at x 110 and y 30 of the panel. Where the box overlaps it, the
            // background is the label and not the frame, so the product expected below would be
            // wrong.
            if (u < 110 && v < 30)
                continue;
            const Colour frame = unchecked.sheet(kSheetFrameX + u, kSheetFrameY + v);
            // Subtracting 100 and 20 turns panel coordinates into coordinates within the box,
            // whose corner is at 100,20 of the panel.
            const Colour off = unchecked.sheet(kSheetCheckBoxX + u - 100, kSheetUncheckedY + v - 20);
            const Colour on = unchecked.sheet(kSheetCheckBoxX + u - 100, kSheetCheckedY + v - 20);
            // The box is multiplied over the frame and not copied, unlike the digits and the
            // label.
            ASSERT_EQ(unchecked.at(u, kScratchTop + v), multiplied(frame, off)) << u << ',' << v;
            ASSERT_EQ(checked.at(u, kScratchTop + v), multiplied(frame, on)) << u << ',' << v;
            // If both boxes looked alike in the compared part, the two checks above could not tell
            // which one was drawn.
            differing += off == on ? 0 : 1;
        }
    EXPECT_GT(differing, 0) << "the tick must show in the compared part";
}

// Compares each pixel of the panel with the scratch area, whatever that holds, so this covers the
// last step alone. How the scratch is filled is left to the tests above.
TEST(Panel, IsTheScratchMultipliedOverTheFrostedScreen)
{
    RenderScene scene;
    showPanel(scene, 23, ResizeWall, 0);
    for (int32_t v = 0; v < kPanelHeight; ++v)
        for (int32_t u = 0; u < kPanelWidth; ++u)
            ASSERT_EQ(scene.at(200 + u, 300 + v), multiplied(kFrostedWhite, scene.at(u, kScratchTop + v)))
                << u << ',' << v;
    // The pixel just left of the panel, and below it the first row under it, 300 + 40. A blur
    // writing beyond its area would change one of them.
    EXPECT_EQ(scene.at(199, 300), kWhite) << "the frost stays inside the panel";
    EXPECT_EQ(scene.at(200, 340), kWhite);
}

TEST(Panel, AtTheBottomRightFrostsToTheEdgesReadingTheMargin)
{
    RenderScene scene;  // the margin rows below the screen area are black on a fresh surface
    scene.state.panelX = kPanelMaxX;
    // Ten rows above the lowest position the panel ends at row 629, so the blur reads white screen
    // rows only and gives the plain frosted white.
    scene.state.panelY = kPanelMaxY - 10;
    scene.render();
    // The frame's rounded corner leaves the panel's bottom-right pixel white: the frost shows.
    EXPECT_EQ(scene.at(479, 629), kFrostedWhite);

    // Now the panel's last row is 639, the last of the screen. The blur there mixes black margin
    // rows with white ones, so the result must lie between the two.
    scene.state.panelY = kPanelMaxY;
    scene.render();
    const Colour corner = scene.at(479, 639);
    EXPECT_LT(corner.red, kFrostedWhite.red) << "the blur takes in rows 640 and 641";
    EXPECT_GT(corner.red, 0);
    EXPECT_EQ(scene.at(479, 640), (Colour{0, 0, 0})) << "the margin itself is not changed";
}

// A level file may put walls and circles far below the screen. They spill into the margin as
// before, but never reach the sprite sheet: the panel of every later frame is built from it.
TEST(RenderEditor, DrawingBelowTheScreenStopsShortOfTheSpriteSheet)
{
    // An untouched scene with the same panel settings serves as the reference. The scratch area
    // belongs to the compared rows, so the two scenes must show the same level number, mode and
    // panel.
    RenderScene clean;
    clean.render();
    RenderScene scene;
    scene.level.ballStart = {100, 700};
    scene.level.wallCount = 1;
    scene.level.walls[0] = {0, 600, 480, 1000};
    scene.level.holeCount = 1;
    scene.level.holes[0] = {240, 680};
    // Two frames are needed: the first could damage the sheet after its own panel was built, and
    // the damage would show in the panel of the second.
    scene.render();
    scene.render();
    EXPECT_EQ(scene.at(10, 650), (Colour{60, 60, 60})) << "the wall still spills into the margin";
    // The last row before the sheet is still wall, so drawing is cut off at the sheet and not at
    // the lower edge of the screen.
    EXPECT_EQ(scene.at(10, kSpriteSheetTop - 1), (Colour{60, 60, 60}));
    for (int32_t y = kSpriteSheetTop; y < kSpriteSheetTop + kSpriteSheetHeight; ++y)
        for (int32_t x = 0; x < kSpriteSheetWidth; ++x)
            ASSERT_EQ(scene.at(x, y), clean.at(x, y)) << x << "," << y;
    EXPECT_EQ(scene.at(60, 1), clean.at(60, 1)) << "the panel's frame";
}

TEST(RenderEditor, LeavesASurfaceWithoutPixelsAlone)
{
    // What a failed create leaves: the sizes, but no buffer. Drawing would write through null.
    DibSurface failed;
    // The sizes are plausible on purpose: a check of width or height would let this surface
    // through, and just the null buffer tells that it cannot be drawn on.
    failed.width = kSurfaceWidth;
    failed.height = kSurfaceHeight;
    failed.stride = DibSurface::strideFor(kSurfaceWidth);
    failed.imageSize = failed.stride * kSurfaceHeight;
    LevelData level;
    // Marker, wall and grid are all switched on so that several drawing paths would write if the
    // renderer went ahead.
    level.dMarker = 1;
    level.wallCount = 1;
    EditorState state;
    state.useGrid = 1;
    renderEditor(level, state, failed);
    // Called directly as well, because a check made only in renderEditor would not protect this
    // function. A crash is how either call would fail.
    drawMarkerLine(failed, 0, 0, 100, 100);
    EXPECT_EQ(failed.pixels, nullptr);
}

}  // namespace
}  // namespace varnolt::test
