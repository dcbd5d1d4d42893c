// One frame of the play mode's picture on the busy level: the scene, the shaded ball, the
// time label, and (the costlier case) the banner of an ended run over it.

#include <benchmark/benchmark.h>

#include "BenchSettings.h"
#include "BusyScene.h"
#include "play/RenderPlay.h"
#include "raster/DibSurface.h"

namespace varnolt::bench {
namespace {

void playFrame(benchmark::State& st, play::Outcome outcome)
{
    const Scene scene = busyScene();
    DibSurface surface;
    surface.create(kSurfaceWidth, kSpriteSheetTop);
    play::BallRun run;
    run.x = 240.5;
    run.y = 320.25;
    run.steps = 1234;
    run.outcome = outcome;
    for (auto _ : st) {
        play::renderPlay(scene.level, run, false, surface);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(playFrame, busy, play::Outcome::Running)->Name("play_frame_busy")->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(playFrame, busy_goal, play::Outcome::Goal)
    ->Name("play_frame_busy_goal")
    ->ComputeStatistics("min", fastestOf);

}  // namespace
}  // namespace varnolt::bench
