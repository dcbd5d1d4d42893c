#pragma once
// The byte distance between rows of a 24-bit image `width` pixels wide: rows are padded to
// whole 4-byte words. In 64 bits, as widths come from callers and may be anything.

#include <cstdint>

namespace varnolt {

inline constexpr int64_t rowStride(int32_t width)
{
    return (int64_t{width} * 3 + 3) / 4 * 4;
}

}  // namespace varnolt
