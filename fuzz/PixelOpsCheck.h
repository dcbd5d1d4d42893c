#pragma once
// The pixel operations on random rectangles, modes and colours over a buffer of the editor
// surface's shape (or a small padded one), rectangles far outside it included. No access may
// leave the buffer: guard zones on both sides are poisoned for AddressSanitizer and checked
// byte for byte after each input. blurRect must change no pixel outside its rectangle, and
// nothing at all with no passes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnolt::fuzz {

// Empty when every rule held, otherwise what broke.
std::string checkPixelOps(const uint8_t* data, size_t size);

}  // namespace varnolt::fuzz
