#pragma once
// How many entries a test directory holds: a replaced file must leave no temporary behind.

#include <filesystem>
#include <iterator>

#include "TempDir.h"

namespace varnolt::test {

inline long entryCount(const TempDir& dir)
{
    return static_cast<long>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                           std::filesystem::directory_iterator()));
}

}  // namespace varnolt::test
