#pragma once
// Solving levels side by side: --jobs N, and a loop that hands each level to one of N threads.
// Results are kept per level and printed in level order after all are done, so the output does
// not depend on which thread finished first.

#include <QCommandLineOption>

#include <cstddef>
#include <functional>
#include <optional>

namespace varnolt {

class CommandParser;

QCommandLineOption jobsOption();
// The --jobs value, by default the processor count; nothing after a usage error (printed).
std::optional<int> readJobs(const CommandParser& cli, const QCommandLineOption& option);

// Calls work(i) once for each i in [0, count), on at most `jobs` threads (never more than count).
void runInParallel(size_t count, int jobs, const std::function<void(size_t)>& work);

}  // namespace varnolt
