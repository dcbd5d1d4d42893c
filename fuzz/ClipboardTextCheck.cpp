/*
 * Turns the input into a starting level, a grid setting, a point and a clipboard text, pastes the
 * text, and compares the outcome with what readItemText finds in the same text. A refused paste
 * only has to leave the content alone. An accepted one goes through checkPasted, and the resulting
 * level then through checkCopyReadsBack. The first broken rule is returned as text.
 */
#include "ClipboardTextCheck.h"

#include <string_view>

#include "ByteReader.h"

#include "scene/EditorState.h"
#include "editor/ItemClipboard.h"
#include "level/LevelData.h"
#include "level/LevelDiff.h"

namespace varnolt::fuzz {
namespace {

// Every wall and every hole gets a different position, hole 3 for instance lying at (3, 637), so
// one item cannot pass for another. The counts must be within kMaxWalls and kMaxHoles, as the
// arrays are filled without a check.
LevelData startingLevel(int walls, int holes)
{
    LevelData level;
    level.ballStart = {240, 80};
    level.goal = {240, 560};
    for (int i = 0; i < walls; ++i)
        level.walls[size_t(level.wallCount++)] = {i, i, i + 10, i + 10};
    for (int i = 0; i < holes; ++i)
        level.holes[size_t(level.holeCount++)] = {i, 640 - i};
    return level;
}

// The offsets are 64-bit, so the expected sums cannot wrap, and a coordinate that wrapped during
// the paste shows up as a mismatch.
bool shiftedBy(const Wall& moved, const Wall& from, int64_t dx, int64_t dy)
{
    return moved.left == from.left + dx && moved.right == from.right + dx && moved.top == from.top + dy
           && moved.bottom == from.bottom + dy;
}

bool shiftedBy(const LevelPoint& moved, const LevelPoint& from, int64_t dx, int64_t dy)
{
    return moved.x == from.x + dx && moved.y == from.y + dy;
}

std::string checkPasted(const LevelData& before, const LevelData& after, const ClipboardItems& items,
                        int64_t dx, int64_t dy)
{
    const size_t walls = items.walls.size(), holes = items.holes.size();
    if (after.wallCount > kMaxWalls || after.holeCount > kMaxHoles)
        return "a paste passed the limits";
    // The exact counts are settled before the loops below, which index the new items from the old
    // count onwards.
    if (size_t(after.wallCount) != size_t(before.wallCount) + walls
        || size_t(after.holeCount) != size_t(before.holeCount) + holes)
        return "a paste added other counts than the text holds";
    // Pasted items must follow the existing ones in the order of the text: with 5 walls before,
    // the text's first wall is walls[5].
    for (size_t k = 0; k < walls; ++k)
        if (!shiftedBy(after.walls[size_t(before.wallCount) + k], items.walls[k], dx, dy))
            return "a pasted wall is not moved by the offset of the first item";
    for (size_t k = 0; k < holes; ++k) {
        const Hole& h = after.holes[size_t(before.holeCount) + k];
        if (!shiftedBy(LevelPoint{h.x, h.y}, LevelPoint{items.holes[k].x, items.holes[k].y}, dx, dy))
            return "a pasted hole is not moved by the offset of the first item";
    }
    // A point the text holds must arrive moved by the offset. One it lacks must stay where the
    // level had it, hence the offset of 0.
    if (!shiftedBy(after.ballStart, items.ballStart.value_or(before.ballStart), items.ballStart ? dx : 0,
                   items.ballStart ? dy : 0)
        || !shiftedBy(after.goal, items.goal.value_or(before.goal), items.goal ? dx : 0, items.goal ? dy : 0))
        return "ball start or goal is not the text's, moved, or the level's own";
    // This also covers the walls and holes that were there before the paste, which the loops above
    // do not look at.
    const LevelDiff diff = diffLevels(&before, &after);
    if (!diff.removedWalls.empty() || !diff.removedHoles.empty() || diff.addedWalls.size() != walls
        || diff.addedHoles.size() != holes)
        return "the comparison does not find exactly the pasted walls and holes added";
    return {};
}

std::string checkCopyReadsBack(const LevelData& level)
{
    const auto items = readItemText(levelText(level));
    if (!items)
        return "a copied level reads as no items";
    if (items->walls.size() != size_t(level.wallCount) || items->holes.size() != size_t(level.holeCount))
        return "a copied level reads back with other counts";
    for (size_t k = 0; k < items->walls.size(); ++k)
        if (!(items->walls[k] == level.walls[k]))
            return "a copied wall reads back otherwise";
    for (size_t k = 0; k < items->holes.size(); ++k)
        if (!(items->holes[k] == level.holes[k]))
            return "a copied hole reads back otherwise";
    // An item missing from the text leaves an empty optional, which compares unequal to any point,
    // so a lost ball start or goal fails here too.
    if (items->ballStart != level.ballStart || items->goal != level.goal)
        return "a copied ball start or goal reads back otherwise";
    return {};
}

}  // namespace

std::string checkClipboardText(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    // The modulus is one more than the limit so that a completely full level can occur, where any
    // further wall must be refused.
    const int walls = in.u8() % (kMaxWalls + 1);
    const int holes = in.u8() % (kMaxHoles + 1);
    const uint8_t grid = in.u8();
    EditorState state;
    state.reset();
    if (grid != 0) {
        state.useGrid = 1;
        // With spacings of 3 to 100, byte 1 gives 4, byte 97 gives 100 and byte 98 wraps round to
        // 3.
        state.gridSpacing = kMinGridSpacing + grid % (kMaxGridSpacing - kMinGridSpacing + 1);
    }
    const int32_t x = in.coordinate(kCanvasWidth);
    const int32_t y = in.coordinate(kCanvasHeight);
    const std::string_view text = in.bytes(size);

    const LevelData before = startingLevel(walls, holes);
    LevelData level = before;
    const auto items = readItemText(text);
    const PasteResult result = pasteItemText(level, state, text, x, y);
    // Only this direction is required: text that does hold items may still be refused for other
    // reasons. Past the two outcome tests, items therefore holds a value and can be dereferenced.
    if (!items && result.outcome != PasteOutcome::NoItems)
        return "text without item lines was not refused as such";
    if (result.outcome != PasteOutcome::Pasted) {
        if (!sameContent(level, before))
            return "a refused paste changed the level";
        return {};
    }
    // Kept in 64 bits because the point may lie at either 32-bit end, where subtracting the first
    // centre would overflow.
    const int64_t targetX = state.useGrid ? state.snapToGrid(x) : x;
    const int64_t targetY = state.useGrid ? state.snapToGrid(y) : y;
    if (auto why = checkPasted(before, level, *items, targetX - items->firstCentre.x,
                               targetY - items->firstCentre.y);
        !why.empty())
        return why;
    return checkCopyReadsBack(level);
}

}  // namespace varnolt::fuzz
