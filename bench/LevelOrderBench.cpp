#include <benchmark/benchmark.h>

#include "BenchSettings.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "level/DirectoryLock.h"
#include "level/LevelOrder.h"

namespace varnolt::bench {
namespace {

// A copy of the example levels in a directory of its own, removed at the end.
struct ExampleDirectory {
    std::filesystem::path path;
    ExampleDirectory()
    {
        path = std::filesystem::temp_directory_path() / ("varnolt-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        for (const auto& entry : std::filesystem::directory_iterator(VARNOLT_SOURCE_DIR "/examples"))
            if (entry.path().extension() == ".txt")
                std::filesystem::copy_file(entry.path(), path / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
    ~ExampleDirectory() { std::filesystem::remove_all(path); }
    std::string directory() const { return path.string() + "/"; }
};

// What every writer and every reader of many levels adds: the directory's lock taken and given
// back, nobody else holding it.
void lockTakeAndRelease(benchmark::State& st, LockMode mode)
{
    const ExampleDirectory dir;
    const std::string directory = dir.directory();
    for (auto _ : st) {
        DirectoryLock lock(directory, mode, std::chrono::milliseconds{0});
        benchmark::DoNotOptimize(lock.held());
    }
}
BENCHMARK_CAPTURE(lockTakeAndRelease, exclusive, LockMode::Exclusive)
    ->Name("directory_lock_exclusive")
    ->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(lockTakeAndRelease, shared, LockMode::Shared)
    ->Name("directory_lock_shared")
    ->ComputeStatistics("min", fastestOf);

// `levels swap` of two example levels as the tool carries it out: lock, pending look, reads,
// the journal's two copies, two level files, each flushed, and the journal removed.
void swapExamples(benchmark::State& st)
{
    const ExampleDirectory dir;
    const std::string directory = dir.directory();
    const LevelOperation swap = swapLevelsOperation(1, 2);
    for (auto _ : st) {
        const LevelOrderResult result = runLevelOperation(directory, swap, false);
        if (result.fault != LevelOrderFault::None || result.changed.size() != 2)
            st.SkipWithError("the swap did not go through");
    }
}
BENCHMARK(swapExamples)->Name("levels_swap_examples")->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastestOf);

}  // namespace
}  // namespace varnolt::bench
