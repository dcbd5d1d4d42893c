// Runs every benchmark, then prints the ratios docs/development.md quotes: they hold across machines
// far better than the times themselves. Each benchmark is repeated and its fastest repetition
// used (see BenchSettings.h); flags on the command line override these defaults.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kDefaultFlags[] = {"--benchmark_repetitions=7", "--benchmark_report_aggregates_only=true"};

// Prints the usual console table and keeps the times by name on the way, so printRatios has to
// come after the run. Targets are printed for the reader, not checked: a missed one leaves the
// exit code at 0.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0)
                continue;
            // The "min" aggregate of repeated runs, or the one run of a benchmark run once.
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            // run_name leaves out the aggregate's suffix, so it matches the plain names in
            // printRatios. The time is in the benchmark's own unit, so both sides of a ratio must
            // be registered with the same one, as the box2d and play pairs are with microseconds.
            if (fastest)
                fastest_[run.run_name.str()] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                singles_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    void printRatios() const
    {
        std::printf("\nRatios of the fastest real time per frame:\n");
        ratio("render_busy", "floor_memset", "target <= 8");
        ratio("render_empty", "floor_memset", "target <= 3");
        ratio("qpainter_busy", "render_busy", "target >= 15");
        ratio("qpainter_busy_bgr888", "render_busy", "");
        ratio("present", "floor_memset", "");
        ratio("play_frame_busy", "floor_memset", "");
        ratio("play_frame_busy", "render_busy", "");
        ratio("render_far_walls", "render_canvas_walls", "target <= 1.5");
        ratio("box2d_busy_10s", "play_busy_10s", "target >= 10");
        ratio("box2d_walls_10s", "play_walls_10s", "target >= 10");
    }

private:
    // Prefers the minimum to a single run; 0 stands for a benchmark that gave no time, such as one
    // a filter left out.
    double timeOf(const std::string& name) const
    {
        if (auto m = fastest_.find(name); m != fastest_.end())
            return m->second;
        if (auto s = singles_.find(name); s != singles_.end())
            return s->second;
        return 0;
    }

    void ratio(const std::string& a, const std::string& b, const char* target) const
    {
        const double ta = timeOf(a), tb = timeOf(b);
        // A side without a time drops the line, which also rules out a division by zero. Times of
        // 30 and 5 print 6.00.
        if (ta > 0 && tb > 0)
            std::printf("  %-20s / %-12s = %6.2f   %s\n", a.c_str(), b.c_str(), ta / tb, target);
    }

    std::map<std::string, double> fastest_;
    std::map<std::string, double> singles_;
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args{argv[0]};
    for (const char* flag : kDefaultFlags)
        args.push_back(const_cast<char*>(flag));
    // These follow the defaults because the last of two equal flags wins:
    // --benchmark_repetitions=3 here replaces the 7.
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    // Initialize removes the flags it knows and lowers count, so anything left after the program
    // name is unrecognised.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
