// A level operation stopped dead at every one of its file system calls: the next command on the
// directory finishes it from the journal or drops the journal, and the directory then holds
// exactly the old levels or the new ones, every level's content once.

#include <gtest/gtest.h>

#include <filesystem>

#include "DirectoryEntries.h"
#include "LevelDirectory.h"
#include "OldOrNew.h"
#include "TempDir.h"
#include "level/LevelJournal.h"
#include "level/LevelOrder.h"

namespace varnolt {
namespace {

using test::LevelDirectory;
using test::TempDir;

void expectOperationOldOrNew(test::KillAt which, const std::string& before,
                             const LevelOperation& operation, const std::string& after)
{
    TempDir dir;
    PendingReport report;
    const int points = test::expectOldOrNewAtEveryKillPoint(test::OldOrNew<std::string>{
        .before = before,
        .after = after,
        .lay =
            [&] {
                std::filesystem::remove_all(dir.path());
                std::filesystem::create_directory(dir.path());
                LevelDirectory::lay(dir, before);
            },
        .write = [&] { runLevelOperation(dir.path(), operation, false); },
        .next =
            [&] {
                report = finishPendingOperation(dir.path());
                return LevelDirectory::read(dir);
            },
        .alsoExpect =
            [&](const std::string& levels) {
                if (report.outcome == PendingOperation::Finished) {
                    EXPECT_EQ(levels, after) << "the journal was finished";
                }
                EXPECT_NE(report.outcome, PendingOperation::Failed);
                EXPECT_FALSE(dir.exists(kLevelJournalName));
                EXPECT_EQ(test::entryCount(dir), LevelDirectory::fileCount(levels)) << "a temporary is left";
            },
        .which = which,
    });
    EXPECT_GT(points, 20);
}

TEST(LevelOrderKilled, AMoveEndsOldOrNew)
{
    expectOperationOldOrNew(test::KillAt::EveryFileCall, "abcdefgh-jkl", moveLevelOperation(2, 11), "acdefghzjkbl");
}

// A reorder as a ranking makes it: `order` gives each level's source; the levels and empty
// slots of `before` end where it says.
void expectReorderOldOrNew(test::KillAt which, const std::string& before, const LevelSources& order)
{
    const auto operation = reorderLevelsOperation(order);
    ASSERT_TRUE(operation);
    std::string after;
    // A slot that held a file and takes an empty level keeps a file of no bytes.
    const auto at = [&](int n) { return n <= int(before.size()) ? before[size_t(n - 1)] : '-'; };
    for (int k = 1; k <= kLevelCount; ++k)
        after += at(order[k]) != '-' ? at(order[k]) : at(k) != '-' ? 'z' : '-';
    expectOperationOldOrNew(which, before, *operation, after.substr(0, after.find_last_not_of('-') + 1));
}

TEST(LevelOrderKilled, AWholeReorderEndsOldOrNew)
{
    // Every level changes place, the empty ones too. Each call that changes the disk is a kill
    // point here: every call of all 32 levels is too slow a sweep for the sanitizer build.
    LevelSources order{};
    for (int k = 1; k <= kLevelCount; ++k)
        order[k] = (k * 5) % kLevelCount + 1;
    expectReorderOldOrNew(test::KillAt::EveryChangingCall, "abcdefghijklmnopqrstuvwxy", order);
}

TEST(LevelOrderKilled, ASmallReorderEndsOldOrNewAtEveryFileCall)
{
    // Five levels and an empty slot all change place, one file goes: every file system call,
    // the reads included, is a kill point.
    LevelSources order{};
    for (int k = 1; k <= kLevelCount; ++k)
        order[k] = k;
    const int sources[] = {0, 4, 6, 1, 5, 3, 2};
    for (int k = 1; k <= 6; ++k)
        order[k] = sources[k];
    expectReorderOldOrNew(test::KillAt::EveryFileCall, "abc-ef", order);
}

}  // namespace
}  // namespace varnolt
