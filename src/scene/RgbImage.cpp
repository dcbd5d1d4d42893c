/*
 * Turns a surface's pixel rows into packed red, green, blue images, one row at a time.
 */
#include "scene/RgbImage.h"

#include "raster/DibSurface.h"

namespace varnolt {

// Each factor is widened to size_t before multiplying, so a large image's byte count does not
// overflow int32_t. Width and height must not be negative, as the conversion would make them huge.
RgbImage::RgbImage(int32_t w, int32_t h, RgbColour colour)
    : width(w), height(h), bytes(size_t(3) * size_t(w) * size_t(h))
{
    for (size_t i = 0; i < bytes.size(); i += 3) {
        bytes[i] = colour.red;
        bytes[i + 1] = colour.green;
        bytes[i + 2] = colour.blue;
    }
}

RgbImage rgbImageOf(const DibSurface& surface, int32_t width, int32_t height)
{
    RgbImage image(width, height, {});
    for (int32_t y = 0; y < height; ++y)
        copySurfaceRow(surface, y, width, image.row(y));
    return image;
}

void copySurfaceRow(const DibSurface& surface, int32_t y, int32_t width, uint8_t* to)
{
    const uint8_t* from = surface.row(y);
    // The surface keeps blue, green, red.
    for (int32_t x = 0; x < width; ++x, from += 3, to += 3) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
    }
}

}  // namespace varnolt
