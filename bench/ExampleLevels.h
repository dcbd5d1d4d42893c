#pragma once
// The example levels of the source tree, as the solver and model benchmarks read them.

#include <fstream>
#include <iterator>
#include <string>

#include "level/LevelFile.h"

namespace varnolt::bench {

inline LevelData exampleLevel(int n)
{
    std::ifstream in(std::string(VARNOLT_SOURCE_DIR) + "/examples/" + std::to_string(n) + ".txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LevelData level;
    readLevelText(text, level);
    return level;
}

}  // namespace varnolt::bench
