#pragma once
// Items as clipboard text: the level file's own lines, one per item, so that a text editor or a
// chat shows "W 100 200 140 216"; and such text pasted back into a level at a point.
//
// A pasted text is read line by line. An item line is W with four whole numbers, H, B or E with
// two, each number within 32 bits, blanks allowed around them; every other line (prose, the D
// marker's line, a line with too few or too many numbers) is left out. The items keep their
// arrangement: all move by the one offset that puts the first item's centre on the point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/EditorState.h"
#include "level/LevelData.h"

namespace varnolt {

// The line of the item `kind` (an ItemKind) with `index` into the walls or holes; empty when
// there is no such item.
std::string itemText(const LevelData& level, int32_t kind, int32_t index);

// The whole level in the writer's order (B, E, walls, holes, D), lines separated by '\n'.
std::string levelText(const LevelData& level);

// The item lines of a text, in their order.
struct ClipboardItems {
    std::vector<Wall> walls;
    std::vector<Hole> holes;
    std::optional<LevelPoint> ballStart;  // the last B line
    std::optional<LevelPoint> goal;       // the last E line
    LevelPoint firstCentre;               // of the first item line
};

// Nothing when the text holds no item line.
std::optional<ClipboardItems> readItemText(std::string_view text);

enum class PasteOutcome {
    Pasted,
    NoItems,       // the text holds no item line
    TooManyWalls,  // the level would hold more than 100 walls
    TooManyHoles,
    OutOfRange,    // moved to the point, a number would not fit 32 bits
    Busy,          // a stylus gesture is in progress (Editor::paste only)
};

struct PasteResult {
    PasteOutcome outcome = PasteOutcome::NoItems;
    int32_t walls = 0;  // the walls and holes the level holds afterwards, or would have held
    int32_t holes = 0;
};

// Adds the text's walls and holes to the level and moves its ball start and goal to the text's,
// everything moved so that the first item's centre lands on (x, y), snapped to the grid while it
// is on. Anything but Pasted leaves the level as it was.
PasteResult pasteItemText(LevelData& level, const EditorState& state, std::string_view text, int32_t x,
                          int32_t y);

}  // namespace varnolt
