// Undo and redo of whole gestures, and the unsaved-changes flag that follows them.

#include "EditorSession.h"

namespace varnolt::test {
namespace {

using EditorUndo = EditorSession;

TEST_F(EditorUndo, EachGestureUndoesExactlyAndRedoes)
{
    const struct {
        const char* what;
        EditMode mode;
        Point from;
        std::vector<Point> path;
    } gestures[] = {
        {"move the ball", LevelSelect, {100, 500}, {{130, 520}}},
        {"move the goal", LevelSelect, {400, 100}, {{300, 200}}},
        {"move a hole", GridChange, {200, 400}, {{250, 450}}},
        {"move a wall", LevelSelect, {120, 120}, {{200, 220}, {180, 250}}},
        {"draw a wall", PlaceWall, {20, 600}, {{60, 560}}},
        {"resize a wall", ResizeWall, {380, 340}, {{250, 250}}},
        {"place a hole", PlaceHole, {240, 250}, {}},
        {"delete a hole", DeleteItem, {300, 500}, {}},
        {"delete a wall", DeleteItem, {320, 320}, {{325, 325}}},
        {"toggle the D marker", LevelSelect, {110, 30}, {}},
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.what);
        startWithLevels();
        setMode(g.mode);
        const LevelData before = level();
        editor->onStylusPress(g.from.x, g.from.y);
        Point last = g.from;
        for (Point p : g.path) {
            editor->onStylusMove(p.x, p.y);
            last = p;
        }
        editor->onStylusRelease(last.x, last.y);
        const LevelData after = level();
        ASSERT_FALSE(sameContent(before, after));
        EXPECT_EQ(state().dirty, 1);

        const int presents = platform.presentCount;
        EXPECT_TRUE(editor->undo());
        EXPECT_TRUE(sameContent(level(), before));
        EXPECT_EQ(state().dirty, 0);
        EXPECT_FALSE(editor->undo());
        EXPECT_TRUE(editor->redo());
        EXPECT_TRUE(sameContent(level(), after));
        EXPECT_EQ(state().dirty, 1);
        EXPECT_FALSE(editor->redo());
        EXPECT_EQ(platform.presentCount - presents, 2);  // only the two that did something
        EXPECT_EQ(level().currentLevel, 1);
    }
}

TEST_F(EditorUndo, NewGestureAfterUndoDropsTheRedoSteps)
{
    startWithLevels();
    drag({100, 500}, {{110, 500}});
    drag({110, 500}, {{120, 500}});
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(editor->canRedo());
    drag({400, 100}, {{390, 100}});
    EXPECT_FALSE(editor->canRedo());
    EXPECT_FALSE(editor->redo());
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(level().goal, (LevelPoint{400, 100}));
    EXPECT_EQ(level().ballStart, (LevelPoint{110, 500}));
}

TEST_F(EditorUndo, OnlyTheNewestTwoHundredStepsAreKept)
{
    startWithLevels();
    // 205 one-pixel moves of the ball.
    for (int i = 0; i < 205; ++i)
        drag({100 + i, 500}, {{101 + i, 500}});
    ASSERT_EQ(level().ballStart.x, 305);
    int undone = 0;
    while (editor->undo())
        ++undone;
    EXPECT_EQ(undone, 200);
    EXPECT_EQ(level().ballStart.x, 105);
    EXPECT_EQ(state().dirty, 1);  // the loaded content can no longer be reached
}

TEST_F(EditorUndo, LoadingALevelStartsAnEmptyHistory)
{
    startWithLevels();
    EXPECT_FALSE(editor->canUndo());
    drag({100, 500}, {{110, 500}});
    platform.answerBox(BoxAnswer::No);
    pickLevelInDialog(1);
    editor->chooseLevel();
    EXPECT_FALSE(editor->canUndo());
    EXPECT_FALSE(editor->undo());
    EXPECT_EQ(level().ballStart, (LevelPoint{50, 50}));
}

TEST_F(EditorUndo, UndoingBackToTheSavedContentLeavesNothingToAsk)
{
    startWithLevels();
    drag({100, 500}, {{110, 500}});
    // Saved on the way to a dialog that is then cancelled.
    platform.answerBox(BoxAnswer::Yes);
    platform.answerLevelDialog({{false, -1, 0}, {}});
    editor->chooseLevel();
    ASSERT_EQ(state().dirty, 0);

    drag({110, 500}, {{120, 500}});
    EXPECT_EQ(state().dirty, 1);
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(state().dirty, 0);
    ASSERT_TRUE(editor->undo());  // before the save: differs from the file again
    EXPECT_EQ(state().dirty, 1);
    ASSERT_TRUE(editor->redo());
    EXPECT_EQ(state().dirty, 0);

    // No question is scripted: asking one would fail the test.
    pickLevelInDialog(1);
    editor->chooseLevel();
    EXPECT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_TRUE(editor->confirmClose());
}

TEST_F(EditorUndo, GesturesThatChangeNothingAddNoStep)
{
    startWithLevels();
    drag({250, 250});                 // on nothing
    drag({60, 20}, {{70, 25}});       // the panel, away from its check box
    drag({100, 500});                 // a tap on the ball
    setMode(DeleteItem);
    drag({200, 400}, {{240, 400}});   // lifted too far to delete
    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(state().dirty, 0);

    // Moved away and back in two gestures: two steps, but the content is the loaded one.
    setMode(LevelSelect);
    drag({100, 500}, {{150, 500}});
    drag({150, 500}, {{100, 500}});
    EXPECT_TRUE(editor->canUndo());
    EXPECT_EQ(state().dirty, 0);
}

TEST_F(EditorUndo, FullListRubberBandLeavesTheLevelClean)
{
    std::string full = kLevelOne;
    for (int i = 2; i < kMaxWalls; ++i)
        full += "W 0 0 1 1\r\n";
    writeLevel(1, full);
    start();
    ASSERT_EQ(level().wallCount, kMaxWalls);
    setMode(PlaceWall);
    editor->onStylusPress(200, 200);
    editor->onStylusMove(260, 260);
    EXPECT_EQ(state().dirty, 1);  // the rubber band counts as editing while it is shown
    editor->onStylusRelease(260, 260);
    EXPECT_EQ(state().dirty, 0);  // nothing was added
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(EditorUndo, NothingHappensWhileAGestureIsInProgress)
{
    startWithLevels();
    drag({400, 100}, {{390, 100}});
    editor->onStylusPress(100, 500);
    editor->onStylusMove(140, 500);
    const int presents = platform.presentCount;
    EXPECT_FALSE(editor->canUndo());
    EXPECT_FALSE(editor->undo());
    EXPECT_FALSE(editor->redo());
    EXPECT_EQ(platform.presentCount, presents);
    EXPECT_EQ(level().ballStart, (LevelPoint{140, 500}));
    EXPECT_EQ(level().goal, (LevelPoint{390, 100}));
    editor->onStylusRelease(140, 500);
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(level().ballStart, (LevelPoint{100, 500}));
    EXPECT_EQ(level().goal, (LevelPoint{390, 100}));
}

TEST_F(EditorUndo, ModeAndGridNeverTouchDirtyOrTheHistory)
{
    startWithLevels();
    editor->nextMode();
    editor->previousMode();
    setMode(GridChange);
    platform.answerGrid({true, 1, 16});
    editor->changeGrid();
    EXPECT_EQ(state().dirty, 0);
    EXPECT_FALSE(editor->canUndo());
}

}  // namespace
}  // namespace varnolt::test

namespace varnolt::test {
namespace {

// Each level keeps its steps while the editor runs: leaving it, by either answer to the save
// question, and coming back finds them again; what another program wrote drops them.
TEST_F(EditorUndo, EachLevelKeepsItsHistoryUntilItsFileChangesOnDisk)
{
    startWithLevels();
    const LevelData loaded = level();
    drag({100, 500}, {{110, 500}});  // the ball to 110
    const LevelData saved = level();
    // Saved on the way to level 2, edited there, and back.
    platform.answerBox(BoxAnswer::Yes);
    pickLevelInDialog(1);
    editor->chooseLevel();
    ASSERT_EQ(level().currentLevel, 2);
    EXPECT_FALSE(editor->canUndo());
    drag({50, 50}, {{70, 70}});
    platform.answerBox(BoxAnswer::No);  // level 2's change is dropped
    pickLevelInDialog(0);
    editor->chooseLevel();
    ASSERT_EQ(level().currentLevel, 1);
    EXPECT_TRUE(sameContent(level(), saved));
    EXPECT_EQ(state().dirty, 0);
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(sameContent(level(), loaded));
    EXPECT_EQ(state().dirty, 1);  // the file holds the saved content
    ASSERT_TRUE(editor->redo());
    EXPECT_EQ(state().dirty, 0);

    // Level 2 as its file has it, and its dropped change one step back.
    editor->stepLevel(1);
    EXPECT_EQ(level().ballStart, (LevelPoint{50, 50}));
    EXPECT_EQ(state().dirty, 0);
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(level().ballStart, (LevelPoint{70, 70}));
    EXPECT_EQ(state().dirty, 1);
    ASSERT_TRUE(editor->redo());

    // Another program writes level 1 while level 2 is shown: its steps belong to a content
    // that is gone.
    writeLevel(1, kLevelTwo);
    editor->stepLevel(-1);
    EXPECT_EQ(level().ballStart, (LevelPoint{50, 50}));
    EXPECT_FALSE(editor->canUndo());
    // And the level shown, read again after another program changed it.
    drag({50, 50}, {{60, 60}});
    ASSERT_TRUE(editor->save());
    writeLevel(1, kLevelOne);
    editor->reloadLevel();
    EXPECT_FALSE(editor->canUndo());
    // Another game directory keeps nothing of this one.
    drag({100, 500}, {{120, 500}});
    ASSERT_TRUE(editor->save());
    ASSERT_TRUE(editor->openDirectory(dir.path()));
    EXPECT_FALSE(editor->canUndo());
    EXPECT_TRUE(platform.scriptUsedUp());
}

TEST(LevelHistories, FollowTheirLevelToItsNewSlot)
{
    LevelData a, b;
    a.clearContent();
    b.clearContent();
    b.ballStart = {1, 2};
    LevelHistories h;
    h.start(3, a);
    h.start(5, b);
    h.swap(3, 5);
    ASSERT_TRUE(h.find(3) && h.find(5));
    EXPECT_TRUE(h.find(3)->isClean(b));
    EXPECT_TRUE(h.find(5)->isClean(a));
    h.move(3, 7);  // what 7 had is gone, 3 has none now
    EXPECT_EQ(h.find(3), nullptr);
    EXPECT_TRUE(h.find(7)->isClean(b));
    h.move(5, 7);
    EXPECT_TRUE(h.find(7)->isClean(a));
    h.move(9, 7);  // a level without a history moved over one
    EXPECT_EQ(h.find(7), nullptr);
    h.swap(5, 9);
    EXPECT_EQ(h.find(5), nullptr);
    h.start(1, a);
    h.clear();
    EXPECT_EQ(h.find(1), nullptr);
}

}  // namespace
}  // namespace varnolt::test
