#include "PlayScene.h"

namespace varnolt::bench {

namespace {
constexpr int kColumns = 5, kDots = 20;
constexpr int kColumnPitch = 96, kDotPitch = 32, kDotSize = 6;
constexpr int kFirstColumnX = 48, kFirstDotY = 10;
}  // namespace

LevelData busyPlayLevel()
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
    return l;
}

play::Tilt busyPlayTilt(int step)
{
    // Down and up the corridor, a second each way, leaning to alternate sides.
    const int second = step / play::kStepsPerSecond;
    return {(second % 4 < 2) ? 120 : -120, (second % 2 == 0) ? play::kFullTilt : -play::kFullTilt};
}

}  // namespace varnolt::bench
