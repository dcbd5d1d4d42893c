/*
 * Brings the 24-bit surface into a 32-bit image and enlarges that image by a whole factor.
 * copyScreenArea() returns the rectangle that changed, which the enlargeByWhole() taking an area
 * accepts, so that only this part of the picture need be redrawn.
 */
#include "shell/WindowPicture.h"

#include <algorithm>
#include <cstring>

#include "raster/DibSurface.h"

namespace varnolt {

QRect copyScreenArea(const DibSurface& surface, QImage& screen)
{
    // The bounds start inside out, so the first changed pixel sets them all, and a bottom still at
    // -1 means that nothing changed.
    int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        // The surface keeps blue, green, red; a 32-bit pixel is 0xffRRGGBB.
        const uint8_t* from = surface.row(y);
        auto* to = reinterpret_cast<QRgb*>(screen.scanLine(y));
        int first = kScreenWidth, last = -1;
        for (int x = 0; x < kScreenWidth; ++x, from += 3) {
            const QRgb pixel = 0xff000000u | uint32_t{from[2]} << 16 | uint32_t{from[1]} << 8 | from[0];
            if (to[x] != pixel) {
                to[x] = pixel;
                first = std::min(first, x);
                last = x;
            }
        }
        if (last < 0)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void enlargeByWhole(const QImage& screen, int scale, QImage& picture, QRect area)
{
    // Clipping keeps the reads inside the image; an empty area leaves nothing to do.
    area &= screen.rect();
    const size_t blockRowBytes = static_cast<size_t>(area.width()) * scale * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        // At scale 3, source column 2 fills picture columns 6 to 8. The picture must already have
        // the full enlarged size, as nothing is allocated here.
        QRgb* first = reinterpret_cast<QRgb*>(picture.scanLine(y * scale)) + area.left() * scale;
        for (int x = area.left(), out = 0; x <= area.right(); ++x)
            for (int k = 0; k < scale; ++k)
                first[out++] = from[x];
        // The other rows of the block are the same row again.
        for (int k = 1; k < scale; ++k)
            std::memcpy(reinterpret_cast<QRgb*>(picture.scanLine(y * scale + k)) + area.left() * scale, first,
                        blockRowBytes);
    }
}

void enlargeByWhole(const QImage& screen, int scale, QImage& picture)
{
    const QSize size = screen.size() * scale;
    // The buffer is replaced only when its size or format differs, and is otherwise reused.
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    enlargeByWhole(screen, scale, picture, screen.rect());
}

}  // namespace varnolt
