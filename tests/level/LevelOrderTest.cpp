/*
 * Tests the operations that rearrange the 32 level files and the journal that makes them
 * recoverable. An operation runs on a directory laid out from a short string, and the result is
 * read back as such a string, with a count of directory entries to show up leftovers. The journal,
 * kept in two copies, holds the content of each affected level before and after. Later tests place
 * journals by hand next to levels in various states and look at what finishPendingOperation, or
 * the next runLevelOperation, makes of them: the operation is finished, or the journals are set
 * aside and the levels left as found.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <vector>

#include "DirectoryEntries.h"
#include "FileSizeLimit.h"
#include "LevelDirectory.h"
#include "SyscallFault.h"
#include "TempDir.h"
#include "level/LevelJournal.h"
#include "level/LevelOrder.h"

namespace varnolt {
namespace {

using test::LevelDirectory;
using test::TempDir;

struct OperationCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::string before;  // levels 1, 2, ... in the notation of LevelDirectory
    LevelOperation operation;
    // Lets a copy replace an occupied level; it does not help against one that cannot be read, as
    // UnreadableTargetStopsACopy shows.
    bool force;
    LevelOrderFault fault;
    int faultLevel;
    // Equal to before in the cases that expect a fault. A slot that had a file and takes an empty
    // level ends as z, while one without a file stays without: moving 1 to 3 in a--d leaves 1 and
    // 2 empty and gives z-ad. Trailing '-' must be left off here, since read drops them.
    std::string after;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter in a
// failure; otherwise it would show the struct's raw bytes.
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
        OperationCase{"MoveOverEmptyLevels", "a-c", moveLevelOperation(1, 3), false, LevelOrderFault::None, 0, "zca"},
        OperationCase{"MoveAnEmptyLevelLeavesAnEmptyFileWhereItLands", "ab", moveLevelOperation(4, 1), false,
                      LevelOrderFault::None, 0, "zab"},
        OperationCase{"MoveAcrossSlotsWithoutFilesCreatesNone", "a--d", moveLevelOperation(1, 3), false,
                      LevelOrderFault::None, 0, "z-ad"},
        OperationCase{"MoveTheLastLevelFirst", "ab" + std::string(29, '-') + "f",
                      moveLevelOperation(32, 1), false, LevelOrderFault::None, 0, "fab" + std::string(28, '-') + "z"},
        OperationCase{"SwapWithAnEmptyLevel", "a-c", swapLevelsOperation(1, 2), false, LevelOrderFault::None, 0, "zac"},
        OperationCase{"SwapKeepsAZeroByteFile", "az", swapLevelsOperation(1, 2), false, LevelOrderFault::None, 0, "za"},
        OperationCase{"CopyOntoEmpty", "a", copyLevelOperation(1, 3), false, LevelOrderFault::None, 0, "a-a"},
        OperationCase{"CopyRefusedOverAFileThatReadsAsEmpty", "a0z", copyLevelOperation(1, 2), false,
                      LevelOrderFault::NotEmpty, 2, "a0z"},
        OperationCase{"CopyOntoAZeroByteFile", "a0z", copyLevelOperation(1, 3), false, LevelOrderFault::None, 0, "a0a"},
        OperationCase{"CopyRefusedOverALevel", "ab", copyLevelOperation(1, 2), false, LevelOrderFault::NotEmpty, 2, "ab"},
        OperationCase{"CopyForcedOverALevel", "ab", copyLevelOperation(1, 2), true, LevelOrderFault::None, 0, "aa"},
        OperationCase{"CopyOfAnEmptyLevelForcedLeavesAnEmptyFile", "-b", copyLevelOperation(1, 2), true,
                      LevelOrderFault::None, 0, "-z"},
        OperationCase{"ClearKeepsAnEmptyFile", "abc", clearLevelOperation(2), false, LevelOrderFault::None, 0, "azc"},
        OperationCase{"ClearAZeroByteFileChangesNothing", "az", clearLevelOperation(2), false, LevelOrderFault::None, 0, "az"},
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
    // Index k is the place and the value its source, here 33 - k; index 0 stays unused. Places 1
    // to 7 take the empty levels 32 to 26 and end as z, and place 8 takes level 25, which is y. No
    // k equals 33 - k, so all 32 places count as changed.
    for (int k = 1; k <= kLevelCount; ++k)
        reversed[k] = kLevelCount + 1 - k;
    const auto operation = reorderLevelsOperation(reversed);
    ASSERT_TRUE(operation);
    const LevelOrderResult result = runLevelOperation(dir.path(), *operation, false);
    EXPECT_EQ(result.fault, LevelOrderFault::None);
    // The slots that held a level and take an empty one keep a file of no bytes.
    EXPECT_EQ(LevelDirectory::read(dir), "zzzzzzzyxwvutsrqponmlkjihgfedcba");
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
        // A level's text is 38 bytes, so the limit is 76, while the journal needs four of them,
        // levels 1 and 3 before and after, 152 bytes. Without a working limit the swap would
        // succeed and prove nothing.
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
    if (!test::supported())
        GTEST_SKIP() << "system calls cannot be struck here";
    TempDir dir;
    // The renames: the journal's two copies, level 1, level 2 (struck), then level 1 put back.
    const auto renames = [](pid_t, long call, unsigned long) { return call == SYS_renameat || call == SYS_rename || call == SYS_renameat2; };
    LevelDirectory::lay(dir, "ab");
    // Strikes the 4th call that matches renames, which is level 2's, with EIO. The lambda hands
    // its verdict over as an exit code, 0 for the expected fault, and the directory is checked
    // afterwards from outside.
    const auto outcome = test::runWithFault(
        [&] {
            const LevelOrderResult result = runLevelOperation(dir.path(), swapLevelsOperation(1, 2), false);
            return result.fault == LevelOrderFault::CannotWrite && result.level == 2 ? 0 : 1;
        },
        {4, test::FaultKind::Fail, EIO, renames});
    ASSERT_TRUE(outcome.struck);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(LevelDirectory::read(dir), "ab") << "level 1 was written, then written back";
    EXPECT_EQ(test::entryCount(dir), 2) << "no journal and no temporary is left";
}

TEST(LevelOrder, ALinkInASlotIsReplacedAndItsTargetNeverWritten)
{
    TempDir dir;
    TempDir elsewhere;
    LevelDirectory::lay(dir, "a");
    LevelDirectory::lay(elsewhere, "b");
    // Reading level 2 gives b through the link. A writer that opened the name would put a into the
    // other directory's file; replacing the directory entry leaves that file alone.
    std::filesystem::create_symlink(elsewhere.file("1.txt"), dir.file("2.txt"));
    for (const LevelOperation& operation : {swapLevelsOperation(1, 2), clearLevelOperation(1)}) {
        const LevelOrderResult result = runLevelOperation(dir.path(), operation, false);
        EXPECT_EQ(result.fault, LevelOrderFault::None) << operation.description;
    }
    // The link's content moved into level 1 and was then cleared; level 2 became a file of its own.
    EXPECT_EQ(LevelDirectory::read(dir), "za");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("2.txt")));
    EXPECT_EQ(LevelDirectory::read(elsewhere), "b") << "the link's target is untouched";
}

TEST(LevelOrder, AReorderMustNameEveryLevelOnce)
{
    LevelSources order{};
    for (int k = 1; k <= kLevelCount; ++k)
        order[k] = k;
    // Level 6 is now named twice and level 5 by no place, so carrying this out would lose level 5.
    order[5] = 6;
    EXPECT_FALSE(reorderLevelsOperation(order));
    order[5] = 33;
    EXPECT_FALSE(reorderLevelsOperation(order));
}

TEST(LevelOrder, PlaceAfterFollowsTheLevel)
{
    // Level 3 goes to 6 and levels 4 to 6 each close up by one, while 7 lies outside the move. For
    // a copy the source stays at its own place, and 0 says that the content is gone: overwritten
    // at 9, or cleared at 4.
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
    // nullopt stands for no file and an empty string for a file of zero bytes; level 32 begins as
    // the latter, and reading back has to keep the two apart. The length 14 carries the 0 byte
    // into level 1's content.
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
    // Every cut counts, the empty text and the loss of the very last byte included, since a write
    // may stop anywhere.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(parseJournal(bytes.substr(0, length))) << "cut after " << length << " bytes";
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string altered = bytes;
        // Flipping 0x20 turns m into M and the like, which can leave a line well formed; a check
        // of the form alone would let an altered description or level content pass.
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
    // The disk now reads bbc: level 1 has its after, 2 and 3 still their before.
    dir.write("1.txt", LevelDirectory::content('b'));

    // The journal is finished first, bbc to bca, and then the swap of 1 and 2 works on that result
    // and gives cba. Swapping first would start from bbc, where a is found in the journal alone.
    const LevelOrderResult result = runLevelOperation(dir.path(), swapLevelsOperation(1, 2), false);
    EXPECT_EQ(result.pending.outcome, PendingOperation::Finished);
    EXPECT_EQ(result.pending.description, "move 1 to 3");
    EXPECT_EQ(result.fault, LevelOrderFault::None);
    EXPECT_EQ(LevelDirectory::read(dir), "cba");
    EXPECT_FALSE(dir.exists(kLevelJournalName));
}

// How one copy of a journal lies in the directory.
enum class Copy { Intact, Absent, Flipped, CutShort, Oversized, Directory };

struct RecoveryCase {
    const char* name;
    std::string levels;  // before recovery, in the notation of LevelDirectory
    // The file named kLevelJournalName; second is the one named kLevelJournalCopyName.
    Copy first;
    Copy second;
    bool linkAtLevel1;  // level 1 is a link to a file elsewhere holding level 'a'
    PendingOperation outcome;
    std::string after;
    // How many journal files are kept under another name: each damaged copy, or both copies when a
    // level is in doubt.
    size_t setAside;
    // Levels whose file is neither the before nor the after of their entry, or is a link.
    std::vector<int> doubtful;
};

class JournalRecoveryTable : public ::testing::TestWithParam<RecoveryCase> {};

void layCopy(const TempDir& dir, const std::string& name, Copy copy, const std::string& bytes)
{
    switch (copy) {
    case Copy::Intact:
        dir.write(name, bytes);
        break;
    case Copy::Absent:
        break;
    case Copy::Flipped: {
        std::string flipped = bytes;
        flipped[flipped.size() / 2] ^= 0x01;
        dir.write(name, flipped);
        break;
    }
    case Copy::CutShort:
        dir.write(name, bytes.substr(0, bytes.size() - 3));
        break;
    case Copy::Oversized:
        // Sparse: as large as the bound allows and one byte more, without the disk space.
        dir.write(name, bytes);
        // Growing the file adds zero bytes behind an intact journal, so its beginning still looks
        // right and the size is what has to rule it out.
        std::filesystem::resize_file(dir.file(name), kMaxJournalBytes + 1);
        break;
    case Copy::Directory:
        std::filesystem::create_directory(dir.file(name));
        break;
    }
}

TEST_P(JournalRecoveryTable, AppliesAJournalOnlyWhereEveryFileHoldsItsBeforeOrAfter)
{
    const RecoveryCase& c = GetParam();
    TempDir dir;
    TempDir elsewhere;
    LevelDirectory::lay(dir, c.levels);
    LevelDirectory::lay(elsewhere, "a");
    if (c.linkAtLevel1)
        std::filesystem::create_symlink(elsewhere.file("1.txt"), dir.file("1.txt"));
    // A swap of 1 and 2 in "abc".
    const std::string journal = formatJournal({"swap 1 and 2",
                                               {{1, LevelDirectory::content('a'), LevelDirectory::content('b')},
                                                {2, LevelDirectory::content('b'), LevelDirectory::content('a')}}});
    // Written one by one instead of through writeJournal, so that each copy can be damaged or
    // missing on its own.
    layCopy(dir, kLevelJournalName, c.first, journal);
    layCopy(dir, kLevelJournalCopyName, c.second, journal);

    const PendingReport report = finishPendingOperation(dir.path());
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.doubtful, c.doubtful);
    EXPECT_EQ(report.setAside.size(), c.setAside);
    EXPECT_EQ(setAsideJournals(dir.path()).size(), c.setAside) << "set aside, never deleted";
    // A name set aside still begins with the journal's name but differs from it, as that name
    // itself has to be free again below.
    for (const std::string& name : report.setAside)
        EXPECT_EQ(name.rfind(std::string(kLevelJournalName), 0), 0u) << name;
    // The link leads to a, which is just the before of level 1, and yet the level is in doubt:
    // matching content is not enough, the slot has to hold a file of its own.
    if (c.linkAtLevel1) {
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("1.txt")));
        EXPECT_EQ(LevelDirectory::read(elsewhere), "a") << "nothing is written through a link";
    } else {
        EXPECT_EQ(LevelDirectory::read(dir), c.after);
    }
    EXPECT_FALSE(dir.exists(kLevelJournalName));
    EXPECT_FALSE(dir.exists(kLevelJournalCopyName));
    // Whatever was set aside, the next look finds nothing pending.
    EXPECT_EQ(finishPendingOperation(dir.path()).outcome, PendingOperation::None);
}

// The journal takes abc to bac. In bbc level 1 already has its after and level 2 still its before,
// so it can be finished; in dbc level 1 holds d, which is neither, so nothing is written, not even
// to level 2. One intact copy is enough, whichever it is, and the damaged one is set aside. With
// none intact, bbc stays as it is, half applied.
INSTANTIATE_TEST_SUITE_P(
    States, JournalRecoveryTable,
    ::testing::Values(
        RecoveryCase{"Before", "abc", Copy::Intact, Copy::Intact, false, PendingOperation::Finished, "bac", 0, {}},
        RecoveryCase{"Halfway", "bbc", Copy::Intact, Copy::Intact, false, PendingOperation::Finished, "bac", 0, {}},
        RecoveryCase{"After", "bac", Copy::Intact, Copy::Intact, false, PendingOperation::Finished, "bac", 0, {}},
        RecoveryCase{"OnlyTheSecondCopyLeft", "bac", Copy::Absent, Copy::Intact, false, PendingOperation::Finished, "bac", 0, {}},
        RecoveryCase{"OnlyTheFirstCopyWritten", "abc", Copy::Intact, Copy::Absent, false, PendingOperation::Finished, "bac", 0, {}},
        RecoveryCase{"SavedMeanwhile", "dbc", Copy::Intact, Copy::Intact, false, PendingOperation::InDoubt, "dbc", 2, {1}},
        RecoveryCase{"ALevelRemovedMeanwhile", "-bc", Copy::Intact, Copy::Intact, false, PendingOperation::InDoubt, "-bc", 2, {1}},
        RecoveryCase{"ALinkInASlot", "-bc", Copy::Intact, Copy::Intact, true, PendingOperation::InDoubt, "", 2, {1}},
        RecoveryCase{"FirstCopyFlippedAfterPartWasApplied", "bbc", Copy::Flipped, Copy::Intact, false,
                     PendingOperation::Finished, "bac", 1, {}},
        RecoveryCase{"SecondCopyCutShort", "bbc", Copy::Intact, Copy::CutShort, false, PendingOperation::Finished, "bac", 1, {}},
        RecoveryCase{"BothCopiesDamaged", "bbc", Copy::Flipped, Copy::CutShort, false, PendingOperation::Damaged, "bbc", 2, {}},
        RecoveryCase{"ALoneCopyCutShort", "abc", Copy::CutShort, Copy::Absent, false, PendingOperation::Damaged, "abc", 1, {}},
        RecoveryCase{"OversizedIsSetAsideUnread", "bbc", Copy::Oversized, Copy::Intact, false, PendingOperation::Finished, "bac", 1, {}},
        RecoveryCase{"BothOversized", "bbc", Copy::Oversized, Copy::Oversized, false, PendingOperation::Damaged, "bbc", 2, {}},
        RecoveryCase{"ADirectoryInPlaceOfTheJournal", "abc", Copy::Directory, Copy::Absent, false,
                     PendingOperation::Damaged, "abc", 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelJournal, RefusesEntriesNoOperationWrites)
{
    const std::string a = LevelDirectory::content('a');
    const std::vector<std::pair<const char*, LevelJournal>> refused = {
        {"level 33", {"forged", {{33, a, std::nullopt}}}},
        {"level 0", {"forged", {{0, a, std::nullopt}}}},
        {"a level twice", {"forged", {{1, a, std::nullopt}, {1, std::nullopt, a}}}},
        {"a level longer than any carried", {"forged", {{1, std::string(kMaxJournalLevelBytes + 1, 'W'), a}}}},
        {"a long description", {std::string(kMaxJournalDescriptionBytes + 1, 'm'), {{1, a, std::nullopt}}}},
    };
    // formatJournal writes these entries out as given, so the bytes are undamaged and the refusal
    // has to come from parseJournal's checks on the values.
    for (const auto& [what, journal] : refused)
        EXPECT_FALSE(parseJournal(formatJournal(journal))) << what;
    EXPECT_TRUE(parseJournal(formatJournal({"move 1 to 32", {{32, a, std::string()}}}))) << "level 32, empty after";
}

TEST(LevelJournal, AJournalThatCannotBeLookedAtStaysAndStopsTheNextOperation)
{
    TempDir dir;
    LevelDirectory::lay(dir, "ab");
    ASSERT_TRUE(writeJournal(dir.path(), {"swap 1 and 2", {{1, LevelDirectory::content('a'), LevelDirectory::content('b')}}}));
    // A directory that may be listed but not searched: the journal's stat fails with EACCES.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0600), 0);
    // The mode is put back right after this call, before a check or the skip can leave the test,
    // or the directory could not be emptied.
    const PendingReport report = lookForPendingOperation(dir.path());
    ::chmod(dir.path().c_str(), 0700);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root searches any directory";
    // Being unable to look is neither None nor Damaged: with EACCES it is unknown whether a
    // journal is there.
    EXPECT_EQ(report.outcome, PendingOperation::IoError) << "not taken for an interrupted operation";
    EXPECT_EQ(report.path, journalPath(dir.path()));
}

TEST(LevelJournal, TemporariesOfWritersThatAreGoneAreRemoved)
{
    TempDir dir;
    LevelDirectory::lay(dir, "a");
    // No process has a number this high (the kernel's limit is 2^22).
    dir.write(".3.txt.tmp-99999999-0", "half a level");
    dir.write(".32.txt.tmp-99999999-0", "half of level 32");
    dir.write(std::string(".") + kLevelJournalName + ".tmp-99999999-4", "half a journal");
    // Process 1 always runs: its temporary may still be being written.
    const std::string running = ".2.txt.tmp-1-0";
    dir.write(running, "being written");
    // Its process is gone as well, but .notes is neither a level file nor the journal, so the name
    // alone keeps it.
    dir.write(".notes.tmp-99999999-0", "not ours");
    // No journal is pending here, so the removal does not depend on one.
    finishPendingOperation(dir.path());
    EXPECT_FALSE(dir.exists(".3.txt.tmp-99999999-0"));
    EXPECT_FALSE(dir.exists(".32.txt.tmp-99999999-0"));
    EXPECT_FALSE(dir.exists(std::string(".") + kLevelJournalName + ".tmp-99999999-4"));
    EXPECT_TRUE(dir.exists(running)) << "a running process may still be writing it";
    EXPECT_TRUE(dir.exists(".notes.tmp-99999999-0"));
}

}  // namespace
}  // namespace varnolt
