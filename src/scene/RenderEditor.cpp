#include "scene/RenderEditor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "scene/EditorState.h"
#include "scene/MarkerLine.h"
#include "scene/SceneStyle.h"
#include "scene/SpriteSheet.h"
#include "level/LevelData.h"
#include "level/LevelGeometry.h"
#include "raster/DibSurface.h"
#include "raster/OutlineCircle.h"
#include "raster/PixelOps.h"

namespace varnolt {

namespace {

struct Rgb {
    int32_t red, green, blue;
};

constexpr Rgb kGridDot{128, 150, 248};
constexpr Rgb kWallColour{60, 60, 60};
constexpr Rgb kMovedWallColour{100, 90, 250};
constexpr Rgb kDeletedWallColour{250, 90, 90};
constexpr Rgb kDrawnWallColour{250, 60, 60};

// Pen colours are packed 0x00BBGGRR.
constexpr uint32_t kGoalColour = 0x0080F040;
constexpr uint32_t kHoleColour = 0x003C3C3C;
constexpr uint32_t kDeletedHoleColour = 0x003C3CFA;
constexpr uint32_t kHolePreviewColour = 0x003C3CFF;
constexpr uint32_t kCornerMarkerColour = 0x00E6643C;

constexpr int32_t kCornerMarkerRadius = 3;
constexpr int32_t kGestureOutlineWidth = 1;
constexpr int32_t kCornerMarkerWidth = 2;

constexpr Pen solidPen(int32_t width, uint32_t colour)
{
    return Pen{PenStyle::Solid, width, colour};
}
constexpr Pen gesturePen(uint32_t colour)
{
    return Pen{PenStyle::Dash, kGestureOutlineWidth, colour};
}

// Where the status panel is composed before it goes on the screen, in surface coordinates.
constexpr int32_t kScratchX = kSheetPanelScratchX;
constexpr int32_t kScratchY = kSpriteSheetTop + kSheetPanelScratchY;
// Positions of the panel's pieces inside the panel.
constexpr int32_t kPanelLevelStripX = 10, kPanelLevelStripY = 5;
constexpr int32_t kPanelTensX = 40, kPanelUnitsX = 45, kPanelDigitY = 5;
constexpr int32_t kPanelModeLabelX = 10, kPanelModeLabelY = 10;
constexpr int32_t kFrostPasses = 1;

// Level files may hold any 32-bit corners; the difference of two of them need not fit.
int32_t extent(int32_t from, int32_t to)
{
    const int64_t d = int64_t{to} - from;
    return static_cast<int32_t>(std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The pixel operations on the surface's one buffer, which is also the source of every sprite.
// The buffer's description is kept by value: a pixel store may alias the surface, so reading it
// through the surface would load it again after every grid dot. Circles take the surface.
class Painter {
public:
    explicit Painter(DibSurface& s) : s_(s), pixels_(s.pixels), width_(s.width), height_(s.height), size_(s.imageSize) {}

    void fillWhite(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        varnolt::fillWhite(pixels_, width_, height_, x, y, w, h, size_);
    }
    void dot(int32_t x, int32_t y, Rgb c)
    {
        putPixelRgb(pixels_, width_, height_, x, y, size_, c.red, c.green, c.blue);
    }
    void fill(int32_t x, int32_t y, int32_t w, int32_t h, Rgb c)
    {
        fillRect(pixels_, width_, height_, x, y, w, h, size_, c.red, c.green, c.blue);
    }
    void circle(int32_t cx, int32_t cy, int32_t r, const Pen& pen)
    {
        drawOutlineCircle(s_, cx, cy, r, pen);
    }
    void circle(const LevelPoint& p, int32_t r, const Pen& pen) { circle(p.x, p.y, r, pen); }
    void circle(const Hole& h, int32_t r, const Pen& pen) { circle(h.x, h.y, r, pen); }
    // Both rectangles are surface positions; sprites lie at kSpriteSheetTop + their sheet y.
    void copy(int32_t dstX, int32_t dstY, int32_t w, int32_t h, int32_t srcX, int32_t srcY)
    {
        ropBlit(pixels_, width_, height_, dstX, dstY, w, h, pixels_, width_, height_, srcX, srcY,
                SRCCOPY, size_, size_);
    }
    void multiply(int32_t dstX, int32_t dstY, int32_t w, int32_t h, int32_t srcX, int32_t srcY)
    {
        blendBlit(pixels_, width_, height_, dstX, dstY, w, h, pixels_, width_, height_, srcX, srcY,
                  BlendMultiply, size_, size_);
    }
    void frost(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        blurRect(pixels_, width_, height_, x, y, w, h, size_, kFrostPasses);
        lightenRect(pixels_, width_, height_, x, y, w, h, size_);
    }

private:
    DibSurface& s_;
    uint8_t* pixels_;
    int32_t width_, height_, size_;
};

bool picked(const EditorState& state, int32_t drag, int32_t kind)
{
    return state.dragState == drag && state.selKind == kind;
}

// selIndex is kept valid by the stylus handling; the array bound is checked all the same.
template <typename T, std::size_t N>
const T* pickedEntry(const std::array<T, N>& items, int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? &items[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

// Row by row: the dots are distinct, so the order does not show, and writing along a row
// stays in the cache lines already fetched.
void drawGrid(Painter& p, int32_t spacing)
{
    for (int32_t y = 0; y < kScreenHeight; y += spacing)
        for (int32_t x = 0; x < kScreenWidth; x += spacing)
            p.dot(x, y, kGridDot);
}

void drawHoles(Painter& p, const LevelData& level, const EditorState& state)
{
    const bool holePicked = picked(state, MoveItem, HoleItem) || picked(state, DeletePending, HoleItem);
    const Pen pen = solidPen(kOutlineWidth, kHoleColour);
    for (int32_t i = 0; i < level.holeCount; ++i) {
        if (holePicked && i == state.selIndex)
            continue;  // drawn thin below
        p.circle(level.holes[static_cast<std::size_t>(i)], kHoleRadius, pen);
    }
    if (const Hole* h = pickedEntry(level.holes, state.selIndex)) {
        if (picked(state, MoveItem, HoleItem))
            p.circle(*h, kHoleRadius, gesturePen(kHoleColour));
        else if (picked(state, DeletePending, HoleItem))
            p.circle(*h, kHoleRadius, gesturePen(kDeletedHoleColour));
    }
}

Rgb wallColour(const EditorState& state, int32_t j)
{
    if (j == state.selIndex && picked(state, MoveItem, WallItem))
        return kMovedWallColour;
    if (j == state.selIndex && picked(state, DeletePending, WallItem))
        return kDeletedWallColour;
    return kWallColour;
}

void drawWalls(Painter& p, const LevelData& level, const EditorState& state)
{
    for (int32_t j = 0; j < level.wallCount; ++j) {
        const Wall& w = level.walls[static_cast<std::size_t>(j)];
        // A wall read from a file may have its corners in any order: still one pixel of it shows.
        p.fill(w.left, w.top, std::max(1, extent(w.left, w.right)), std::max(1, extent(w.top, w.bottom)),
               wallColour(state, j));
    }
}

void drawCornerMarker(Painter& p, const LevelData& level, const EditorState& state)
{
    const Wall* w = pickedEntry(level.walls, state.selIndex);
    if (w == nullptr || state.corner < TopLeft || state.corner > BottomRight)
        return;
    const LevelPoint corner = cornerOf(*w, state.corner);
    p.circle(corner, kCornerMarkerRadius, solidPen(kCornerMarkerWidth, kCornerMarkerColour));
}

// No minimum here, unlike stored walls: a wall of zero width is not drawn while it is dragged out.
void drawWallBeingDrawn(Painter& p, const Wall& r)
{
    p.fill(std::min(r.left, r.right), std::min(r.top, r.bottom),
           extent(std::min(r.left, r.right), std::max(r.left, r.right)),
           extent(std::min(r.top, r.bottom), std::max(r.top, r.bottom)), kDrawnWallColour);
}

void composePanel(Painter& p, const LevelData& level, const EditorState& state)
{
    constexpr int32_t top = kSpriteSheetTop;
    p.copy(kScratchX, kScratchY, kPanelWidth, kPanelHeight, kSheetFrameX, top + kSheetFrameY);
    p.copy(kScratchX + kPanelLevelStripX, kScratchY + kPanelLevelStripY, kLevelStripWidth,
           kLevelStripHeight, kSheetLevelStripX, top + kSheetLevelStripY);
    const int32_t tens = level.currentLevel / 10;
    const int32_t units = level.currentLevel - 10 * tens;
    p.copy(kScratchX + kPanelTensX, kScratchY + kPanelDigitY, kDigitCellSize, kDigitCellSize,
           kSheetDigitX + kDigitCellSize * tens, top + kSheetDigitY);
    p.copy(kScratchX + kPanelUnitsX, kScratchY + kPanelDigitY, kDigitCellSize, kDigitCellSize,
           kSheetDigitX + kDigitCellSize * units, top + kSheetDigitY);
    p.copy(kScratchX + kPanelModeLabelX, kScratchY + kPanelModeLabelY, kModeLabelWidth,
           kModeLabelHeight, kSheetModeLabelX, top + kSheetModeLabelY + kModeLabelHeight * state.editMode);
    // Multiplied, not copied: the sprite's white keeps the frame underneath.
    const int32_t boxY = level.dMarker ? kSheetCheckedY : kSheetUncheckedY;
    p.multiply(kScratchX + kPanelCheckBoxX, kScratchY + kPanelCheckBoxY, kCheckBoxCellSize,
               kCheckBoxCellSize, kSheetCheckBoxX, top + boxY);
}

enum class BallStart { Drawn, Left };

void drawScene(const LevelData& level, const EditorState& state, BallStart ballStart, DibSurface& surface)
{
    if (!surface.isCreated())
        return;
    // The scene may spill into the margin below the screen area, never into the sprite sheet:
    // a wall or circle a level file puts down there would spoil the panel's sprites for good.
    DibSurface scene(surface, kSpriteSheetTop);
    Painter p(scene);

    p.fillWhite(0, 0, kScreenWidth, kScreenHeight);
    // The grid dialog keeps the spacing within 3..100; any other value would never end the walk.
    if (state.useGrid && state.gridSpacing > 0)
        drawGrid(p, state.gridSpacing);
    if (level.dMarker)
        for (const MarkerSegment& m : kMarkerPattern)
            drawMarkerLine(scene, m.x0, m.y0, m.x1, m.y1);

    if (ballStart == BallStart::Drawn) {
        const bool ballMoved = picked(state, MoveItem, BallItem);
        p.circle(level.ballStart, kBallRadius,
                 ballMoved ? gesturePen(kBallColour) : solidPen(kOutlineWidth, kBallColour));
    }
    const bool goalMoved = picked(state, MoveItem, GoalItem);
    p.circle(level.goal, kGoalRadius,
             goalMoved ? gesturePen(kGoalColour) : solidPen(kOutlineWidth, kGoalColour));
    drawHoles(p, level, state);
    if (state.dragState == HolePreview)
        p.circle(state.previewX, state.previewY, kHoleRadius, gesturePen(kHolePreviewColour));

    // Walls after the circles: a wall covers the outlines it overlaps.
    drawWalls(p, level, state);
    if (state.dragState == DragCorner)
        drawCornerMarker(p, level, state);
    if (state.dragState == DrawWall)
        drawWallBeingDrawn(p, state.workRect);
}

}  // namespace

void renderEditorScene(const LevelData& level, const EditorState& state, DibSurface& surface)
{
    drawScene(level, state, BallStart::Drawn, surface);
}

void renderLevelScene(const LevelData& level, DibSurface& surface)
{
    // A fresh state is idle with the grid off: nothing of a gesture or of the grid shows.
    const EditorState idle{};
    drawScene(level, idle, BallStart::Left, surface);
}

void renderEditor(const LevelData& level, const EditorState& state, DibSurface& surface)
{
    if (!surface.isCreated())
        return;
    renderEditorScene(level, state, surface);
    Painter p(surface);
    // The panel last, over a softened and lightened patch of everything else.
    composePanel(p, level, state);
    p.frost(state.panelX, state.panelY, kPanelWidth, kPanelHeight);
    p.multiply(state.panelX, state.panelY, kPanelWidth, kPanelHeight, kScratchX, kScratchY);
}

}  // namespace varnolt
