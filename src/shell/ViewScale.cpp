/*
 * Fits the canvas of kScreenWidth by kScreenHeight pixels into a view and converts positions
 * between the two. of() computes a centred rectangle in device pixels. The conversions multiply or
 * divide by dpr to pass between logical and device pixels, and by factorX() and factorY() to pass
 * between device and canvas pixels.
 */
#include "shell/ViewScale.h"

#include <algorithm>
#include <cmath>

#include "raster/DibSurface.h"

namespace varnolt {

namespace {
// A smoothly scaled pixel bleeds into its neighbours: repaints reach this many canvas pixels
// further.
constexpr int kSmoothMargin = 2;
}  // namespace

ViewScale ViewScale::of(QSize logical, double dpr, Zoom zoom)
{
    ViewScale s;
    s.dpr = dpr > 0 ? dpr : 1.0;
    const int width = static_cast<int>(std::lround(logical.width() * s.dpr));
    const int height = static_cast<int>(std::lround(logical.height() * s.dpr));
    // The smaller ratio wins, so the whole canvas is visible. A view 2.5 times as wide and 3 times
    // as high as the canvas gives 2.5: Zoom::Fit then draws at 2, and a smooth fit at 2.5.
    const double fit = std::min(double(width) / kScreenWidth, double(height) / kScreenHeight);
    int w, h;
    s.whole = static_cast<int>(std::floor(fit));
    if (zoom == Zoom::Fit && s.whole >= 1) {
        s.sharp = true;
        w = kScreenWidth * s.whole;
        h = kScreenHeight * s.whole;
    } else {
        s.sharp = false;
        // At least one device pixel, so a view too small still maps positions.
        w = std::max(1, static_cast<int>(std::lround(kScreenWidth * fit)));
        h = std::max(1, static_cast<int>(std::lround(kScreenHeight * fit)));
        // A smooth fit that happens to be whole is drawn as the sharp one.
        if (w == kScreenWidth * s.whole && h == kScreenHeight * s.whole && s.whole >= 1)
            s.sharp = true;
    }
    // `whole` is nonzero only together with `sharp`.
    if (!s.sharp)
        s.whole = 0;
    s.device = QRect((width - w) / 2, (height - h) / 2, w, h);
    return s;
}

double ViewScale::factorX() const
{
    return double(device.width()) / kScreenWidth;
}

double ViewScale::factorY() const
{
    return double(device.height()) / kScreenHeight;
}

QRectF ViewScale::logical() const
{
    return {device.x() / dpr, device.y() / dpr, device.width() / dpr, device.height() / dpr};
}

// A position in the margin around the picture goes to the nearest edge pixel, so the result is a
// valid canvas pixel; toCanvasPoint() does not clamp.
QPoint ViewScale::toCanvas(QPointF position) const
{
    const QPointF p = toCanvasPoint(position);
    const int x = static_cast<int>(std::floor(p.x()));
    const int y = static_cast<int>(std::floor(p.y()));
    return {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

QPointF ViewScale::toCanvasPoint(QPointF position) const
{
    return {(position.x() * dpr - device.x()) / factorX(), (position.y() * dpr - device.y()) / factorY()};
}

QPointF ViewScale::toLogical(QPointF canvas) const
{
    return {(device.x() + canvas.x() * factorX()) / dpr, (device.y() + canvas.y() * factorY()) / dpr};
}

QRect ViewScale::logicalCover(QRect area) const
{
    if (area.isEmpty())
        return {};
    if (!sharp)
        area.adjust(-kSmoothMargin, -kSmoothMargin, kSmoothMargin, kSmoothMargin);
    const QPointF a = toLogical(area.topLeft());
    // QRect's bottom right is the last pixel inside, so 1 is added to reach the far edge and taken
    // off again below. At factor 2, dpr 1.5 and no margin, canvas column 1 spans 1.33 to 2.67 and
    // is covered by logical columns 1 to 2.
    const QPointF b = toLogical(area.bottomRight() + QPoint(1, 1));
    const QPoint from(static_cast<int>(std::floor(a.x())), static_cast<int>(std::floor(a.y())));
    const QPoint to(static_cast<int>(std::ceil(b.x())), static_cast<int>(std::ceil(b.y())));
    return QRect(from, to - QPoint(1, 1));
}

}  // namespace varnolt
