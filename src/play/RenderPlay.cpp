#include "play/RenderPlay.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "scene/SceneStyle.h"
#include "level/LevelGeometry.h"
#include "play/BoardPainting.h"
#include "play/WallPieces.h"
#include "raster/DibSurface.h"
#include "raster/PixelFont.h"
#include "raster/PixelOps.h"

namespace varnolt::play {

namespace {

// The board: warm and light, a shade darker toward the bottom right, away from the light.
constexpr BoardColours kBoard{{228, 214, 186}, {192, 174, 142}};
// Walls: a raised rim of dark wood, its top and left edges catching the light.
constexpr Rgb kWallFace{134, 100, 72};
constexpr Rgb kWallLit{196, 160, 120};
constexpr Rgb kWallShaded{78, 54, 38};
constexpr int32_t kWallBevel = 3;
// A wall's shadow falls this far to the lower right and keeps this much of the board's light.
constexpr int32_t kWallShadowOffset = 4;
constexpr int32_t kWallShadowKeep = 196;
// The goal: a green ring in a warm glow that breathes while the ball rolls and flares once it
// is reached.
constexpr Rgb kGoalRing{40, 150, 70};
constexpr Rgb kGoalFloor{186, 226, 160};
constexpr Rgb kGlow{255, 200, 60};
constexpr int32_t kGoalRingWidth = 4;
constexpr int32_t kGlowReach = kGoalRadius + 22;
constexpr int32_t kGlowStrength = 120;      // of 256, at the centre
constexpr int32_t kGlowBreath = 40;         // more or less than that over a breath
constexpr int32_t kGlowBreathSteps = 240;   // one breath a second
constexpr int32_t kGlowReached = 220;
constexpr int32_t kGlowReachedGrowth = 14;  // pixels farther the glow reaches once won
// The ball's shadow: offset from the ball away from the light, a little larger, soft edged.
constexpr double kShadowOffsetX = 6, kShadowOffsetY = 7;
constexpr double kShadowSoftness = 5;
constexpr int32_t kShadowKeep = 150;
// The ball in the editor's colour of its start ring, so it reads as the same item.
constexpr Rgb kBallRgb{static_cast<int32_t>(kBallColour & 0xFF), static_cast<int32_t>((kBallColour >> 8) & 0xFF),
                       static_cast<int32_t>((kBallColour >> 16) & 0xFF)};
// Falling in: the ball shrinks to this share of its size and darkens to this share of its light.
constexpr double kFallShrink = 0.55;
constexpr double kFallDarken = 0.85;
constexpr Rgb kFallenRing{200, 40, 40};

constexpr Rgb kTextColour{30, 30, 30};
constexpr Rgb kGoalTextColour{20, 140, 60};
constexpr Rgb kHoleTextColour{200, 40, 40};
constexpr int32_t kTimeLabelScale = 3;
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

// A backing for text over the board: each pass halves the way to white.
void fadeBox(DibSurface& s, ScreenRect r, int passes)
{
    const int32_t x = std::max(r.x, 0), y = std::max(r.y, 0);
    const int32_t w = std::min(r.x + r.w, kScreenWidth) - x, h = std::min(r.y + r.h, kScreenHeight) - y;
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

struct Texts {
    char seconds[32];
    const char* title = nullptr;  // null: no banner
    char titleText[24];
    Rgb titleColour;
    char line[48];
    const char* hint = "";
};

Texts textsOf(const BallRun& run, PlayMoment moment)
{
    Texts t{};
    std::snprintf(t.seconds, sizeof t.seconds, "%.2f", secondsOf(run.steps));
    switch (run.outcome) {
    case Outcome::Goal:
        t.title = "GOAL";
        t.titleColour = kGoalTextColour;
        std::snprintf(t.line, sizeof t.line, "TIME %s", t.seconds);
        t.hint = "R RESTART   ESC BACK";
        break;
    case Outcome::Hole:
        // Holes count from 1 for the player, as the levels do.
        std::snprintf(t.titleText, sizeof t.titleText, "HOLE %d", static_cast<int>(run.hole) + 1);
        t.title = t.titleText;
        t.titleColour = kHoleTextColour;
        std::snprintf(t.line, sizeof t.line, "TIME %s", t.seconds);
        t.hint = "R RESTART   ESC BACK";
        break;
    case Outcome::Running:
        if (moment.paused) {
            t.title = "PAUSED";
            t.titleColour = kTextColour;
            t.hint = "P RESUME   ESC BACK";
        }
        break;
    }
    return t;
}

int32_t bannerHeight(const Texts& t)
{
    const int32_t lineH = t.line[0] ? kGlyphHeight * kBannerLineScale + kBannerGap : 0;
    return kGlyphHeight * kBannerTitleScale + lineH + kGlyphHeight * kBannerHintScale + kBannerGap +
           2 * kBannerPadding + 2 * kBannerEdge;
}

PlayTextPlaces placesOf(const LevelData& level, const BallRun& run, const Texts& t)
{
    PlayTextPlaces places;
    KeepClear keep = keepClearOf(level, run);
    if (t.title) {
        places.banner = true;
        places.bannerBand = placeBand(kScreenWidth, bannerHeight(t), keep);
        keep.add(places.bannerBand);
    }
    places.timeLabel = placeInCorner(textWidth(t.seconds, kTimeLabelScale) + 2 * kLabelPadding,
                                     kGlyphHeight * kTimeLabelScale + 2 * kLabelPadding, keep);
    return places;
}

void drawBanner(DibSurface& s, ScreenRect band, const Texts& t)
{
    const Rgb e = kBannerEdgeColour;
    fillRect(s.pixels, s.width, s.height, 0, band.y, kScreenWidth, kBannerEdge, s.imageSize, e.red, e.green, e.blue);
    fillRect(s.pixels, s.width, s.height, 0, band.y + band.h - kBannerEdge, kScreenWidth, kBannerEdge, s.imageSize,
             e.red, e.green, e.blue);
    fadeBox(s, {0, band.y + kBannerEdge, kScreenWidth, band.h - 2 * kBannerEdge}, kBannerFadePasses);
    int32_t y = band.y + kBannerEdge + kBannerPadding;
    centredText(s, y, t.title, kBannerTitleScale, t.titleColour);
    y += kGlyphHeight * kBannerTitleScale + kBannerGap;
    if (t.line[0]) {
        centredText(s, y, t.line, kBannerLineScale, kTextColour);
        y += kGlyphHeight * kBannerLineScale + kBannerGap;
    }
    centredText(s, y, t.hint, kBannerHintScale, kTextColour);
}

void drawGoal(DibSurface& s, const LevelData& level, const BallRun& run, PlayMoment moment)
{
    const LevelPoint g = level.goal;
    if (run.outcome == Outcome::Goal) {
        paintGlow(s, g.x, g.y, kGlowReach + kGlowReachedGrowth, kGlow, kGlowReached);
    } else {
        // A triangle wave over the breath, in whole steps: the same picture for the same step.
        // After a fall the picture stops where the play view stops redrawing it.
        const int32_t phase = (run.steps + std::min(moment.stepsSinceEnd, kFallSteps)) % kGlowBreathSteps;
        const int32_t half = kGlowBreathSteps / 2;
        const int32_t rise = phase < half ? phase : kGlowBreathSteps - phase;  // 0..half
        paintGlow(s, g.x, g.y, kGlowReach, kGlow, kGlowStrength - kGlowBreath + 2 * kGlowBreath * rise / half);
    }
    // The ring stays crisp over its glow.
    paintRing(s, g.x, g.y, kGoalRadius, kGoalRingWidth, kGoalRing);
}

void drawBall(DibSurface& s, const LevelData& level, const BallRun& run, PlayMoment moment)
{
    double x = run.x, y = run.y;
    double share = 0;  // of the fall, 0..1
    if (run.outcome == Outcome::Hole && run.hole >= 0 && run.hole < level.holeCount) {
        const Hole& h = level.holes[static_cast<size_t>(run.hole)];
        paintRing(s, h.x, h.y, kHoleRadius + 1, 3, kFallenRing);
        share = static_cast<double>(std::min(moment.stepsSinceEnd, kFallSteps)) / kFallSteps;
        if (share >= 1.0)
            return;  // gone down the hole
        x += (h.x - x) * share;
        y += (h.y - y) * share;
    }
    const double radius = kBallRadius * (1.0 - kFallShrink * share);
    // The shadow shortens and fades as the ball sinks toward the board's level.
    const double lift = 1.0 - share;
    paintSoftShadow(s, x + kShadowOffsetX * lift, y + kShadowOffsetY * lift, radius, kShadowSoftness,
                    256 - static_cast<int32_t>((256 - kShadowKeep) * lift));
    paintBall(s, x, y, radius, kBallRgb, static_cast<int32_t>(256.0 * (1.0 - kFallDarken * share)));
}

// Everything that changes from one moment to the next, over the board.
void drawMoment(const LevelData& level, const BallRun& run, PlayMoment moment, DibSurface& surface)
{
    drawGoal(surface, level, run, moment);
    drawBall(surface, level, run, moment);
    const Texts t = textsOf(run, moment);
    const PlayTextPlaces places = placesOf(level, run, t);
    if (places.banner)
        drawBanner(surface, places.bannerBand, t);
    fadeBox(surface, places.timeLabel, kLabelFadePasses);
    text(surface, places.timeLabel.x + kLabelPadding, places.timeLabel.y + kLabelPadding, t.seconds, kTimeLabelScale,
         kTextColour);
}

}  // namespace

PlayTextPlaces playTextPlaces(const LevelData& level, const BallRun& run, PlayMoment moment)
{
    return placesOf(level, run, textsOf(run, moment));
}

void drawPlayBoard(const LevelData& level, DibSurface& board)
{
    if (!board.isCreated())
        return;
    paintBoard(board, kBoard);
    std::array<WallBox, kMaxPiecesPerWall> pieces{};
    const int32_t walls = std::clamp(level.wallCount, 0, kMaxWalls);
    for (int32_t i = 0; i < walls; ++i) {
        const int32_t n = drawnWallPieces(level.walls[static_cast<size_t>(i)], pieces);
        for (int32_t k = 0; k < n; ++k) {
            const WallBox& b = pieces[static_cast<size_t>(k)];
            paintBoardShadow(board, kBoard, static_cast<int32_t>(b.left) + kWallShadowOffset,
                             static_cast<int32_t>(b.top) + kWallShadowOffset,
                             static_cast<int32_t>(b.right) + kWallShadowOffset,
                             static_cast<int32_t>(b.bottom) + kWallShadowOffset, kWallShadowKeep);
        }
    }
    const int32_t holes = std::clamp(level.holeCount, 0, kMaxHoles);
    for (int32_t i = 0; i < holes; ++i)
        paintPit(board, level.holes[static_cast<size_t>(i)].x, level.holes[static_cast<size_t>(i)].y, kHoleRadius);
    paintGlow(board, level.goal.x, level.goal.y, kGoalRadius, kGoalFloor, 256);
    for (int32_t i = 0; i < walls; ++i) {
        const int32_t n = drawnWallPieces(level.walls[static_cast<size_t>(i)], pieces);
        for (int32_t k = 0; k < n; ++k) {
            const WallBox& b = pieces[static_cast<size_t>(k)];
            paintBevelBox(board, static_cast<int32_t>(b.left), static_cast<int32_t>(b.top),
                          static_cast<int32_t>(b.right), static_cast<int32_t>(b.bottom), kWallFace, kWallLit,
                          kWallShaded, kWallBevel);
        }
    }
}

void renderPlay(const LevelData& level, const DibSurface& board, const BallRun& run, PlayMoment moment,
                DibSurface& surface)
{
    if (!surface.isCreated() || !board.isCreated() || board.stride != surface.stride)
        return;
    // Rows 0..639 are the last rows of both bottom-up buffers: one copy.
    std::memcpy(surface.pixels + surface.offsetOf(0, kScreenHeight - 1),
                board.pixels + board.offsetOf(0, kScreenHeight - 1),
                static_cast<size_t>(kScreenHeight) * static_cast<size_t>(surface.stride));
    drawMoment(level, run, moment, surface);
}

void renderPlay(const LevelData& level, const BallRun& run, PlayMoment moment, DibSurface& surface)
{
    if (!surface.isCreated())
        return;
    drawPlayBoard(level, surface);
    drawMoment(level, run, moment, surface);
}

}  // namespace varnolt::play
