#pragma once
// The scenes the benchmarks draw: an empty level, and a busy one with every kind of item at
// its limit and the costly extras on (grid 8, D marker, the panel mid-screen, a hole moved).

#include "editor/EditorState.h"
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

}  // namespace varnolt::bench
