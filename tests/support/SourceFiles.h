#pragma once
// Files of the source tree as tests read them whole: example levels, scripts, golden pictures.
// A file that cannot be read gives an empty string; the test that needs it says so.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace varnolt::test {

inline const std::filesystem::path kSourceDir = VARNOLT_SOURCE_DIR;

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `relative` to the source tree.
inline std::string sourceFile(const std::filesystem::path& relative)
{
    return readFile(kSourceDir / relative);
}

}  // namespace varnolt::test
