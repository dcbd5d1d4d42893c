// check over level files, directories and packs: each lint with its line, and the exit code.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ToolRunner.h"
#include "ToolWorkspace.h"

namespace varnolt::test {
namespace {

// Runs the check command over levels, directories and packs and compares its output and exit code
// with exact expectations. Single-level lints are rows of a table: each row's text becomes
// level.txt, and its findings, with that file name put in front, must match the printed lines in
// number and order. The later tests take on what such a row can't show: directories, packs, JSON
// and the clearance options. Throughout, warnings alone leave the exit code at 0, while one error
// makes it 1.
struct LintCase {
    const char* name;
    std::string text;
    std::vector<std::string> findings;  // the lines check prints, without "level.txt:"
    int exitCode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LintCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const LintCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolCheckLevel : public ::testing::TestWithParam<LintCase> {};

// Keeps blank lines as empty strings but leaves out text after the last newline: "a\nb" gives only
// "a". Empty output gives an empty list, which is what a row without findings expects.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

TEST_P(ToolCheckLevel, ReportsEachFindingOnItsLine)
{
    const LintCase& c = GetParam();
    TempDir dir;
    dir.write("level.txt", c.text);
    const ToolRun run = runTool(dir.path(), {"check", "level.txt"});
    std::vector<std::string> expected;
    // Findings bring their own colon: ":3: error" becomes "level.txt:3: error", and ": warning",
    // on the whole file, becomes "level.txt: warning".
    for (const std::string& f : c.findings)
        expected.push_back("level.txt" + f);
    EXPECT_EQ(lines(run.out), expected);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
}

const std::string kOpen = "B 240 80\r\nE 240 560\r\n";

std::string repeated(const std::string& line, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += line;
    return out;
}

// clang-format off
const LintCase kLintCases[] = {
    {"OpenLevel", kOpen + "W 0 300 200 320\r\nW 251 300 480 320\r\n", {}, 0},
    // Kept the contact gap from both walls, the ball cannot pass an opening exactly its width.
    {"GoalBehindAnOpeningOneBallWide", kOpen + "W 0 300 200 320\r\nW 250 300 480 320\r\n",
     {":2: error: unreachable-goal: the ball cannot roll from its start (240, 80) to the goal (240, 560)"}, 1},
    // Past the right edge the wall goes on one row up: a barrier right across.
    {"GoalBehindAWrappedWall", kOpen + "W 250 300 729 320\r\n",
     {":2: error: unreachable-goal: the ball cannot roll from its start (240, 80) to the goal (240, 560)",
      ":3: error: outside-canvas: wall (250, 300, 729, 320) reaches outside the 480 x 640 canvas"}, 1},
    {"GoalBehindAClosedWall", kOpen + "W 0 300 200 320\r\nW 200 300 480 320\r\n",
     {":2: error: unreachable-goal: the ball cannot roll from its start (240, 80) to the goal (240, 560)"}, 1},
    {"IgnoredLinesCountedAsATextEditorShowsThem", "B 240 80\n\n\n# note\r\n w 1 2 3 4\rE 240 560\n",
     {":4: warning: ignored-line: the editor ignores this line: it does not start with B, E, W, H or D",
      ":5: warning: ignored-line: the editor ignores this line: it does not start with B, E, W, H or D"}, 0},
    {"TooManyWalls", kOpen + repeated("W 400 300 410 310\r\n", 103),
     {":103: warning: too-many-walls: 3 walls beyond the first 100 start here; the editor drops them"}, 0},
    {"TooManyHoles", kOpen + repeated("H 440 300\r\n", 101),
     {":103: warning: too-many-holes: 1 holes beyond the first 100 start here; the editor drops them"}, 0},
    {"FileTooLarge", kOpen + repeated("D 0\r\n", 900),
     {": warning: file-too-large: the file has 4521 bytes; the editor reads no more than 4095 and drops the rest"}, 0},
    {"InvertedWall", kOpen + "W 300 300 200 310\r\n",
     {":3: warning: inverted-wall: wall (300, 300, 200, 310) has left >= right or top >= bottom; the editor draws it 1 pixel wide or high"}, 0},
    {"ItemsOutsideTheCanvas", kOpen + "W 400 100 500 120\r\nH -5 100\r\n",
     {":3: error: outside-canvas: wall (400, 100, 500, 120) reaches outside the 480 x 640 canvas",
      ":4: error: outside-canvas: hole (-5, 100) lies outside the 480 x 640 canvas"}, 1},
    {"BallOnAWall", "B 100 100\r\nE 240 560\r\nW 90 90 110 110\r\n",
     {":1: error: ball-on-wall: the ball start (100, 100) overlaps wall (90, 90, 110, 110) (line 3)"}, 1},
    {"BallInAHole", "B 100 100\r\nE 240 560\r\nH 110 110\r\n",
     {":1: error: ball-in-hole: the ball start (100, 100) lies within 30 of hole (110, 110) (line 3)"}, 1},
    {"NoBallAndNoGoal", "W 100 300 200 320\r\n",
     {": warning: no-ball: no B line: the ball starts at (0, 0)",
      ": warning: no-goal: no E line: the goal lies at (0, 0)",
      ": error: ball-at-edge: the ball start (0, 0) is closer than the ball radius 25 to the canvas edge"}, 1},
    {"FindingsInLineOrder", "B 240 80\r\n#\r\nE 240 560\r\nW 0 300 480 320\r\nW 100 100 90 120\r\n",
     {":2: warning: ignored-line: the editor ignores this line: it does not start with B, E, W, H or D",
      ":3: error: unreachable-goal: the ball cannot roll from its start (240, 80) to the goal (240, 560)",
      ":5: warning: inverted-wall: wall (100, 100, 90, 120) has left >= right or top >= bottom; the editor draws it 1 pixel wide or high"}, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Lints, ToolCheckLevel, ::testing::ValuesIn(kLintCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToolCheck, TheExampleLevelsHaveNoError)
{
    const ToolRun run = runTool(VARNOLT_SOURCE_DIR, {"check", "examples"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Warnings may be printed, but the word error may not appear anywhere, be it as a severity or
    // inside a message.
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
}

TEST(ToolCheck, APackIsCheckedAsAFileAndLevelByLevel)
{
    TempDir dir;
    // Level 1 is open and must stay silent; the wall in level 4 spans the canvas from 0 to 480 and
    // cuts off the goal.
    LevelPack pack = packOf({{1, kOpen}, {4, kOpen + "W 0 300 480 320\r\n"}});
    // With all 256 units set there is no terminating 0, so this one fill brings out two findings:
    // the missing end and the length above 250.
    pack.header.comment.fill(u'x');
    dir.write("p.teeter", encodePack(pack) + "tail");
    const ToolRun run = runTool(dir.path(), {"check", "p.teeter"});
    EXPECT_EQ(run.exitCode, 1);
    // Findings on the pack as a whole come first. Those of a level follow, with its number in
    // brackets and the line counted within that level's text.
    EXPECT_EQ(lines(run.out),
              (std::vector<std::string>{
                  "p.teeter: warning: unterminated-comment: the comment fills all 256 units without a "
                  "terminating 0; it reads as 256 units",
                  "p.teeter: warning: long-comment: the comment has 256 UTF-16 units; the editor's comment "
                  "box takes no more than 250",
                  "p.teeter: warning: trailing-bytes: 4 bytes after the data area are ignored",
                  "p.teeter[4]:2: error: unreachable-goal: the ball cannot roll from its start (240, 80) to "
                  "the goal (240, 560)"}));
}

TEST(ToolCheck, ABrokenPackIsOneError)
{
    ToolWorkspace ws;
    struct Case {
        const char* file;
        const char* finding;
    } cases[] = {
        {"notapack.teeter", "notapack.teeter: error: not-a-pack: not a level pack: its first four bytes do not hold 1"},
        {"oversize.teeter", "oversize.teeter: error: bad-size: the size of level 3 is outside 0..4096"},
        {"truncated.teeter", "truncated.teeter: error: truncated-data: the data of level 1 is cut short"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(ws.path(), {"check", c.file});
        EXPECT_EQ(run.exitCode, 1);
        // A match at position 0 makes this a prefix test, so the message may go on after it; the
        // count below still allows only one line.
        EXPECT_EQ(run.out.rfind(c.finding, 0), 0u) << run.out;
        EXPECT_EQ(lines(run.out).size(), 1u) << run.out;
    }
}

TEST(ToolCheck, JsonNamesFileLevelAndLineOrNull)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("d"));
    dir.write("d/7.txt", kOpen + "x\r\n");
    const ToolRun run = runTool(dir.path(), {"check", "d", "--json"});
    EXPECT_EQ(run.exitCode, 0);
    const QJsonArray findings = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).array();
    // The indices below rely on this count: one finding for each level in ascending order puts
    // level 1 at 0 and level 7 at 6.
    ASSERT_EQ(findings.size(), 32);  // 31 missing levels and the ignored line
    const QJsonObject missing = findings[0].toObject();
    EXPECT_EQ(missing["file"].toString(), QStringLiteral("d/1.txt"));
    EXPECT_EQ(missing["code"].toString(), QStringLiteral("missing-level"));
    // An absent key would read as undefined, for which isNull is false, so this demands an
    // explicit null.
    EXPECT_TRUE(missing["line"].isNull());
    const QJsonObject ignored = findings[6].toObject();
    EXPECT_EQ(ignored, (QJsonObject{{"file", "d/7.txt"}, {"level", 7}, {"line", 3}, {"severity", "warning"},
                                    {"code", "ignored-line"},
                                    {"message", "the editor ignores this line: it does not start with B, E, W, H or D"}}));
}

TEST(ToolCheck, ClearancesComeFromTheOptions)
{
    TempDir dir;
    // A gap of 56: wide enough for the ball of radius 25, not for one of 29.
    dir.write("gap.txt", kOpen + "W 0 300 200 320\r\nW 256 300 480 320\r\n");
    EXPECT_EQ(runTool(dir.path(), {"check", "gap.txt"}).exitCode, 0);
    EXPECT_EQ(runTool(dir.path(), {"check", "gap.txt", "--ball-radius", "29"}).exitCode, 1);
    // The walls leave x 150 to 330 open, with holes at 180 and 300. Halfway, at 240, the ball's
    // centre is 60 from both: far enough by default, too near with a radius of 61, which closes
    // the way.
    dir.write("holes.txt", kOpen + "H 180 320\r\nH 300 320\r\nW 0 300 150 320\r\nW 330 300 480 320\r\n");
    EXPECT_EQ(runTool(dir.path(), {"check", "holes.txt"}).exitCode, 0);
    EXPECT_EQ(runTool(dir.path(), {"check", "holes.txt", "--hole-radius", "61"}).exitCode, 1);
}

}  // namespace
}  // namespace varnolt::test
