#include "shell/SelectionOutline.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdint>

#include "level/LevelGeometry.h"
#include "raster/DibSurface.h"
#include "shell/ViewScale.h"

namespace varnolt {

namespace {

// The outline keeps clear of the item by this many logical pixels, so it never hides an edge.
constexpr double kGap = 3.0;
// A light line under a dashed dark one: it shows on white, on walls and on the grid.
constexpr double kUnderWidth = 4.0;
constexpr double kDashWidth = 2.0;
const QColor kUnderColour(255, 255, 255);
const QColor kDashColour(0, 90, 200);
// Walls far outside the screen are outlined only as far as the screen shows them.
constexpr int64_t kBeyondScreen = 64;

int clampToView(int64_t v, int64_t limit)
{
    return static_cast<int>(std::clamp<int64_t>(v, -kBeyondScreen, limit + kBeyondScreen));
}

QRect circleBox(LevelPoint c, int32_t radius)
{
    const int64_t x = c.x, y = c.y;
    return QRect(QPoint(clampToView(x - radius, kScreenWidth), clampToView(y - radius, kScreenHeight)),
                 QPoint(clampToView(x + radius, kScreenWidth), clampToView(y + radius, kScreenHeight)));
}

QRectF outlineRect(const SelectionOutline& outline, const ViewScale& scale)
{
    const QPointF a = scale.toLogical(outline.item.topLeft());
    const QPointF b = scale.toLogical(outline.item.bottomRight() + QPoint(1, 1));
    return QRectF(a, b).adjusted(-kGap, -kGap, kGap, kGap);
}

}  // namespace

std::optional<SelectionOutline> outlineOf(const LevelData& level, ItemRef item)
{
    if (!item || !itemExists(level, item))
        return std::nullopt;
    switch (item.kind) {
    case BallItem:
        return SelectionOutline{circleBox(level.ballStart, kBallRadius), true};
    case GoalItem:
        return SelectionOutline{circleBox(level.goal, kGoalRadius), true};
    case HoleItem: {
        const Hole& h = level.holes[static_cast<size_t>(item.index)];
        return SelectionOutline{circleBox({h.x, h.y}, kHoleRadius), true};
    }
    case WallItem: {
        // As the editor draws it: from its first corner, at least one pixel each way.
        const Wall& w = level.walls[static_cast<size_t>(item.index)];
        const int64_t right = std::max<int64_t>(int64_t{w.left} + 1, w.right);
        const int64_t bottom = std::max<int64_t>(int64_t{w.top} + 1, w.bottom);
        return SelectionOutline{QRect(QPoint(clampToView(w.left, kScreenWidth), clampToView(w.top, kScreenHeight)),
                                      QPoint(clampToView(right - 1, kScreenWidth), clampToView(bottom - 1, kScreenHeight))),
                                false};
    }
    default:
        return std::nullopt;
    }
}

QRect outlineBounds(const SelectionOutline& outline, const ViewScale& scale)
{
    const double pen = kUnderWidth / 2 + 1;
    return outlineRect(outline, scale).adjusted(-pen, -pen, pen, pen).toAlignedRect();
}

void drawOutline(QPainter& painter, const SelectionOutline& outline, const ViewScale& scale)
{
    const QRectF r = outlineRect(outline, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const QPen& pen : {QPen(kUnderColour, kUnderWidth), QPen(kDashColour, kDashWidth, Qt::DashLine)}) {
        painter.setPen(pen);
        if (outline.round)
            painter.drawEllipse(r);
        else
            painter.drawRect(r);
    }
    painter.restore();
}

}  // namespace varnolt
