#pragma once
// Recorded runs drawn over a picture of their level: each run's path as a 1-pixel line, a red
// mark where it fell into a hole and a green one where it reached the goal; runs of an earlier
// version of the level in paler colours. The editor's view draws them over its copy of the
// canvas and the tool over the rendered level, with these same functions. The ghost is a
// recorded run's ball, seen through, in play.

#include <cstdint>
#include <vector>

#include "level/LevelData.h"
#include "play/PlaytestRun.h"

namespace varnolt {
struct DibSurface;
}

namespace varnolt::play {

struct RunStyle {
    uint32_t path;  // packed 0x00BBGGRR
    uint32_t hole;
    uint32_t goal;
};
inline constexpr RunStyle kCurrentRunStyle{0x00E06E28, 0x001E1EDC, 0x003CAA1E};
inline constexpr RunStyle kEarlierRunStyle{0x00D7BEAF, 0x00A0A0EB, 0x00AAD7A0};
// The radius of the mark at a run's end, in pixels.
inline constexpr int32_t kRunMarkRadius = 4;
// How much of the ghost's colour a pixel under it takes, in 1/256.
inline constexpr int32_t kGhostOpacity = 110;

// A run as it is drawn: its path stepped again on its level, and how and where it ended.
struct RunTrace {
    std::vector<LevelPoint> path;
    Outcome outcome = Outcome::Running;
    LevelPoint end;
};
// Steps every run of `runs` again on `level`, the level they were played on.
std::vector<RunTrace> traceRuns(const LevelData& level, const std::vector<PlaytestRun>& runs);

// Draws `traces` over the screen area (rows 0..639) of `surface`: the paths first, then the
// marks over them. Nothing is drawn outside the screen area.
void drawRuns(DibSurface& surface, const std::vector<RunTrace>& traces, const RunStyle& style);

// A 1-pixel line through `points` in turn, clipped to the screen area.
void drawPolyline(DibSurface& surface, const std::vector<LevelPoint>& points, uint32_t colour);

// A filled disc of `radius` about (cx, cy), clipped to the screen area.
void fillDisc(DibSurface& surface, int32_t cx, int32_t cy, int32_t radius, uint32_t colour);

// The ball's disc at (cx, cy), blended over what is there so the picture shows through.
void drawGhostBall(DibSurface& surface, int32_t cx, int32_t cy);

}  // namespace varnolt::play
