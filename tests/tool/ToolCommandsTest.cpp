// The commands' main paths, run as a user runs them over real files.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <set>

#include "ToolRunner.h"
#include "ToolWorkspace.h"
#include "level/LevelFile.h"

namespace varnolt::test {
namespace {

// Runs the dump, normalize, render, sheet and pack commands, the help and the --dir option on real
// files, then checks the exit code, the printed text and the files left behind. Each test makes
// its own temporary directory, so tests don't depend on one another, but within a test the runs
// often build on each other: a pack is exported before it is imported, listed or drawn. The path
// to the examples starts from the source directory because the tool is started elsewhere, and the
// tests here work on copies of them.
const std::string kExamples = std::string(VARNOLT_SOURCE_DIR) + "/examples";

// Text that doesn't parse gives a null document, whose object is empty. Broken output therefore
// shows up as wrong values in the caller's comparisons, not as an error here.
QJsonDocument json(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text));
}

// Copies the files directly inside the examples directory, not those in subdirectories, and
// creates the target if needed. A file already there under the same name makes the copy throw, so
// each name is used once per directory.
std::string examplesCopy(const TempDir& dir, const std::string& name)
{
    std::filesystem::copy(kExamples, dir.file(name));
    return name;
}

TEST(ToolDump, PrintsTheLevelAsTheEditorReadsIt)
{
    ToolWorkspace ws;
    // A second B line overwrites only what it supplies; the 101st wall is dropped; any D sets 1.
    std::string text = "B 10 20\nB 30\nE 5 6\n";
    // The last number tells the walls apart. They run from 0 to 100, so finding 99 at the end of
    // the dump shows that the last wall was dropped and not the first.
    for (int i = 0; i < 101; ++i)
        text += "W 1 2 3 " + std::to_string(i) + "\n";
    // The line with the small h must not count, which leaves (7, 8) as the only hole.
    ws.dir.write("odd.txt", text + "H 7 8\nh 9 9\nD 1\n");

    const ToolRun run = runTool(ws.path(), {"dump", "odd.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The whole object stands on one line, closed by a newline.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    const QJsonObject level = json(run.out).object();
    EXPECT_EQ(level["ballStart"].toArray(), (QJsonArray{30, 20}));
    EXPECT_EQ(level["goal"].toArray(), (QJsonArray{5, 6}));
    EXPECT_EQ(level["walls"].toArray().size(), 100);
    EXPECT_EQ(level["walls"].toArray().last().toArray(), (QJsonArray{1, 2, 3, 99}));
    EXPECT_EQ(level["holes"].toArray(), (QJsonArray{QJsonArray{7, 8}}));
    EXPECT_EQ(level["dMarker"].toInt(), 1);
}

// JSON readers do not care about member order, but people diffing the output do: each object
// comes out with its keys in the documented order.
TEST(ToolJson, KeysComeInTheDocumentedOrder)
{
    ToolWorkspace ws;
    ws.dir.write("small.txt", "B 40 40\nE 400 600\nW 100 200 130 240\nH 300 300\nD\nx\n");
    struct Case {
        QStringList args;
        std::string start;
    };
    const Case cases[] = {
        {{"dump", "small.txt"}, "{\"ballStart\":[40,40],\"goal\":[400,600],\"walls\":[[100,200,130,240]],\"holes\":[[300,300]],\"dMarker\":1}\n"},
        {{"pack", "info", "--json", "good.teeter"},
         "{\"version\":1,\"comment\":\"\",\"levels\":[{\"level\":1,\"size\":" + std::to_string(std::strlen(kOpenLevel))
             + ",\"walls\":1,\"holes\":0},{\"level\":2,"},
        {{"check", "--json", "small.txt"},
         "[{\"file\":\"small.txt\",\"level\":null,\"line\":6,\"severity\":\"warning\",\"code\":\"ignored-line\",\"message\":"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(ws.path(), c.args);
        // Compares raw text because a parsed QJsonObject would lose the order of the keys. Only
        // the beginning has to match, and output shorter than that simply compares unequal.
        EXPECT_EQ(run.out.substr(0, c.start.size()), c.start) << c.args.join(' ').toStdString();
    }
}

TEST(ToolNormalize, RewritesInTheEditorsFormAndCheckOnlyLists)
{
    ToolWorkspace ws;
    const ToolRun check = runTool(ws.path(), {"normalize", "--check", "open.txt", "messy.txt"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "messy.txt\n");
    // Has to be read before the next run, which does rewrite the file: --check may list it but not
    // touch it.
    EXPECT_EQ(ws.dir.read("messy.txt"), kMessyLevel);

    const ToolRun write = runTool(ws.path(), {"normalize", "open.txt", "messy.txt"});
    EXPECT_EQ(write.exitCode, 0) << write.err;
    EXPECT_EQ(write.out, "messy.txt\n");
    EXPECT_EQ(ws.dir.read("messy.txt"), kMessyLevelNormalized);
    EXPECT_EQ(ws.dir.read("open.txt"), kOpenLevel);

    // The rewritten form must be stable: a second look finds nothing left to change.
    const ToolRun again = runTool(ws.path(), {"normalize", "--check", "messy.txt"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out, "");
}

TEST(ToolNormalize, TheExampleLevelsAreInTheEditorsForm)
{
    TempDir dir;
    examplesCopy(dir, "ex");
    QStringList files;
    for (int n = 1; n <= 32; ++n)
        files << QStringLiteral("ex/%1.txt").arg(n);
    // Exit code 0 means that none of the 32 files would be rewritten; one that would be makes it
    // 1.
    const ToolRun run = runTool(dir.path(), QStringList{"normalize", "--check"} + files);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(ToolRender, ScaleEnlargesEachPixelToABlockAndNoPanelLeavesOnlyThePanelArea)
{
    ToolWorkspace ws;
    ASSERT_EQ(runTool(ws.path(), {"render", "open.txt", "-o", "one.png"}).exitCode, 0);
    ASSERT_EQ(runTool(ws.path(), {"render", "open.txt", "-o", "three.png", "--scale", "3"}).exitCode, 0);
    ASSERT_EQ(runTool(ws.path(), {"render", "open.txt", "-o", "bare.png", "--no-panel"}).exitCode, 0);
    const QImage one(QString::fromStdString(ws.dir.file("one.png")));
    const QImage three(QString::fromStdString(ws.dir.file("three.png")));
    const QImage bare(QString::fromStdString(ws.dir.file("bare.png")));
    ASSERT_EQ(one.size(), QSize(480, 640));
    ASSERT_EQ(three.size(), QSize(1440, 1920));
    int panelDifferences = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 480; ++x) {
            // Takes one sample from each 3 x 3 block, away from its top left corner: pixel (1, 0)
            // is compared with (5, 1). The colours must be equal, so blending between neighbours
            // would fail. ASSERT ends the test at the first mismatch instead of reporting up to
            // 307200 of them.
            ASSERT_EQ(three.pixel(3 * x + 2, 3 * y + 1), one.pixel(x, y));
            const bool inPanel = x < 120 && y < 40;
            if (!inPanel)
                ASSERT_EQ(bare.pixel(x, y), one.pixel(x, y)) << x << "," << y;
            else
                panelDifferences += bare.pixel(x, y) != one.pixel(x, y);
        }
    // Nothing of the open level lies under the panel, so without it that corner is white.
    EXPECT_GT(panelDifferences, 0);
    EXPECT_EQ(bare.pixel(60, 20), qRgb(255, 255, 255));
}

TEST(ToolSheet, ADirectoryAndThePackMadeFromItGiveTheSameSheet)
{
    TempDir dir;
    examplesCopy(dir, "ex");
    // Must go before the export, so that the directory and the pack lack the same level.
    std::filesystem::remove(dir.file("ex/5.txt"));
    ASSERT_EQ(runTool(dir.path(), {"pack", "export", "ex", "ex.teeter"}).exitCode, 0);
    const ToolRun fromDir = runTool(dir.path(), {"sheet", "ex", "-o", "dir.png"});
    ASSERT_EQ(fromDir.exitCode, 0) << fromDir.err;
    ASSERT_EQ(runTool(dir.path(), {"sheet", "ex.teeter", "-o", "pack.png"}).exitCode, 0);
    const QImage a(QString::fromStdString(dir.file("dir.png")));
    const QImage b(QString::fromStdString(dir.file("pack.png")));
    EXPECT_EQ(a, b);
    // 8 columns of 120 + frame and margin; 4 rows of label, 160 high thumbnail, frame and margin.
    EXPECT_EQ(a.size(), QSize(8 + 8 * (122 + 8), 8 + 4 * (14 + 162 + 8)));
    // Level 5 is missing: inside its frame only the sheet's background; level 4 beside it has a
    // picture (white canvas, walls, outlines).
    auto coloursInside = [&](int level) {
        // Holds only for the first row, levels 1 to 8, since y0 is fixed. For level 5, x0 is 8 + 4
        // * 130 + 1 = 529, the first pixel inside the frame.
        const int x0 = 8 + (level - 1) * (122 + 8) + 1, y0 = 8 + 14 + 1;
        std::set<QRgb> colours;
        for (int y = y0; y < y0 + 160; ++y)
            for (int x = x0; x < x0 + 120; ++x)
                colours.insert(a.pixel(x, y));
        return colours;
    };
    // Pixel (0, 0) lies in the sheet's outer margin and so supplies the background colour.
    EXPECT_EQ(coloursInside(5), (std::set<QRgb>{a.pixel(0, 0)}));
    EXPECT_GT(coloursInside(4).size(), 2u);

    ASSERT_EQ(runTool(dir.path(), {"sheet", "ex", "-o", "narrow.png", "--columns", "4", "--width", "60"})
                  .exitCode,
              0);
    // A width of 60 gives thumbnails 80 high, in the canvas's 480 to 640 ratio. Four columns need
    // 8 rows for 32 levels, which makes 288 x 840.
    EXPECT_EQ(QImage(QString::fromStdString(dir.file("narrow.png"))).size(),
              QSize(8 + 4 * (62 + 8), 8 + 8 * (14 + 82 + 8)));
}

TEST(ToolPack, ExportThenImportIntoANewDirectoryReproducesEveryLevelFile)
{
    TempDir dir;
    examplesCopy(dir, "ex");
    const ToolRun exported = runTool(dir.path(), {"pack", "export", "ex", "ex.teeter", "--comment", "Examples"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("ex.teeter: 32 levels"), std::string::npos) << exported.out;
    std::filesystem::create_directory(dir.file("copy"));
    const ToolRun imported = runTool(dir.path(), {"pack", "import", "ex.teeter", "copy"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out.rfind("Examples\n", 0), 0u) << imported.out;
    // Compares the two directories as a whole, so a file too many or too few in the copy fails as
    // well.
    EXPECT_EQ(snapshot(dir.file("copy")), snapshot(dir.file("ex")));
}

TEST(ToolPack, ImportLeavesLevelsOfSizeZeroAsTheyAre)
{
    ToolWorkspace ws;
    ws.dir.write("levels/2.txt", "mine");
    ASSERT_EQ(runTool(ws.path(), {"pack", "import", "good.teeter", "levels"}).exitCode, 0);
    EXPECT_EQ(ws.dir.read("levels/1.txt"), kOpenLevel);
    // A level of size 0 in the pack neither empties nor removes a file that is there, and it
    // doesn't create one that isn't.
    EXPECT_EQ(ws.dir.read("levels/2.txt"), "mine");
    EXPECT_FALSE(ws.dir.exists("levels/3.txt"));
}

TEST(ToolPack, ExportKeepsTheOldCommentAndTakesCommentFilesWithCrLfLineBreaks)
{
    ToolWorkspace ws;
    ws.dir.write("note.txt", "first line\nsecond\n");
    ASSERT_EQ(runTool(ws.path(), {"pack", "export", "levels", "p.teeter", "--comment-file", "note.txt"}).exitCode, 0);
    // Without a comment option the second export takes over the comment of the pack it replaces,
    // so the checks below see the text set by the first.
    ASSERT_EQ(runTool(ws.path(), {"pack", "export", "levels", "p.teeter"}).exitCode, 0);
    const ToolRun info = runTool(ws.path(), {"pack", "info", "p.teeter", "--json"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonObject pack = json(info.out).object();
    EXPECT_EQ(pack["version"].toInt(), 1);
    // The line break inside the note becomes \r\n, and the one at its end is dropped.
    EXPECT_EQ(pack["comment"].toString(), QStringLiteral("first line\r\nsecond"));
    const QJsonArray levels = pack["levels"].toArray();
    ASSERT_EQ(levels.size(), 32);
    EXPECT_EQ(levels[0].toObject(),
              (QJsonObject{{"level", 1}, {"size", int(std::strlen(kOpenLevel))}, {"walls", 1}, {"holes", 0}}));
    EXPECT_EQ(levels[1].toObject()["holes"].toInt(), 1);
    EXPECT_EQ(levels[31].toObject()["size"].toInt(), 0);

    const ToolRun text = runTool(ws.path(), {"pack", "info", "p.teeter"});
    // Later comment lines are indented by 9 blanks, the width of "comment: ", so that they line up
    // with the first.
    EXPECT_EQ(text.out.rfind("comment: first line\n         second\n", 0), 0u) << text.out;
}

TEST(ToolPack, ACommentReachesTheTerminalWithoutControlCodes)
{
    ToolWorkspace ws;
    LevelPack pack = packOf({{1, kOpenLevel}});
    setPackComment(pack.header, u"red \x1b[31mtext\r\nnext\tline");
    ws.dir.write("esc.teeter", encodePack(pack));
    const ToolRun run = runTool(ws.path(), {"pack", "import", "esc.teeter", "levels"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The three bytes EF BF BD are U+FFFD in UTF-8, put in place of the escape character; the rest
    // of the colour code stays as harmless text. The tab is kept and \r\n is printed as \n.
    EXPECT_EQ(run.out.rfind("red \xEF\xBF\xBD[31mtext\nnext\tline\n", 0), 0u) << run.out;
    // JSON carries the comment exactly, escaped.
    const ToolRun info = runTool(ws.path(), {"pack", "info", "--json", "esc.teeter"});
    EXPECT_EQ(json(info.out).object()["comment"].toString(), QStringLiteral("red \x1b[31mtext\r\nnext\tline"));
}

TEST(ToolPack, ExportCutsLevelFilesAt4096BytesAsTheEditorDoes)
{
    ToolWorkspace ws;
    ws.dir.write("levels/3.txt", std::string(5000, 'x'));
    ASSERT_EQ(runTool(ws.path(), {"pack", "export", "levels", "p.teeter"}).exitCode, 0);
    const auto pack = readPackFile(ws.dir.file("p.teeter"));
    ASSERT_EQ(pack.status, PackReadStatus::Ok);
    // Sizes are indexed from 0, so entry 2 is level 3, cut from 5000 bytes to 4096.
    EXPECT_EQ(pack.pack.header.levelSizes[2], 4096);
    // Export stores a level's bytes as they are and doesn't normalize them.
    EXPECT_EQ(pack.pack.levels[1], kMessyLevel);
}

TEST(ToolHelp, EveryLevelHasHelp)
{
    ToolWorkspace ws;
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"dump", "--help"},
                                    QStringList{"pack", "--help"}, QStringList{"pack", "export", "--help"},
                                    QStringList{"check", "--help"}, QStringList{"--help", "render"}}) {
        const ToolRun run = runTool(ws.path(), args);
        EXPECT_EQ(run.exitCode, 0) << args.join(' ').toStdString();
        EXPECT_EQ(run.out.rfind("Usage: varnolt-tool", 0), 0u) << run.out;
    }
    // Started under a path with blanks in it, the usage line still names the tool and command.
    std::filesystem::create_directory(ws.dir.file("my tools"));
    std::filesystem::create_symlink(VARNOLT_TOOL_PATH, ws.dir.file("my tools/varnolt-tool"));
    const QString linked = QString::fromStdString(ws.dir.file("my tools/varnolt-tool"));
    // Class template argument deduction turns both literals into const char*, so the two pairs
    // have one type although the texts differ in length.
    for (const auto& [args, usage] : {std::pair{QStringList{"dump", "--help"}, "Usage: varnolt-tool dump [options] LEVEL.txt\n"},
                                      std::pair{QStringList{"--help"}, "Usage: varnolt-tool [options] COMMAND [ARGUMENTS...]\n"}}) {
        const std::string out = runTool(ws.path(), args, linked).out;
        // Cuts out the first line with its newline. Without any newline, npos + 1 wraps to 0 and
        // the empty result fails the comparison.
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), usage);
    }
}

TEST(ToolDir, RelativeNamesAreTakenFromTheDirectoryGiven)
{
    ToolWorkspace ws;
    TempDir elsewhere;
    // The tool starts in an empty directory, so levels/1.txt can be found only through --dir.
    const ToolRun run =
        runTool(elsewhere.path(), {"--dir", QString::fromStdString(ws.path()), "dump", "levels/1.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"walls\":[[100,300,380,320]]"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace varnolt::test
