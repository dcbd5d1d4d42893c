// The play picture at chosen steps of recorded runs, compared byte for byte with committed
// pictures (binary PPM of the 480 x 640 screen, top row first): the golden run of example 26 at
// its start, on its way and after it reached the goal, and a ball half-way down a hole of
// example 5. After an intended change to the picture, regenerate them with
//   VARNOLT_UPDATE_GOLDENS=1 build/bin/play_picture_golden_test
// and look at the new files (varnolt-tool play --frame draws the same) before committing them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SourceFiles.h"
#include "level/LevelFile.h"
#include "play/RenderPlay.h"
#include "play/Replay.h"
#include "raster/DibSurface.h"

namespace varnolt::play {
namespace {

using test::kSourceDir;
using test::readFile;

std::string screenAsPpm(const DibSurface& s)
{
    std::string ppm = "P6\n480 640\n255\n";
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            const uint8_t* p = s.pixels + s.offsetOf(x, y);
            ppm += static_cast<char>(p[2]);
            ppm += static_cast<char>(p[1]);
            ppm += static_cast<char>(p[0]);
        }
    return ppm;
}

struct Frame {
    const char* name;  // tests/golden/play/<name>.ppm
    const char* level;
    const char* script;  // text of the tilt script
    LevelPoint start;    // {-1, -1}: the level's ball start
    int32_t step;        // past the end: that many steps after it
};

const std::string kExample26Script = readFile(kSourceDir / "tests/golden/play/example26.script");

TEST(PlayPictureGolden, PicturesAtChosenStepsAreAsCommitted)
{
    const Frame frames[] = {
        {"example26_step0", "examples/26.txt", kExample26Script.c_str(), {-1, -1}, 0},
        {"example26_step700", "examples/26.txt", kExample26Script.c_str(), {-1, -1}, 700},
        {"example26_goal", "examples/26.txt", kExample26Script.c_str(), {-1, -1}, 1454 + 30},
        {"example5_falling", "examples/5.txt", "0 0 1000\n", {80, 300}, 122 + kFallSteps / 2},
    };
    const bool update = std::getenv("VARNOLT_UPDATE_GOLDENS") != nullptr;
    for (const Frame& f : frames) {
        LevelData level;
        readLevelText(readFile(kSourceDir / f.level), level);
        const ScriptParseResult script = parseTiltScript(f.script);
        ASSERT_TRUE(script.ok) << f.name;
        PlayWorld world;
        buildWorld(level, world);
        const BallRun run = replay(world, f.start.x < 0 ? level.ballStart : f.start, script.script, f.step);
        ASSERT_LE(run.steps, f.step) << f.name;
        const int32_t sinceEnd = f.step - run.steps;
        ASSERT_TRUE(sinceEnd == 0 || run.outcome != Outcome::Running) << f.name;
        DibSurface surface;
        surface.create(kSurfaceWidth, kScreenHeight);
        renderPlay(level, run, PlayMoment{false, sinceEnd}, surface);
        const std::string ppm = screenAsPpm(surface);
        const std::filesystem::path golden = kSourceDir / "tests/golden/play" / (std::string(f.name) + ".ppm");
        if (update) {
            std::ofstream(golden, std::ios::binary | std::ios::trunc) << ppm;
            continue;
        }
        const std::string expected = readFile(golden);
        ASSERT_EQ(expected.size(), ppm.size()) << f.name << ": missing or not a 480 x 640 PPM";
        EXPECT_TRUE(expected == ppm) << f.name << " differs from " << golden;
    }
}

}  // namespace
}  // namespace varnolt::play
