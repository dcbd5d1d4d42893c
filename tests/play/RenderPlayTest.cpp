// The play picture: a board of its own (not the editor's scene) lit from the top left, the ball
// where the run has it and nowhere else, the fall into a hole, the goal's glow, the time label
// and the banners, which keep clear of the ball, the goal and the hole fallen into.

#include <gtest/gtest.h>

#include <cstring>

#include <cmath>
#include <limits>
#include <ostream>

#include "scene/EditorState.h"
#include "scene/RenderEditor.h"
#include "level/LevelGeometry.h"
#include "play/RenderPlay.h"
#include "raster/DibSurface.h"

namespace varnolt::play {
namespace {

// Brightness is compared through `sum()`, from 0 for black to 765 for white. Equality and
// `operator<<` serve the ASSERT_EQ checks; the `int{}` conversions make a failure print numbers,
// where raw `uint8_t` values would come out as characters.
struct Colour {
    uint8_t red = 0, green = 0, blue = 0;
    int sum() const { return red + green + blue; }
    friend bool operator==(const Colour&, const Colour&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Colour& c)
    {
        return os << '(' << int{c.red} << ',' << int{c.green} << ',' << int{c.blue} << ')';
    }
};

// Pixels are stored blue, green, red, so the bytes are swapped into red-first order here. Nothing
// checks the range: callers must pass a point that lies on a created surface.
Colour at(const DibSurface& s, int32_t x, int32_t y)
{
    const uint8_t* p = s.pixels + s.offsetOf(x, y);
    return {p[2], p[1], p[0]};
}

// Walls, holes, a goal and a ball start in the middle of it all.
LevelData busyLevel()
{
    // The tests below use these items by index and repeat some of their coordinates as plain
    // numbers, such as wall 2's edges and hole 1's centre. Moving an item means adjusting those
    // samples too.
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

// Sets only the position and the step count. A test that needs an ended run sets `outcome` itself,
// and `hole` as well for a fall.
BallRun runAt(double x, double y, int32_t steps = 0)
{
    BallRun run;
    run.x = x;
    run.y = y;
    run.steps = steps;
    return run;
}

// `board` and `picture` have the same size, so one can be copied to or compared with the other in
// full. `other` is taller, so comparisons with it go pixel by pixel over the screen area only.
struct Surfaces {
    DibSurface board, picture, other;
    Surfaces()
    {
        board.create(kSurfaceWidth, kScreenHeight);
        picture.create(kSurfaceWidth, kScreenHeight);
        other.create(kSurfaceWidth, kSpriteSheetTop);  // the taller surface of the editor
    }
};

// The right and bottom edges are exclusive: a rectangle with x = 10 and w = 5 holds columns 10 to
// 14.
bool inside(const ScreenRect& r, int32_t x, int32_t y)
{
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

TEST(RenderPlayTest, OverACachedBoardItIsTheSamePictureAsDrawnWhole)
{
    const LevelData level = busyLevel();
    Surfaces s;
    drawPlayBoard(level, s.board);
    // Both runs go onto the same `picture`, so the second also shows that the cached board wipes
    // out the first ball. Its fractional position checks that both ways of drawing round alike.
    for (const BallRun& run : {runAt(240, 320, 17), runAt(31.5, 600.25, 901)}) {
        renderPlay(level, s.board, run, PlayMoment{}, s.picture);
        renderPlay(level, run, PlayMoment{}, s.other);
        for (int32_t y = 0; y < kScreenHeight; ++y)
            for (int32_t x = 0; x < kScreenWidth; ++x)
                ASSERT_EQ(at(s.picture, x, y), at(s.other, x, y)) << "at (" << x << ',' << y << ')';
    }
}

TEST(RenderPlayTest, TheBoardIsNotTheEditorsSceneAndIsLitFromTheTopLeft)
{
    const LevelData level = busyLevel();
    Surfaces s;
    drawPlayBoard(level, s.board);
    EditorState state;
    renderEditorScene(level, state, s.other);
    int same = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x)
            same += at(s.board, x, y) == at(s.other, x, y) ? 1 : 0;
    // A few pixels may agree by chance, so up to one in a hundred is tolerated instead of
    // demanding none.
    EXPECT_LT(same, kScreenWidth * kScreenHeight / 100);

    // The board: lighter toward the light.
    EXPECT_GT(at(s.board, 10, 10).sum(), at(s.board, 470, 630).sum());
    // Wall 2 (100..180 x 440..460): its top and left edges lit, its bottom and right shaded, its
    // shadow below and right of it darker than the board beside.
    const Colour face = at(s.board, 140, 450);
    EXPECT_GT(at(s.board, 140, 440).sum(), face.sum());
    EXPECT_GT(at(s.board, 100, 450).sum(), face.sum());
    // Row 459 and column 179 are the wall's last ones, because its far edges 460 and 180 are
    // exclusive.
    EXPECT_LT(at(s.board, 140, 459).sum(), face.sum());
    EXPECT_LT(at(s.board, 179, 450).sum(), face.sum());
    // Both samples lie below the wall in one column, 2 and 10 pixels past its edge, so the
    // comparison is between shadowed and open board.
    EXPECT_LT(at(s.board, 140, 462).sum(), at(s.board, 140, 470).sum());
    // Hole 1 at (300, 100): a dark pit, its far (lower right) inside wall lit, its near side not.
    const Colour board = at(s.board, 300, 140);
    EXPECT_LT(at(s.board, 300, 100).sum(), board.sum() / 4);
    // The two points lie on the diagonal about 24 pixels from the centre, on opposite sides, so
    // only the direction of the light tells them apart.
    EXPECT_GT(at(s.board, 300 + 17, 100 + 17).sum(), at(s.board, 300 - 17, 100 - 17).sum());
}

TEST(RenderPlayTest, BallIsDrawnWhereTheRunIsAndNowhereElse)
{
    const LevelData level = busyLevel();
    Surfaces s;
    drawPlayBoard(level, s.board);
    for (const BallRun& run : {runAt(240, 320), runAt(100.5, 500.75), runAt(kBallMinX, kBallMinY + 60),
                               runAt(kBallMaxX, kBallMaxY)}) {
        renderPlay(level, s.board, run, PlayMoment{}, s.picture);
        // These runs are neither paused nor ended, so no banner appears and the time label is the
        // only text to leave out.
        const PlayTextPlaces text = playTextPlaces(level, run, PlayMoment{});
        for (int32_t y = 0; y < kScreenHeight; ++y)
            for (int32_t x = 0; x < kScreenWidth; ++x) {
                if (inside(text.timeLabel, x, y))
                    continue;
                // The distance is taken to the unrounded centre: for the ball at (100.5, 500.75),
                // pixel (100, 500) is about 0.9 away.
                const double d = std::hypot(x - run.x, y - run.y);
                const Colour c = at(s.picture, x, y);
                // The ring from one pixel inside the ball's edge to 20 outside it is left
                // unchecked, since edge pixels and the shadow mix colours there.
                if (d <= kBallRadius - 1) {
                    ASSERT_TRUE(c.blue > c.red && c.blue >= c.green)
                        << c << " at (" << x << ',' << y << ") for the ball at " << run.x << ',' << run.y;
                } else if (d > kBallRadius + 20 && std::hypot(x - level.goal.x, y - level.goal.y) > 60) {
                    // Beyond the ball's shadow and the goal's glow: the board as it was.
                    ASSERT_EQ(c, at(s.board, x, y)) << "at (" << x << ',' << y << ") for the ball at " << run.x
                                                    << ',' << run.y;
                }
            }
    }
}

TEST(RenderPlayTest, AFallenBallSinksAndDarkensThenIsGone)
{
    const LevelData level = busyLevel();
    const Hole& h = level.holes[1];
    // The fall begins with the ball's centre on the hole's left rim.
    BallRun run = runAt(h.x - kHoleRadius, h.y, 100);
    run.outcome = Outcome::Hole;
    run.hole = 1;
    Surfaces s;
    drawPlayBoard(level, s.board);
    // The ball's pixels: bluer than the board and the pit ever are.
    auto ball = [&](int32_t sinceEnd) {
        renderPlay(level, s.board, run, PlayMoment{false, sinceEnd}, s.picture);
        int count = 0, light = 0;
        // The window reaches further left than right because the ball comes in from the left. It
        // ends at y = 160, short of the wall that starts at 200.
        for (int32_t y = h.y - 60; y <= h.y + 60; ++y)
            for (int32_t x = h.x - 70; x <= h.x + 40; ++x) {
                const Colour c = at(s.picture, x, y);
                if (c.blue > c.red + 12 && c.blue > c.green) {
                    ++count;
                    light += c.sum();
                }
            }
        // The mean brightness, not the total, is returned, so darkening is told apart from
        // shrinking. With no ball pixels it is 0, which avoids a division by zero.
        return std::pair{count, count ? light / count : 0};
    };
    auto [before, lightBefore] = ball(0);
    // Guards the colour test itself: if it did not recognise the ball, the falling counts below
    // would prove nothing.
    ASSERT_GT(before, 1500);
    for (int32_t since : {kFallSteps / 3, 2 * kFallSteps / 3}) {
        const auto [now, lightNow] = ball(since);
        EXPECT_LT(now, before) << since;
        EXPECT_LT(lightNow, lightBefore) << since;
        // Carrying the values forward makes the second sample compare with the first, so the ball
        // must keep shrinking and darkening, not just differ from the start.
        before = now;
        lightBefore = lightNow;
    }
    // This call also leaves the picture of the finished fall in `s.picture`, which the ring checks
    // below read.
    EXPECT_EQ(ball(kFallSteps).first, 0);
    // That hole, and only that one, is ringed red.
    auto reddish = [](Colour c) { return c.red > c.green + 80 && c.red > c.blue + 80; };
    EXPECT_TRUE(reddish(at(s.picture, h.x, h.y + kHoleRadius - 1)));
    const Hole& other = level.holes[0];
    EXPECT_FALSE(reddish(at(s.picture, other.x, other.y + kHoleRadius - 1)));
}

TEST(RenderPlayTest, TheGoalGlowsWithTheStepsAndFlaresWhenReached)
{
    const LevelData level = busyLevel();
    Surfaces s;
    drawPlayBoard(level, s.board);
    const int32_t gx = level.goal.x - kGoalRadius - 8, gy = level.goal.y;  // just outside its ring
    auto glowAt = [&](const BallRun& run) {
        renderPlay(level, s.board, run, PlayMoment{}, s.picture);
        // The glow is golden: it warms the board, red gaining on blue.
        const Colour c = at(s.picture, gx, gy), b = at(s.board, gx, gy);
        // Subtracting the bare board's own tint leaves only what the glow adds. A board of (100,
        // 90, 80) drawn as (130, 105, 85) gives 45 - 20 = 25.
        return (c.red - c.blue) - (b.red - b.blue);
    };
    // The ball stands far from the goal, so its shadow cannot reach the sampled pixel and only the
    // step count changes it.
    const int quiet = glowAt(runAt(100, 100, 0));
    const int full = glowAt(runAt(100, 100, 120));
    EXPECT_GT(quiet, 0);
    EXPECT_GT(full, quiet);
    EXPECT_EQ(glowAt(runAt(100, 100, 240)), quiet);  // a breath a second, the same at the same phase
    // 500 steps are two breaths of 240 and 20 more, close to the quiet phase. Exceeding the peak
    // therefore has to come from the outcome, not from the breathing.
    BallRun won = runAt(level.goal.x, level.goal.y - kGoalRadius, 500);
    won.outcome = Outcome::Goal;
    EXPECT_GT(glowAt(won), full);
}

TEST(RenderPlayTest, TimeLabelAndBannersNeverCoverTheBallTheGoalOrTheHoleFallenInto)
{
    LevelData level10;  // example 10: the ball starts at the top left, the goal at the middle
    level10.ballStart = {50, 40};
    level10.goal = {240, 365};
    LevelData crowded = busyLevel();
    crowded.goal = {240, 330};
    // `level` points at the two levels above, which must outlive the table. Outcome and hole are
    // separate fields because `runAt` does not set them.
    struct Case {
        const char* name;
        const LevelData* level;
        BallRun run;
        Outcome outcome;
        int32_t hole;
        bool paused;
    };
    const Case cases[] = {
        {"start at the top left", &level10, runAt(50, 40), Outcome::Running, -1, false},
        {"goal in the middle", &level10, runAt(240, 335), Outcome::Goal, -1, false},
        {"paused over the middle", &level10, runAt(240, 300), Outcome::Running, -1, true},
        {"ball in each corner", &level10, runAt(455, 25), Outcome::Running, -1, false},
        {"ball bottom left", &level10, runAt(25, 615), Outcome::Running, -1, false},
        {"fell in the middle band", &crowded, runAt(300, 130), Outcome::Hole, 1, false},
        {"goal and ball round the middle", &crowded, runAt(240, 260), Outcome::Running, -1, true},
    };
    const ScreenRect screen{0, 0, kScreenWidth, kScreenHeight};
    for (const Case& c : cases) {
        BallRun run = c.run;
        run.outcome = c.outcome;
        run.hole = c.hole;
        const PlayMoment moment{c.paused, 0};
        const PlayTextPlaces places = playTextPlaces(*c.level, run, moment);
        const KeepClear keep = keepClearOf(*c.level, run);
        // The ball and the goal are kept clear in all cases; a fall adds the hole as a third.
        EXPECT_EQ(keep.count, c.outcome == Outcome::Hole ? 3 : 2) << c.name;
        EXPECT_FALSE(keep.overlaps(places.timeLabel)) << c.name;
        // Overlapping the screen would also hold for a label hanging half off it; the four edge
        // comparisons require it to be wholly on.
        EXPECT_TRUE(screen.overlaps(places.timeLabel) && places.timeLabel.x >= 0 && places.timeLabel.y >= 0 &&
                    places.timeLabel.x + places.timeLabel.w <= kScreenWidth &&
                    places.timeLabel.y + places.timeLabel.h <= kScreenHeight)
            << c.name;
        EXPECT_EQ(places.banner, c.paused || c.outcome != Outcome::Running) << c.name;
        if (places.banner) {
            EXPECT_FALSE(keep.overlaps(places.bannerBand)) << c.name;
            EXPECT_FALSE(places.bannerBand.overlaps(places.timeLabel)) << c.name;
            EXPECT_GE(places.bannerBand.y, 0) << c.name;
            EXPECT_LE(places.bannerBand.y + places.bannerBand.h, kScreenHeight) << c.name;
        }
    }
}

TEST(RenderPlayTest, TheBannerCoversTheMiddleWhenNothingIsThereAndTheLabelTheTopLeft)
{
    const LevelData level = busyLevel();
    // Ball and goal sit in opposite corners, bottom left and top right, so both preferred text
    // places are free and no evasion comes into play.
    BallRun run = runAt(60, 580, 300);
    run.outcome = Outcome::Goal;
    LevelData farGoal = level;
    farGoal.goal = {420, 40};
    const PlayTextPlaces places = playTextPlaces(farGoal, run, PlayMoment{});
    ASSERT_TRUE(places.banner);
    // The tolerance of 2 pixels absorbs the rounding of the halved heights.
    EXPECT_NEAR(places.bannerBand.y + places.bannerBand.h / 2, kScreenHeight / 2, 2);
    EXPECT_EQ(places.timeLabel.x, kTextMargin);
    EXPECT_EQ(places.timeLabel.y, kTextMargin);
}

TEST(RenderPlayTest, ALevelWithItemsAtTheEndsOfTheNumbersIsDrawnAndItsTextStaysOnTheScreen)
{
    // Plain 32-bit sums overflow on these values: wall 0 is 4,294,967,295 wide, and adding a
    // radius to `kMax` already leaves the range. The pixels are not compared; the drawing has to
    // get through, and the label has to stay on the screen.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    LevelData level;
    level.ballStart = {240, 320};
    level.goal = {kMin, kMax};
    level.wallCount = 3;
    level.walls[0] = {kMin, kMin, kMax, kMax};
    level.walls[1] = {kMax, 10, kMin, 20};
    level.walls[2] = {470, 630, 2'000'000'000, 650};
    level.holeCount = 2;
    level.holes[0] = {kMax, kMin};
    // This hole lies just off the lower left corner, near the ball's position, so the fall is
    // drawn partly past the screen's edge.
    level.holes[1] = {-29, 660};
    Surfaces s;
    for (Outcome outcome : {Outcome::Running, Outcome::Goal, Outcome::Hole}) {
        BallRun run = runAt(kBallMinX, kBallMaxY, 100);
        run.outcome = outcome;
        run.hole = outcome == Outcome::Hole ? 1 : -1;
        renderPlay(level, run, PlayMoment{false, 10}, s.picture);
        const ScreenRect t = playTextPlaces(level, run, PlayMoment{}).timeLabel;
        EXPECT_TRUE(t.x >= 0 && t.y >= 0 && t.x + t.w <= kScreenWidth && t.y + t.h <= kScreenHeight);
    }
}

// The play view stops redrawing once the fall is over; a picture drawn later (the tool's --frame)
// is the same, the goal's breathing glow included.
TEST(RenderPlayTest, APictureAfterTheFallIsTheLastOneThePlayViewShows)
{
    const LevelData level = busyLevel();
    BallRun run = runAt(80, 560, 300);
    run.outcome = Outcome::Hole;
    run.hole = 0;
    Surfaces s;
    renderPlay(level, run, PlayMoment{false, kFallSteps}, s.picture);
    // The offsets of 1, 60 and 137 steps fall at different phases of the 240-step breath, so a
    // glow that kept breathing would show up as a difference.
    for (int32_t later : {kFallSteps + 1, kFallSteps + 60, kFallSteps + 137}) {
        // `s.board` serves as a second picture here, not as a board: its size equals that of
        // `s.picture`, which the byte comparison of the whole image needs.
        renderPlay(level, run, PlayMoment{false, later}, s.board);
        EXPECT_EQ(std::memcmp(s.board.pixels, s.picture.pixels, size_t(s.picture.imageSize)), 0) << later;
    }
}

TEST(RenderPlayTest, NothingIsDrawnOnASurfaceThatWasNotCreated)
{
    DibSurface none, board;
    renderPlay(busyLevel(), runAt(240, 320), PlayMoment{true, 0}, none);
    drawPlayBoard(busyLevel(), none);
    board.create(kSurfaceWidth, kScreenHeight);
    // Here the board exists and only the target does not, so the cached way of drawing must check
    // its target separately.
    renderPlay(busyLevel(), board, runAt(240, 320), PlayMoment{}, none);
    EXPECT_FALSE(none.isCreated());
}

}  // namespace
}  // namespace varnolt::play
