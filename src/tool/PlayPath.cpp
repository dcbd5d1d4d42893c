/*
 * Rolls the ball from the level's own start and gathers the pixels it passes; drawPath joins them
 * with lines in an image.
 */
#include "tool/PlayPath.h"

#include <cmath>

#include "play/Replay.h"
#include "raster/LineWalk.h"

namespace varnolt {

namespace {

QPoint pixelOf(const play::BallRun& run)
{
    return {static_cast<int>(std::lround(run.x)), static_cast<int>(std::lround(run.y))};
}

void plot(QImage& image, int x, int y)
{
    // Points outside the image are skipped, so a path may leave it.
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixelColor(x, y, kPathColour);
}

void line(QImage& image, QPoint a, QPoint b)
{
    walkLine(a.x(), a.y(), b.x(), b.y(), [&image](int x, int y) { plot(image, x, y); });
}

}  // namespace

std::vector<QPoint> ballPath(const LevelData& level, const play::TiltScript& script, int32_t maxSteps)
{
    play::PlayWorld world;
    play::buildWorld(level, world);
    play::BallRun run = play::startRun(world, level.ballStart);
    // The start goes in first, so back() is valid below. Only repeats in a row are dropped: a ball
    // at rest adds nothing.
    std::vector<QPoint> points{pixelOf(run)};
    play::replay(world, script, maxSteps, run, [&](const play::BallRun& r) {
        if (pixelOf(r) != points.back())
            points.push_back(pixelOf(r));
    });
    return points;
}

void drawPath(QImage& image, const std::vector<QPoint>& points)
{
    // The last point is joined to itself, so a path of one point still gets a line.
    for (size_t i = 0; i < points.size(); ++i)
        line(image, points[i], points[i + 1 < points.size() ? i + 1 : i]);
}

}  // namespace varnolt
