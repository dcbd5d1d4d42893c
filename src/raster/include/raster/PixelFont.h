#pragma once
// A small built-in bitmap font for the few words and numbers drawn over the play picture:
// 5 x 7 glyphs for the digits, the capital letters, space, '.', ':' and '-', drawn at a whole
// number scale. Any other character draws as a space.

#include <cstdint>
#include <string_view>

namespace varnolt {

inline constexpr int32_t kGlyphWidth = 5;
inline constexpr int32_t kGlyphHeight = 7;
inline constexpr int32_t kGlyphAdvance = kGlyphWidth + 1;  // one column between glyphs

struct DibSurface;

// Width in pixels of `text` at `scale` (no spacing after the last glyph).
int32_t textWidth(std::string_view text, int32_t scale);

// Draws `text` with its top-left corner at (x, y), each glyph pixel a `scale` x `scale` block of
// the colour. Clipped to the surface. Allocates nothing.
void drawText(DibSurface& surface, int32_t x, int32_t y, std::string_view text, int32_t scale,
              int32_t red, int32_t green, int32_t blue);

}  // namespace varnolt
