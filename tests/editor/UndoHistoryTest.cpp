// The history of level contents on its own: steps, the bound, the clean point.

#include <gtest/gtest.h>

#include "editor/UndoHistory.h"

namespace varnolt {
namespace {

LevelData withBall(int32_t x)
{
    LevelData level;
    level.ballStart = {x, 100};
    return level;
}

TEST(UndoHistory, UndoAndRedoWalkTheStepsAndKeepTheLevelNumber)
{
    UndoHistory history;
    LevelData level = withBall(0);
    level.currentLevel = 7;
    history.reset(level);
    for (int32_t x : {10, 20, 30}) {
        level.ballStart.x = x;
        EXPECT_TRUE(history.commit(level));
    }
    EXPECT_FALSE(history.commit(level));  // nothing changed since the last step
    EXPECT_TRUE(history.undo(level));
    EXPECT_TRUE(history.undo(level));
    EXPECT_EQ(level.ballStart.x, 10);
    EXPECT_TRUE(history.redo(level));
    EXPECT_EQ(level.ballStart.x, 20);
    EXPECT_EQ(level.currentLevel, 7);
    // A new step after an undo drops what could have been redone.
    level.ballStart.x = 99;
    EXPECT_TRUE(history.commit(level));
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.undo(level));
    EXPECT_EQ(level.ballStart.x, 20);
    EXPECT_TRUE(history.undo(level));
    EXPECT_TRUE(history.undo(level));
    EXPECT_EQ(level.ballStart.x, 0);
    EXPECT_FALSE(history.undo(level));
}

TEST(UndoHistory, KeepsTheNewestTwoHundredSteps)
{
    UndoHistory history;
    LevelData level = withBall(0);
    history.reset(level);
    for (int32_t x = 1; x <= 250; ++x) {
        level.ballStart.x = x;
        history.commit(level);
    }
    EXPECT_EQ(history.undoSteps(), UndoHistory::kMaxSteps);
    while (history.undo(level)) {
    }
    EXPECT_EQ(level.ballStart.x, 50);  // the 50 oldest steps are gone
    // The loaded content is still the clean point, even though no step leads back to it.
    EXPECT_FALSE(history.isClean(level));
    EXPECT_TRUE(history.isClean(withBall(0)));
}

TEST(UndoHistory, CleanPointFollowsLoadAndSave)
{
    UndoHistory history;
    LevelData level = withBall(0);
    history.reset(level);
    EXPECT_TRUE(history.isClean(level));
    level.ballStart.x = 5;
    history.commit(level);
    EXPECT_FALSE(history.isClean(level));
    history.markSaved(level);
    EXPECT_TRUE(history.isClean(level));
    history.undo(level);
    EXPECT_FALSE(history.isClean(level));
    history.reset(level);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_TRUE(history.isClean(level));
}

}  // namespace
}  // namespace varnolt
