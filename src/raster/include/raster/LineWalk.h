#pragma once
// The pixels of a 1-pixel line from (x0, y0) to (x1, y1), both ends included, in order from the
// first: Bresenham's walk, in integers. Header-only, so each picture's own plot is inlined.

#include <cstdint>
#include <cstdlib>

namespace varnolt {

template <typename Plot>
void walkLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Plot&& plot)
{
    const int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int32_t dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int32_t err = dx + dy;
    for (int32_t x = x0, y = y0;;) {
        plot(x, y);
        if (x == x1 && y == y1)
            return;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace varnolt
