// check --difficulty, sheet --difficulty and rank, run as a user runs them over small levels
// whose difficulty is plain, and over a directory with a level file they cannot read; rank
// --apply stopped at every call that changes the disk.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "OldOrNew.h"
#include "TempDir.h"
#include "ToolRunner.h"
#include "Unprivileged.h"

namespace varnolt::test {
namespace {

// The solver gives up after this many states, which none of these levels needs, long before this
// budget: every run gives the same answer however busy the machine is.
const QStringList kRepeatable{"--budget", "120", "--max-states", "1000000"};

// Both this roll and the next run straight down x = 240, 220 units here (80 to 300) and 480 there
// (80 to 560), with nothing in the way. Both rate 1, so only the time to roll them can put one
// before the other.
constexpr const char* kShortRoll = "B 240 80\r\nE 240 300\r\n";
constexpr const char* kLongRoll = "B 240 80\r\nE 240 560\r\n";
// The four walls form a closed ring 16 thick, from 140,360 to 340,560, around the goal at 240,460.
// The ball starts above it at y = 80, so no search is needed to lose.
constexpr const char* kEnclosedGoal =
    "B 240 80\r\nE 240 460\r\nW 140 360 340 376\r\nW 140 544 340 560\r\nW 140 360 156 560\r\nW 324 360 340 560\r\n";

// The walls leave a lane from x = 130 to x = 350. Five rows of holes, y = 200 to 440 in steps of
// 60, stand at x = 170 and x = 310, so the straight line down x = 240 passes 70 from each hole's
// centre. That makes the level harder than the open rolls, yet still possible.
std::string corridorBetweenHoles()
{
    std::string text = "B 240 80\r\nE 240 560\r\nW 0 180 130 460\r\nW 350 180 480 460\r\n";
    for (int y = 200; y <= 440; y += 60)
        text += "H 170 " + std::to_string(y) + "\r\nH 310 " + std::to_string(y) + "\r\n";
    return text;
}

// levels/: 1 the corridor, 2 the enclosed goal, 3 the long roll, no 4, 5 the short roll.
void layRankLevels(const TempDir& dir)
{
    std::filesystem::create_directory(dir.file("levels"));
    dir.write("levels/1.txt", corridorBetweenHoles());
    dir.write("levels/2.txt", kEnclosedGoal);
    dir.write("levels/3.txt", kLongRoll);
    dir.write("levels/5.txt", kShortRoll);
}

// Text that is not JSON gives a null document, whose array() is empty. A size check before
// indexing therefore reports bad output as a plain test failure.
QJsonDocument json(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text));
}

TEST(ToolRank, ListsEasiestFirstImpossibleThenEmptyLast)
{
    TempDir dir;
    layRankLevels(dir);
    const ToolRun run = runTool(dir.path(), QStringList{"rank", "levels", "--json"} + kRepeatable);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray rows = json(run.out).array();
    // A row is expected for each of the 32 level numbers, whether it has a file or not. The
    // assertion ends the test before the indexing below could run past a shorter array.
    ASSERT_EQ(rows.size(), 32);
    // Old numbers by new place: the short roll (5), the long roll (3), the corridor (1), the
    // enclosed goal (2), then the empty levels in their own order, of which 4, 6 and 7 are the
    // first.
    const int expectedOld[] = {5, 3, 1, 2, 4, 6, 7};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rows[i]["new"].toInt(), i + 1);
        EXPECT_EQ(rows[i]["old"].toInt(), expectedOld[i]) << "place " << i + 1;
    }
    EXPECT_EQ(rows[0]["difficulty"]["rating"].toInt(), 1);
    EXPECT_EQ(rows[1]["difficulty"]["rating"].toInt(), 1);
    EXPECT_LT(rows[0]["difficulty"]["seconds"].toDouble(), rows[1]["difficulty"]["seconds"].toDouble())
        << "a tie in rating goes by seconds";
    // Only the order matters here, so the corridor's exact rating is left open; it has to be above
    // the 1 of the two rolls.
    EXPECT_GT(rows[2]["difficulty"]["rating"].toInt(), 1);
    EXPECT_EQ(rows[3]["difficulty"]["status"].toString(), "impossible");
    EXPECT_EQ(rows[3]["difficulty"]["reason"].toString(), "unreachable");
    // An impossible level still has a difficulty object, with null numbers in it. An empty level
    // has null in place of the whole object.
    EXPECT_TRUE(rows[3]["difficulty"]["rating"].isNull());
    EXPECT_TRUE(rows[3]["difficulty"]["seconds"].isNull());
    EXPECT_TRUE(rows[4]["difficulty"].isNull()) << "empty";

    const ToolRun text = runTool(dir.path(), QStringList{"rank", "levels"} + kRepeatable);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "new  old  rating   seconds");
    // Finding the row at the same position as the first line break proves that it comes directly
    // after the heading, not merely somewhere in the listing.
    EXPECT_EQ(text.out.find("\n  1    5  1    "), text.out.find('\n')) << text.out;
    EXPECT_NE(text.out.find("\n  4    2  impossible\n  5    4  empty\n"), std::string::npos) << text.out;
}

TEST(ToolRank, ApplyPutsTheFilesInThatOrder)
{
    TempDir dir;
    layRankLevels(dir);
    const ToolRun run = runTool(dir.path(), QStringList{"rank", "levels", "--apply"} + kRepeatable);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // New places 1 to 5 take old levels 5, 3, 1, 2 and 4, so all five change. From 6 on, each
    // empty level keeps its number and needs no file.
    EXPECT_NE(run.out.find("levels: 5 level files rewritten in the new order\n"), std::string::npos) << run.out;
    EXPECT_EQ(dir.read("levels/1.txt"), kShortRoll);
    EXPECT_EQ(dir.read("levels/2.txt"), kLongRoll);
    EXPECT_EQ(dir.read("levels/3.txt"), corridorBetweenHoles());
    EXPECT_EQ(dir.read("levels/4.txt"), kEnclosedGoal);
    EXPECT_EQ(dir.read("levels/5.txt"), "") << "the slot that took the empty level keeps a file of no bytes";
    // Four files were laid and the empty level's slot adds a fifth. A higher count would mean that
    // a temporary file stayed behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("levels")), {}), 5);

    // The content is not a valid pack either, but the message expected is the one about --apply,
    // with the exit code 2 of a wrong command line rather than the 1 of a bad level.
    dir.write("pack.teeter", "not a pack");
    const ToolRun pack = runTool(dir.path(), {"rank", "pack.teeter", "--apply"});
    EXPECT_EQ(pack.exitCode, 2);
    EXPECT_EQ(pack.err,
              "varnolt-tool rank: --apply reorders a directory's level files, not a pack (see 'varnolt-tool rank "
              "--help')\n");
}

TEST(ToolRank, CheckAndSheetShowTheDifficulty)
{
    TempDir dir;
    layRankLevels(dir);
    ToolRun run =
        runTool(dir.path(), QStringList{"check", "--difficulty", "levels/2.txt", "levels/5.txt"} + kRepeatable);
    EXPECT_EQ(run.exitCode, 1) << "the enclosed goal is an unreachable-goal error as before";
    EXPECT_NE(run.out.find("levels/2.txt: info: difficulty: impossible: the ball cannot roll from its start to the "
                           "goal\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("levels/5.txt: info: difficulty: rating 1: "), std::string::npos) << run.out;

    // Level 5 alone has no error, so the exit code is 0: a difficulty finding is information and
    // does not make the check fail.
    run = runTool(dir.path(), QStringList{"check", "--difficulty", "--json", "levels/5.txt"} + kRepeatable);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject finding = json(run.out).array().last().toObject();
    EXPECT_EQ(finding["code"].toString(), "difficulty");
    EXPECT_EQ(finding["severity"].toString(), "info");
    // QJsonObject returns its keys sorted, so this shows which fields exist but not the order they
    // were written in. The search in the raw output below covers that order.
    EXPECT_EQ(finding["difficulty"].toObject().keys(),
              (QStringList{"clearance", "nearHoles", "rating", "reason", "seconds", "status"}));
    EXPECT_NE(run.out.find("\"difficulty\":{\"status\":\"solved\",\"rating\":1,\"reason\":null,\"seconds\":"),
              std::string::npos)
        << run.out;

    run = runTool(dir.path(),
                  QStringList{"sheet", "levels", "--difficulty", "--columns", "4", "-o", "sheet.png"} + kRepeatable);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage sheet(QString::fromStdString(dir.file("sheet.png")));
    ASSERT_FALSE(sheet.isNull());
    // Level 2's band (second tile of the first row, under its frame): filled red pips, impossible.
    const int cellWidth = 120 + 2, labelHeight = 5 * 2 + 4, thumbHeight = 160;
    // The margin, label, thumbnail and frame add up to 8 + 14 + 160 + 2 + 2 = 186.
    const int bandY = 8 + labelHeight + thumbHeight + 2 + 2;
    // One margin, one 122 wide cell and one gap: 8 + 122 + 8 = 138. The first pixel read is the
    // pip's corner, the second lies 5 further in each way, where a hollow pip would show the
    // background.
    const int secondX = 8 + cellWidth + 8;
    EXPECT_EQ(sheet.pixel(secondX, bandY), qRgb(200, 0, 0));
    EXPECT_EQ(sheet.pixel(secondX + 5, bandY + 5), qRgb(200, 0, 0)) << "filled";
    // Level 5's (first tile of the second row): its digit, then a filled black pip.
    const int rowY = 8 + (labelHeight + thumbHeight + 2 + labelHeight) + 8;
    // The second row starts at 8 + 190 + 8 = 206, which puts its band at 206 + 14 + 160 + 2 + 2 =
    // 384.
    const int fifthBandY = rowY + labelHeight + thumbHeight + 2 + 2;
    // A solved level's digit and the space after it take 10 + 6 pixels, so its first pip starts at
    // x = 24 and this reads its inside at x = 29. Bands without a rating start with a pip at the
    // cell's left edge, x = 8.
    EXPECT_EQ(sheet.pixel(8 + 10 + 6 + 5, fifthBandY + 5), qRgb(0, 0, 0));

    // Within one state level 5 is unsolved: hollow red pips, where level 2 stays impossible.
    run = runTool(dir.path(), {"sheet", "levels", "--difficulty", "--columns", "4", "--max-states", "1", "-o",
                               "unsolved.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage limited(QString::fromStdString(dir.file("unsolved.png")));
    EXPECT_EQ(limited.pixel(8, fifthBandY), qRgb(200, 0, 0));
    EXPECT_EQ(limited.pixel(8 + 5, fifthBandY + 5), qRgb(236, 236, 236)) << "hollow";
    // The state limit does not weaken this verdict: an enclosed goal is found impossible even with
    // a single state allowed.
    EXPECT_EQ(limited.pixel(secondX + 5, bandY + 5), qRgb(200, 0, 0));
}

TEST(ToolRank, AStateLimitEndsTheSearch)
{
    TempDir dir;
    layRankLevels(dir);
    // No --budget is given, so the message below also pins the default of 5 seconds. Running out
    // of states is no error, hence exit code 0.
    ToolRun run = runTool(dir.path(), {"check", "--difficulty", "--max-states", "1", "levels/5.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "levels/5.txt: info: difficulty: unsolved within 5 s or 1 state\n");

    // Unsolved levels may yet be won: they come before the impossible one, each by number.
    run = runTool(dir.path(), {"rank", "levels", "--json", "--max-states", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonArray rows = json(run.out).array();
    ASSERT_EQ(rows.size(), 32);
    // Without ratings the three unsolved levels have nothing but their numbers to go by, so the
    // corridor (1) now comes before the easier rolls (3 and 5).
    const int expectedOld[] = {1, 3, 5, 2};
    const char* expectedStatus[] = {"unsolved", "unsolved", "unsolved", "impossible"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i]["old"].toInt(), expectedOld[i]) << "place " << i + 1;
        EXPECT_EQ(rows[i]["difficulty"]["status"].toString(), expectedStatus[i]) << "place " << i + 1;
    }
    // The reason tells which limit ended the search, here the states and not the time.
    EXPECT_EQ(rows[0]["difficulty"]["reason"].toString(), "states");

    run = runTool(dir.path(), {"rank", "levels", "--max-states", "0"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--max-states wants a whole number in 1..2000000000, not '0'"), std::string::npos)
        << run.err;
}

TEST(ToolRank, LevelsSolvedSideBySideGiveTheOutputOfOneJob)
{
    TempDir dir;
    layRankLevels(dir);
    // Everything but the search's own time fields.
    auto withoutTimes = [](std::string text) {
        // Each field is cut from its key up to the next comma, which stays, so the search can go
        // on one character later. This relies on a comma following the field: without one, the
        // rest of the text would be erased and left uncompared.
        for (size_t at = text.find("\"searchSeconds\":"); at != std::string::npos;
             at = text.find("\"searchSeconds\":", at + 1))
            text.erase(at, text.find(',', at) - at);
        return text;
    };
    const QStringList commands[] = {
        {"rank", "levels"},
        {"check", "--difficulty", "--json", "levels"},
        {"solve", "levels", "--json", "--max-states", "1000000"},
    };
    for (const QStringList& command : commands) {
        // The solve command already carries its own state limit in the table above, so the shared
        // options are left out for it.
        const QStringList limits = command.front() == "solve" ? QStringList{} : kRepeatable;
        const ToolRun one = runTool(dir.path(), command + limits + QStringList{"--jobs", "1"});
        const ToolRun many = runTool(dir.path(), command + limits + QStringList{"--jobs", "3"});
        EXPECT_EQ(one.exitCode, many.exitCode) << command.join(' ').toStdString();
        // A run that times out or crashes comes back with no output and exit code -1. Two such
        // runs would compare equal, so empty output has to fail by itself.
        EXPECT_FALSE(one.out.empty());
        EXPECT_EQ(withoutTimes(one.out), withoutTimes(many.out)) << command.join(' ').toStdString();
    }
}

// A level file there that cannot be read, in place of the empty level 4.
struct UnreadableLevel {
    // Also the suffix of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they get the
    // path as their argument.
    void (*make)(const std::string& path);
    const char* fault;  // what the listing says of it
    bool asRoot;        // whether root cannot read it either
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's own
// namespace. Without it, failures would show the parameter as raw bytes.
void PrintTo(const UnreadableLevel& c, std::ostream* os)
{
    *os << c.name;
}

class ToolRankUnreadable : public ::testing::TestWithParam<UnreadableLevel> {};

// Ranked as an empty level, the file would be listed last and --apply would move it there.
TEST_P(ToolRankUnreadable, StopsEveryRankingNamingTheFile)
{
    const UnreadableLevel& c = GetParam();
    // Root reads a file whatever its permission bits say, so the case that takes them away would
    // find a readable level there.
    if (!c.asRoot) {
        VARNOLT_SKIP_UNDER_ROOT();
    }
    TempDir dir;
    layRankLevels(dir);
    c.make(dir.file("levels/4.txt"));
    // Taken once the unreadable entry is in place, so that any later difference comes from the
    // tool. The snapshot does not open a FIFO, which would block, and a file it may not read
    // counts as empty both times.
    const auto before = snapshot(dir.path());
    const std::string listed = std::string("levels/4.txt: ") + c.fault + "\n";
    const struct {
        QStringList arguments;
        // The whole of standard error, not a part of it: the tool must name this one file and say
        // nothing else.
        std::string err;
    } runs[] = {
        {{"rank", "levels"}, listed},
        {{"rank", "levels", "--json"}, listed},
        {{"rank", "levels", "--apply"}, "levels/4.txt: cannot read the file; nothing changed\n"},
        {{"sheet", "levels", "--difficulty", "-o", "sheet.png"}, listed},
    };
    for (const auto& r : runs) {
        const ToolRun run = runTool(dir.path(), r.arguments + kRepeatable);
        EXPECT_EQ(run.exitCode, 1) << r.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, r.err) << r.arguments.join(' ').toStdString();
        EXPECT_EQ(run.out, "") << r.arguments.join(' ').toStdString();
        // Besides changed levels this would catch a sheet.png written before the fault was
        // noticed.
        EXPECT_EQ(snapshot(dir.path()), before) << r.arguments.join(' ').toStdString();
    }
    // The check, unlike the rankings, reports the unreadable file as a finding and goes on to rate
    // the levels after it.
    const ToolRun check = runTool(dir.path(), QStringList{"check", "--difficulty", "levels"} + kRepeatable);
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.out.find("levels/4.txt: error: unreadable-level: "), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("levels/5.txt: info: difficulty: rating 1: "), std::string::npos) << check.out;
}

// clang-format off
const UnreadableLevel kUnreadableLevels[] = {
    {"Fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }, "not a regular file", true},
    {"Directory", [](const std::string& path) { std::filesystem::create_directory(path); }, "not a regular file", true},
    {"MayNotRead", [](const std::string& path) {
         // The stream is a temporary that closes at the end of this statement, so the bytes are on
         // file before the permissions go. The content is a good level, which leaves the
         // permissions as the only fault.
         std::ofstream(path) << kShortRoll;
         ::chmod(path.c_str(), 0);
     }, "cannot read the file", false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Each, ToolRankUnreadable, ::testing::ValuesIn(kUnreadableLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// Short rolls the solver wins within a few hundred states: every kill point after the reads
// pays the solve again, which the sanitizer build makes slow.
constexpr const char* kRollTo120 = "B 240 80\r\nE 240 120\r\n";
// This roll is 80 units long against the 40 of the one above, so it ranks second and applying the
// ranking has files to move.
constexpr const char* kRollTo160 = "B 240 80\r\nE 240 160\r\n";

// levels/: 1 the longer roll, no 2, 3 the shorter roll; ranked, 3 goes to 1, 1 to 2 and 3 goes.
void layKillLevels(const TempDir& dir)
{
    std::filesystem::create_directory(dir.file("levels"));
    dir.write("levels/1.txt", kRollTo160);
    dir.write("levels/3.txt", kRollTo120);
}

TEST(ToolRankKilled, ApplyEndsOldOrNewAfterTheNextCommand)
{
    TempDir dir;
    // Joins the three slots into one string, with "-" for a missing file, so that a missing file
    // and one of no bytes differ. Before the ranking the middle slot reads "-"; after it the last
    // one is empty. A mixture of old and new levels matches neither string.
    const auto levelsNow = [&] {
        std::string state;
        for (int n = 1; n <= 3; ++n) {
            const std::string name = "levels/" + std::to_string(n) + ".txt";
            state += dir.exists(name) ? dir.read(name) : std::string("-");
            state += '|';
        }
        return state;
    };
    layKillLevels(dir);
    const std::string before = levelsNow();
    // Level 3 takes the empty level and keeps a file of no bytes.
    const std::string after = kRollTo120 + std::string("|") + kRollTo160 + "||";
    const int points = expectOldOrNewAtEveryKillPoint(OldOrNew<std::string>{
        .before = before,
        .after = after,
        .lay =
            [&] {
                // The whole directory goes first, so that nothing an interrupted run left in it
                // can reach the next one.
                std::filesystem::remove_all(dir.file("levels"));
                layKillLevels(dir);
            },
        .write = [&] { becomeQuietTool(dir.path(), {"rank", "levels", "--apply", "--budget", "120", "--max-states", "1000000"}); },
        .next =
            [&] {
                // A writer that itself changes nothing finishes what was left.
                runTool(dir.path(), {"levels", "swap", "levels", "1", "1"});
                return levelsNow();
            },
        .alsoExpect =
            [&](const std::string& levels) {
                // The old state has two files and the new one three, counting the empty one. Any
                // further entry is something the recovery should have removed.
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("levels")), {}), levels == after ? 3 : 2)
                    << "a journal or temporary is left";
            },
    });
    // A tool that stopped early, before it wrote anything, would pass at each of its few points.
    // The lower bound shows that the writing was really reached.
    EXPECT_GT(points, 10);
}

}  // namespace
}  // namespace varnolt::test
