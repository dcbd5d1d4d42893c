/*
 * Finds, reads, writes and removes single items of a level through an ItemRef, a kind with an
 * index. itemExists is the common guard: the functions that read or change an item call it before
 * they use the index. The index matters only for holes and walls, as a level has one ball start
 * and one goal.
 */
#include "editor/LevelItems.h"

#include <algorithm>

#include "editor/StylusEditing.h"

namespace varnolt {

ItemRef itemAt(const LevelData& level, int32_t x, int32_t y)
{
    // The pick writes its result into this throwaway state, so the editor's own selection is not
    // disturbed.
    EditorState probe;
    pickItem(level, probe, x, y, true);
    return {static_cast<ItemKind>(probe.selKind), probe.selKind == HoleItem || probe.selKind == WallItem ? probe.selIndex : 0};
}

bool itemExists(const LevelData& level, ItemRef item)
{
    switch (item.kind) {
    case BallItem:
    case GoalItem:
        return true;
    case HoleItem:
        return item.index >= 0 && item.index < level.holeCount;
    case WallItem:
        return item.index >= 0 && item.index < level.wallCount;
    default:
        return false;
    }
}

std::vector<int32_t> itemValues(const LevelData& level, ItemRef item)
{
    if (!itemExists(level, item))
        return {};
    switch (item.kind) {
    case BallItem:
        return {level.ballStart.x, level.ballStart.y};
    case GoalItem:
        return {level.goal.x, level.goal.y};
    case HoleItem:
        return {level.holes[item.index].x, level.holes[item.index].y};
    default: {
        const Wall& w = level.walls[item.index];
        return {w.left, w.top, w.right, w.bottom};
    }
    }
}

bool setItemValues(LevelData& level, ItemRef item, const std::vector<int32_t>& values)
{
    // The item's present values set the expected count: two for a ball start, goal or hole, four
    // for a wall.
    if (!itemExists(level, item) || values.size() != itemValues(level, item).size())
        return false;
    switch (item.kind) {
    case BallItem:
        level.ballStart = {values[0], values[1]};
        break;
    case GoalItem:
        level.goal = {values[0], values[1]};
        break;
    case HoleItem:
        level.holes[item.index] = {values[0], values[1]};
        break;
    default:
        // The order is left, top, right, bottom, the same as itemValues returns.
        level.walls[item.index] = {values[0], values[1], values[2], values[3]};
        break;
    }
    return true;
}

bool removeItem(LevelData& level, ItemRef item)
{
    if (!itemExists(level, item))
        return false;
    if (item.kind == HoleItem) {
        // Closes the gap and keeps the order: removing index 1 of 4 holes copies 2 and 3 down to 1
        // and 2, and the count becomes 3. References to later holes are then off by one.
        std::copy(level.holes.begin() + item.index + 1, level.holes.begin() + level.holeCount,
                  level.holes.begin() + item.index);
        --level.holeCount;
        return true;
    }
    if (item.kind == WallItem) {
        std::copy(level.walls.begin() + item.index + 1, level.walls.begin() + level.wallCount,
                  level.walls.begin() + item.index);
        --level.wallCount;
        return true;
    }
    // The ball start and the goal exist in every level and cannot be removed.
    return false;
}

}  // namespace varnolt
