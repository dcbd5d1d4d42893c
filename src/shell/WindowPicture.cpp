#include "shell/WindowPicture.h"

#include <cstring>

#include "raster/DibSurface.h"

namespace varnolt {

void copyScreenArea(const DibSurface& surface, QImage& screen)
{
    for (int y = 0; y < kScreenHeight; ++y) {
        // The surface keeps blue, green, red; a 32-bit pixel is 0xffRRGGBB.
        const uint8_t* from = surface.row(y);
        auto* to = reinterpret_cast<QRgb*>(screen.scanLine(y));
        for (int x = 0; x < kScreenWidth; ++x, from += 3)
            to[x] = 0xff000000u | uint32_t{from[2]} << 16 | uint32_t{from[1]} << 8 | from[0];
    }
}

void enlargeByWhole(const QImage& screen, int scale, QImage& picture)
{
    const QSize size = screen.size() * scale;
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    const size_t rowBytes = static_cast<size_t>(size.width()) * sizeof(QRgb);
    for (int y = 0; y < screen.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(picture.scanLine(y * scale));
        for (int x = 0, out = 0; x < screen.width(); ++x)
            for (int k = 0; k < scale; ++k)
                first[out++] = from[x];
        // The other rows of the block are the same row again.
        for (int k = 1; k < scale; ++k)
            std::memcpy(picture.scanLine(y * scale + k), first, rowBytes);
    }
}

}  // namespace varnolt
