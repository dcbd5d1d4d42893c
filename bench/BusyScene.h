#pragma once
// The scenes the benchmarks draw: an empty level, and a busy one with every kind of item at
// its limit and the costly extras on (grid 8, D marker, the panel mid-screen, a hole moved).

#include "scene/EditorState.h"
#include "level/LevelData.h"

namespace varnolt::bench {

inline constexpr int kBusyWallWidth = 40;
inline constexpr int kBusyWallHeight = 20;
inline constexpr int kBusyMovedHole = 5;

struct Scene {
    LevelData level;
    EditorState state;
};

Scene emptyScene();
Scene busyScene();

// The busy scene on the finest grid (3) with all 100 walls the same: one that covers the canvas,
// or one whose corners lie at -2,000,000,000 and 2,000,000,000, as a hostile file may put them.
inline constexpr int kFinestGrid = 3;
inline constexpr int kFarCorner = 2'000'000'000;
Scene canvasWallsScene();
Scene farWallsScene();

}  // namespace varnolt::bench
