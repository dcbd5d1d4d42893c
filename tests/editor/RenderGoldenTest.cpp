// Whole screens compared byte for byte with committed pictures (binary PPM of the 480 x 640
// screen area, top row first). After an intended change to the picture, regenerate them with
//   VARNOLT_UPDATE_GOLDENS=1 build/bin/render_golden_test
// and look at the new files before committing them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "RenderScene.h"
#include "SourceFiles.h"
#include "level/LevelFile.h"

namespace varnolt::test {
namespace {

// Each case loads a level text into a fresh scene, lets its setUp adjust the level and editing
// state, renders once and turns the screen area into one PPM string. That string either replaces
// the stored picture, when regeneration is asked for, or is compared with it. A mismatch leaves
// the new render in the temporary directory and reports how many pixels differ and where the first
// one is.
const std::filesystem::path kGoldenDir = kSourceDir / "tests" / "golden";

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends up here too, because writing to an unopened stream sets its failure
    // state. The assertion leaves only this function; the caller carries on.
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// These 15 bytes come before the first pixel, and the size in the text has to agree with
// kScreenWidth and kScreenHeight. A whole picture is 15 + 3 * 480 * 640 = 921615 bytes.
const std::string kPpmHeader = "P6\n480 640\n255\n";

std::string screenAsPpm(const RenderScene& scene)
{
    std::string ppm = kPpmHeader;
    ppm.reserve(kPpmHeader.size() + size_t{3} * kScreenWidth * kScreenHeight);
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            const Colour c = scene.at(x, y);
            ppm += static_cast<char>(c.red);
            ppm += static_cast<char>(c.green);
            ppm += static_cast<char>(c.blue);
        }
    return ppm;
}

// `path` is relative to the source tree.
void loadLevelFile(RenderScene& scene, const std::string& path)
{
    const std::string text = sourceFile(path);
    ASSERT_FALSE(text.empty()) << "missing level file " << path;
    scene.level.clearContent();
    readLevelText(text, scene.level);
}

struct GoldenCase {
    const char* name;  // the picture is tests/golden/<name>.ppm
    const char* levelFile;  // relative to the source tree
    // Runs after the level file is read, so its values replace those from the file.
    std::function<void(LevelData&, EditorState&)> setUp;
};
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

const GoldenCase kGoldens[] = {
    {"example16_level_select", "examples/16.txt", [](LevelData& l, EditorState&) { l.currentLevel = 16; }},
    {"example32_place_wall_panel_corner", "examples/32.txt",
     [](LevelData& l, EditorState& s) {
         l.currentLevel = 32;
         s.editMode = PlaceWall;
         s.panelX = kPanelMaxX;
         s.panelY = kPanelMaxY;
     }},
    // Grid, D marker and a hole being dragged, with the panel over the pattern.
    {"maze_grid_marker_moving_hole", "tests/golden/levels/maze.txt",
     [](LevelData& l, EditorState& s) {
         l.currentLevel = 17;
         l.dMarker = 1;
         l.holes[1] = {120, 352};
         s.useGrid = 1;
         s.gridSpacing = 16;
         s.editMode = GridChange;
         s.panelX = 180;
         s.panelY = 300;
         s.dragState = MoveItem;
         s.selKind = HoleItem;
         // Selects the hole whose position was set above, so the dragged hole and the selected one
         // are the same.
         s.selIndex = 1;
     }},
};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, ScreenMatchesTheCommittedPicture)
{
    const GoldenCase& c = GetParam();
    RenderScene scene;
    // An assertion that fails inside the helper ends only the helper; this wrapper stops the test
    // as well, before an unloaded level is rendered.
    ASSERT_NO_FATAL_FAILURE(loadLevelFile(scene, c.levelFile));
    c.setUp(scene.level, scene.state);
    scene.render();
    const std::string actual = screenAsPpm(scene);
    const auto goldenPath = kGoldenDir / (std::string(c.name) + ".ppm");

    // Only the exact value 1 regenerates. The test then returns without comparing anything.
    if (const char* update = std::getenv("VARNOLT_UPDATE_GOLDENS"); update && std::string(update) == "1") {
        writeFile(goldenPath, actual);
        return;
    }
    const std::string expected = readFile(goldenPath);
    ASSERT_FALSE(expected.empty()) << "missing " << goldenPath
                                   << "; create it with VARNOLT_UPDATE_GOLDENS=1 build/bin/render_golden_test";
    // Equal sizes keep the three-byte steps below within both strings.
    ASSERT_EQ(expected.size(), actual.size());
    if (expected == actual)
        return;

    size_t differing = 0, first = 0;
    // The increment counts every differing pixel, while its old value lets only the first set the
    // position. A first difference at byte 1470 gives (1470 - 15) / 3 = 485, reported as (5,1).
    for (size_t i = kPpmHeader.size(); i < actual.size(); i += 3)
        if (actual.compare(i, 3, expected, i, 3) != 0 && differing++ == 0)
            first = (i - kPpmHeader.size()) / 3;
    const auto actualPath = std::filesystem::temp_directory_path() / (std::string(c.name) + ".actual.ppm");
    writeFile(actualPath, actual);
    ADD_FAILURE() << differing << " pixels differ, the first at (" << first % kScreenWidth << ','
                  << first / kScreenWidth << "); this render is in " << actualPath
                  << ". If the change is intended: VARNOLT_UPDATE_GOLDENS=1 build/bin/render_golden_test";
}

INSTANTIATE_TEST_SUITE_P(Screens, Golden, ::testing::ValuesIn(kGoldens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnolt::test
