// One frame of the play mode's picture on the busy level: the board drawn once copied, the goal's
// glow, the ball and its shadow, the time label, and (the costlier case) the banner of an ended
// run over it; and the board itself, drawn once when play starts.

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
    DibSurface board, surface;
    board.create(kSurfaceWidth, kScreenHeight);
    surface.create(kSurfaceWidth, kScreenHeight);
    play::drawPlayBoard(scene.level, board);
    play::BallRun run;
    run.x = 240.5;
    run.y = 320.25;
    run.steps = 1234;
    run.outcome = outcome;
    for (auto _ : st) {
        play::renderPlay(scene.level, board, run, play::PlayMoment{}, surface);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(playFrame, busy, play::Outcome::Running)->Name("play_frame_busy")->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(playFrame, busy_goal, play::Outcome::Goal)
    ->Name("play_frame_busy_goal")
    ->ComputeStatistics("min", fastestOf);

void playBoard(benchmark::State& st)
{
    const Scene scene = busyScene();
    DibSurface board;
    board.create(kSurfaceWidth, kScreenHeight);
    for (auto _ : st) {
        play::drawPlayBoard(scene.level, board);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(playBoard)->Name("play_board_busy")->ComputeStatistics("min", fastestOf);

}  // namespace
}  // namespace varnolt::bench
