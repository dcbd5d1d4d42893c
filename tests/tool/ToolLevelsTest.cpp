// varnolt-tool levels: the level operations as a user runs them, and what the next command does
// with an operation that was cut short.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>

#include <filesystem>
#include <random>

#include "Unprivileged.h"
#include "HoldPoint.h"
#include "OldOrNew.h"
#include "ToolRunner.h"
#include "TempDir.h"
#include "level/LevelJournal.h"
#include "level/LevelOrder.h"

namespace varnolt::test {
namespace {

std::string levelText(int n)
{
    return "B " + std::to_string(40 + 10 * n) + " 80\r\nE 240 560\r\n";
}

// Levels 1..count, each of its own, level `gap` without a file.
void layLevels(const TempDir& dir, int count, int gap = 0)
{
    std::filesystem::create_directory(dir.file("levels"));
    for (int n = 1; n <= count; ++n)
        if (n != gap)
            dir.write("levels/" + std::to_string(n) + ".txt", levelText(n));
}

// Which original level each of levels/1.txt .. lies in: 0 for none (no file, or a file of no
// bytes, an empty level), -1 for anything else; `count` places.
std::vector<int> placesOf(const TempDir& dir, int count)
{
    std::vector<int> places;
    for (int n = 1; n <= count; ++n) {
        const std::string name = "levels/" + std::to_string(n) + ".txt";
        int found = 0;
        if (dir.exists(name))
            for (int k = 1; k <= kLevelCount && found == 0; ++k)
                if (dir.read(name) == levelText(k))
                    found = k;
        places.push_back(dir.exists(name) && found == 0 && !dir.read(name).empty() ? -1 : found);
    }
    return places;
}

// The levels 1..8 of `places` after `operation`, as placesOf gives them.
std::vector<int> applied(const std::vector<int>& places, const LevelOperation& operation)
{
    std::vector<int> after(places.size());
    for (size_t k = 0; k < places.size(); ++k)
        after[k] = places[size_t(operation.source[k + 1] - 1)];
    return after;
}

QStringList argumentsOf(const LevelOperation& operation, int a, int b)
{
    const bool move = operation.description.rfind("move", 0) == 0;
    return {"levels", move ? "move" : "swap", "levels", QString::number(a), QString::number(b)};
}

// Two writers started together on one directory: each waits for the other, and the directory
// ends in one serial order or the other, every level once.
TEST(ToolLevelsRacing, TwoWritersEndInASerialOrder)
{
    TempDir dir;
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> level(1, 8);
    for (int round = 0; round < 12; ++round) {
        std::filesystem::remove_all(dir.file("levels"));
        layLevels(dir, 8);
        const std::vector<int> start = placesOf(dir, 8);
        LevelOperation operations[2];
        QStringList arguments[2];
        for (int i = 0; i < 2; ++i) {
            const int a = level(random);
            const int b = level(random);
            operations[i] = random() % 2 ? moveLevelOperation(a, b) : swapLevelsOperation(a, b);
            arguments[i] = argumentsOf(operations[i], a, b);
        }
        QProcess runs[2];
        for (int i = 0; i < 2; ++i) {
            runs[i].setWorkingDirectory(QString::fromStdString(dir.path()));
            runs[i].start(QStringLiteral(VARNOLT_TOOL_PATH), arguments[i]);
        }
        for (QProcess& run : runs) {
            ASSERT_TRUE(run.waitForFinished(30000));
            EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        }
        const std::vector<int> end = placesOf(dir, 8);
        EXPECT_TRUE(end == applied(applied(start, operations[0]), operations[1])
                    || end == applied(applied(start, operations[1]), operations[0]))
            << arguments[0].join(' ').toStdString() << " beside " << arguments[1].join(' ').toStdString();
    }
}

// A writer held in the middle of its swap (after its journal, at the rename of its first
// level): the other waits for it, then goes on; held too long, the other refuses, naming the
// directory and the holder, with nothing changed.
TEST(ToolLevelsRacing, AWriterHeldMidwayMakesTheOtherWaitOrRefuse)
{
    TempDir dir;
    layLevels(dir, 3);
    const auto swapInTheDirectory = [&] { becomeQuietTool(dir.path(), {"levels", "swap", "levels", "1", "2"}); };
    {
        HeldProcess swap(3, isRename, swapInTheDirectory);
        ASSERT_TRUE(swap.held());
        QProcess move;
        move.setWorkingDirectory(QString::fromStdString(dir.path()));
        move.start(QStringLiteral(VARNOLT_TOOL_PATH), {"levels", "move", "levels", "1", "3"});
        EXPECT_FALSE(move.waitForFinished(300)) << "the move waits for the swap";
        EXPECT_EQ(swap.finish(), 0);
        ASSERT_TRUE(move.waitForFinished(30000));
        EXPECT_EQ(move.exitCode(), 0) << move.readAllStandardError().toStdString();
        EXPECT_EQ(placesOf(dir, 3), (std::vector<int>{1, 3, 2})) << "the swap, then the move";
    }
    HeldProcess swap(3, isRename, swapInTheDirectory);
    ASSERT_TRUE(swap.held());
    const auto before = placesOf(dir, 3);
    const ToolRun refused = runTool(dir.path(), {"levels", "clear", "levels", "3"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "another Varnolt program (process " + std::to_string(swap.pid())
                               + ") is changing levels; try again when it has finished\n");
    EXPECT_EQ(swap.finish(), 0);
    EXPECT_EQ(placesOf(dir, 3), (std::vector<int>{before[1], before[0], before[2]})) << "only the swap";
}

TEST(ToolLevels, MovePrintsWhereEachLevelWent)
{
    TempDir dir;
    layLevels(dir, 5, 4);
    const ToolRun run = runTool(dir.path(), {"levels", "move", "levels", "1", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1 -> 4\n2 -> 1\n3 -> 2\n4 -> 3\n");
    EXPECT_EQ(placesOf(dir, 5), (std::vector<int>{2, 3, 0, 1, 5}));
}

TEST(ToolLevels, CopyAndClear)
{
    TempDir dir;
    layLevels(dir, 3);
    ToolRun run = runTool(dir.path(), {"levels", "copy", "levels", "1", "3"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "levels/3.txt: the file is not empty; nothing changed (--force overwrites it)\n");
    EXPECT_EQ(placesOf(dir, 3), (std::vector<int>{1, 2, 3}));

    run = runTool(dir.path(), {"levels", "copy", "--force", "levels", "1", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1 -> 3 (copy)\n");
    run = runTool(dir.path(), {"levels", "clear", "levels", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2 cleared\n");
    EXPECT_EQ(placesOf(dir, 3), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(dir.read("levels/2.txt"), "") << "the cleared level keeps a file";
    // Notes alone (lines that are no item) are still bytes someone wrote.
    dir.write("levels/2.txt", "notes\r\n");
    run = runTool(dir.path(), {"levels", "copy", "levels", "1", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(dir.read("levels/2.txt"), "notes\r\n");
    run = runTool(dir.path(), {"levels", "swap", "levels", "4", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "nothing to change\n");
}

TEST(ToolLevels, RefusalsChangeNothing)
{
    TempDir dir;
    layLevels(dir, 3, 2);
    std::filesystem::create_directory(dir.file("levels/2.txt"));
    dir.write("plain.txt", "x");
    struct Case {
        QStringList arguments;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {{"levels", "move", "levels", "1", "3"}, 1, "levels/2.txt: cannot read the file; nothing changed\n"},
        {{"levels", "move", "levels", "0", "3"}, 2,
         "varnolt-tool levels move: FROM wants a whole number in 1..32, not '0' (see 'varnolt-tool "
         "levels move --help')\n"},
        {{"levels", "swap", "levels", "1"}, 2,
         "varnolt-tool levels swap: missing arguments (see 'varnolt-tool levels swap --help')\n"},
        {{"levels", "clear", "nowhere", "1"}, 1, "nowhere: no such directory\n"},
        {{"levels", "clear", "plain.txt", "1"}, 1, "plain.txt: not a directory\n"},
        {{"levels", "rotate", "levels"}, 2,
         "varnolt-tool levels: unknown command 'rotate' (see 'varnolt-tool levels --help')\n"},
    };
    const auto before = snapshot(dir.path());
    for (const Case& c : cases) {
        const ToolRun run = runTool(dir.path(), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST(ToolLevels, ReadersReportAPendingJournalAndWritersFinishIt)
{
    TempDir dir;
    layLevels(dir, 2);
    const LevelJournal swap{"swap 1 and 2", {{1, levelText(1), levelText(2)}, {2, levelText(2), levelText(1)}}};
    ASSERT_TRUE(writeJournal(dir.file("levels/"), swap));
    const auto before = snapshot(dir.path());
    ToolRun run = runTool(dir.path(), {"dump", "levels/1.txt"});
    EXPECT_EQ(run.err, "levels: an interrupted operation is pending (its journal is there); this command changes "
                       "nothing, the next command that changes level files there finishes it\n");
    EXPECT_EQ(snapshot(dir.path()), before) << "a reader changes nothing";
    run = runTool(dir.path(), {"check", "levels"});
    EXPECT_EQ(run.exitCode, 1) << "levels may lie halfway through a reorder";

    run = runTool(dir.path(), {"levels", "swap", "levels", "1", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "levels: finished the interrupted 'swap 1 and 2' from its journal\n") << "said once";
    EXPECT_EQ(placesOf(dir, 2), (std::vector<int>{2, 1}));

    // A journal cut short is set aside, never dropped, and check lists it until it is gone.
    const std::string whole = formatJournal(swap);
    dir.write(std::string("levels/") + kLevelJournalName, whole.substr(0, whole.size() - 3));
    run = runTool(dir.path(), {"--dir", "levels", "levels", "swap", ".", "1", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("set a journal aside as ./.varnolt-levels.journal.damaged-"), std::string::npos) << run.err;
    EXPECT_EQ(placesOf(dir, 2), (std::vector<int>{2, 1}));
    run = runTool(dir.path(), {"check", "levels"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("levels: a journal was set aside: levels/.varnolt-levels.journal.damaged-"), std::string::npos)
        << run.err;
}

TEST(ToolLevels, EscapesAForgedDescriptionAndReportsAChangeWhoseReportIsLost)
{
    TempDir dir;
    layLevels(dir, 2);
    const LevelJournal forged{"swap \x1b]0;owned\x07", {{1, levelText(1), levelText(2)}, {2, levelText(2), levelText(1)}}};
    ASSERT_TRUE(writeJournal(dir.file("levels/"), forged));
    ToolRun run = runTool(dir.path(), {"levels", "swap", "levels", "1", "1"});
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no terminal escape passes through";

    // Standard output that takes nothing: the swap is done, says so, and exits 0 so that a retry
    // does not swap back.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const pid_t child = ::fork();
    if (child == 0) {
        const int full = ::open("/dev/full", O_WRONLY);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(full, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (::chdir(dir.path().c_str()) == 0)
            ::execl(VARNOLT_TOOL_PATH, VARNOLT_TOOL_PATH, "levels", "swap", "levels", "1", "2", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(placesOf(dir, 2), (std::vector<int>{1, 2})) << "swapped back from the journal's order";
}

TEST(ToolLevels, AMoveToTheLastLevelSaysWhereItWent)
{
    TempDir dir;
    layLevels(dir, 6);
    const ToolRun run = runTool(dir.path(), {"levels", "move", "levels", "5", "32"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("5 -> 32\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("cleared"), std::string::npos) << run.out;
}

// The number of files in levels/.
long levelFileCount(const TempDir& dir)
{
    return long(std::distance(std::filesystem::directory_iterator(dir.file("levels")), {}));
}

// The tool itself stopped at each call that changes the disk; the next command (a check) leaves
// the old order or the new one, each level once.
TEST(ToolLevelsKilled, AMoveEndsOldOrNewAfterTheNextCommand)
{
    TempDir dir;
    const std::vector<int> after{1, 3, 4, 0, 6, 7, 2, 8};
    std::string nextErr;
    const int points = expectOldOrNewAtEveryKillPoint(OldOrNew<std::vector<int>>{
        .before = {1, 2, 3, 4, 0, 6, 7, 8},
        .after = after,
        .lay =
            [&] {
                std::filesystem::remove_all(dir.file("levels"));
                layLevels(dir, 8, 5);
            },
        .write = [&] { becomeQuietTool(dir.path(), {"levels", "move", "levels", "2", "7"}); },
        .next =
            [&] {
                // A writer that itself changes nothing finishes what was left.
                nextErr = runTool(dir.path(), {"levels", "swap", "levels", "1", "1"}).err;
                return placesOf(dir, 8);
            },
        .alsoExpect =
            [&](const std::vector<int>& places) {
                if (!nextErr.empty()) {
                    EXPECT_NE(nextErr.find("journal"), std::string::npos) << nextErr;
                }
                // Level 4 keeps a file of no bytes when it takes the empty level 5.
                EXPECT_EQ(levelFileCount(dir), places == after ? 8 : 7) << "a journal or temporary is left";
            },
    });
    EXPECT_GT(points, 10);
}

// A pack import goes through the journal: stopped at any call that changes the disk, the next
// writer leaves the old levels or the pack's, never some of each.
TEST(ToolLevelsKilled, APackImportEndsOldOrNew)
{
    TempDir dir;
    layLevels(dir, 4);
    ASSERT_EQ(runTool(dir.path(), {"pack", "export", "levels", "old.teeter"}).exitCode, 0);
    // The pack holds the levels in reverse.
    for (int n = 1; n <= 4; ++n)
        dir.write("levels/" + std::to_string(n) + ".txt", levelText(5 - n));
    ASSERT_EQ(runTool(dir.path(), {"pack", "export", "levels", "pack.teeter"}).exitCode, 0);
    const int points = expectOldOrNewAtEveryKillPoint(OldOrNew<std::vector<int>>{
        .before = {1, 2, 3, 4},
        .after = {4, 3, 2, 1},
        .lay =
            [&] {
                std::filesystem::remove_all(dir.file("levels"));
                layLevels(dir, 4);
            },
        .write = [&] { becomeQuietTool(dir.path(), {"pack", "import", "pack.teeter", "levels"}); },
        .next =
            [&] {
                runTool(dir.path(), {"levels", "swap", "levels", "1", "1"});
                return placesOf(dir, 4);
            },
        .alsoExpect =
            [&](const std::vector<int>&) { EXPECT_EQ(levelFileCount(dir), 4) << "a journal or temporary is left"; },
    });
    EXPECT_GT(points, 10);
}

// Wherever a level file of the directory stands among the names (after a file that is no level
// file, say), its pending operation is finished before anything is rewritten.
TEST(ToolLevels, NormalizeFinishesAPendingOperationFirst)
{
    const std::vector<QStringList> orders = {{"normalize", "levels/1.txt"},
                                             {"normalize", "levels/notes.txt", "levels/1.txt"}};
    for (const QStringList& order : orders) {
        SCOPED_TRACE(order.join(' ').toStdString());
        TempDir dir;
        layLevels(dir, 2);
        dir.write("levels/notes.txt", "B 1 1\r\nE 5 5\r\n");
        const LevelJournal swap{"swap 1 and 2", {{1, levelText(1), levelText(2)}, {2, levelText(2), levelText(1)}}};
        ASSERT_TRUE(writeJournal(dir.file("levels/"), swap));
        const ToolRun run = runTool(dir.path(), order);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "levels: finished the interrupted 'swap 1 and 2' from its journal\n");
        EXPECT_EQ(placesOf(dir, 2), (std::vector<int>{2, 1}));
    }
}

TEST(ToolLevels, ADirectoryThisUserMayNotWriteIsNamedAsTheDirectory)
{
    VARNOLT_SKIP_UNDER_ROOT();
    TempDir dir;
    layLevels(dir, 2);
    std::filesystem::permissions(dir.file("levels"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const ToolRun run = runTool(dir.path(), {"levels", "swap", "levels", "1", "2"});
    std::filesystem::permissions(dir.file("levels"), std::filesystem::perms::owner_all);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "levels: the directory cannot be written; nothing changed\n");
    EXPECT_EQ(placesOf(dir, 2), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace varnolt::test
