#pragma once
// The picture the view paints: the surface's screen area in the window system's own 32-bit
// format, already enlarged by the view's whole-number scale, so a paint is a plain copy.

#include <QImage>

namespace varnolt {

struct DibSurface;

// Rows 0..639 of the surface into `screen`, a 480 x 640 Format_RGB32 image.
void copyScreenArea(const DibSurface& surface, QImage& screen);

// Each pixel of the Format_RGB32 `screen` as a `scale` x `scale` block of `picture`, which is
// made the right size and format first.
void enlargeByWhole(const QImage& screen, int scale, QImage& picture);

}  // namespace varnolt
