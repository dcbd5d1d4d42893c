#pragma once
// The pixel operations of the play picture: a board lit from the top left, with bevelled walls,
// pits for holes, a glowing goal and a shaded ball with its shadow. Stateless free functions on
// the screen area (rows 0..639) of a surface, clipped to it; only + - * / and sqrt, so every
// build draws the same pixels.

#include <cstdint>

namespace varnolt {
struct DibSurface;
}

namespace varnolt::play {

struct Rgb {
    int32_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The board's colour: from `topLeft` in the top-left corner to `bottomRight` in the other.
struct BoardColours {
    Rgb topLeft, bottomRight;
    Rgb at(int32_t x, int32_t y) const;
};

// The whole screen area in the board's colours.
void paintBoard(DibSurface& s, const BoardColours& board);

// The board in a rectangle (pixels x0 <= x < x1, y0 <= y < y1) at `keep` / 256 of its light: a
// wall's shadow. Shadows that overlap do not darken each other.
void paintBoardShadow(DibSurface& s, const BoardColours& board, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t keep);

// A raised block: `face` inside, the top and left edges `lit`, the bottom and right `shaded`,
// each edge `bevel` pixels wide or less on a narrow block.
void paintBevelBox(DibSurface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb face, Rgb lit, Rgb shaded,
                   int32_t bevel);

// A round pit of `radius` at (cx, cy): dark at the bottom, its far (lower right) side catching
// the light, the lip shaded where it falls away from the light and lit where it faces it.
void paintPit(DibSurface& s, int32_t cx, int32_t cy, int32_t radius);

// A glow of `colour` round (cx, cy), out to `reach` pixels, strongest (`strength` / 256 of the
// way to the colour) at the centre and fading to nothing at the reach.
void paintGlow(DibSurface& s, int32_t cx, int32_t cy, int32_t reach, Rgb colour, int32_t strength);

// A ring between radius - width and radius round (cx, cy), its edges blended into what is under.
void paintRing(DibSurface& s, int32_t cx, int32_t cy, int32_t radius, int32_t width, Rgb colour);

// A soft shadow: a disc of `radius` at (cx, cy) darkening what is under it to `keep` / 256,
// fading out from radius - softness to radius + softness.
void paintSoftShadow(DibSurface& s, double cx, double cy, double radius, double softness, int32_t keep);

// A sphere of `radius` at (cx, cy) in `colour`, lit from the top left with a highlight, its
// rim blended into what is under; `brightness` / 256 of its full light (a ball sinking into a
// pit darkens).
void paintBall(DibSurface& s, double cx, double cy, double radius, Rgb colour, int32_t brightness);

}  // namespace varnolt::play
