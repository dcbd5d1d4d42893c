#pragma once
// Clipboard text pasted into a level: a refused paste leaves the level as it was; a paste adds
// exactly the text's walls and holes, all moved by the one offset that puts the first item's
// centre on the (snapped) point, within 100 each, and the comparison of the two versions finds
// exactly those added; the level copied as text reads back as the same items.
//
// Input: walls and holes already in the level (one byte each), the grid (one byte: 0 off),
// the point (two coordinates as ByteReader reads them), then the clipboard text.

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnolt::fuzz {

// Empty when every rule held, otherwise what broke.
std::string checkClipboardText(const uint8_t* data, size_t size);

}  // namespace varnolt::fuzz
