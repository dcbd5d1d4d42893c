// varnolt-tool diff run as a user runs it: level files, directories and packs, its text, its
// JSON, its exit codes and its picture.

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

#include "ToolRunner.h"
#include "ToolWorkspace.h"
#include "scene/DiffLegend.h"
#include "scene/DiffPicture.h"
#include "scene/SheetDrawing.h"

namespace varnolt::test {
namespace {

constexpr char kBefore[] = "B 240 80\r\nE 240 560\r\nW 100 200 140 216\r\nW 300 400 400 420\r\n";
// The first wall moved down by 60, the other wall and the goal kept, the ball moved.
constexpr char kAfter[] = "B 200 80\r\nE 240 560\r\nW 300 400 400 420\r\nW 100 260 140 276\r\n";

struct DiffWorkspace {
    TempDir dir;

    DiffWorkspace()
    {
        dir.write("before.txt", kBefore);
        dir.write("after.txt", kAfter);
        dir.write("reordered.txt", "W 300 400 400 420\nE 240 560\nW 100 200 140 216\nB 240 80\n");
        for (const char* d : {"old", "new"})
            std::filesystem::create_directory(dir.file(d));
        dir.write("old/1.txt", kBefore);
        dir.write("old/2.txt", kBefore);
        dir.write("new/1.txt", kBefore);
        dir.write("new/2.txt", kAfter);
        dir.write("new/3.txt", "B 1 2\nE 3 4\n");
        // An empty file is no level, as in a pack.
        dir.write("old/4.txt", "");
        dir.write("old.teeter", packBytes(packOf({{1, kBefore}, {2, kBefore}})));
        LevelPack renamed = packOf({{1, kBefore}, {2, kBefore}});
        setPackComment(renamed.header, u"Second edition");
        dir.write("renamed.teeter", packBytes(renamed));
        // The same length, one letter changed.
        setPackComment(renamed.header, u"Second Edition");
        dir.write("recased.teeter", packBytes(renamed));
        // Three distinct levels, then the same bytes with level 3 taken to 1.
        for (const char* d : {"order", "shifted"})
            std::filesystem::create_directory(dir.file(d));
        const char* const three[] = {kBefore, kAfter, "B 1 2\nE 3 4\n"};
        for (int i = 0; i < 3; ++i) {
            dir.write("order/" + std::to_string(i + 1) + ".txt", three[i]);
            dir.write("shifted/" + std::to_string((i + 1) % 3 + 1) + ".txt", three[i]);
        }
        dir.write("order.teeter", packBytes(packOf({{1, three[0]}, {2, three[1]}, {3, three[2]}})));
        dir.write("bad.teeter", "B 1 2\r\n");
        std::filesystem::create_directory(dir.file("odd"));
        std::filesystem::create_directory(dir.file("odd/1.txt"));
    }

    ToolRun diff(const QStringList& args) const { return runTool(dir.path(), QStringList{"diff"} + args); }
};

TEST(ToolDiff, TextAndExitCodes)
{
    DiffWorkspace ws;
    struct Case {
        QStringList args;
        int exitCode;
        std::string out;
    };
    const Case cases[] = {
        {{"before.txt", "before.txt"}, 0, ""},
        {{"before.txt", "reordered.txt"}, 0, ""},
        {{"before.txt", "after.txt"},
         1,
         "--- before.txt\n+++ after.txt\n- B 240 80\n+ B 200 80\n- W 100 200 140 216\n"
         "+ W 100 260 140 276\n"},
        {{"old", "new"},
         1,
         "--- old\n+++ new\n@@ level 2 @@\n- B 240 80\n+ B 200 80\n- W 100 200 140 216\n"
         "+ W 100 260 140 276\n@@ level 3 @@\n+ B 1 2\n+ E 3 4\n"},
        {{"old", "old.teeter"}, 0, ""},
        {{"old.teeter", "new"}, 1, "--- old.teeter\n+++ new\n@@ level 2 @@\n- B 240 80\n+ B 200 80\n"
                                   "- W 100 200 140 216\n+ W 100 260 140 276\n@@ level 3 @@\n+ B 1 2\n+ E 3 4\n"},
        {{"old.teeter", "renamed.teeter"}, 1, "--- old.teeter\n+++ renamed.teeter\n@@ comment @@\n+ Second edition\n"},
        {{"renamed.teeter", "recased.teeter"},
         1,
         "--- renamed.teeter\n+++ recased.teeter\n@@ comment @@\n- Second edition\n+ Second Edition\n"},
        // Each moved level once, none of their lines.
        {{"order", "shifted"},
         1,
         "--- order\n+++ shifted\n@@ level 1 -> 2 @@\n@@ level 2 -> 3 @@\n@@ level 3 -> 1 @@\n"},
        {{"order.teeter", "shifted"},
         1,
         "--- order.teeter\n+++ shifted\n@@ level 1 -> 2 @@\n@@ level 2 -> 3 @@\n@@ level 3 -> 1 @@\n"},
        {{"order", "order.teeter"}, 0, ""},
        // The null device is what git hands a difftool for a file added or deleted.
        {{"/dev/null", "before.txt"},
         1,
         "--- /dev/null\n+++ before.txt\n+ B 240 80\n+ E 240 560\n+ W 100 200 140 216\n+ W 300 400 400 420\n"},
        {{"old.teeter", "/dev/null"}, 1, "--- old.teeter\n+++ /dev/null\n@@ level 1 @@\n- B 240 80\n- E 240 560\n"
                                         "- W 100 200 140 216\n- W 300 400 400 420\n@@ level 2 @@\n- B 240 80\n"
                                         "- E 240 560\n- W 100 200 140 216\n- W 300 400 400 420\n"},
        {{"before.txt", "missing.txt"}, 2, ""},
        {{"old", "bad.teeter"}, 2, ""},
        {{"before.txt", "old"}, 2, ""},
        {{"old", "odd"}, 2, ""},
        {{"before.txt"}, 2, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = ws.diff(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << what;
        EXPECT_EQ(run.err.empty(), c.exitCode != 2) << what << "\n" << run.err;
    }
}

TEST(ToolDiff, JsonKeysInOrder)
{
    DiffWorkspace ws;
    struct Case {
        QStringList args;
        std::string out;
    };
    const Case cases[] = {
        {{"before.txt", "after.txt"},
         R"({"levels":[{"level":null,"added":["B 200 80","W 100 260 140 276"],)"
         R"("removed":["B 240 80","W 100 200 140 216"]}],"moved":[],"comment":null})"
         "\n"},
        {{"before.txt", "reordered.txt"}, R"({"levels":[{"level":null,"added":[],"removed":[]}],"moved":[],"comment":null})"
                                          "\n"},
        {{"new", "old"},
         R"({"levels":[{"level":2,"added":["B 240 80","W 100 200 140 216"],"removed":["B 200 80",)"
         R"("W 100 260 140 276"]},{"level":3,"added":[],"removed":["B 1 2","E 3 4"]}],"moved":[],"comment":null})"
         "\n"},
        {{"renamed.teeter", "old.teeter"}, R"({"levels":[],"moved":[],"comment":{"old":"Second edition","new":""}})"
                                           "\n"},
        {{"old", "old.teeter"}, R"({"levels":[],"moved":[],"comment":null})"
                                "\n"},
        {{"shifted", "order"}, R"({"levels":[],"moved":[{"from":1,"to":3},{"from":2,"to":1},{"from":3,"to":2}],)"
                               R"("comment":null})"
                               "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ws.diff(QStringList{"--json"} + c.args).out, c.out) << c.args.join(' ').toStdString();
}

QRgb rgbOf(uint32_t packed)
{
    return qRgb(int(packed & 0xFF), int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF));
}

// The strip under a diff picture: a red swatch, then a green one, each followed by its word in
// black, on the sheets' grey.
void expectLegend(const QImage& image)
{
    const int mid = image.height() - kDiffLegendHeight / 2;
    std::string colours;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, mid);
        const char c = pixel == rgbOf(kDiffRemovedColour) ? 'r'
                       : pixel == rgbOf(kDiffAddedColour) ? 'g'
                       : pixel == qRgb(0, 0, 0)           ? 'k'
                                                          : '.';
        if (colours.empty() || colours.back() != c)
            colours += c;
    }
    EXPECT_NE(colours.find(".r.k"), std::string::npos) << colours;
    EXPECT_GT(colours.find(".g.k"), colours.find(".r.k")) << colours;
    EXPECT_EQ(image.pixel(2, image.height() - 2),
              qRgb(kSheetBackground.red, kSheetBackground.green, kSheetBackground.blue));
}

TEST(ToolDiff, PictureOutlinesRemovedRedAndAddedGreenOverTheDimmedLevel)
{
    DiffWorkspace ws;
    const ToolRun run = ws.diff({"before.txt", "after.txt", "-o", "diff.png"});
    ASSERT_EQ(run.exitCode, 1) << run.err;
    const QImage image(QString::fromStdString(ws.dir.file("diff.png")));
    ASSERT_EQ(image.size(), QSize(480, 640 + kDiffLegendHeight));
    const QRgb red = rgbOf(kDiffRemovedColour), green = rgbOf(kDiffAddedColour);
    // Just left of the walls: the old one's frame and the new one's.
    EXPECT_EQ(image.pixel(97, 208), red);
    EXPECT_EQ(image.pixel(97, 268), green);
    EXPECT_EQ(image.pixel(120, 278), green);
    // The old ball start's ring and the new one's, outside the ball's own pen.
    EXPECT_EQ(image.pixel(240, 80 - 30), red);
    EXPECT_EQ(image.pixel(200, 80 + 30), green);
    // Unchanged: the kept wall and the background, dimmed half-way towards white.
    EXPECT_EQ(image.pixel(350, 410), qRgb(157, 157, 157));
    EXPECT_EQ(image.pixel(297, 410), qRgb(254, 254, 254)) << "no outline around the kept wall";
    EXPECT_EQ(image.pixel(20, 620), qRgb(254, 254, 254));
    // Inside the moved wall, dimmed too: only its outline is coloured.
    EXPECT_EQ(image.pixel(120, 268), qRgb(157, 157, 157));
    expectLegend(image);
}

TEST(ToolDiff, SheetHoldsOnlyTheChangedLevels)
{
    DiffWorkspace ws;
    const ToolRun run = ws.diff({"old", "new", "-o", "sheet.png"});
    ASSERT_EQ(run.exitCode, 1) << run.err;
    const QImage sheet(QString::fromStdString(ws.dir.file("sheet.png")));
    // Two half-size tiles in a row (levels 2 and 3), each framed, labelled and spaced.
    const int tileWidth = 240 + 2, tileHeight = 320 + 2, label = 14, margin = 8;
    EXPECT_EQ(sheet.size(), QSize(margin + 2 * (tileWidth + margin),
                                  margin + label + tileHeight + margin + kDiffLegendHeight));
    expectLegend(sheet);
    // Level 3 appeared: its ball start ring at (1, 2) is green in the second tile's corner.
    const QColor corner = sheet.pixelColor(margin + tileWidth + margin + 1 + 1, margin + label + 1 + 16);
    EXPECT_GT(corner.green(), corner.red() + 40) << corner.name().toStdString();

    const ToolRun same = ws.diff({"old", "old.teeter", "-o", "same.png"});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_FALSE(ws.dir.exists("same.png")) << "no changed level, no picture";
    const ToolRun moved = ws.diff({"order", "shifted", "-o", "moved.png"});
    EXPECT_EQ(moved.exitCode, 1);
    EXPECT_FALSE(ws.dir.exists("moved.png")) << "levels moved unchanged draw nothing";
}

// The tool's own reordering, read back by diff: the levels it moved, and nothing else.
TEST(ToolDiff, LevelsMovedByTheToolAreMovesOnly)
{
    DiffWorkspace ws;
    std::filesystem::copy(ws.dir.file("order"), ws.dir.file("work"));
    ws.dir.write("work/9.txt", kBefore + std::string("H 10 10\r\n"));
    const ToolRun move = runTool(ws.dir.path(), {"levels", "move", "work", "3", "1"});
    ASSERT_EQ(move.exitCode, 0) << move.err;
    const ToolRun run = ws.diff({"order", "work"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "--- order\n+++ work\n@@ level 1 -> 2 @@\n@@ level 2 -> 3 @@\n@@ level 3 -> 1 @@\n"
                       "@@ level 9 @@\n+ B 240 80\n+ E 240 560\n+ W 100 200 140 216\n+ W 300 400 400 420\n"
                       "+ H 10 10\n");
}

// What git's textconv shows of a pack: the levels' lines in the editor's own form, walls and
// holes sorted, so a moved wall is one line changed and a reordered one none.
TEST(ToolDiff, PackInfoLinesForTextconv)
{
    DiffWorkspace ws;
    ws.dir.write("two.teeter", packBytes(packOf({{2, "W 1 2 3 4\nB 5 6\n# note\n"}, {4, kAfter}})));
    const ToolRun run = runTool(ws.dir.path(), {"pack", "info", "--lines", "two.teeter"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string lines = "level 2:\nB 5 6\nE 0 0\nW 1 2 3 4\nlevel 4:\nB 200 80\nE 240 560\n"
                              "W 100 260 140 276\nW 300 400 400 420\n";
    ASSERT_GE(run.out.size(), lines.size());
    EXPECT_EQ(run.out.substr(run.out.size() - lines.size()), lines);
}

}  // namespace
}  // namespace varnolt::test
