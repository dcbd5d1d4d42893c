#pragma once
// What changed between two versions of a level, or of the 32 levels of a directory or pack.
//
// Walls and holes are compared as multisets: an item equal in all its numbers to one of the
// other version is the same item, wherever it stands in the file, and two equal walls are two
// items. Ball start, goal and the D marker are single values. A level that is not there (no file,
// an empty file, a pack entry of size 0) has no lines at all, so everything of the other version
// is added or removed.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"

namespace varnolt {

struct LevelDiff {
    std::vector<Wall> removedWalls;  // in the old level's order
    std::vector<Wall> addedWalls;    // in the new level's order
    std::vector<Hole> removedHoles;
    std::vector<Hole> addedHoles;
    // Both set when the ball start moved; one alone when the level appeared or went.
    std::optional<LevelPoint> removedBall;
    std::optional<LevelPoint> addedBall;
    std::optional<LevelPoint> removedGoal;
    std::optional<LevelPoint> addedGoal;
    bool removedMarker = false;
    bool addedMarker = false;

    bool empty() const;
};

// `before` or `after` null: that version has no level.
LevelDiff diffLevels(const LevelData* before, const LevelData* after);

enum class DiffSign { Removed, Added };

struct DiffLine {
    DiffSign sign;
    std::string text;  // the level file's line without its line end: "W 100 200 140 216"
    friend bool operator==(const DiffLine&, const DiffLine&) = default;
};

// The differences as level-file lines in the writer's order of kinds (B, E, W, H, D); of each
// kind the removed lines come before the added ones.
std::vector<DiffLine> diffLines(const LevelDiff& diff);

// The level the editor reads from these bytes; nothing for no bytes, which a pack stores for a
// missing level and for an empty file alike.
std::optional<LevelData> levelFromBytes(std::string_view bytes);

// Levels 1..32 of a directory or a pack, and a pack's comment (a directory has none).
struct LevelSet {
    std::array<std::optional<LevelData>, kLevelCount> levels;
    std::optional<std::u16string> comment;
};

struct NumberedLevelDiff {
    int level = 0;  // 1..32
    LevelDiff diff;
};

struct CommentChange {
    std::u16string before;
    std::u16string after;
};

struct LevelSetDiff {
    std::vector<NumberedLevelDiff> levels;  // only the levels that changed, in level order
    // Set only when both sides are packs and their comments differ.
    std::optional<CommentChange> comment;

    bool empty() const { return levels.empty() && !comment; }
};

LevelSetDiff diffLevelSets(const LevelSet& before, const LevelSet& after);

}  // namespace varnolt
