#include "scene/DiffPicture.h"

#include <algorithm>
#include <cstdint>

#include "scene/EditorState.h"
#include "scene/RenderEditor.h"
#include "level/LevelDiff.h"
#include "level/LevelGeometry.h"
#include "raster/DibSurface.h"
#include "raster/OutlineCircle.h"
#include "raster/PixelOps.h"

namespace varnolt {

namespace {

// A ring of kDiffOutlineWidth just outside a circle of radius r, clear of its 5-pixel pen.
constexpr int32_t kCirclePenHalf = 3;
constexpr int32_t ringRadius(int32_t r)
{
    return r + kCirclePenHalf + kDiffOutlineGap + kDiffOutlineWidth / 2;
}

// fillRect walks on past the screen's edges; outlines of items off the canvas are clipped here.
void fillOnScreen(DibSurface& s, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t colour)
{
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, kScreenWidth);
    bottom = std::min<int64_t>(bottom, kScreenHeight);
    if (left >= right || top >= bottom)
        return;
    fillRect(s.pixels, s.width, s.height, int32_t(left), int32_t(top), int32_t(right - left),
             int32_t(bottom - top), s.imageSize, int32_t(colour & 0xFF), int32_t((colour >> 8) & 0xFF),
             int32_t((colour >> 16) & 0xFF));
}

// A frame around the pixels the renderer fills for the wall: from its left and top corner, at
// least 1 pixel wide and high whatever order the corners are in.
void outlineWall(DibSurface& s, const Wall& w, uint32_t colour)
{
    const int64_t left = w.left, top = w.top;
    const int64_t right = left + std::max<int64_t>(1, int64_t{w.right} - w.left);
    const int64_t bottom = top + std::max<int64_t>(1, int64_t{w.bottom} - w.top);
    const int64_t inL = left - kDiffOutlineGap, inT = top - kDiffOutlineGap;
    const int64_t inR = right + kDiffOutlineGap, inB = bottom + kDiffOutlineGap;
    const int64_t outL = inL - kDiffOutlineWidth, outT = inT - kDiffOutlineWidth;
    const int64_t outR = inR + kDiffOutlineWidth, outB = inB + kDiffOutlineWidth;
    fillOnScreen(s, outL, outT, outR, inT, colour);
    fillOnScreen(s, outL, inB, outR, outB, colour);
    fillOnScreen(s, outL, inT, inL, inB, colour);
    fillOnScreen(s, inR, inT, outR, inB, colour);
}

void outlineCircle(DibSurface& s, int32_t x, int32_t y, int32_t r, uint32_t colour)
{
    drawOutlineCircle(s, x, y, ringRadius(r), Pen{PenStyle::Solid, kDiffOutlineWidth, colour});
}

void outlineItems(DibSurface& s, const std::vector<Wall>& walls, const std::vector<Hole>& holes,
                  const std::optional<LevelPoint>& ball, const std::optional<LevelPoint>& goal,
                  uint32_t colour)
{
    for (const Hole& h : holes)
        outlineCircle(s, h.x, h.y, kHoleRadius, colour);
    if (ball)
        outlineCircle(s, ball->x, ball->y, kBallRadius, colour);
    if (goal)
        outlineCircle(s, goal->x, goal->y, kGoalRadius, colour);
    for (const Wall& w : walls)
        outlineWall(s, w, colour);
}

}  // namespace

void renderLevelDiff(const LevelData* after, const LevelDiff& diff, DibSurface& surface)
{
    if (!surface.isCreated())
        return;
    if (after) {
        EditorState plain;
        plain.reset();
        renderEditorScene(*after, plain, surface);
    } else {
        fillWhite(surface.pixels, surface.width, surface.height, 0, 0, kScreenWidth, kScreenHeight,
                  surface.imageSize);
    }
    lightenRect(surface.pixels, surface.width, surface.height, 0, 0, kScreenWidth, kScreenHeight,
                surface.imageSize);
    // As the scene does: rings may spill into the margin below the screen, never the sprites.
    DibSurface scene(surface, kSpriteSheetTop);
    outlineItems(scene, diff.removedWalls, diff.removedHoles, diff.removedBall, diff.removedGoal,
                 kDiffRemovedColour);
    outlineItems(scene, diff.addedWalls, diff.addedHoles, diff.addedBall, diff.addedGoal,
                 kDiffAddedColour);
}

}  // namespace varnolt
