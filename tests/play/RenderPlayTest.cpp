// The play picture: the editor's scene of the level without its grid, panel or ball-start ring,
// the ball where the run has it and nowhere else, the time label and the banners.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>

#include "editor/EditorState.h"
#include "editor/RenderEditor.h"
#include "level/LevelGeometry.h"
#include "play/RenderPlay.h"
#include "raster/PixelFont.h"
#include "raster/DibSurface.h"

namespace varnolt::play {
namespace {

struct Colour {
    uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Colour& c)
    {
        return os << '(' << int{c.red} << ',' << int{c.green} << ',' << int{c.blue} << ')';
    }
};

Colour at(const DibSurface& s, int32_t x, int32_t y)
{
    const uint8_t* p = s.pixels + s.offsetOf(x, y);
    return {p[2], p[1], p[0]};
}

constexpr Colour kWhite{255, 255, 255};

// Walls, holes, a goal, the D marker and a ball start in the middle of it all.
LevelData busyLevel()
{
    LevelData level;
    level.ballStart = {240, 320};
    level.goal = {400, 580};
    level.dMarker = 1;
    level.wallCount = 3;
    level.walls[0] = {0, 200, 300, 216};
    level.walls[1] = {350, 420, 340, 500};  // inverted: drawn 1 pixel wide
    level.walls[2] = {100, 440, 180, 460};
    level.holeCount = 2;
    level.holes[0] = {80, 560};
    level.holes[1] = {300, 100};
    return level;
}

BallRun runAt(double x, double y, int32_t steps = 0)
{
    BallRun run;
    run.x = x;
    run.y = y;
    run.steps = steps;
    return run;
}

struct Box {
    int32_t x0, y0, x1, y1;  // inclusive
    bool contains(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Box ballBox(const BallRun& run)
{
    return {static_cast<int32_t>(std::floor(run.x)) - kBallRadius - 1, static_cast<int32_t>(std::floor(run.y)) - kBallRadius - 1,
            static_cast<int32_t>(std::ceil(run.x)) + kBallRadius + 1, static_cast<int32_t>(std::ceil(run.y)) + kBallRadius + 1};
}

// Wide enough for a time of up to five characters ("99.99").
constexpr Box kTimeLabel{0, 0, 110, 40};

struct Pictures {
    DibSurface play, editor;
    Pictures()
    {
        play.create(kSurfaceWidth, kSpriteSheetTop);
        editor.create(kSurfaceWidth, kSpriteSheetTop);
    }
    // The editor's scene of the level with its ball start taken off the screen.
    void renderEditorWithoutBallStart(LevelData level)
    {
        level.ballStart = {-1000, -1000};
        renderEditorScene(level, EditorState{}, editor);
    }
};

TEST(RenderPlayTest, SceneIsTheEditorsOutsideTheBallAndTheLabel)
{
    const LevelData level = busyLevel();
    const BallRun run = runAt(120.25, 380.5, 123);
    Pictures p;
    renderPlay(level, run, false, p.play);
    p.renderEditorWithoutBallStart(level);
    const Box ball = ballBox(run);
    int compared = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            if (ball.contains(x, y) || kTimeLabel.contains(x, y))
                continue;
            ASSERT_EQ(at(p.play, x, y), at(p.editor, x, y)) << "at (" << x << ',' << y << ')';
            ++compared;
        }
    EXPECT_GT(compared, kScreenWidth * kScreenHeight * 9 / 10);
}

TEST(RenderPlayTest, BallIsDrawnWhereTheRunIsAndNowhereElse)
{
    const LevelData level = busyLevel();
    const BallRun runs[] = {runAt(240, 320), runAt(100.5, 500.75), runAt(kBallMinX, kBallMinY + 60),
                            runAt(kBallMaxX, kBallMaxY)};
    Pictures p;
    p.renderEditorWithoutBallStart(level);
    for (const BallRun& run : runs) {
        renderPlay(level, run, false, p.play);
        for (int32_t y = 0; y < kScreenHeight; ++y)
            for (int32_t x = 0; x < kScreenWidth; ++x) {
                if (kTimeLabel.contains(x, y))
                    continue;
                const double d = std::hypot(x - run.x, y - run.y);
                const Colour c = at(p.play, x, y);
                if (d <= kBallRadius - 1) {
                    // Shaded blue: the highlight whitens it, the shade darkens it, never white.
                    ASSERT_TRUE(c.blue > c.red && c.blue >= c.green && !(c == kWhite))
                        << c << " at (" << x << ',' << y << ") for the ball at " << run.x << ',' << run.y;
                } else if (d > kBallRadius + 1) {
                    ASSERT_EQ(c, at(p.editor, x, y)) << "at (" << x << ',' << y << ") for the ball at " << run.x
                                                     << ',' << run.y;
                }
            }
    }
}

int countColour(const DibSurface& s, Box b, Colour c)
{
    int n = 0;
    for (int32_t y = b.y0; y <= b.y1; ++y)
        for (int32_t x = b.x0; x <= b.x1; ++x)
            n += at(s, x, y) == c ? 1 : 0;
    return n;
}

constexpr Colour kText{30, 30, 30};
constexpr Colour kGoalText{20, 140, 60};
constexpr Colour kHoleRed{200, 40, 40};
constexpr Box kMiddleBand{0, 200, kScreenWidth - 1, 440};

TEST(RenderPlayTest, TimeLabelChangesWithTheStepsOnly)
{
    const LevelData level = busyLevel();
    Pictures p;
    renderPlay(level, runAt(240, 320, 240), false, p.play);
    renderPlay(level, runAt(240, 320, 480), false, p.editor);
    EXPECT_GT(countColour(p.play, kTimeLabel, kText), 50);
    int differing = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x)
            if (at(p.play, x, y) != at(p.editor, x, y)) {
                ASSERT_TRUE(kTimeLabel.contains(x, y)) << "at (" << x << ',' << y << ')';
                ++differing;
            }
    EXPECT_GT(differing, 0);
}

TEST(RenderPlayTest, BannersShowTheOutcomeAndThePause)
{
    struct Case {
        const char* name;
        Outcome outcome;
        int32_t hole;
        bool paused;
        Colour title;
        bool banner;
    };
    const Case cases[] = {
        {"running", Outcome::Running, -1, false, kText, false},
        {"paused", Outcome::Running, -1, true, kText, true},
        {"goal", Outcome::Goal, -1, false, kGoalText, true},
        {"hole", Outcome::Hole, 1, false, kHoleRed, true},
    };
    const LevelData level = busyLevel();
    Pictures p;
    // The ball well away from the band, so the band holds nothing but the scene and the banner.
    p.renderEditorWithoutBallStart(level);
    for (const Case& c : cases) {
        BallRun run = runAt(60, 100, 300);
        run.outcome = c.outcome;
        run.hole = c.hole;
        renderPlay(level, run, c.paused, p.play);
        const int titlePixels = countColour(p.play, kMiddleBand, c.title);
        int changed = 0;
        for (int32_t y = kMiddleBand.y0; y <= kMiddleBand.y1; ++y)
            for (int32_t x = 0; x < kScreenWidth; ++x)
                changed += at(p.play, x, y) != at(p.editor, x, y) ? 1 : 0;
        if (c.banner) {
            EXPECT_GT(titlePixels, 200) << c.name;
            EXPECT_GT(changed, 1000) << c.name;
        } else {
            EXPECT_EQ(changed, 0) << c.name;
        }
    }
}

TEST(RenderPlayTest, TheHoleTheBallFellIntoIsRingedRed)
{
    const LevelData level = busyLevel();
    BallRun run = runAt(300, 110, 100);
    run.outcome = Outcome::Hole;
    run.hole = 1;
    Pictures p;
    renderPlay(level, run, false, p.play);
    // The ring's outer edge, left of the hole's centre and clear of the ball.
    const Hole& h = level.holes[1];
    EXPECT_EQ(at(p.play, h.x - kHoleRadius - 1, h.y), kHoleRed);
    EXPECT_EQ(at(p.play, level.holes[0].x - kHoleRadius - 1, level.holes[0].y), (Colour{60, 60, 60}));
}

// The banner names the hole as the player counts, from 1: "HOLE 1" for the level's first hole.
// Found by its colour and drawn again over itself, the right title changes no pixel.
TEST(RenderPlayTest, TheHoleBannerCountsHolesFromOne)
{
    LevelData level = busyLevel();
    BallRun run = runAt(300, 110, 100);
    run.outcome = Outcome::Hole;
    run.hole = 0;  // at (80, 560): its red ring lies below the banner
    Pictures p;
    renderPlay(level, run, false, p.play);
    Box title{kScreenWidth, kScreenHeight, -1, -1};
    for (int32_t y = kMiddleBand.y0; y <= kMiddleBand.y1; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x)
            if (at(p.play, x, y) == kHoleRed) {
                title = {std::min(title.x0, x), std::min(title.y0, y), std::max(title.x1, x), std::max(title.y1, y)};
            }
    ASSERT_GE(title.y1, title.y0);
    const int32_t scale = (title.y1 - title.y0 + 1) / kGlyphHeight;
    ASSERT_GE(scale, 1);
    const auto unchangedBy = [&](const char* text) {
        DibSurface again;
        again.create(kSurfaceWidth, kSpriteSheetTop);
        std::memcpy(again.pixels, p.play.pixels, size_t(p.play.imageSize));
        drawText(again, title.x0, title.y0, text, scale, kHoleRed.red, kHoleRed.green, kHoleRed.blue);
        return std::memcmp(again.pixels, p.play.pixels, size_t(p.play.imageSize)) == 0;
    };
    EXPECT_TRUE(unchangedBy("HOLE 1"));
    EXPECT_FALSE(unchangedBy("HOLE 0"));
}

TEST(RenderPlayTest, NothingIsDrawnOnASurfaceThatWasNotCreated)
{
    DibSurface none;
    renderPlay(busyLevel(), runAt(240, 320), true, none);
    EXPECT_FALSE(none.isCreated());
}

}  // namespace
}  // namespace varnolt::play
