#pragma once
// Writing one colour over consecutive 24-bit pixels: the inner loop of walls and circle spans.

#include <cstdint>
#include <cstring>

namespace varnolt {

struct Bgr {
    uint8_t b, g, r;
};

// The colour repeated over 16 pixels, made once per drawing call, so that a run of pixels is a
// few block copies instead of three byte stores per pixel (short circle spans included).
class PixelPattern {
public:
    explicit PixelPattern(Bgr c)
    {
        for (int i = 0; i < kBytes; i += 3) {
            bytes_[i] = c.b;
            bytes_[i + 1] = c.g;
            bytes_[i + 2] = c.r;
        }
    }

    void fill(uint8_t* p, int64_t count) const
    {
        size_t n = size_t(3 * count);
        for (; n > kBytes; n -= kBytes, p += kBytes)
            std::memcpy(p, bytes_, kBytes);
        // The rest in at most three fixed-size copies, the last one overlapping: the pattern
        // lies at the same phase as the run, so overlapping copies write the same bytes.
        if (n >= 16) {
            copy<16>(p, 0);
            if (n > 32)
                copy<16>(p, 16);
            copy<16>(p, n - 16);
        } else if (n >= 8) {
            copy<8>(p, 0);
            copy<8>(p, n - 8);
        } else if (n == 6) {
            copy<4>(p, 0);
            copy<4>(p, 2);
        } else if (n == 3) {
            copy<3>(p, 0);
        }
    }

private:
    template <size_t N>
    void copy(uint8_t* p, size_t at) const
    {
        std::memcpy(p + at, bytes_ + at, N);
    }

    static constexpr int kPixels = 16;
    static constexpr int kBytes = 3 * kPixels;
    uint8_t bytes_[kBytes];
};

}  // namespace varnolt
