// The benchmarks of the browser edition: the same busy scenes as bench/, timed in the module
// so that the page can set them beside the native figures of `make bench`.

#include <chrono>
#include <cstdint>

#include "BusyScene.h"
#include "Exports.h"
#include "PlayScene.h"
#include "scene/RenderEditor.h"
#include "scene/SpriteSheet.h"
#include "play/PlayWorld.h"
#include "raster/DibSurface.h"

using namespace varnolt;

namespace {

using Clock = std::chrono::steady_clock;

double nanosecondsSince(Clock::time_point begin)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
}

volatile double sink = 0;

DibSurface& benchSurface()
{
    static DibSurface surface;
    if (!surface.isCreated()) {
        surface.create(kSurfaceWidth, kSurfaceHeight);
        loadSpriteSheet(surface, Language::Japanese);
    }
    return surface;
}

}  // namespace

// A busy render in nanoseconds: the fastest of `rounds` batches, each the mean of 20 renders,
// since a page's clock may tick in tenths of a millisecond.
VARNOLT_EXPORT(vn_bench_render_busy) double vn_bench_render_busy(int32_t rounds)
{
    constexpr int kBatch = 20;
    DibSurface& surface = benchSurface();
    const bench::Scene scene = bench::busyScene();
    double fastest = 1e30;
    for (int32_t i = 0; i < rounds; ++i) {
        const auto begin = Clock::now();
        for (int k = 0; k < kBatch; ++k)
            renderEditor(scene.level, scene.state, surface);
        const double spent = nanosecondsSince(begin) / kBatch;
        fastest = spent < fastest ? spent : fastest;
    }
    sink = surface.pixels[0];
    return fastest;
}

// One frame of the busy scene as the page shows it: rendered and turned into RGBA.
VARNOLT_EXPORT(vn_bench_frame_busy) const char* vn_bench_frame_busy()
{
    static const bench::Scene scene = bench::busyScene();
    DibSurface& surface = benchSurface();
    renderEditor(scene.level, scene.state, surface);
    return web::screenRgba(surface);
}

// A step of the busy play scene in nanoseconds: the fastest of `rounds` batches of ten runs of
// its 10 seconds.
VARNOLT_EXPORT(vn_bench_play_busy) double vn_bench_play_busy(int32_t rounds)
{
    const bench::PlayScene scene = bench::busyPlayScene();
    static play::PlayWorld world;
    play::buildWorld(scene.level, world);
    double fastest = 1e30;
    for (int32_t r = 0; r < rounds; ++r) {
        constexpr int kBatch = 10;
        const auto begin = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            play::BallRun run = play::startRun(world, scene.level.ballStart);
            for (int i = 0; i < bench::kPlaySteps; ++i) {
                play::step(world, scene.tilt(i), run);
                if (run.outcome != play::Outcome::Running)
                    run = play::startRun(world, scene.level.ballStart);
            }
            sink = run.x;
        }
        const double spent = nanosecondsSince(begin) / (kBatch * bench::kPlaySteps);
        fastest = spent < fastest ? spent : fastest;
    }
    return fastest;
}
