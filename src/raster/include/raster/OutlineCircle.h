#pragma once
// Circle outlines drawn straight into a DibSurface: the editor's pens for ball start, goal,
// holes and the corner marker. Only the surface's own size clips, so a circle at the bottom of
// the screen area spills into the margin rows below it.
//
// Coverage: with the centre at the pixel centre of (cx, cy), a pen of width w covers every pixel
// whose centre lies at a distance d from it with r - w/2 <= d < r + w/2 (exact, in integers).
// Width 1 gives closed rings (r - 0.5 <= d < r + 0.5: the rings of radius 0, 1, 2... tile the
// plane without gaps); width 2 covers r - 1 <= d < r + 1, width 5 r - 2.5 <= d < r + 2.5.
// A width below 1 draws as width 1; a negative radius, or a radius or width above 2^24, draws
// nothing.
//
// Dashes: the circumference is divided into whole periods of about kDashPeriod pixels of arc;
// in each, the first kDashOn / kDashPeriod of the angle is drawn and the rest left out. The
// first dash starts at 3 o'clock and runs clockwise on screen.

#include <cstdint>

namespace varnolt {

struct DibSurface;

enum class PenStyle : int32_t {
    Solid = 0,
    Dash = 1,
};

struct Pen {
    PenStyle style = PenStyle::Solid;
    int32_t width = 1;
    uint32_t colour = 0;  // packed 0x00BBGGRR, red in the low byte
};

inline constexpr int32_t kDashPeriod = 10;  // pixels of arc per dash and gap
inline constexpr int32_t kDashOn = 6;       // pixels of arc drawn in each period

// The outline of the circle inscribed in the box (cx - radius, cy - radius)-(cx + radius,
// cy + radius), no fill. Does nothing on a surface without pixels. Allocates nothing.
void drawOutlineCircle(DibSurface& surface, int32_t cx, int32_t cy, int32_t radius, const Pen& pen);

}  // namespace varnolt
