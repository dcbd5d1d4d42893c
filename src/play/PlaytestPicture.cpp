/*
 * Draws recorded runs over a level picture: their paths, a disc where each finished run ended, and
 * a translucent ball. traceRuns does the costly part, building the world and replaying each run
 * into points; drawRuns then only needs those traces and can be repeated without replaying. Lines
 * and discs go pixel by pixel through plot, which does the row clipping, while the ghost ball
 * blends straight into the buffer and clips its own loops.
 */
#include "play/PlaytestPicture.h"

#include <algorithm>
#include <memory>

#include "scene/SceneStyle.h"
#include "level/LevelGeometry.h"
#include "raster/DibSurface.h"
#include "raster/LineWalk.h"
#include "raster/PixelOps.h"

namespace varnolt::play {

namespace {

int32_t screenRows(const DibSurface& surface)
{
    // A surface may be taller than the screen area; rows past kScreenHeight are left untouched.
    return std::min(surface.height, kScreenHeight);
}

void plot(DibSurface& surface, int32_t x, int32_t y, uint32_t colour)
{
    if (y < 0 || y >= screenRows(surface))
        return;
    putPixel(surface.pixels, surface.width, surface.height, x, y, surface.imageSize, colour);
}

void drawLine(DibSurface& surface, LevelPoint a, LevelPoint b, uint32_t colour)
{
    walkLine(a.x, a.y, b.x, b.y, [&](int32_t x, int32_t y) { plot(surface, x, y, colour); });
}

}  // namespace

void drawPolyline(DibSurface& surface, const std::vector<LevelPoint>& points, uint32_t colour)
{
    if (!surface.isCreated() || points.empty())
        return;
    // Plotted on its own so that a path of one point, or of equal points, still leaves a mark; the
    // loop below skips zero-length segments.
    plot(surface, points.front().x, points.front().y, colour);
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i] != points[i - 1])
            drawLine(surface, points[i - 1], points[i], colour);
}

void fillDisc(DibSurface& surface, int32_t cx, int32_t cy, int32_t radius, uint32_t colour)
{
    if (!surface.isCreated())
        return;
    for (int32_t dy = -radius; dy <= radius; ++dy)
        for (int32_t dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                plot(surface, cx + dx, cy + dy, colour);
}

std::vector<RunTrace> traceRuns(const LevelData& level, const std::vector<PlaytestRun>& runs)
{
    std::vector<RunTrace> traces;
    if (runs.empty())
        return traces;
    // Built once for all the runs; too large to sit on the stack beside a deep caller.
    auto world = std::make_unique<PlayWorld>();
    buildWorld(level, *world);
    traces.reserve(runs.size());
    for (const PlaytestRun& run : runs)
        traces.push_back({replayPath(*world, run), run.outcome, run.end});
    return traces;
}

void drawRuns(DibSurface& surface, const std::vector<RunTrace>& traces, const RunStyle& style)
{
    if (!surface.isCreated())
        return;
    // All paths come before any disc, so no later path runs across an end mark.
    for (const RunTrace& trace : traces)
        drawPolyline(surface, trace.path, style.path);
    for (const RunTrace& trace : traces) {
        // A run left unfinished gets its path but no disc.
        if (trace.outcome == Outcome::Running)
            continue;
        fillDisc(surface, trace.end.x, trace.end.y, kRunMarkRadius,
                 trace.outcome == Outcome::Goal ? style.goal : style.hole);
    }
}

void drawGhostBall(DibSurface& surface, int32_t cx, int32_t cy)
{
    if (!surface.isCreated())
        return;
    const int32_t r = kBallRadius;
    const int32_t channel[3] = {static_cast<int32_t>((kBallColour >> 16) & 0xFF),
                                static_cast<int32_t>((kBallColour >> 8) & 0xFF),
                                static_cast<int32_t>(kBallColour & 0xFF)};  // blue, green, red
    // Pixels are written without plot here, so the loop bounds must keep x and y inside the
    // surface.
    for (int32_t y = std::max(cy - r, 0); y <= std::min(cy + r, screenRows(surface) - 1); ++y)
        for (int32_t x = std::max(cx - r, 0); x <= std::min(cx + r, surface.width - 1); ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r)
                continue;
            // The two weights add up to 256, so the shift brings the sum back to a byte: at an
            // opacity of 128, 100 under 200 gives 38400 >> 8 = 150.
            uint8_t* p = surface.pixels + surface.offsetOf(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>((p[c] * (256 - kGhostOpacity) + channel[c] * kGhostOpacity) >> 8);
        }
}

}  // namespace varnolt::play
