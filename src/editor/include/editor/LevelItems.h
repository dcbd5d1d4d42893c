#pragma once
// The items of a level named by kind and index: which one lies at a point, its numbers, and
// setting them. What the status bar, the right-click menu, typed coordinates and nudging work on.

#include <cstdint>
#include <vector>

#include "scene/EditorState.h"
#include "level/LevelData.h"

namespace varnolt {

struct ItemRef {
    ItemKind kind = NoItem;
    int32_t index = 0;  // for holes and walls
    explicit operator bool() const { return kind != NoItem; }
    friend bool operator==(const ItemRef&, const ItemRef&) = default;
};

// The item a press of the moving modes would pick at (x, y): ball start, goal, the nearest hole,
// a wall containing the point.
ItemRef itemAt(const LevelData& level, int32_t x, int32_t y);

// Whether the item still exists (its index below the count).
bool itemExists(const LevelData& level, ItemRef item);

// The item's numbers: x, y for points, left, top, right, bottom for walls; empty for none.
std::vector<int32_t> itemValues(const LevelData& level, ItemRef item);
// Sets the item's numbers as given (as many as itemValues returns); false when they do not fit.
bool setItemValues(LevelData& level, ItemRef item, const std::vector<int32_t>& values);

// Removes a hole or a wall, as Delete Item does; false for anything else.
bool removeItem(LevelData& level, ItemRef item);

}  // namespace varnolt
