#include "tool/PlayPath.h"

#include <cmath>
#include <cstdlib>

#include "play/Replay.h"

namespace varnolt {

namespace {

QPoint pixelOf(const play::BallRun& run)
{
    return {static_cast<int>(std::lround(run.x)), static_cast<int>(std::lround(run.y))};
}

void plot(QImage& image, int x, int y)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixelColor(x, y, kPathColour);
}

// Bresenham's line, both ends included.
void line(QImage& image, QPoint a, QPoint b)
{
    const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    int x = a.x(), y = a.y();
    for (;;) {
        plot(image, x, y);
        if (x == b.x() && y == b.y())
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

std::vector<QPoint> ballPath(const LevelData& level, const play::TiltScript& script, int32_t maxSteps)
{
    play::PlayWorld world;
    play::buildWorld(level, world);
    play::BallRun run = play::startRun(world, level.ballStart);
    std::vector<QPoint> points{pixelOf(run)};
    play::replay(world, script, maxSteps, run, [&](const play::BallRun& r) {
        if (pixelOf(r) != points.back())
            points.push_back(pixelOf(r));
    });
    return points;
}

void drawPath(QImage& image, const std::vector<QPoint>& points)
{
    for (size_t i = 0; i < points.size(); ++i)
        line(image, points[i], points[i + 1 < points.size() ? i + 1 : i]);
}

}  // namespace varnolt
