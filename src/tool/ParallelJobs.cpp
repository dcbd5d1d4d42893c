/*
 * Runs numbered pieces of work on several threads: jobsOption and readJobs settle how many may run
 * at once, and runInParallel gives each index to one call of work.
 */
#include "tool/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "tool/CommandLine.h"

namespace varnolt {

namespace {

constexpr int kMaxJobs = 1024;

int processorCount()
{
    // hardware_concurrency returns 0 when the number is not known, so at least one is reported.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

QCommandLineOption jobsOption()
{
    return QCommandLineOption(QStringLiteral("jobs"),
                              QStringLiteral("Solve up to N levels at once, each on its own thread (default: "
                                             "the number of processors, here %1). The output is the same "
                                             "as with one job; each level's time budget counts the CPU "
                                             "time of its own thread.")
                                  .arg(processorCount()),
                              QStringLiteral("N"));
}

std::optional<int> readJobs(const CommandParser& cli, const QCommandLineOption& option)
{
    int jobs = processorCount();
    if (!cli.readInt(option, 1, kMaxJobs, jobs))
        return std::nullopt;
    return jobs;
}

void runInParallel(size_t count, int jobs, const std::function<void(size_t)>& work)
{
    // Never more threads than indices: 3 items with 8 jobs give 3 threads. With none or one the
    // calling thread does the work itself, in index order.
    const size_t threads = std::min(count, static_cast<size_t>(std::max(1, jobs)));
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (size_t t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic next++ gives an index to one thread only, and a thread that is done early
            // takes the next, so work must bear being called from several threads at once.
            for (size_t i = next++; i < count; i = next++)
                work(i);
        });
    // The threads hold next, count and work by reference, so all must end before this returns.
    for (std::thread& thread : pool)
        thread.join();
}

}  // namespace varnolt
