// The desktop's commands on the editor itself: which item they act on, what stops them, and how
// a file on disk is compared with the editor's level.

#include "EditorSession.h"

namespace varnolt::test {
namespace {

using DesktopCommands = EditorSession;

TEST_F(DesktopCommands, LastPickedFollowsPressesAndForgetsWhatIsGone)
{
    startWithLevels();
    EXPECT_FALSE(editor->lastPicked());
    drag({210, 410});  // the hole at (200, 400)
    EXPECT_EQ(editor->lastPicked(), (ItemRef{HoleItem, 0}));
    // A press that picks nothing keeps the last item.
    drag({250, 250});
    EXPECT_EQ(editor->lastPicked(), (ItemRef{HoleItem, 0}));
    // Deleting any item shifts the indices after it: nothing stays picked.
    setMode(DeleteItem);
    drag({310, 510});
    EXPECT_EQ(level().holeCount, 1);
    EXPECT_FALSE(editor->lastPicked());
    EXPECT_FALSE(editor->nudge(1, 0));

    // An undo that takes the item away leaves nothing to act on.
    setMode(LevelSelect);
    editor->pickAt(200, 400);
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(editor->lastPicked(), (ItemRef{HoleItem, 0}));
    setMode(PlaceHole);
    drag({50, 300});
    EXPECT_EQ(editor->pickAt(50, 300), (ItemRef{HoleItem, 2}));
    ASSERT_TRUE(editor->undo());
    EXPECT_FALSE(editor->lastPicked());
    EXPECT_FALSE(editor->setCoordinates({HoleItem, 2}, {1, 2}));
}

TEST_F(DesktopCommands, ItemCommandsWaitForTheGestureInProgress)
{
    startWithLevels();
    editor->pickAt(100, 500);
    editor->onStylusPress(400, 100);  // the goal, held
    EXPECT_FALSE(editor->nudge(0, 1));
    EXPECT_FALSE(editor->setCoordinates({BallItem, 0}, {1, 2}));
    EXPECT_FALSE(editor->deleteItem({WallItem, 0}));
    editor->stepLevel(1);
    EXPECT_EQ(level().currentLevel, 1);
    EXPECT_FALSE(editor->openDirectory(dir.path()));
    editor->onStylusRelease(400, 100);
    EXPECT_TRUE(editor->nudge(0, 1));
    EXPECT_EQ(level().goal, (LevelPoint{400, 101}));
    EXPECT_TRUE(platform.scriptUsedUp());
}

TEST_F(DesktopCommands, SetCoordinatesTakesAnyValuesOfTheItemsShape)
{
    startWithLevels();
    EXPECT_TRUE(editor->setCoordinates({WallItem, 1}, {INT32_MIN, -1, INT32_MAX, 0}));
    EXPECT_EQ(level().walls[1], (Wall{INT32_MIN, -1, INT32_MAX, 0}));
    EXPECT_FALSE(editor->setCoordinates({WallItem, 1}, {1, 2}));  // a wall has four
    EXPECT_FALSE(editor->setCoordinates({BallItem, 0}, {1, 2, 3, 4}));
    EXPECT_FALSE(editor->deleteItem({BallItem, 0}));  // the ball start and goal stay
    EXPECT_EQ(state().dirty, 1);
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(state().dirty, 0);
}

TEST_F(DesktopCommands, FileOnDiskIsComparedByWhatTheEditorReads)
{
    startWithLevels();
    // The same content written another way is no change: comments, order, line ends.
    EXPECT_TRUE(editor->matchesCleanPoint(kLevelOne));
    EXPECT_TRUE(editor->matchesCleanPoint(
        "# edited by hand\nE 400 100\nB 100 500\nW 100 100 140 140\nW 300 300 380 340\nH 200 400\nH 300 500\n"));
    EXPECT_FALSE(editor->matchesCleanPoint("B 100 500\r\nE 400 100\r\n"));
    // Unsaved changes do not move the point of comparison; a save does.
    drag({100, 500}, {{120, 500}});
    EXPECT_TRUE(editor->matchesCleanPoint(kLevelOne));
    platform.answerBox(BoxAnswer::Yes);
    editor->stepLevel(1);
    editor->stepLevel(-1);
    EXPECT_EQ(level().ballStart, (LevelPoint{120, 500}));
    EXPECT_FALSE(editor->matchesCleanPoint(kLevelOne));
    EXPECT_TRUE(editor->matchesCleanPoint(readLevel(1)));
}

}  // namespace
}  // namespace varnolt::test

namespace varnolt::test {
namespace {

// File → Save is the save question's Yes without the question.
TEST_F(DesktopCommands, SaveWritesTheLevelAsTheSaveQuestionsYesDoes)
{
    startWithLevels();
    EXPECT_TRUE(editor->save());  // nothing changed: written all the same, as Yes would
    const std::string loadedByMenu = readLevel(1);
    drag({100, 500}, {{120, 500}});
    editor->onStylusPress(400, 100);  // the goal, held
    EXPECT_FALSE(editor->save());
    editor->onStylusRelease(400, 100);
    ASSERT_EQ(state().dirty, 1);
    EXPECT_TRUE(editor->save());
    EXPECT_EQ(state().dirty, 0);
    EXPECT_TRUE(editor->matchesCleanPoint(readLevel(1)));
    EXPECT_NE(readLevel(1), loadedByMenu);
    const std::string movedByMenu = readLevel(1);

    // The question's Yes writes the same bytes for the same content; a save is no undo step.
    ASSERT_TRUE(editor->undo());
    ASSERT_EQ(state().dirty, 1);
    platform.answerBox(BoxAnswer::Yes);
    platform.answerLevelDialog({{false, -1, 0}, {}});
    editor->chooseLevel();
    EXPECT_EQ(readLevel(1), loadedByMenu);
    ASSERT_TRUE(editor->redo());
    EXPECT_TRUE(editor->save());
    EXPECT_EQ(readLevel(1), movedByMenu);

    // A save that cannot be made shows the file's message and keeps the changes.
    drag({120, 500}, {{130, 500}});
    std::filesystem::remove_all(dir.path());
    EXPECT_FALSE(editor->save());
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(state().dirty, 1);
    EXPECT_TRUE(platform.scriptUsedUp());
}

// A wall or hole just placed is picked; Delete and Esc act on the pick.
TEST_F(DesktopCommands, PlacedItemsArePickedAndDeleteRemovesOnlyHolesAndWalls)
{
    startWithLevels();
    setMode(PlaceWall);
    drag({20, 560}, {{60, 600}});
    EXPECT_EQ(editor->lastPicked(), (ItemRef{WallItem, 2}));
    setMode(PlaceHole);
    drag({240, 250});
    EXPECT_EQ(editor->lastPicked(), (ItemRef{HoleItem, 2}));
    EXPECT_TRUE(editor->deletePicked());
    EXPECT_EQ(level().holeCount, 2);
    EXPECT_FALSE(editor->lastPicked());
    EXPECT_FALSE(editor->deletePicked());
    ASSERT_TRUE(editor->undo());  // one step brings the hole back
    EXPECT_EQ(level().holeCount, 3);

    const struct {
        const char* what;
        Point at;
        bool removed;
    } picks[] = {
        {"ball start", {100, 500}, false},
        {"goal", {400, 100}, false},
        {"hole", {200, 400}, true},
        {"wall", {120, 120}, true},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.what);
        ASSERT_TRUE(editor->pickAt(p.at.x, p.at.y));
        const int32_t items = level().wallCount + level().holeCount;
        EXPECT_EQ(editor->deletePicked(), p.removed);
        EXPECT_EQ(level().wallCount + level().holeCount, items - (p.removed ? 1 : 0));
    }
    editor->pickAt(100, 500);
    editor->clearPick();
    EXPECT_FALSE(editor->lastPicked());
    EXPECT_FALSE(editor->nudge(1, 0));
}

}  // namespace
}  // namespace varnolt::test
