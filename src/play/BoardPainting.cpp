#include "play/BoardPainting.h"

#include <algorithm>
#include <cmath>

#include "level/LevelGeometry.h"
#include "raster/DibSurface.h"

namespace varnolt::play {

namespace {

// The light's direction on the board, toward the top left, and its height above it.
constexpr double kLightX = -0.45, kLightY = -0.55, kLightZ = 0.70;
constexpr double kAmbient = 0.30;
constexpr double kDiffuse = 0.70;
constexpr double kHighlight = 0.75;
constexpr int kHighlightPower = 32;  // the larger, the smaller the bright spot

uint8_t* pixelAt(DibSurface& s, int32_t x, int32_t y)
{
    return s.pixels + s.offsetOf(x, y);
}

void put(DibSurface& s, int32_t x, int32_t y, Rgb c)
{
    uint8_t* p = pixelAt(s, x, y);
    p[0] = static_cast<uint8_t>(c.blue);
    p[1] = static_cast<uint8_t>(c.green);
    p[2] = static_cast<uint8_t>(c.red);
}

// `alpha` / 256 of the way from the pixel to `c`.
void blend(DibSurface& s, int32_t x, int32_t y, Rgb c, int32_t alpha)
{
    uint8_t* p = pixelAt(s, x, y);
    p[0] = static_cast<uint8_t>(p[0] + (c.blue - p[0]) * alpha / 256);
    p[1] = static_cast<uint8_t>(p[1] + (c.green - p[1]) * alpha / 256);
    p[2] = static_cast<uint8_t>(p[2] + (c.red - p[2]) * alpha / 256);
}

void scale(DibSurface& s, int32_t x, int32_t y, int32_t keep)
{
    uint8_t* p = pixelAt(s, x, y);
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<uint8_t>(p[i] * keep / 256);
}

Rgb mix(Rgb a, Rgb b, int32_t t, int32_t of)
{
    return {a.red + (b.red - a.red) * t / of, a.green + (b.green - a.green) * t / of,
            a.blue + (b.blue - a.blue) * t / of};
}

int32_t clampByte(double v)
{
    return static_cast<int32_t>(std::clamp(v, 0.0, 255.0));
}

// The screen rows and columns a figure of `reach` round (cx, cy) touches.
struct Span {
    int32_t x0, y0, x1, y1;  // inclusive
};

Span spanOf(double cx, double cy, double reach)
{
    // Clamped before the conversion: a level may put a hole or the goal anywhere.
    auto column = [](double v) { return static_cast<int32_t>(std::clamp(v, -1.0, double{kScreenWidth})); };
    auto row = [](double v) { return static_cast<int32_t>(std::clamp(v, -1.0, double{kScreenHeight})); };
    return {std::max(0, column(std::floor(cx - reach))), std::max(0, row(std::floor(cy - reach))),
            std::min(kScreenWidth - 1, column(std::ceil(cx + reach))),
            std::min(kScreenHeight - 1, row(std::ceil(cy + reach)))};
}

// How much of a pixel at `d` from a centre lies inside `radius`, 0..256: a one-pixel ramp.
int32_t coverage(double d, double radius)
{
    return static_cast<int32_t>(std::clamp(radius + 0.5 - d, 0.0, 1.0) * 256.0);
}

double lightLength()
{
    return std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
}

}  // namespace

Rgb BoardColours::at(int32_t x, int32_t y) const
{
    return mix(topLeft, bottomRight, x + y, kScreenWidth + kScreenHeight - 2);
}

void paintBoard(DibSurface& s, const BoardColours& board)
{
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x)
            put(s, x, y, board.at(x, y));
}

void paintBoardShadow(DibSurface& s, const BoardColours& board, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t keep)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, kScreenWidth);
    y1 = std::min(y1, kScreenHeight);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) {
            const Rgb c = board.at(x, y);
            put(s, x, y, {c.red * keep / 256, c.green * keep / 256, c.blue * keep / 256});
        }
}

void paintBevelBox(DibSurface& s, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb face, Rgb lit, Rgb shaded,
                   int32_t bevel)
{
    const int32_t b = std::max(0, std::min({bevel, (x1 - x0) / 2, (y1 - y0) / 2}));
    const int32_t cx0 = std::max(x0, 0), cy0 = std::max(y0, 0);
    const int32_t cx1 = std::min(x1, kScreenWidth), cy1 = std::min(y1, kScreenHeight);
    for (int32_t y = cy0; y < cy1; ++y)
        for (int32_t x = cx0; x < cx1; ++x) {
            // Distance into the block from each side; the nearest side within the bevel wins,
            // the top and left over the others where they meet (the light's corner).
            const int32_t fromLeft = x - x0, fromTop = y - y0, fromRight = x1 - 1 - x, fromBottom = y1 - 1 - y;
            Rgb c = face;
            if (std::min(fromLeft, fromTop) < b && std::min(fromLeft, fromTop) <= std::min(fromRight, fromBottom))
                c = lit;
            else if (std::min(fromRight, fromBottom) < b)
                c = shaded;
            put(s, x, y, c);
        }
}

void paintPit(DibSurface& s, int32_t cx, int32_t cy, int32_t radius)
{
    constexpr Rgb kFloor{10, 8, 6};
    constexpr Rgb kFarWall{150, 128, 100};  // the inside wall facing the light
    constexpr Rgb kLipLit{255, 246, 226};
    constexpr Rgb kLipShade{60, 46, 34};
    constexpr double kLip = 4.0;  // width of the rim, pixels
    const double lx = kLightX / lightLength(), ly = kLightY / lightLength();
    const double r = radius;
    const Span sp = spanOf(cx, cy, r + 1);
    for (int32_t y = sp.y0; y <= sp.y1; ++y)
        for (int32_t x = sp.x0; x <= sp.x1; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const int32_t cover = coverage(d, r);
            if (cover == 0)
                continue;
            // -1 where the point faces the light (upper left), 1 where it faces away.
            const double away = d > 0 ? -(dx * lx + dy * ly) / d : 0.0;
            Rgb c;
            if (d > r - kLip) {
                // The lip: lit on the lower right, where it faces the light across the pit.
                const int32_t t = static_cast<int32_t>((away + 1.0) * 128.0);
                c = mix(kLipShade, kLipLit, std::clamp(t, 0, 256), 256);
            } else {
                // Inside: the far wall catches light near the rim, the floor is dark.
                const double depth = d / (r - kLip);  // 0 at the centre, 1 at the lip
                const double lit = std::max(0.0, away) * depth * depth * depth;
                c = mix(kFloor, kFarWall, static_cast<int32_t>(lit * 256.0), 256);
            }
            blend(s, x, y, c, cover);
        }
}

void paintGlow(DibSurface& s, int32_t cx, int32_t cy, int32_t reach, Rgb colour, int32_t strength)
{
    const Span sp = spanOf(cx, cy, reach);
    for (int32_t y = sp.y0; y <= sp.y1; ++y)
        for (int32_t x = sp.x0; x <= sp.x1; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= reach)
                continue;
            blend(s, x, y, colour, static_cast<int32_t>((1.0 - d / reach) * strength));
        }
}

void paintRing(DibSurface& s, int32_t cx, int32_t cy, int32_t radius, int32_t width, Rgb colour)
{
    const Span sp = spanOf(cx, cy, radius + 1);
    for (int32_t y = sp.y0; y <= sp.y1; ++y)
        for (int32_t x = sp.x0; x <= sp.x1; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const int32_t cover = std::min(coverage(d, radius), 256 - coverage(d, radius - width));
            if (cover > 0)
                blend(s, x, y, colour, cover);
        }
}

void paintSoftShadow(DibSurface& s, double cx, double cy, double radius, double softness, int32_t keep)
{
    const Span sp = spanOf(cx, cy, radius + softness);
    for (int32_t y = sp.y0; y <= sp.y1; ++y)
        for (int32_t x = sp.x0; x <= sp.x1; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double t = std::clamp((radius + softness - d) / (2 * softness), 0.0, 1.0);
            if (t > 0)
                scale(s, x, y, 256 - static_cast<int32_t>(t * (256 - keep)));
        }
}

void paintBall(DibSurface& s, double cx, double cy, double radius, Rgb colour, int32_t brightness)
{
    if (radius <= 0)
        return;
    const double ll = lightLength();
    const double lx = kLightX / ll, ly = kLightY / ll, lz = kLightZ / ll;
    // Half-way between the light and the viewer, for the highlight.
    const double hz0 = lz + 1.0;
    const double halfLength = std::sqrt(lx * lx + ly * ly + hz0 * hz0);
    const double hx = lx / halfLength, hy = ly / halfLength, hz = hz0 / halfLength;
    const double dim = brightness / 256.0;
    const Span sp = spanOf(cx, cy, radius + 1);
    for (int32_t y = sp.y0; y <= sp.y1; ++y)
        for (int32_t x = sp.x0; x <= sp.x1; ++x) {
            const double nx = (x - cx) / radius, ny = (y - cy) / radius;
            const double d2 = nx * nx + ny * ny;
            const int32_t cover = coverage(std::sqrt(d2) * radius, radius);
            if (cover == 0)
                continue;
            const double nz = std::sqrt(std::max(0.0, 1.0 - d2));
            const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
            const double light = (kAmbient + kDiffuse * diffuse) * dim;
            double spot = std::max(0.0, nx * hx + ny * hy + nz * hz);
            for (int i = 1; i < kHighlightPower; i *= 2)
                spot *= spot;
            spot *= 255.0 * kHighlight * dim;
            const Rgb c{clampByte(colour.red * light + spot), clampByte(colour.green * light + spot),
                        clampByte(colour.blue * light + spot)};
            blend(s, x, y, c, cover);
        }
}

}  // namespace varnolt::play
