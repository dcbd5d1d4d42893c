// `render` draws exactly what the editor shows: the tool's PNG against the editor's own surface
// after the editor has loaded the same level and been put in the same state.

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "ToolRunner.h"
#include "editor/Editor.h"

namespace varnolt::test {
namespace {

struct EditorScene {
    const char* example;  // a level of examples/ with walls, holes and the D marker
    int level;
    int32_t mode;
    int32_t grid;  // 0: off
    int32_t panelX, panelY;
    QStringList options;
    Language language = Language::Japanese;
};

void PrintTo(const EditorScene& s, std::ostream* os)
{
    *os << s.example;
}

class RenderMatchesEditor : public ::testing::TestWithParam<EditorScene> {};

TEST_P(RenderMatchesEditor, ByteForByte)
{
    const EditorScene& s = GetParam();
    TempDir dir;
    std::filesystem::copy_file(std::string(VARNOLT_SOURCE_DIR) + "/examples/" + s.example, dir.file("1.txt"));

    ScriptedPlatform platform;
    Editor editor(platform, dir.path(), s.language);
    editor.create();
    editor.level().currentLevel = s.level;
    editor.state().editMode = s.mode;
    editor.state().useGrid = s.grid != 0;
    editor.state().gridSpacing = s.grid != 0 ? s.grid : 8;
    editor.state().panelX = s.panelX;
    editor.state().panelY = s.panelY;
    editor.redraw();
    const DibSurface& surface = editor.surface();
    ASSERT_TRUE(surface.isCreated());

    const ToolRun run = runTool(dir.path(), QStringList{"render", "1.txt", "-o", "screen.png"} + s.options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage png = QImage(QString::fromStdString(dir.file("screen.png"))).convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(png.size(), QSize(kScreenWidth, kScreenHeight));
    for (int y = 0; y < kScreenHeight; ++y) {
        const uint8_t* bgr = surface.row(y);
        const uchar* rgb = png.constScanLine(y);
        for (int x = 0; x < kScreenWidth; ++x)
            ASSERT_TRUE(rgb[3 * x] == bgr[3 * x + 2] && rgb[3 * x + 1] == bgr[3 * x + 1]
                        && rgb[3 * x + 2] == bgr[3 * x])
                << "pixel " << x << "," << y;
    }
}

// clang-format off
const EditorScene kScenes[] = {
    {"1.txt", 1, LevelSelect, 0, 0, 0, {}},
    {"27.txt", 7, PlaceHole, 12, 200, 300, {"--level", "7", "--mode", "PlaceHole", "--grid", "12", "--panel", "200,300"}},
    // The panel is held where the editor holds it: 0..360 across, 0..600 down.
    {"32.txt", 32, GridChange, 100, 360, 0, {"--level", "32", "--mode", "gridchange", "--grid", "100", "--panel", "900,-5"}},
    // The English mode label, from the English sprite sheet.
    {"14.txt", 14, ResizeWall, 0, 120, 500, {"--level", "14", "--mode", "ResizeWall", "--panel", "120,500", "--language", "en"},
     Language::English},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Scenes, RenderMatchesEditor, ::testing::ValuesIn(kScenes), [](const auto& info) {
    return "Level" + std::to_string(info.param.level) + (info.param.language == Language::English ? "English" : "");
});

}  // namespace
}  // namespace varnolt::test
