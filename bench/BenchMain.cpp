// Runs every benchmark, then prints the ratios the README quotes: they hold across machines
// far better than the times themselves.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                perIteration_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
    }

    void printRatios() const
    {
        std::printf("\nRatios (real time per iteration):\n");
        ratio("render_busy", "floor_memset", "target <= 8");
        ratio("render_empty", "floor_memset", "target <= 3");
        ratio("qpainter_busy", "render_busy", "target >= 15");
        ratio("present", "floor_memset", "");
    }

private:
    void ratio(const std::string& a, const std::string& b, const char* target) const
    {
        const auto ia = perIteration_.find(a), ib = perIteration_.find(b);
        if (ia == perIteration_.end() || ib == perIteration_.end() || ib->second <= 0)
            return;
        std::printf("  %-14s / %-13s = %6.2f   %s\n", a.c_str(), b.c_str(), ia->second / ib->second, target);
    }

    std::map<std::string, double> perIteration_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
