#pragma once
// Draws the whole editor screen (rows 0..639 of the surface) from the level and the editing
// state: background, grid, D-marker lines, circles, walls, gesture feedback, status panel.

namespace varnolt {

struct DibSurface;
struct EditorState;
struct LevelData;

// Preconditions: the surface is created (480 x 1280) and holds the sprite sheet. Allocates nothing.
void renderEditor(const LevelData& level, const EditorState& state, DibSurface& surface);

// Everything renderEditor draws before the status panel: the screen without the panel and its
// frosting, as the command-line tool's thumbnails show it. What reaches below the screen area
// lands in the margin rows and stops above the sprite sheet.
void renderEditorScene(const LevelData& level, const EditorState& state, DibSurface& surface);

// The level under a rolling ball: renderEditorScene of an idle editor without the grid, and
// without the ball's start ring, since the ball itself is drawn there.
void renderLevelScene(const LevelData& level, DibSurface& surface);

}  // namespace varnolt
