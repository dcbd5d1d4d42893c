#pragma once
// The D-marker pattern: twelve guide lines from the screen's edges to (360,175) and (190,470),
// and the line joining those two, in drawing order. Each is drawn with drawMarkerLine.

#include <cstdint>

namespace varnolt {

struct DibSurface;

// One line of the D-marker pattern: a single-precision DDA; the start pixel is never set.
void drawMarkerLine(DibSurface& surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

struct MarkerSegment {
    int32_t x0, y0, x1, y1;
};

inline constexpr MarkerSegment kMarkerPattern[] = {
    {20, 0, 360, 175},    {285, 0, 360, 175},   {375, 0, 360, 175},  {480, 50, 360, 175},
    {480, 605, 360, 175}, {480, 605, 190, 470}, {360, 640, 190, 470}, {85, 640, 190, 470},
    {0, 595, 190, 470},   {0, 295, 190, 470},   {0, 275, 360, 175},  {360, 175, 190, 470},
};

}  // namespace varnolt
