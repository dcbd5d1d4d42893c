#pragma once
// The editing state beside the level: mode, grid, unsaved changes, panel position and the
// stylus gesture in progress. Twenty signed words, all zero at creation except gridSpacing.

#include <cstdint>

#include "level/LevelData.h"

namespace varnolt {

enum EditMode : int32_t {
    LevelSelect = 0,
    PlaceWall = 1,
    ResizeWall = 2,
    PlaceHole = 3,
    DeleteItem = 4,
    GridChange = 5,
};
inline constexpr int kEditModeCount = 6;

enum DragState : int32_t {
    Idle = 0,
    PanelDrag = 1,
    DrawWall = 2,
    DragCorner = 3,
    HolePreview = 4,
    MoveItem = 5,
    DeletePending = 6,
};

// The hole comes before the goal in this numbering.
enum ItemKind : int32_t {
    NoItem = 0,
    BallItem = 1,
    HoleItem = 2,
    GoalItem = 3,
    WallItem = 4,
};

enum WallCorner : int32_t {
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
};

// Where corner `c` of a wall lies (any other value counts as BottomRight).
inline LevelPoint cornerOf(const Wall& w, int32_t c)
{
    const bool left = c == TopLeft || c == BottomLeft;
    const bool top = c == TopLeft || c == TopRight;
    return {left ? w.left : w.right, top ? w.top : w.bottom};
}

// The corner diagonally across (TopLeft for any value that is no corner).
inline WallCorner oppositeCorner(int32_t c)
{
    return c >= TopLeft && c <= BottomRight ? WallCorner(BottomRight - c) : TopLeft;
}

inline constexpr int32_t kDefaultGridSpacing = 8;
// The spacings the grid dialog accepts.
inline constexpr int32_t kMinGridSpacing = 3;
inline constexpr int32_t kMaxGridSpacing = 100;
inline constexpr int32_t kPanelWidth = 120;
inline constexpr int32_t kPanelHeight = 40;
inline constexpr int32_t kPanelMaxX = 360;
inline constexpr int32_t kPanelMaxY = 600;
// The D-marker check box inside the panel: drawn there, and a panel drag released beyond this
// corner toggles the marker.
inline constexpr int32_t kPanelCheckBoxX = 100;
inline constexpr int32_t kPanelCheckBoxY = 20;

struct EditorState {
    int32_t dirty = 0;
    int32_t useGrid = 0;
    int32_t gridSpacing = kDefaultGridSpacing;
    int32_t editMode = LevelSelect;
    int32_t panelX = 0;
    int32_t panelY = 0;
    int32_t dragState = Idle;
    int32_t anchorX = 0;
    int32_t anchorY = 0;
    int32_t selIndex = 0;
    int32_t previewX = 0;
    int32_t previewY = 0;
    int32_t selKind = NoItem;
    int32_t corner = TopLeft;
    int32_t pickX = 0;
    int32_t pickY = 0;
    Wall workRect;

    // All twenty words to 0, then gridSpacing to 8.
    void reset();

    // (v / gridSpacing) * gridSpacing, dividing toward zero. Callers apply it only while useGrid is set.
    int32_t snapToGrid(int32_t v) const;
};

}  // namespace varnolt

static_assert(sizeof(varnolt::EditorState) == 20 * sizeof(int32_t), "EditorState is twenty words");
