#include "raster/DibSurface.h"

#include <algorithm>
#include <limits>
#include <new>

namespace varnolt {

void DibSurface::create(int32_t w, int32_t h)
{
    release();
    width = w;
    height = h;
    // Sizes that cannot describe a buffer (or whose byte size would not fit the 32-bit field)
    // are an allocation failure: the sizes stay, the pixels do not.
    const int64_t stride64 = rowStride(w);
    const int64_t size64 = stride64 * h;
    if (w <= 0 || h <= 0 || size64 > std::numeric_limits<int32_t>::max()) {
        stride = 0;
        imageSize = 0;
        return;
    }
    stride = int32_t(stride64);
    imageSize = int32_t(size64);
    // Zero-filled: the panel blur reads margin rows that nothing has written yet.
    storage_.reset(new (std::nothrow) uint8_t[size_t(imageSize)]());
    pixels = storage_.get();
}

DibSurface::DibSurface(const DibSurface& whole, int32_t rows)
    : width(whole.width), height(std::clamp(rows, 0, whole.height)), stride(whole.stride)
{
    imageSize = stride * height;
    // Rows lie bottom-up: the top rows are the end of the buffer.
    if (whole.pixels != nullptr && height > 0)
        pixels = whole.pixels + (whole.height - height) * stride;
}

void DibSurface::release()
{
    storage_.reset();
    pixels = nullptr;
}

}  // namespace varnolt
