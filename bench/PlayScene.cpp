#include "PlayScene.h"

#include <algorithm>

#include "level/LevelGeometry.h"

namespace varnolt::bench {

namespace {

constexpr int kColumns = 5, kDots = 20;
constexpr int kColumnPitch = 96, kDotPitch = 32, kDotSize = 6;
constexpr int kFirstColumnX = 48, kFirstDotY = 10;

play::Tilt busyTilt(int step)
{
    // Down and up the corridor, a second each way, leaning to alternate sides.
    const int second = step / play::kStepsPerSecond;
    return {(second % 4 < 2) ? 120 : -120, (second % 2 == 0) ? play::kFullTilt : -play::kFullTilt};
}

// The lining: 25 walls 20 pixels deep on each side, end to end.
constexpr int kLiningWalls = 25, kLiningDepth = 20;
constexpr int kSideTop = 8, kSidePitch = 25;    // left and right: 8..633
constexpr int kEndLeft = 3, kEndPitch = 19;     // top and bottom: 3..478
constexpr int kHoleRows = 10, kHoleLeft = 160, kHoleRight = 320, kHoleTop = 180, kHoleBottom = 460;
// Each side in turn is the floor for 2.5 s: bottom, left, top, right.
constexpr int kFloorSteps = 5 * play::kStepsPerSecond / 2;

play::Tilt wallTilt(int step)
{
    // Pressed onto the floor at full tilt and driven along it: a quarter of the time toward the
    // corner of the next floor, a quarter back, then half toward it again, so that the ball is in
    // that corner when the next floor takes over.
    struct Floor {
        play::Tilt press;
        play::Tilt along;  // toward the next floor's corner
    };
    constexpr Floor kFloors[] = {
        {{0, play::kFullTilt}, {-play::kFullTilt, 0}},
        {{-play::kFullTilt, 0}, {0, -play::kFullTilt}},
        {{0, -play::kFullTilt}, {play::kFullTilt, 0}},
        {{play::kFullTilt, 0}, {0, play::kFullTilt}},
    };
    const Floor& f = kFloors[(step / kFloorSteps) % 4];
    const int quarter = std::min(2, (step % kFloorSteps) / (kFloorSteps / 4));
    const int sign = quarter == 1 ? -1 : 1;
    return {f.press.x + sign * f.along.x, f.press.y + sign * f.along.y};
}

}  // namespace

PlayScene busyPlayScene()
{
    LevelData l;
    l.ballStart = {96, 60};
    l.goal = {-200, -200};
    for (int c = 0; c < kColumns; ++c)
        for (int d = 0; d < kDots; ++d) {
            const int x = kFirstColumnX + c * kColumnPitch, y = kFirstDotY + d * kDotPitch;
            l.walls[l.wallCount++] = {x, y, x + kDotSize, y + kDotSize};
            l.holes[l.holeCount++] = {x + kDotSize / 2, y + kDotSize + (kDotPitch - kDotSize) / 2};
        }
    return {l, busyTilt};
}

PlayScene wallPlayScene()
{
    LevelData l;
    l.ballStart = {430, 590};  // in the bottom right corner, where the bottom floor begins
    l.goal = {-200, -200};
    for (int i = 0; i < kLiningWalls; ++i) {
        const int y = kSideTop + i * kSidePitch, x = kEndLeft + i * kEndPitch;
        l.walls[l.wallCount++] = {0, y, kLiningDepth, y + kSidePitch};
        l.walls[l.wallCount++] = {kCanvasWidth - kLiningDepth, y, kCanvasWidth, y + kSidePitch};
        l.walls[l.wallCount++] = {x, 0, x + kEndPitch, kLiningDepth};
        l.walls[l.wallCount++] = {x, kCanvasHeight - kLiningDepth, x + kEndPitch, kCanvasHeight};
    }
    for (int i = 0; i < kHoleRows; ++i)
        for (int j = 0; j < kHoleRows; ++j)
            l.holes[l.holeCount++] = {kHoleLeft + (kHoleRight - kHoleLeft) * i / (kHoleRows - 1),
                                      kHoleTop + (kHoleBottom - kHoleTop) * j / (kHoleRows - 1)};
    return {l, wallTilt};
}

}  // namespace varnolt::bench
