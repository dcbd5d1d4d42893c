#pragma once
// The ball's path under a tilt script, drawn over a rendered screen (render --path).

#include <QColor>
#include <QImage>
#include <QPoint>

#include <vector>

#include "level/LevelData.h"
#include "play/TiltScript.h"

namespace varnolt {

// Magenta: no item of the editor's picture has it.
inline const QColor kPathColour{255, 0, 255};

// The ball's centre, to the nearest pixel, at the start and after every step of a run from the
// level's ball start until it ends or has taken `maxSteps` steps.
std::vector<QPoint> ballPath(const LevelData& level, const play::TiltScript& script, int32_t maxSteps);

// A 1-pixel line through the points in turn; pixels off the image are left out.
void drawPath(QImage& image, const std::vector<QPoint>& points);

}  // namespace varnolt
