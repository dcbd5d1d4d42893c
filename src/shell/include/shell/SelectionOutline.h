#pragma once
// The outline around the picked item, drawn by the view over the canvas picture in the window's
// own pixels: the picture itself stays exactly what the editor drew.

#include <QRect>
#include <optional>

#include "editor/LevelItems.h"

class QPainter;

namespace varnolt {

struct ViewScale;

struct SelectionOutline {
    QRect item;          // the item as drawn, in canvas pixels (a circle's bounding box)
    bool round = false;  // a circle: the ball start, the goal or a hole
    friend bool operator==(const SelectionOutline&, const SelectionOutline&) = default;
};

// The outline of `item`, none when nothing is picked.
std::optional<SelectionOutline> outlineOf(const LevelData& level, ItemRef item);

// The logical rectangle of the view that the outline covers, its pens included.
QRect outlineBounds(const SelectionOutline& outline, const ViewScale& scale);

void drawOutline(QPainter& painter, const SelectionOutline& outline, const ViewScale& scale);

}  // namespace varnolt
