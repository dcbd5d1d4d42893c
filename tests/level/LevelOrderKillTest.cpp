// A level operation stopped dead at every one of its file system calls: the next command on the
// directory finishes it from the journal or drops the journal, and the directory then holds
// exactly the old levels or the new ones, every level's content once.

#include <gtest/gtest.h>

#include <filesystem>

#include "DirectoryEntries.h"
#include "KillPoints.h"
#include "LevelDirectory.h"
#include "TempDir.h"
#include "level/LevelJournal.h"
#include "level/LevelOrder.h"

namespace varnolt {
namespace {

using test::LevelDirectory;
using test::TempDir;

void expectOldOrNewAtEveryKillPoint(test::KillAt which, const std::string& before,
                                    const LevelOperation& operation, const std::string& after)
{
    TempDir dir;
    int finished = 0;
    int untouched = 0;
    const int points = test::atEveryKillPoint(
        which,
        [&] {
            std::filesystem::remove_all(dir.path());
            std::filesystem::create_directory(dir.path());
            LevelDirectory::lay(dir, before);
        },
        [&] { runLevelOperation(dir.path(), operation, false); },
        [&](int killedAt) {
            const PendingReport report = finishPendingOperation(dir.path());
            const std::string levels = LevelDirectory::read(dir);
            if (levels == after)
                ++finished;
            else
                ++untouched;
            ASSERT_TRUE(levels == before || levels == after)
                << "killed at call " << killedAt << ": " << levels << ", journal " << int(report.outcome);
            if (report.outcome == PendingOperation::Finished)
                EXPECT_EQ(levels, after) << "killed at call " << killedAt;
            if (killedAt == 0)
                EXPECT_EQ(levels, after) << "the operation ran through";
            EXPECT_NE(report.outcome, PendingOperation::Failed) << "killed at call " << killedAt;
            EXPECT_FALSE(dir.exists(kLevelJournalName)) << "killed at call " << killedAt;
            EXPECT_EQ(test::entryCount(dir), LevelDirectory::fileCount(levels))
                << "killed at call " << killedAt << ": a temporary is left";
        });
    // Both outcomes occur: the kill points reach before the journal and into the replacing.
    EXPECT_GT(points, 20);
    EXPECT_GT(untouched, 0);
    EXPECT_GT(finished, 1);
}

TEST(LevelOrderKilled, AMoveEndsOldOrNew)
{
    expectOldOrNewAtEveryKillPoint(test::KillAt::EveryFileCall, "abcdefgh-jkl", moveLevelOperation(2, 11), "acdefgh-jkbl");
}

TEST(LevelOrderKilled, AWholeReorderEndsOldOrNew)
{
    // Every level changes place, the empty ones too, as a ranking reorders a pack. Reading the
    // levels is the move's; here each call that changes the disk is a kill point.
    LevelSources order{};
    for (int k = 1; k <= kLevelCount; ++k)
        order[k] = (k * 5) % kLevelCount + 1;
    const auto operation = reorderLevelsOperation(order);
    ASSERT_TRUE(operation);
    const std::string before = "abcdefghijklmnopqrstuvwxy";
    std::string after;
    for (int k = 1; k <= kLevelCount; ++k)
        after += order[k] <= int(before.size()) ? before[order[k] - 1] : '-';
    expectOldOrNewAtEveryKillPoint(test::KillAt::EveryChangingCall, before, *operation, after.substr(0, after.find_last_not_of('-') + 1));
}

}  // namespace
}  // namespace varnolt
