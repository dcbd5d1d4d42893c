#pragma once
// The level reader on arbitrary bytes: reading never fails, the counts stay within 0..100, and
// the text the writer makes of the result reads back as the same level (or, when that text is
// too long for the reader, saving the level is refused and the old file kept).

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnolt::fuzz {

// Empty when every rule held, otherwise what broke.
std::string checkLevelText(const uint8_t* data, size_t size);

}  // namespace varnolt::fuzz
