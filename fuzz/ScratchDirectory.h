#pragma once
// One directory per process under the system's temporary directory (TMPDIR), made on first use
// and removed at exit. Fuzz checks reuse it for every input instead of making a fresh one, which
// would cost more than the check; each check leaves it as it found it.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace varnolt::fuzz {

inline const std::filesystem::path& scratchDirectory()
{
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("varnolt-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    // Registered after `dir` is complete, so it runs before `dir` is destroyed.
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)removedAtExit;
    return dir;
}

}  // namespace varnolt::fuzz
