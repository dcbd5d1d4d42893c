/*
 * Puts a strip under a picture that explains its two outline colours, each as a swatch with a
 * word. The strip is drawn on a surface of its own, where the rectangle and text routines work,
 * then converted and placed below the picture in a taller image. The result is an empty image if
 * the legend does not fit or the surface cannot be created.
 */
#include "scene/DiffLegend.h"

#include <cstdint>

#include "raster/DibSurface.h"
#include "raster/PixelFont.h"
#include "raster/PixelOps.h"
#include "scene/DiffPicture.h"
#include "scene/SheetDrawing.h"

namespace varnolt {

namespace {

constexpr int32_t kTextHeight = kGlyphHeight * kDiffLegendScale;
constexpr int32_t kTop = (kDiffLegendHeight - kTextHeight) / 2;
constexpr int32_t kSwatchGap = 6;   // between a swatch and its word
constexpr int32_t kEntryGap = 16;   // between the first word and the second swatch

// The lowest byte of colour is red, then green, then blue: 0x000000C8 is red 200.
void fillPacked(DibSurface& s, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour)
{
    fillRect(s.pixels, s.width, s.height, x, y, w, h, s.imageSize, int32_t(colour & 0xFF),
             int32_t((colour >> 8) & 0xFF), int32_t((colour >> 16) & 0xFF));
}

// A swatch of the outline's colour and its word in black; the x after them.
int32_t drawEntry(DibSurface& s, int32_t x, uint32_t colour, const char* word)
{
    fillPacked(s, x, kTop, kTextHeight, kTextHeight, colour);
    x += kTextHeight + kSwatchGap;
    drawText(s, x, kTop, word, kDiffLegendScale, 0, 0, 0);
    return x + textWidth(word, kDiffLegendScale);
}

// The width of everything but the two words; it must follow the steps drawEntry and its caller
// take along x.
constexpr int32_t legendWidth()
{
    return kSheetMargin + 2 * (kTextHeight + kSwatchGap) + kEntryGap + kSheetMargin;
}

}  // namespace

RgbImage withDiffLegend(const RgbImage& picture)
{
    const int32_t width = picture.width;
    const int32_t needed = legendWidth() + textWidth(kDiffLegendRemoved, kDiffLegendScale)
                           + textWidth(kDiffLegendAdded, kDiffLegendScale);
    // Checked before drawing, as fillRect does not stop at the right edge.
    if (width < needed)
        return {};
    DibSurface strip;
    strip.create(width, kDiffLegendHeight);
    if (!strip.isCreated())
        return {};
    // Packs the background in the byte order fillPacked takes apart.
    fillPacked(strip, 0, 0, width, kDiffLegendHeight,
               uint32_t(kSheetBackground.red) | uint32_t(kSheetBackground.green) << 8
                   | uint32_t(kSheetBackground.blue) << 16);
    const int32_t x = drawEntry(strip, kSheetMargin, kDiffRemovedColour, kDiffLegendRemoved);
    drawEntry(strip, x + kEntryGap, kDiffAddedColour, kDiffLegendAdded);

    RgbImage out(width, picture.height + kDiffLegendHeight, {});
    place(out, 0, 0, picture);
    place(out, 0, picture.height, rgbImageOf(strip, width, kDiffLegendHeight));
    return out;
}

}  // namespace varnolt
