#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <sstream>

#include "DirectoryEntries.h"
#include "FileSizeLimit.h"
#include "LevelDirectory.h"
#include "TempDir.h"
#include "level/LevelJournal.h"
#include "level/LevelOrder.h"

namespace varnolt {
namespace {

using test::LevelDirectory;
using test::TempDir;

struct OperationCase {
    const char* name;
    std::string before;  // levels 1, 2, ... in the notation of LevelDirectory
    LevelOperation operation;
    bool force;
    LevelOrderFault fault;
    int faultLevel;
    std::string after;
};

void PrintTo(const OperationCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.operation.description << ")";
}

class LevelOrderTable : public ::testing::TestWithParam<OperationCase> {};

// Every level gets its new content, or nothing changes.
TEST_P(LevelOrderTable, Outcome)
{
    const OperationCase& c = GetParam();
    TempDir dir;
    LevelDirectory::lay(dir, c.before);
    const LevelOrderResult result = runLevelOperation(dir.path(), c.operation, c.force);
    EXPECT_EQ(result.fault, c.fault);
    EXPECT_EQ(result.level, c.faultLevel);
    EXPECT_EQ(LevelDirectory::read(dir), c.after);
    EXPECT_FALSE(dir.exists(kLevelJournalName));
    EXPECT_EQ(test::entryCount(dir), LevelDirectory::fileCount(c.after)) << "no temporary is left";
}

// a..y are distinct levels, '-' a level without a file, '0' a file that reads as an empty level,
// 'z' a file of zero bytes, '/' a directory and '|' a FIFO where a level file should be.
INSTANTIATE_TEST_SUITE_P(
    Operations, LevelOrderTable,
    ::testing::Values(
        OperationCase{"MoveDown", "abcde", moveLevelOperation(2, 5), false, LevelOrderFault::None, 0, "acdeb"},
        OperationCase{"MoveUp", "abcde", moveLevelOperation(5, 2), false, LevelOrderFault::None, 0, "aebcd"},
        OperationCase{"MoveToItself", "abc", moveLevelOperation(2, 2), false, LevelOrderFault::None, 0, "abc"},
        OperationCase{"MoveOverEmptyLevels", "a-c", moveLevelOperation(1, 3), false, LevelOrderFault::None, 0, "-ca"},
        OperationCase{"MoveAnEmptyLevelRemovesTheFileItLandsOn", "ab", moveLevelOperation(4, 1), false,
                      LevelOrderFault::None, 0, "-ab"},
        OperationCase{"MoveTheLastLevelFirst", "ab" + std::string(29, '-') + "f",
                      moveLevelOperation(32, 1), false, LevelOrderFault::None, 0, "fab"},
        OperationCase{"SwapWithAnEmptyLevel", "a-c", swapLevelsOperation(1, 2), false, LevelOrderFault::None, 0, "-ac"},
        OperationCase{"SwapKeepsAZeroByteFile", "az", swapLevelsOperation(1, 2), false, LevelOrderFault::None, 0, "za"},
        OperationCase{"CopyOntoEmpty", "a", copyLevelOperation(1, 3), false, LevelOrderFault::None, 0, "a-a"},
        OperationCase{"CopyOntoAnEmptyLevelFile", "a0z", copyLevelOperation(1, 2), false, LevelOrderFault::None, 0, "aaz"},
        OperationCase{"CopyOntoAZeroByteFile", "a0z", copyLevelOperation(1, 3), false, LevelOrderFault::None, 0, "a0a"},
        OperationCase{"CopyRefusedOverALevel", "ab", copyLevelOperation(1, 2), false, LevelOrderFault::NotEmpty, 2, "ab"},
        OperationCase{"CopyForcedOverALevel", "ab", copyLevelOperation(1, 2), true, LevelOrderFault::None, 0, "aa"},
        OperationCase{"CopyOfAnEmptyLevelForcedRemovesTheFile", "-b", copyLevelOperation(1, 2), true,
                      LevelOrderFault::None, 0, ""},
        OperationCase{"ClearRemovesTheFile", "abc", clearLevelOperation(2), false, LevelOrderFault::None, 0, "a-c"},
        OperationCase{"ClearAnEmptyLevel", "a", clearLevelOperation(2), false, LevelOrderFault::None, 0, "a"},
        OperationCase{"UnreadableLevelInTheWayStopsAMove", "ab/d", moveLevelOperation(1, 4), false,
                      LevelOrderFault::CannotRead, 3, "ab/d"},
        OperationCase{"FifoInTheWayStopsASwapWithoutBlocking", "a|", swapLevelsOperation(1, 2), false,
                      LevelOrderFault::CannotRead, 2, "a|"},
        OperationCase{"UnreadableTargetStopsACopy", "a/", copyLevelOperation(1, 2), true,
                      LevelOrderFault::CannotRead, 2, "a/"},
        OperationCase{"UnreadableLevelElsewhereIsNoMatter", "ab/", swapLevelsOperation(1, 2), false,
                      LevelOrderFault::None, 0, "ba/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelOrder, AReorderGivesEachPlaceTheLevelNamedForIt)
{
    TempDir dir;
    LevelDirectory::lay(dir, "abcdefghijklmnopqrstuvwxy-------");
    LevelSources reversed{};
    for (int k = 1; k <= kLevelCount; ++k)
        reversed[k] = kLevelCount + 1 - k;
    const auto operation = reorderLevelsOperation(reversed);
    ASSERT_TRUE(operation);
    const LevelOrderResult result = runLevelOperation(dir.path(), *operation, false);
    EXPECT_EQ(result.fault, LevelOrderFault::None);
    EXPECT_EQ(LevelDirectory::read(dir), "-------yxwvutsrqponmlkjihgfedcba");
    EXPECT_EQ(result.changed.size(), 32u);
}

TEST(LevelOrder, AJournalThatCannotBeWrittenChangesNothing)
{
    TempDir dir;
    LevelDirectory::lay(dir, "abc");
    LevelOrderResult result;
    {
        // Each level fits, the journal holding two of them twice does not: a real failed write.
        test::FileSizeLimit limit(2 * LevelDirectory::content('a').size());
        ASSERT_TRUE(limit.active());
        result = runLevelOperation(dir.path(), swapLevelsOperation(1, 3), false);
    }
    EXPECT_EQ(result.fault, LevelOrderFault::CannotWrite);
    EXPECT_EQ(result.level, 0) << "the journal";
    EXPECT_EQ(LevelDirectory::read(dir), "abc");
    EXPECT_EQ(test::entryCount(dir), 3) << "no journal and no temporary is left";
}

TEST(LevelOrder, AWriteThatFailsMidwayPutsTheLevelsWrittenBack)
{
    TempDir dir;
    LevelDirectory::lay(dir, "a");
    // Level 2 is a link to a file that may be written but whose directory takes no new file, so
    // its atomic write fails after level 1 has been written.
    std::filesystem::create_symlink("/proc/self/comm", dir.file("2.txt"));
    struct stat before {};
    ASSERT_EQ(::stat(dir.file("1.txt").c_str(), &before), 0);
    const LevelOrderResult result = runLevelOperation(dir.path(), swapLevelsOperation(1, 2), false);
    struct stat after {};
    ASSERT_EQ(::stat(dir.file("1.txt").c_str(), &after), 0);
    // A new file each time (its inode may be the old one's again, freed just before).
    EXPECT_TRUE(after.st_mtim.tv_sec != before.st_mtim.tv_sec || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        << "level 1 was written, then written back";
    EXPECT_EQ(result.fault, LevelOrderFault::CannotWrite);
    EXPECT_EQ(result.level, 2);
    EXPECT_EQ(dir.read("1.txt"), LevelDirectory::content('a'));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("2.txt")));
    EXPECT_EQ(test::entryCount(dir), 2) << "no journal and no temporary is left";
}

TEST(LevelOrder, AReorderMustNameEveryLevelOnce)
{
    LevelSources order{};
    for (int k = 1; k <= kLevelCount; ++k)
        order[k] = k;
    order[5] = 6;
    EXPECT_FALSE(reorderLevelsOperation(order));
    order[5] = 33;
    EXPECT_FALSE(reorderLevelsOperation(order));
}

TEST(LevelOrder, PlaceAfterFollowsTheLevel)
{
    const LevelOperation move = moveLevelOperation(3, 6);
    EXPECT_EQ(placeAfter(move, 3), 6);
    EXPECT_EQ(placeAfter(move, 4), 3);
    EXPECT_EQ(placeAfter(move, 6), 5);
    EXPECT_EQ(placeAfter(move, 7), 7);
    EXPECT_EQ(placeAfter(copyLevelOperation(2, 9), 2), 2);
    EXPECT_EQ(placeAfter(copyLevelOperation(2, 9), 9), 0);
    EXPECT_EQ(placeAfter(clearLevelOperation(4), 4), 0);
    EXPECT_EQ(placeAfter(swapLevelsOperation(1, 32), 32), 1);
}

TEST(LevelJournal, ReadsBackWhatItWroteAndNothingCutShortOrAltered)
{
    LevelJournal journal;
    journal.description = "move 1 to 3";
    // Contents that look like the journal's own lines must not confuse it.
    journal.entries = {{1, std::string("B 1 2\r\n\0end 0\n", 14), std::nullopt},
                       {3, std::nullopt, std::string("level 4\nafter none\n")},
                       {32, std::string(), std::string("x")}};
    const std::string bytes = formatJournal(journal);
    const auto back = parseJournal(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->description, journal.description);
    ASSERT_EQ(back->entries.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->entries[i].level, journal.entries[i].level);
        EXPECT_EQ(back->entries[i].before, journal.entries[i].before);
        EXPECT_EQ(back->entries[i].after, journal.entries[i].after);
    }
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(parseJournal(bytes.substr(0, length))) << "cut after " << length << " bytes";
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string altered = bytes;
        altered[at] ^= 0x20;
        EXPECT_FALSE(parseJournal(altered)) << "byte " << at << " altered";
    }
}

TEST(LevelJournal, APendingOperationIsFinishedBeforeTheNextOne)
{
    TempDir dir;
    LevelDirectory::lay(dir, "abc");
    // As a move of 1 to 3 leaves it when stopped after its journal and first level were written.
    const LevelOperation first = moveLevelOperation(1, 3);
    LevelJournal journal{first.description,
                         {{1, LevelDirectory::content('a'), LevelDirectory::content('b')},
                          {2, LevelDirectory::content('b'), LevelDirectory::content('c')},
                          {3, LevelDirectory::content('c'), LevelDirectory::content('a')}}};
    ASSERT_TRUE(writeJournal(dir.path(), journal));
    dir.write("1.txt", LevelDirectory::content('b'));

    const LevelOrderResult result = runLevelOperation(dir.path(), swapLevelsOperation(1, 2), false);
    EXPECT_EQ(result.pending.outcome, PendingOperation::Finished);
    EXPECT_EQ(result.pending.description, "move 1 to 3");
    EXPECT_EQ(result.fault, LevelOrderFault::None);
    EXPECT_EQ(LevelDirectory::read(dir), "cba");
    EXPECT_FALSE(dir.exists(kLevelJournalName));
}

TEST(LevelJournal, AnIncompleteJournalIsDroppedWithNothingChanged)
{
    TempDir dir;
    LevelDirectory::lay(dir, "ab");
    const std::string whole = formatJournal({"swap 1 and 2",
                                             {{1, LevelDirectory::content('a'), LevelDirectory::content('b')},
                                              {2, LevelDirectory::content('b'), LevelDirectory::content('a')}}});
    dir.write(kLevelJournalName, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(finishPendingOperation(dir.path()).outcome, PendingOperation::Dropped);
    EXPECT_EQ(LevelDirectory::read(dir), "ab");
    EXPECT_FALSE(dir.exists(kLevelJournalName));
    EXPECT_EQ(finishPendingOperation(dir.path()).outcome, PendingOperation::None);
}

TEST(LevelJournal, AJournalThatCannotBeReadStaysAndStopsTheNextOperation)
{
    TempDir dir;
    LevelDirectory::lay(dir, "ab");
    std::filesystem::create_directory(dir.file(kLevelJournalName));
    const LevelOrderResult result = runLevelOperation(dir.path(), swapLevelsOperation(1, 2), false);
    EXPECT_EQ(result.pending.outcome, PendingOperation::Failed);
    EXPECT_EQ(result.fault, LevelOrderFault::Pending);
    EXPECT_EQ(LevelDirectory::read(dir), "ab");
}

TEST(LevelJournal, TemporariesOfWritersThatAreGoneAreRemoved)
{
    TempDir dir;
    LevelDirectory::lay(dir, "a");
    // No process has a number this high (the kernel's limit is 2^22).
    dir.write(".3.txt.tmp-99999999-0", "half a level");
    dir.write(std::string(".") + kLevelJournalName + ".tmp-99999999-4", "half a journal");
    // Process 1 always runs: its temporary may still be being written.
    const std::string running = ".2.txt.tmp-1-0";
    dir.write(running, "being written");
    dir.write(".notes.tmp-99999999-0", "not ours");
    finishPendingOperation(dir.path());
    EXPECT_FALSE(dir.exists(".3.txt.tmp-99999999-0"));
    EXPECT_FALSE(dir.exists(std::string(".") + kLevelJournalName + ".tmp-99999999-4"));
    EXPECT_TRUE(dir.exists(running)) << "a running process may still be writing it";
    EXPECT_TRUE(dir.exists(".notes.tmp-99999999-0"));
}

}  // namespace
}  // namespace varnolt
