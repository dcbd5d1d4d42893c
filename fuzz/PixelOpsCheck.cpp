#include "PixelOpsCheck.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ByteReader.h"
#include "raster/DibSurface.h"
#include "raster/PixelOps.h"

namespace varnolt::fuzz {
namespace {

constexpr size_t kGuardBytes = 64 * 1024;
constexpr uint8_t kGuardFill = 0xA5;
// Operations per input; enough to mix fills, copies and blurs on one picture.
constexpr int kMaxOperations = 12;
// Extents up to this cost at most this many positions per row or column. Beyond it an extent
// may take any 32-bit value, but then the other one stays small: the blends and the lightening
// apply once per visit, so a rectangle huge in both directions visits the buffer's pixels
// billions of times, which is slow by definition, not a fault.
constexpr int32_t kMaxExtent = 4096;
constexpr int32_t kMaxExtentBesideHuge = 16;

// A bottom-up 24-bit buffer with poisoned guard zones before and after it. `size` is the byte
// size the operations are told; everything from there to the end is guarded. Reused between
// inputs (allocating and filling two surfaces per input would cost more than the operations).
class GuardedBuffer {
public:
    ~GuardedBuffer() { poison(false); }

    // A fresh picture of the given shape, the same for the same arguments.
    void reset(int32_t w, int32_t h, int32_t cut)
    {
        poison(false);
        width = w;
        height = h;
        imageSize = DibSurface::strideFor(w) * h;
        size = imageSize - cut;
        storage_.assign(kGuardBytes + static_cast<size_t>(imageSize) + kGuardBytes, kGuardFill);
        pixels = storage_.data() + kGuardBytes;
        const std::vector<uint8_t>& picture = pattern();
        std::copy_n(picture.begin(), imageSize, pixels);
        poison(true);
    }

    // The whole image addressable, as blurRect (clipped to the image, size unused) may use it.
    void exposeImage(bool on)
    {
        if (on)
            ASAN_UNPOISON_MEMORY_REGION(pixels + size, static_cast<size_t>(imageSize - size));
        else
            ASAN_POISON_MEMORY_REGION(pixels + size, static_cast<size_t>(imageSize - size));
    }

    // Empty when both guard zones still hold what they were filled with. (The cut-off tail is
    // left to AddressSanitizer: blurRect may legitimately write there.)
    std::string guardsIntact()
    {
        static const std::vector<uint8_t> intact(kGuardBytes, kGuardFill);
        poison(false);
        std::string out;
        if (std::memcmp(storage_.data(), intact.data(), kGuardBytes) != 0)
            out = "a byte before the buffer was written";
        else if (std::memcmp(pixels + imageSize, intact.data(), kGuardBytes) != 0)
            out = "a byte after the buffer was written";
        poison(true);
        return out;
    }

    int32_t width = 0, height = 0, imageSize = 0, size = 0;
    uint8_t* pixels = nullptr;

private:
    // Bytes that differ from their neighbours, so that every blend and blur step changes something.
    static const std::vector<uint8_t>& pattern()
    {
        static const std::vector<uint8_t> bytes = [] {
            std::vector<uint8_t> b(static_cast<size_t>(DibSurface::strideFor(kSurfaceWidth)) * kSurfaceHeight);
            for (size_t i = 0; i < b.size(); ++i)
                b[i] = static_cast<uint8_t>(i * 37 + (i >> 9));
            return b;
        }();
        return bytes;
    }

    void poison(bool on)
    {
        if (storage_.empty())
            return;
        uint8_t* tail = pixels + size;
        const size_t tailBytes = static_cast<size_t>(storage_.data() + storage_.size() - tail);
        if (on) {
            ASAN_POISON_MEMORY_REGION(storage_.data(), kGuardBytes);
            ASAN_POISON_MEMORY_REGION(tail, tailBytes);
        } else {
            ASAN_UNPOISON_MEMORY_REGION(storage_.data(), kGuardBytes);
            ASAN_UNPOISON_MEMORY_REGION(tail, tailBytes);
        }
    }

    std::vector<uint8_t> storage_;
};

struct Shape {
    int32_t width, height;
};

// Mostly the editor surface; sometimes a small image whose rows carry padding.
Shape pickShape(ByteReader& in)
{
    const uint8_t b = in.u8();
    if (b < 192)
        return {kSurfaceWidth, kSurfaceHeight};
    return {1 + in.u8() % 40, 1 + in.u8() % 40};
}

int32_t pickCut(ByteReader& in, int32_t imageSize)
{
    const uint8_t b = in.u8();
    return b < 224 ? 0 : static_cast<int32_t>(in.u16() % static_cast<uint32_t>(imageSize + 1));
}

// Mostly small, sometimes as large as the surface, rarely up to kMaxExtent, and very rarely any
// 32-bit value. Large rectangles are what makes an input slow, so they are kept rare.
int32_t pickExtent(ByteReader& in)
{
    const uint8_t b = in.u8();
    if (b < 192)
        return static_cast<int32_t>(in.u8() % 72) - 8;
    if (b < 240)
        return static_cast<int32_t>(in.u16() % 1400) - 8;
    if (b < 252)
        return static_cast<int32_t>(in.u16() % (kMaxExtent + 64)) - 64;
    return in.i32();
}

struct Rect {
    int32_t x, y, w, h;
};

// Empty when blurRect left every pixel outside `r` (and all row padding) as `before` had it.
std::string blurStayedInside(const GuardedBuffer& b, const std::vector<uint8_t>& before, Rect r)
{
    const int32_t stride = DibSurface::strideFor(b.width);
    const int64_t x0 = std::clamp<int64_t>(r.x, 0, b.width);
    const int64_t x1 = std::clamp<int64_t>(int64_t{r.x} + r.w, 0, b.width);
    const int64_t y0 = r.y, y1 = int64_t{r.y} + r.h;
    for (int32_t y = 0; y < b.height; ++y) {
        const size_t rowStart = static_cast<size_t>(b.height - 1 - y) * stride;
        const uint8_t* now = b.pixels + rowStart;
        const uint8_t* was = before.data() + rowStart;
        const bool rowInside = y >= y0 && y < y1 && x0 < x1;
        const size_t insideFrom = rowInside ? static_cast<size_t>(3 * x0) : stride;
        const size_t insideTo = rowInside ? static_cast<size_t>(3 * x1) : stride;
        if (std::memcmp(now, was, insideFrom) != 0
            || std::memcmp(now + insideTo, was + insideTo, stride - insideTo) != 0)
            return "blurRect changed a pixel outside its rectangle in row " + std::to_string(y);
    }
    return {};
}

}  // namespace

std::string checkPixelOps(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    static GuardedBuffer dst, other;
    const Shape dstShape = pickShape(in);
    dst.reset(dstShape.width, dstShape.height, pickCut(in, DibSurface::strideFor(dstShape.width) * dstShape.height));
    // The editor copies within its one surface; a second buffer tests the source's own bounds.
    const bool sameBuffer = in.u8() < 128;
    if (!sameBuffer) {
        const Shape srcShape = pickShape(in);
        other.reset(srcShape.width, srcShape.height,
                    pickCut(in, DibSurface::strideFor(srcShape.width) * srcShape.height));
    }
    GuardedBuffer& src = sameBuffer ? dst : other;

    for (int op = 0; op < kMaxOperations && !in.empty(); ++op) {
        const uint8_t kind = in.u8();
        Rect r{in.coordinate(dst.width), in.coordinate(dst.height), pickExtent(in), pickExtent(in)};
        if (r.w > kMaxExtent)
            r.h = std::min(r.h, kMaxExtentBesideHuge);
        switch (kind % 8) {
        case 0: {
            const int32_t sx = in.coordinate(src.width), sy = in.coordinate(src.height);
            const int32_t mode = static_cast<int8_t>(in.u8()) % 12;
            blendBlit(dst.pixels, dst.width, dst.height, r.x, r.y, r.w, r.h, src.pixels, src.width,
                      src.height, sx, sy, mode, dst.size, src.size);
            break;
        }
        case 1: {
            const int32_t sx = in.coordinate(src.width), sy = in.coordinate(src.height);
            static constexpr uint32_t kRops[] = {SRCCOPY, NOTSRCCOPY, SRCAND, SRCPAINT, 0x00AA0029};
            const uint8_t pick = in.u8();
            const uint32_t rop = pick < 250 ? kRops[pick % 5] : in.u32();
            ropBlit(dst.pixels, dst.width, dst.height, r.x, r.y, r.w, r.h, src.pixels, src.width,
                    src.height, sx, sy, rop, dst.size, src.size);
            break;
        }
        case 2:
            fillWhite(dst.pixels, dst.width, dst.height, r.x, r.y, r.w, r.h, dst.size);
            break;
        case 3:
            fillRect(dst.pixels, dst.width, dst.height, r.x, r.y, r.w, r.h, dst.size, in.u8(), in.u8(), in.u8());
            break;
        case 4:
            lightenRect(dst.pixels, dst.width, dst.height, r.x, r.y, r.w, r.h, dst.size);
            break;
        case 5: {
            const int32_t passes = static_cast<int32_t>(in.u8() % 5) - 1;
            dst.exposeImage(true);
            const std::vector<uint8_t> before(dst.pixels, dst.pixels + dst.imageSize);
            blurRect(dst.pixels, dst.width, dst.height, r.x, r.y, r.w, r.h, dst.size, passes);
            std::string why;
            if (passes <= 0 && std::memcmp(before.data(), dst.pixels, before.size()) != 0)
                why = "blurRect with " + std::to_string(passes) + " passes changed pixels";
            else
                why = blurStayedInside(dst, before, r);
            dst.exposeImage(false);
            if (!why.empty())
                return why + " (rect " + std::to_string(r.x) + "," + std::to_string(r.y) + " "
                     + std::to_string(r.w) + "x" + std::to_string(r.h) + ")";
            break;
        }
        case 6:
            putPixel(dst.pixels, dst.width, dst.height, r.x, r.y, dst.size, in.u32());
            break;
        default:
            putPixelRgb(dst.pixels, dst.width, dst.height, r.x, r.y, dst.size, in.u8(), in.u8(), in.u8());
            break;
        }
    }
    if (auto why = dst.guardsIntact(); !why.empty())
        return "destination: " + why;
    if (auto why = src.guardsIntact(); !why.empty() && !sameBuffer)
        return "source: " + why;
    return {};
}

}  // namespace varnolt::fuzz
