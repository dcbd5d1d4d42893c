#pragma once
// Pack import on arbitrary bytes: either the pack is refused with a message and no file is
// created or changed, or exactly the levels with non-zero sizes are written, each byte for byte
// from the pack, and nothing else is touched.

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnolt::fuzz {

// Empty when every rule held, otherwise what broke.
std::string checkPackImport(const uint8_t* data, size_t size);

}  // namespace varnolt::fuzz
