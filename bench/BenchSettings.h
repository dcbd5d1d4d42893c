#pragma once
// What every benchmark of this binary is registered with.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace varnolt::bench {

// The fastest of the repetitions: on a shared machine the other programs only ever add time,
// so the minimum is the closest to what the code itself costs.
inline double fastestOf(const std::vector<double>& times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

}  // namespace varnolt::bench
