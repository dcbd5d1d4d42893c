// play, solve and render --path, run as a user runs them over real files.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "TempDir.h"
#include "level/LevelFile.h"
#include "play/RenderPlay.h"
#include "play/Replay.h"
#include "raster/DibSurface.h"
#include "ToolRunner.h"
#include "ToolWorkspace.h"

namespace varnolt::test {
namespace {

// The ball rolls straight down into the goal; a wall beside the way.
constexpr char kStraight[] = "B 240 80\r\nE 240 560\r\nW 300 100 310 600\r\n";
// The same with a hole in the way.
constexpr char kHoleInTheWay[] = "B 240 80\r\nE 240 560\r\nH 40 40\r\nH 240 300\r\n";
// The goal walled in.
constexpr char kEnclosed[] = "B 60 60\r\nE 420 60\r\nW 360 0 370 130\r\nW 360 120 480 130\r\n";
// One tilt from step 0, held for the whole run. With nothing sideways, the ball that starts at x
// 240 keeps that x, and the trace and path tests rely on this when they expect 240 exactly.
constexpr char kDown[] = "# straight down\n0 0 1000\n";

// Each test builds its own workspace, so a script, picture or level that one test adds cannot
// change what another one sees.
struct PlayWorkspace {
    TempDir dir;
    PlayWorkspace()
    {
        dir.write("straight.txt", kStraight);
        dir.write("hole.txt", kHoleInTheWay);
        dir.write("enclosed.txt", kEnclosed);
        dir.write("down.script", kDown);
        // The bad field stands on the third line, behind a comment line. The expected
        // "bad.script:3:" therefore also checks that comment lines count towards the line number
        // in the message.
        dir.write("bad.script", "0 0 1000\n# next\n5 2000 0\n");
        std::filesystem::create_directory(dir.file("levels"));
        dir.write("levels/1.txt", kStraight);
        dir.write("levels/2.txt", kEnclosed);
        // Slots 1 and 3 are filled and slot 2 is left empty between them, so a test over this pack
        // meets a solvable level, an empty slot and an unreachable goal in its first three lines.
        dir.write("two.teeter", packBytes(packOf({{1, kStraight}, {3, kEnclosed}})));
    }
    std::string path() const { return dir.path(); }
};

// Text that does not parse gives an empty object, not an error. Its values then read as 0 or an
// empty string, so check the exit code or the raw text as well where that could pass for a real
// answer.
QJsonObject jsonObjectOf(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// The line ends are dropped, and a final newline adds no empty line: "a\nb\n" gives two entries.
// The tests that count rows or levels depend on this.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// One row of a table of command lines. OutcomesAndExitCodes checks all the expectations; the usage
// table in the frame test reuses the type but compares just the exit code and stderr.
struct PlayCase {
    const char* name;
    QStringList args;
    int exitCode;
    // An empty prefix matches whatever was printed, so a row with "" here makes no demand on
    // stdout.
    const char* outPrefix;  // of stdout
    const char* err;        // a part of stderr; "" for none
};

TEST(ToolPlay, OutcomesAndExitCodes)
{
    PlayWorkspace ws;
    // In this table 0 means the goal was reached, 1 that the run ended otherwise or a file could
    // not be used, and 2 that the command line was refused. Holes are numbered from 0 in file
    // order, so the one in the way in hole.txt, its second H line, is hole 1. A second has 240
    // steps, which is why 2 seconds without a goal print as 480 steps.
    const PlayCase cases[] = {
        {"the goal", {"play", "straight.txt", "--script", "down.script"}, 0, "goal after ", ""},
        {"a hole, by its index", {"play", "hole.txt", "--script", "down.script"}, 1, "hole 1 after ", ""},
        {"no script: no tilt", {"play", "straight.txt", "--max-seconds", "2"}, 1, "timeout after 2.000 s (480 steps)\n", ""},
        {"from another start", {"play", "straight.txt", "--script", "down.script", "--start", "240,400"}, 0, "goal after 0.", ""},
        {"a bad script", {"play", "straight.txt", "--script", "bad.script"}, 1, "", "bad.script:3: AX 2000 is outside -1000..1000"},
        {"a missing script", {"play", "straight.txt", "--script", "none.script"}, 1, "", "none.script: no such file"},
        {"a missing level", {"play", "none.txt"}, 1, "", "none.txt: no such file"},
        {"a bad start", {"play", "straight.txt", "--start", "12"}, 2, "", "--start wants X,Y, not '12'"},
        {"bad seconds", {"play", "straight.txt", "--max-seconds", "0"}, 2, "", "--max-seconds wants seconds in"},
        {"no level", {"play"}, 2, "", "missing arguments"},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(ws.path(), c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // rfind with position 0 can match at the very start only, so this is a "starts with" test;
        // text found further on gives npos and fails.
        EXPECT_EQ(run.out.rfind(c.outPrefix, 0), 0u) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Searching for an empty string succeeds in any text, so the check above proves nothing
        // for a row without an expected message. Here such a row must have left stderr empty.
        if (*c.err == '\0') {
            EXPECT_EQ(run.err, "");
        }
    }
    // A script comes from someone else: a field it echoes reaches the terminal escaped.
    ws.dir.write("escape.script", "0 \x1b]0;owned\x07 0\n");
    const ToolRun run = runTool(ws.path(), {"play", "straight.txt", "--script", "escape.script"});
    EXPECT_EQ(run.exitCode, 1);
    // The message must still name the file and the line, so escaping the field does not cost the
    // user the place of the mistake.
    EXPECT_NE(run.err.find("escape.script:1: "), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no terminal escape passes through";
}

TEST(ToolPlay, JsonKeysInOrderAndATraceRowPerStep)
{
    PlayWorkspace ws;
    const ToolRun run = runTool(ws.path(), {"play", "straight.txt", "--script", "down.script", "--json", "--trace", "t.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The order of the keys is checked on the raw text, because QJsonObject keeps its keys sorted
    // by name and the printed order is lost once the text is parsed.
    const std::string keys = "{\"outcome\":\"goal\",\"hole\":null,\"steps\":";
    EXPECT_EQ(run.out.rfind(keys, 0), 0u) << run.out;
    const QJsonObject o = jsonObjectOf(run.out);
    EXPECT_EQ(o.keys().size(), 6);
    const int steps = o["steps"].toInt();
    EXPECT_GT(steps, 0);
    // The tolerance is half a thousandth, the most that rounding to three decimals can shift the
    // value: 143 steps are 0.59583 s and print as 0.596.
    EXPECT_NEAR(o["seconds"].toDouble(), steps / 240.0, 0.0005);
    EXPECT_NEAR(o["ball"].toArray()[0].toDouble(), 240.0, 1e-9);
    // The run ends before the ball's centre reaches the goal's centre at y 560: at 530 it is 30
    // short of it.
    EXPECT_NEAR(o["ball"].toArray()[1].toDouble(), 530.0, 0.001);  // at the goal's rim
    EXPECT_EQ(o["hash"].toString().size(), 16);
    EXPECT_LT(run.out.find("\"ball\""), run.out.find("\"hash\""));

    const std::vector<std::string> rows = linesOf(ws.dir.read("t.csv"));
    // This must be an ASSERT, since the lines below index the rows and would read past the end of
    // a shorter file. Step n stands in rows[n + 1], so the last row carries the number of steps of
    // the run.
    ASSERT_EQ(rows.size(), size_t(steps) + 2);  // the header, the start, every step
    EXPECT_EQ(rows[0], "step,x,y,vx,vy");
    EXPECT_EQ(rows[1], "0,240.000000,80.000000,0.000000,0.000000");
    EXPECT_EQ(rows.back().rfind(std::to_string(steps) + ",240.000000,", 0), 0u) << rows.back();

    // A hole: its index, and the same hash run after run.
    const ToolRun hole = runTool(ws.path(), {"play", "hole.txt", "--script", "down.script", "--json"});
    EXPECT_EQ(hole.exitCode, 1);
    EXPECT_EQ(jsonObjectOf(hole.out)["outcome"].toString(), "hole");
    // The hole that catches the ball has index 1, not 0, so a null, which toInt() also turns into
    // 0, cannot pass for the right answer.
    EXPECT_EQ(jsonObjectOf(hole.out)["hole"].toInt(), 1);
    // The whole output is compared, so the ball's end position and the step count have to repeat
    // along with the hash.
    EXPECT_EQ(runTool(ws.path(), {"play", "hole.txt", "--script", "down.script", "--json"}).out, hole.out);
}

TEST(ToolSolve, TheScriptItPrintsIsOnePlayAcceptsAndWins)
{
    PlayWorkspace ws;
    const ToolRun solved = runTool(ws.path(), {"solve", "levels/1.txt", "--budget", "20"});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    // The result stands in a line starting with '#', which a script treats as a comment. That is
    // why stdout can be saved as it is and handed to play below.
    EXPECT_EQ(solved.out.rfind("# levels/1.txt: goal after ", 0), 0u) << solved.out;
    ws.dir.write("found.script", solved.out);
    const ToolRun replay = runTool(ws.path(), {"play", "levels/1.txt", "--script", "found.script"});
    EXPECT_EQ(replay.exitCode, 0);
    // Without its newline, play's result line must occur word for word in what solve printed, so
    // both commands have to agree on the time and the number of steps of the same script.
    EXPECT_NE(solved.out.find(replay.out.substr(0, replay.out.size() - 1)), std::string::npos);

    // -o writes it and says so.
    const ToolRun written = runTool(ws.path(), {"solve", "straight.txt", "-o", "out.script"});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.out.rfind("straight.txt: solved: goal after ", 0), 0u) << written.out;
    EXPECT_EQ(runTool(ws.path(), {"play", "straight.txt", "--script", "out.script"}).exitCode, 0);
}

// A target that holds several levels, with the exit code for the whole run. The lines checked are
// the first three, which is where the cases differ.
struct SolveManyCase {
    const char* name;
    const char* target;
    int exitCode;
    // The expected start of lines 1, 2 and 3 of the 32.
    const char* lines[3];
};

TEST(ToolSolve, ADirectoryOrAPackGivesALinePerLevelSkipsEmptySlotsAndFailsWhenOneIsNotSolved)
{
    PlayWorkspace ws;
    std::filesystem::create_directory(ws.dir.file("some"));
    ws.dir.write("some/1.txt", kStraight);
    ws.dir.write("some/3.txt", "");  // an empty file is an empty level, as a pack stores it
    // The first and the last of the 32 slots are filled, so the search has to go on past a long
    // stretch of empty ones.
    ws.dir.write("gaps.teeter", packBytes(packOf({{1, kStraight}, {32, kStraight}})));
    const SolveManyCase cases[] = {
        {"a directory with some levels, all solved", "some", 0,
         {"some/1.txt: solved: goal after ", "some/2.txt: no level, skipped", "some/3.txt: no level, skipped"}},
        {"a directory with a level that cannot be won", "levels", 1,
         {"levels/1.txt: solved: goal after ", "levels/2.txt: not solved: the goal cannot be reached from the start",
          "levels/3.txt: no level, skipped"}},
        {"a pack with empty perLevel, all solved", "gaps.teeter", 0,
         {"gaps.teeter[1]: solved: goal after ", "gaps.teeter[2]: no level, skipped", "gaps.teeter[3]: no level, skipped"}},
        {"a pack with a level that cannot be won", "two.teeter", 1,
         {"two.teeter[1]: solved: goal after ", "two.teeter[2]: no level, skipped",
          "two.teeter[3]: not solved: the goal cannot be reached from the start"}},
    };
    for (const SolveManyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(ws.path(), {"solve", c.target, "--budget", "5"});
        // A skipped slot does not count as a failure: "some" and the pack with gaps end with 0
        // although most of their slots are empty. One level that is not solved is enough for 1.
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        const std::vector<std::string> lines = linesOf(run.out);
        // There is a line for each of the 32 slots, however few levels exist, so line i belongs to
        // level i + 1. The loop below indexes the lines and needs this count first.
        ASSERT_EQ(lines.size(), 32u) << run.out;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines[size_t(i)].rfind(c.lines[i], 0), 0u) << lines[size_t(i)];
    }

    // -o writes the scripts of the levels solved, and only theirs.
    EXPECT_EQ(runTool(ws.path(), {"solve", "levels", "--budget", "5", "-o", "scripts"}).exitCode, 1);
    // Level 1's script is written and wins although the command itself ended with 1 because of
    // level 2.
    EXPECT_EQ(runTool(ws.path(), {"play", "levels/1.txt", "--script", "scripts/1.script"}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(ws.dir.file("scripts/2.script")));

    // A level file that is there but cannot be read is no empty slot.
    std::filesystem::create_directory(ws.dir.file("some/5.txt"));
    // some/5.txt is now a directory, so the name exists but cannot be read as a level. It has to
    // be reported and turn the exit code to 1, where the same target gave 0 above.
    const ToolRun unreadable = runTool(ws.path(), {"solve", "some", "--budget", "5"});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_NE(unreadable.err.find("some/5.txt"), std::string::npos) << unreadable.err;
}

// Rows of holes the ball threads between: the way round is open but long to find.
std::string rowsOfHoles()
{
    std::string rows = "B 240 40\r\nE 240 600\r\n";
    // The rows lie at y 120, 220, 320, 420 and 520. Where y / 100 is odd the holes start at x 30,
    // otherwise at 60, and they follow 61 apart: 30, 91, ... 457 against 60, 121, ... 426. The
    // gaps of one row thus lie near the holes of the next, and no straight way down stays open.
    for (int y = 120; y <= 520; y += 100)
        for (int x = (y / 100) % 2 ? 30 : 60; x <= 480; x += 61)
            rows += "H " + std::to_string(x) + " " + std::to_string(y) + "\r\n";
    return rows;
}

TEST(ToolSolve, JsonSaysWhyALevelIsNotSolved)
{
    PlayWorkspace ws;
    ws.dir.write("rows.txt", rowsOfHoles());

    const ToolRun enclosed = runTool(ws.path(), {"solve", "enclosed.txt", "--json", "--budget", "1"});
    EXPECT_EQ(enclosed.exitCode, 1);
    EXPECT_EQ(enclosed.out.rfind("{\"file\":\"enclosed.txt\",\"level\":null,\"solved\":false,\"reason\":\"unreachable\","
                                 "\"steps\":null,", 0), 0u)
        << enclosed.out;
    // No state is tried: that the goal is walled off is settled before the search starts, so this
    // answer does not depend on the budget.
    EXPECT_EQ(jsonObjectOf(enclosed.out)["states"].toInt(), 0);

    // The budget spent: a thousandth of a second is gone before the first states are tried.
    const ToolRun budget = runTool(ws.path(), {"solve", "rows.txt", "--budget", "0.001"});
    EXPECT_EQ(budget.exitCode, 1);
    EXPECT_EQ(budget.out.rfind("rows.txt: not solved within 0.001 s of search, ", 0), 0u) << budget.out;
    EXPECT_EQ(jsonObjectOf(runTool(ws.path(), {"solve", "rows.txt", "--json", "--budget", "0.001"}).out)["reason"], "budget");

    const ToolRun solved = runTool(ws.path(), {"solve", "straight.txt", "--json"});
    EXPECT_EQ(solved.exitCode, 0);
    EXPECT_EQ(jsonObjectOf(solved.out)["solved"], true);
    EXPECT_TRUE(jsonObjectOf(solved.out)["reason"].isNull());

    const std::vector<std::string> perLevel = linesOf(runTool(ws.path(), {"solve", "two.teeter", "--json", "--budget", "5"}).out);
    ASSERT_EQ(perLevel.size(), 32u);
    const QJsonObject empty = jsonObjectOf(perLevel[1]);
    // On a const object a missing key reads as undefined, for which isNull() is false. So the key
    // must be there with null, which keeps an empty slot apart from a level that was tried and not
    // solved.
    EXPECT_TRUE(empty["solved"].isNull());
    EXPECT_EQ(empty["reason"], "no level");
    EXPECT_EQ(jsonObjectOf(perLevel[2])["reason"], "unreachable");

    EXPECT_EQ(runTool(ws.path(), {"solve", "straight.txt", "--budget", "x"}).exitCode, 2);
}

TEST(ToolSolve, AStateLimitEndsTheSearchAtTheSameStateOnEveryRun)
{
    PlayWorkspace ws;
    ws.dir.write("rows.txt", rowsOfHoles());

    // The budget of 600 s is there to be out of reach, so that the count of 700 and not the clock
    // ends the search; a search stopped by time would end at a different state on a slower
    // machine. The limit must also stay below what a solution of these rows takes, or the reason
    // would no longer be "states".
    const QStringList limited = {"solve", "rows.txt", "--json", "--budget", "600", "--max-states", "700"};
    const QJsonObject first = jsonObjectOf(runTool(ws.path(), limited).out);
    const QJsonObject second = jsonObjectOf(runTool(ws.path(), limited).out);
    EXPECT_EQ(first["reason"], "states");
    EXPECT_EQ(first["states"].toInt(), 700);
    // Just these keys have to agree between the two runs; others in the object are not compared.
    for (const char* key : {"solved", "reason", "steps", "states", "script"})
        EXPECT_EQ(first[key], second[key]) << key;

    EXPECT_EQ(runTool(ws.path(), {"solve", "rows.txt", "--max-states", "0"}).exitCode, 2);
}

// The play picture of `level` at `step` of the run under `script`, as the play mode draws it.
QImage playPictureAt(const char* level, const char* script, int32_t step)
{
    LevelData l;
    readLevelText(level, l);
    play::PlayWorld world;
    play::buildWorld(l, world);
    // `step` is the most the replay may take, so the run stops there or earlier, at its own end:
    // run.steps is never above step.
    const play::BallRun run = play::replay(world, l.ballStart, play::parseTiltScript(script).script, step);
    DibSurface surface;
    surface.create(kSurfaceWidth, kScreenHeight);
    // The difference is the number of steps since the run ended. For hole.txt it is 0 at step 40,
    // while the ball still rolls, and kFallSteps / 2 at step 143 + kFallSteps / 2, half-way down
    // the hole.
    play::renderPlay(l, run, play::PlayMoment{false, step - run.steps}, surface);
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // The surface stores blue, green, red, while qRgb takes red first, hence the reversed
            // indices.
            const uint8_t* p = surface.pixels + surface.offsetOf(x, y);
            image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
        }
    return image;
}

TEST(ToolPlay, FrameDrawsThePlayPictureAtAStepAndFramesEveryNthStep)
{
    PlayWorkspace ws;
    // On the way to the hole, and half-way down it (the run ends at step 143).
    for (int step : {40, 143 + play::kFallSteps / 2}) {
        const std::string out = "f" + std::to_string(step) + ".png";
        const ToolRun run = runTool(ws.path(), {"play", "hole.txt", "--script", "down.script", "--frame",
                                                QString::number(step), "-o", QString::fromStdString(out)});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // The result is that of the full run even when the frame is taken at step 40. This line
        // also guards the 143 written into the loop above: if the physics changes, it fails here
        // with the new number.
        EXPECT_EQ(run.out.rfind("hole 1 after 0.596 s (143 steps)", 0), 0u) << run.out;
        // QImage's == compares the format as well as the pixels, and a PNG may load in another
        // one, so the frame is brought to the RGB32 that playPictureAt returns.
        const QImage frame = QImage(QString::fromStdString(ws.dir.file(out))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(frame.size(), QSize(480, 640));
        EXPECT_TRUE(frame == playPictureAt(kHoleInTheWay, kDown, step)) << step;
    }

    const ToolRun frames = runTool(ws.path(), {"play", "straight.txt", "--script", "down.script", "--frames",
                                               "frames/run", "--every", "50", "--json"});
    ASSERT_EQ(frames.exitCode, 0) << frames.err;
    const int steps = jsonObjectOf(frames.out)["steps"].toInt();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(ws.dir.file("frames/run")))
        names.push_back(e.path().filename().string());
    // directory_iterator gives the entries in no particular order. The step numbers are padded to
    // six digits, so sorting by name is sorting by step.
    std::sort(names.begin(), names.end());
    // Every 50th step from the start to the end and on through the glow after it.
    ASSERT_EQ(names.size(), size_t((steps + play::kFallSteps) / 50 + 1));
    // In the count above, the division drops a rest shorter than 50 and the + 1 stands for step 0:
    // a sum of 249 would give 5 pictures, at 0, 50, 100, 150 and 200.
    EXPECT_EQ(names.front(), "step-000000.png");
    EXPECT_EQ(names[1], "step-000050.png");
    const QImage last = QImage(QString::fromStdString(ws.dir.file("frames/run/" + names.back())))
                            .convertToFormat(QImage::Format_RGB32);
    // The step is read back from the name: "step-" takes five characters and the number the next
    // six, so "step-000050.png" gives 50.
    EXPECT_TRUE(last == playPictureAt(kStraight, kDown, std::stoi(names.back().substr(5, 6))));

    const PlayCase usage[] = {
        {"a frame without -o", {"play", "straight.txt", "--frame", "3"}, 2, "", "--frame STEP wants -o OUT.png"},
        {"-o without a frame", {"play", "straight.txt", "-o", "x.png"}, 2, "", "--frame STEP wants -o OUT.png"},
        {"a negative step", {"play", "straight.txt", "--frame", "-1", "-o", "x.png"}, 2, "", "--frame wants"},
        {"every without frames", {"play", "straight.txt", "--every", "3"}, 2, "", "--every N goes with --frames DIR"},
        {"every 0", {"play", "straight.txt", "--frames", "d", "--every", "0"}, 2, "", "--every wants"},
    };
    for (const PlayCase& c : usage) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(ws.path(), c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
    // A refused command line must leave no picture behind, so the options have to be checked
    // before anything is written.
    EXPECT_FALSE(std::filesystem::exists(ws.dir.file("x.png")));
}

TEST(ToolRender, PathDrawsTheBallsCentreInMagenta)
{
    PlayWorkspace ws;
    ASSERT_EQ(runTool(ws.path(), {"render", "straight.txt", "--path", "down.script", "-o", "p.png"}).exitCode, 0);
    ASSERT_EQ(runTool(ws.path(), {"render", "straight.txt", "-o", "n.png"}).exitCode, 0);
    const QImage with(QString::fromStdString(ws.dir.file("p.png")));
    const QImage without(QString::fromStdString(ws.dir.file("n.png")));
    ASSERT_FALSE(with.isNull());
    int changed = 0;
    // The two pictures differ in the path alone, so each pixel that differs belongs to it and must
    // be magenta and in column 240.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                ++changed;
                EXPECT_EQ(with.pixel(x, y), qRgb(255, 0, 255));
                EXPECT_EQ(x, 240);  // straight down the middle
            }
    // A line one pixel wide from 80 to 530 covers 451 rows; the bound leaves some slack at both
    // ends.
    EXPECT_GT(changed, 400);  // from 80 to the goal's rim at 530
    EXPECT_EQ(with.pixel(240, 300), qRgb(255, 0, 255));
    EXPECT_EQ(runTool(ws.path(), {"render", "straight.txt", "--path", "bad.script", "-o", "b.png"}).exitCode, 1);
}

TEST(ToolPlay, EveryCommandHasHelp)
{
    PlayWorkspace ws;
    for (const char* command : {"play", "solve"}) {
        // Help needs no level: `play` alone ends with 2 for missing arguments, but with --help it
        // ends with 0 and prints to stdout.
        const ToolRun run = runTool(ws.path(), {command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind(std::string("Usage: varnolt-tool ") + command, 0), 0u) << run.out;
    }
}

}  // namespace
}  // namespace varnolt::test
