#pragma once
// The picture the view paints: the surface's screen area in the window system's own 32-bit
// format, already enlarged by the view's whole-number scale, so a paint is a plain copy. Only the
// part that changed is copied, enlarged and sent to the window system again.

#include <QImage>
#include <QRect>

namespace varnolt {

struct DibSurface;

// Rows 0..639 of the surface into `screen`, a 480 x 640 Format_RGB32 image. Returns the
// smallest rectangle holding every pixel that changed (empty when none did).
QRect copyScreenArea(const DibSurface& surface, QImage& screen);

// Each pixel of `area` of the Format_RGB32 `screen` as a `scale` x `scale` block of `picture`,
// which must be the screen's size times the scale, in the same format.
void enlargeByWhole(const QImage& screen, int scale, QImage& picture, QRect area);

// `picture` made the screen's size times the scale, and all of the screen enlarged into it.
void enlargeByWhole(const QImage& screen, int scale, QImage& picture);

}  // namespace varnolt
