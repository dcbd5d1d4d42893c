#pragma once
// What changed between two versions of a level, or of the 32 levels of a directory or pack.
//
// Walls and holes are compared as multisets: an item equal in all its numbers to one of the
// other version is the same item, wherever it stands in the file, and two equal walls are two
// items. Ball start, goal and the D marker are single values. A level that is not there (no file,
// an empty file, a pack entry of size 0) has no lines at all, so everything of the other version
// is added or removed. Between two sets, a level whose bytes left their place and now lie in
// exactly one other place, and were in no other place before, has moved: one move, not a level
// removed here and one added there.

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
    // Each level's bytes as stored, empty for no level; only a set that keeps them shows moves.
    std::array<std::string, kLevelCount> bytes;
    std::optional<std::u16string> comment;

    // Level `number` (1..32) read from its bytes, which are kept.
    void put(int number, std::string levelBytes);
};

struct NumberedLevelDiff {
    int level = 0;  // 1..32
    LevelDiff diff;
};

struct CommentChange {
    std::u16string before;
    std::u16string after;
};

// A level whose bytes lie, in the other set, in exactly one other place and nowhere else.
struct LevelMove {
    int from = 0;  // 1..32
    int to = 0;
    friend bool operator==(const LevelMove&, const LevelMove&) = default;
};

struct LevelSetDiff {
    std::vector<LevelMove> moved;  // in order of `from`
    // Only the levels that changed, in level order; a moved level counts neither at its old place
    // nor at its new one.
    std::vector<NumberedLevelDiff> levels;
    // Set only when both sides are packs and their comments differ.
    std::optional<CommentChange> comment;

    bool empty() const { return moved.empty() && levels.empty() && !comment; }
};

LevelSetDiff diffLevelSets(const LevelSet& before, const LevelSet& after);

}  // namespace varnolt
