#pragma once
// Reads little-endian values off a fuzz input. Past the end every value is 0, so any byte
// string decodes to some input, and a mutation changes only what it touches.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace varnolt::fuzz {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }

    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(u8() | u8() << 8); }
    uint32_t u32() { return u16() | static_cast<uint32_t>(u16()) << 16; }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }

    // Up to n bytes, fewer at the end of the input.
    std::string_view bytes(size_t n)
    {
        const size_t take = n < size_ - pos_ ? n : size_ - pos_;
        std::string_view out(reinterpret_cast<const char*>(data_ + pos_), pos_ < size_ ? take : 0);
        pos_ += out.size();
        return out;
    }

    // A coordinate that is, by its first byte, near a span of `span` pixels, any 16-bit value,
    // any 32-bit value, or one within 255 of either 32-bit end: the places where arithmetic
    // on coordinates breaks.
    int32_t coordinate(int32_t span)
    {
        switch (u8() & 3) {
        case 0: return static_cast<int32_t>(u16() % static_cast<uint32_t>(span + 64)) - 32;
        case 1: return i16();
        case 2: return i32();
        default: {
            const uint8_t k = u8();
            return (k & 1) ? std::numeric_limits<int32_t>::max() - (k >> 1)
                           : std::numeric_limits<int32_t>::min() + (k >> 1);
        }
        }
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace varnolt::fuzz
