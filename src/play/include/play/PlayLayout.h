#pragma once
// Where text goes over the play picture: the time label, the banners and the controls hint
// move out of the way of what the player must see (the ball, the goal, the hole the ball fell
// into), so no text ever covers them.

#include <array>
#include <cstdint>

#include "level/LevelData.h"
#include "play/PlayWorld.h"

namespace varnolt::play {

// Pixels x <= px < x + w, y <= py < y + h of the screen.
struct ScreenRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool overlaps(const ScreenRect& o) const
    {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// What text must leave uncovered, as boxes round each item (and room for the next move).
struct KeepClear {
    std::array<ScreenRect, 4> rects{};
    int32_t count = 0;
    void add(ScreenRect r) { rects[static_cast<std::size_t>(count++)] = r; }
    bool overlaps(const ScreenRect& r) const;
    // Pixels of `r` under the boxes, counted box by box.
    int64_t overlapArea(const ScreenRect& r) const;
};

// The gap kept between text and the edges of the screen.
inline constexpr int32_t kTextMargin = 6;

// The ball where the run has it, the goal, and the hole fallen into (if the run ended there).
KeepClear keepClearOf(const LevelData& level, const BallRun& run);

// A box of w x h in a corner: the top-left one unless it covers something to keep clear, then
// the top-right, bottom-left and bottom-right; when each covers something, the least covering.
ScreenRect placeInCorner(int32_t w, int32_t h, const KeepClear& keep);

// A band w wide (centred across the screen) and h high: in the middle of the screen unless it
// covers something, else the nearest place above or below that does not; when none is clear,
// the least covering.
ScreenRect placeBand(int32_t w, int32_t h, const KeepClear& keep);

}  // namespace varnolt::play
