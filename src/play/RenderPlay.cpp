#include "play/RenderPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/RenderEditor.h"
#include "editor/SceneStyle.h"
#include "level/LevelGeometry.h"
#include "raster/DibSurface.h"
#include "raster/OutlineCircle.h"
#include "raster/PixelFont.h"
#include "raster/PixelOps.h"

namespace varnolt::play {

namespace {

struct Rgb {
    int32_t red, green, blue;
};

// The editor's colour of the ball's start ring, so the ball reads as the same item.
constexpr Rgb kBallRgb{static_cast<int32_t>(kBallColour & 0xFF), static_cast<int32_t>((kBallColour >> 8) & 0xFF),
                     static_cast<int32_t>((kBallColour >> 16) & 0xFF)};
constexpr Rgb kTextColour{30, 30, 30};
constexpr Rgb kGoalTextColour{20, 140, 60};
constexpr Rgb kHoleTextColour{200, 40, 40};

// Light from the upper left, in front of the screen: the disc is shaded as a sphere.
constexpr double kLightX = -0.45, kLightY = -0.55, kLightZ = 0.70;
constexpr double kAmbient = 0.30;
constexpr double kDiffuse = 0.70;
constexpr double kHighlight = 0.75;
constexpr int kHighlightPower = 32;  // the larger, the smaller the bright spot

constexpr int32_t kBannerTitleScale = 6;
constexpr int32_t kBannerLineScale = 3;
constexpr int32_t kBannerHintScale = 2;
constexpr int32_t kBannerPadding = 12;
constexpr int32_t kBannerGap = 10;
constexpr int32_t kLabelPadding = 3;
constexpr int kLabelFadePasses = 2;
constexpr int kBannerFadePasses = 3;
constexpr int32_t kBannerEdge = 2;  // the lines above and below the banner
constexpr Rgb kBannerEdgeColour{150, 150, 150};

// A backing for text over the scene: each pass halves the way to white, so walls and lines
// under it show as faint as the passes make them.
void fadeBox(DibSurface& s, int32_t x, int32_t y, int32_t w, int32_t h, int passes)
{
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = std::min(w, kScreenWidth - x);
    h = std::min(h, kScreenHeight - y);
    if (w <= 0 || h <= 0)
        return;
    for (int i = 0; i < passes; ++i)
        lightenRect(s.pixels, s.width, s.height, x, y, w, h, s.imageSize);
}

void text(DibSurface& s, int32_t x, int32_t y, const char* t, int32_t scale, Rgb c)
{
    drawText(s, x, y, t, scale, c.red, c.green, c.blue);
}

void centredText(DibSurface& s, int32_t y, const char* t, int32_t scale, Rgb c)
{
    text(s, (kScreenWidth - textWidth(t, scale)) / 2, y, t, scale, c);
}

double highlightOf(double cosine)
{
    double v = cosine;
    for (int i = 1; i < kHighlightPower; i *= 2)
        v *= v;
    return v;
}

// Every pixel whose centre lies within the radius of the ball's centre; the surface's pixel
// (x, y) has its centre at canvas point (x, y), as the editor's rings do.
void drawBall(DibSurface& s, double cx, double cy)
{
    constexpr double r = kBallRadius;
    const double lightLength = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
    const double lx = kLightX / lightLength, ly = kLightY / lightLength, lz = kLightZ / lightLength;
    // Half-way between the light and the viewer, for the highlight.
    const double hz0 = lz + 1.0;
    const double halfLength = std::sqrt(lx * lx + ly * ly + hz0 * hz0);
    const double hx = lx / halfLength, hy = ly / halfLength, hz = hz0 / halfLength;

    const int32_t x0 = std::max(0, static_cast<int32_t>(std::ceil(cx - r)));
    const int32_t x1 = std::min(kScreenWidth - 1, static_cast<int32_t>(std::floor(cx + r)));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::ceil(cy - r)));
    const int32_t y1 = std::min(kScreenHeight - 1, static_cast<int32_t>(std::floor(cy + r)));
    for (int32_t y = y0; y <= y1; ++y) {
        const double ny = (y - cy) / r;
        for (int32_t x = x0; x <= x1; ++x) {
            const double nx = (x - cx) / r;
            const double d2 = nx * nx + ny * ny;
            if (d2 > 1.0)
                continue;
            const double nz = std::sqrt(1.0 - d2);
            const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
            const double light = kAmbient + kDiffuse * diffuse;
            const double spot = 255.0 * kHighlight * highlightOf(std::max(0.0, nx * hx + ny * hy + nz * hz));
            auto channel = [&](int32_t base) {
                return static_cast<int32_t>(std::min(255.0, base * light + spot));
            };
            putPixelRgb(s.pixels, s.width, s.height, x, y, s.imageSize, channel(kBallRgb.red),
                        channel(kBallRgb.green), channel(kBallRgb.blue));
        }
    }
}

void drawTimeLabel(DibSurface& s, const char* seconds)
{
    const int32_t w = textWidth(seconds, kTimeLabelScale) + 2 * kLabelPadding;
    const int32_t h = kGlyphHeight * kTimeLabelScale + 2 * kLabelPadding;
    fadeBox(s, kTimeLabelMargin, kTimeLabelMargin, w, h, kLabelFadePasses);
    text(s, kTimeLabelMargin + kLabelPadding, kTimeLabelMargin + kLabelPadding, seconds, kTimeLabelScale,
         kTextColour);
}

// A band across the screen's middle: a title, a line under it and a hint for the keys.
void drawBanner(DibSurface& s, const char* title, Rgb titleColour, const char* line, const char* hint)
{
    const int32_t titleH = kGlyphHeight * kBannerTitleScale;
    const int32_t lineH = line[0] ? kGlyphHeight * kBannerLineScale + kBannerGap : 0;
    const int32_t hintH = kGlyphHeight * kBannerHintScale + kBannerGap;
    const int32_t h = titleH + lineH + hintH + 2 * kBannerPadding;
    int32_t y = (kScreenHeight - h) / 2;
    fadeBox(s, 0, y, kScreenWidth, h, kBannerFadePasses);
    const Rgb e = kBannerEdgeColour;
    fillRect(s.pixels, s.width, s.height, 0, y - kBannerEdge, kScreenWidth, kBannerEdge, s.imageSize, e.red, e.green, e.blue);
    fillRect(s.pixels, s.width, s.height, 0, y + h, kScreenWidth, kBannerEdge, s.imageSize, e.red, e.green, e.blue);
    y += kBannerPadding;
    centredText(s, y, title, kBannerTitleScale, titleColour);
    y += titleH + kBannerGap;
    if (line[0]) {
        centredText(s, y, line, kBannerLineScale, kTextColour);
        y += lineH;
    }
    centredText(s, y, hint, kBannerHintScale, kTextColour);
}

}  // namespace

void renderPlay(const LevelData& level, const BallRun& run, bool paused, DibSurface& surface)
{
    if (!surface.isCreated())
        return;
    renderLevelScene(level, surface);
    if (run.outcome == Outcome::Hole && run.hole >= 0 && run.hole < level.holeCount) {
        const Hole& h = level.holes[static_cast<std::size_t>(run.hole)];
        // Pens take 0x00BBGGRR: the ring in the banner's red.
        const Rgb c = kHoleTextColour;
        const uint32_t red = uint32_t(c.red) | uint32_t(c.green) << 8 | uint32_t(c.blue) << 16;
        drawOutlineCircle(surface, h.x, h.y, kHoleRadius, Pen{PenStyle::Solid, kOutlineWidth, red});
    }
    drawBall(surface, run.x, run.y);

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", secondsOf(run.steps));
    drawTimeLabel(surface, seconds);

    char line[48];
    switch (run.outcome) {
    case Outcome::Goal:
        std::snprintf(line, sizeof line, "TIME %s", seconds);
        drawBanner(surface, "GOAL", kGoalTextColour, line, "R RESTART   ESC BACK");
        break;
    case Outcome::Hole:
    {
        char title[24];
        // Holes count from 1 for the player, as in the editor's status bar.
        std::snprintf(title, sizeof title, "HOLE %d", static_cast<int>(run.hole) + 1);
        std::snprintf(line, sizeof line, "TIME %s", seconds);
        drawBanner(surface, title, kHoleTextColour, line, "R RESTART   ESC BACK");
    }
        break;
    case Outcome::Running:
        if (paused)
            drawBanner(surface, "PAUSED", kTextColour, "", "P RESUME   ESC BACK");
        break;
    }
}

}  // namespace varnolt::play
