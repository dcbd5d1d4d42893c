#pragma once
// The one level held in memory: walls, holes, ball start, goal, the D marker and the level number.

#include <array>
#include <cstdint>

namespace varnolt {

inline constexpr int kMaxWalls = 100;
inline constexpr int kMaxHoles = 100;
inline constexpr int kLevelCount = 32;
inline constexpr int kCanvasWidth = 480;
inline constexpr int kCanvasHeight = 640;

struct LevelPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const LevelPoint&, const LevelPoint&) = default;
};

// Corners in the order of a "W" line.
struct Wall {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Wall&, const Wall&) = default;
};

struct Hole {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Hole&, const Hole&) = default;
};

// Fields 1..7 are the level's content (exactly what a level file holds); currentLevel is not stored.
// Entries at or above a count are stale and never read.
struct LevelData {
    int32_t wallCount = 0;
    std::array<Wall, kMaxWalls> walls{};
    int32_t holeCount = 0;
    std::array<Hole, kMaxHoles> holes{};
    LevelPoint ballStart;
    LevelPoint goal;
    int32_t dMarker = 0;
    int32_t currentLevel = 1;

    // Sets fields 1..7 to zero; currentLevel is kept.
    void clearContent();
};

// True when fields 1..7 agree, comparing only the entries below the counts.
bool sameContent(const LevelData& a, const LevelData& b);

}  // namespace varnolt
