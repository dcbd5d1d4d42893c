// Every fuzz target's check on its committed seeds and on the inputs that once broke it, so a
// fault a fuzz run found stays fixed in every build, sanitized or not.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClipboardTextCheck.h"
#include "EditingCheck.h"
#include "LevelTextCheck.h"
#include "PackImportCheck.h"
#include "PixelOpsCheck.h"
#include "PlayCheck.h"
#include "PlaytestFileCheck.h"

namespace varnolt::fuzz {
namespace {

namespace fs = std::filesystem;
using Check = std::string (*)(const uint8_t*, size_t);

// Takes only regular files directly inside the two folders, without descending into subfolders.
// Their order is whatever the directory iterator yields, so no check may depend on an earlier
// file.
std::vector<fs::path> inputsOf(const std::string& target)
{
    std::vector<fs::path> out;
    for (const fs::path& dir : {fs::path(VARNOLT_FUZZ_CORPUS_DIR) / target, fs::path(VARNOLT_REGRESSION_DIR) / target}) {
        // Either folder may be missing for a target; directory_iterator would throw on a path that
        // does not exist.
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file())
                out.push_back(entry.path());
    }
    return out;
}

void runAll(const std::string& target, Check check)
{
    const auto inputs = inputsOf(target);
    // Without this a misspelt target name would find no files and the loop would pass having
    // checked nothing.
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << target;
    for (const auto& path : inputs) {
        // Binary mode keeps every byte, "\r\n" included, as it is on disk on any platform.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A check returns its complaint, and an empty string means a pass. EXPECT rather than
        // ASSERT lets the remaining files run after a failure.
        EXPECT_EQ(check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "") << path;
    }
}

TEST(FuzzRegression, LevelText) { runAll("level_text", checkLevelText); }
TEST(FuzzRegression, PackImport) { runAll("pack_import", checkPackImport); }
TEST(FuzzRegression, PixelOps) { runAll("pixel_ops", checkPixelOps); }
TEST(FuzzRegression, Editing) { runAll("editing", checkEditing); }
TEST(FuzzRegression, Play) { runAll("play", checkPlay); }
TEST(FuzzRegression, ClipboardText) { runAll("clipboard_text", checkClipboardText); }
TEST(FuzzRegression, PlaytestFile) { runAll("playtest_file", checkPlaytestFile); }

}  // namespace
}  // namespace varnolt::fuzz
