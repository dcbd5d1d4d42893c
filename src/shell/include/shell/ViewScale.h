#pragma once
// Where the 480 x 640 screen lies in the view, worked out in device pixels so that it fits on
// any screen at any device-pixel ratio. Fit (the default) gives each canvas pixel the largest
// whole number of device pixels that fits, so the picture stays sharp, and shrinks it smoothly
// when not even one device pixel per canvas pixel fits; Fill enlarges it smoothly to fill the
// view. The aspect ratio always stays, and the screen is centred.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace varnolt {

enum class Zoom { Fit, Fill };

struct ViewScale {
    QRect device;      // the screen in the view's device pixels
    double dpr = 1.0;  // device pixels per logical pixel
    bool sharp = true; // each canvas pixel is a whole block of device pixels
    int whole = 1;     // that block's side, when sharp

    // For a view of `logical` size at device-pixel ratio `dpr`.
    static ViewScale of(QSize logical, double dpr, Zoom zoom);

    // Device pixels per canvas pixel, across and down (the same but for rounding).
    double factorX() const;
    double factorY() const;
    // The screen in the view's logical coordinates.
    QRectF logical() const;
    // A logical position in the view as the canvas pixel under it, held to the screen.
    QPoint toCanvas(QPointF position) const;
    // The same without rounding: pixel x covers x..x+1.
    QPointF toCanvasPoint(QPointF position) const;
    // A canvas point (pixel x covers x..x+1) as a logical position in the view.
    QPointF toLogical(QPointF canvas) const;
    // The smallest logical rectangle holding the canvas pixels of `area`, with what smoothing
    // spreads around them.
    QRect logicalCover(QRect area) const;
};

}  // namespace varnolt
