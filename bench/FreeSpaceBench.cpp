// The free-space model of a level (built once per check, per solver round's margin and per
// difficulty), and the difficulty of all 32 example levels measured on one thread and on every
// processor, as rank and check --difficulty measure them.

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "BenchSettings.h"
#include "ExampleLevels.h"
#include "solve/FreeSpace.h"
#include "tool/DifficultyText.h"

namespace varnolt::bench {
namespace {

// Example 1 an open field, 22 a maze of walls meeting at corners, 24 rows of holes.
void freeSpaceExample(benchmark::State& st)
{
    play::PlayWorld world;
    play::buildWorld(exampleLevel(static_cast<int>(st.range(0))), world);
    for (auto _ : st) {
        const play::FreeSpace space(world);
        benchmark::DoNotOptimize(space.goalDistance(world.ballStart.x, world.ballStart.y));
    }
}
BENCHMARK(freeSpaceExample)
    ->Name("free_space_example")
    ->Arg(1)
    ->Arg(22)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastestOf)
    ->ReportAggregatesOnly(true);

// Every example level's difficulty with `jobs` threads (0: one per processor), once. With a
// state limit none of them reaches, the work is the same whatever the number of threads.
void difficultyExamples(benchmark::State& st)
{
    std::vector<LevelData> levels;
    for (int n = 1; n <= kLevelCount; ++n)
        levels.push_back(exampleLevel(n));
    std::vector<const LevelData*> pointers;
    for (const LevelData& l : levels)
        pointers.push_back(&l);
    play::SolveLimits limits;
    limits.budgetSeconds = 60;
    limits.maxStates = 20'000'000;
    const int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = st.range(0) == 0 ? processors : static_cast<int>(st.range(0));
    int solved = 0;
    for (auto _ : st) {
        solved = 0;
        for (const play::Difficulty& d : measureDifficulties(pointers, limits, jobs))
            solved += d.solved ? 1 : 0;
    }
    st.counters["jobs"] = jobs;
    st.counters["processors"] = processors;
    st.counters["solved"] = solved;
}
BENCHMARK(difficultyExamples)
    ->Name("difficulty_examples_jobs")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace varnolt::bench
