// The Playtests overlay at the store's bound of 200 runs per level, each 10 s long with the tilt
// changing every tenth of a second: stepping the runs again (once, when the overlay is shown or
// a run is recorded) and drawing the traces (on every editor picture while it is shown).

#include <benchmark/benchmark.h>

#include "BenchSettings.h"
#include "level/LevelFile.h"
#include "play/PlaytestPicture.h"
#include "play/PlaytestStore.h"
#include "raster/DibSurface.h"

namespace varnolt::bench {
namespace {

constexpr char kLevel[] = "B 240 80\r\nE 240 560\r\nW 100 300 380 320\r\nW 0 450 200 460\r\nH 400 400\r\nH 60 200\r\n";
constexpr int32_t kRunSteps = 10 * play::kStepsPerSecond;
constexpr int32_t kTiltEvery = play::kStepsPerSecond / 10;

LevelData level()
{
    LevelData l;
    readLevelText(kLevel, l);
    return l;
}

// Runs that wander: a fixed pseudo-random tilt every tenth of a second, the same in every build.
std::vector<play::PlaytestRun> wanderingRuns()
{
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) % 2001) - 1000;
    };
    std::vector<play::PlaytestRun> runs(play::kMaxRunsPerLevel);
    for (play::PlaytestRun& run : runs) {
        run.start = {240, 80};
        run.steps = kRunSteps;
        for (int32_t t = 0; t < kRunSteps; t += kTiltEvery)
            run.script.changes.push_back({t, {next(), next()}});
    }
    return runs;
}

void traceRuns(benchmark::State& st)
{
    const LevelData l = level();
    const std::vector<play::PlaytestRun> runs = wanderingRuns();
    for (auto _ : st)
        benchmark::DoNotOptimize(play::traceRuns(l, runs));
}
BENCHMARK(traceRuns)->Name("playtests_trace_200_runs")->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastestOf);

void drawRuns(benchmark::State& st)
{
    const std::vector<play::RunTrace> traces = play::traceRuns(level(), wanderingRuns());
    DibSurface surface;
    surface.create(kScreenWidth, kScreenHeight);
    for (auto _ : st) {
        play::drawRuns(surface, traces, play::kCurrentRunStyle);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(drawRuns)->Name("playtests_draw_200_runs")->ComputeStatistics("min", fastestOf);

}  // namespace
}  // namespace varnolt::bench
