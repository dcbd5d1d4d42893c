// Keys, the wheel, the level switch with its save question, and the grid command.

#include <filesystem>

#include "EditorSession.h"

namespace varnolt::test {
namespace {

using EditorCommands = EditorSession;

// A change the user can see in level 1: the ball start moved 20 to the right.
constexpr const char* kLevelOneBallMoved =
    "B 120 500\r\nE 400 100\r\nW 100 100 140 140\r\nW 300 300 380 340\r\nH 200 400\r\nH 300 500\r\n";

// Drags level 1's ball start from (100, 500) to (120, 500) with a complete press, move and
// release. It relies on LevelSelect mode, on the grid being off and on level 1 being loaded
// unchanged; otherwise a later save would not match kLevelOneBallMoved.
void moveBall(Editor& e)
{
    e.onStylusPress(100, 500);
    e.onStylusMove(120, 500);
    e.onStylusRelease(120, 500);
}

// The steps run in sequence on one editor, so each expected mode builds on the step before, and
// inserting or reordering one shifts those after it. The first two cross the ends of the cycle: Up
// from LevelSelect wraps to GridChange and Down wraps back. 0x1823 still acts as 0x800 because its
// extra bits, 0x1000 and 0x23, are ignored.
TEST_F(EditorCommands, KeysAndWheelCycleTheModes)
{
    startWithLevels();
    const struct {
        const char* what;
        std::function<void(Editor&)> act;
        int32_t mode;
        bool redraws;
    } steps[] = {
        {"Up in LevelSelect", [](Editor& e) { e.onKeyRelease(kKeyUp); }, GridChange, true},
        {"Down in GridChange", [](Editor& e) { e.onKeyRelease(kKeyDown); }, LevelSelect, true},
        {"wheel towards the user", [](Editor& e) { e.onNavMessage(kNavWheelMessage, 0x800); }, PlaceWall, true},
        {"other bits are masked off", [](Editor& e) { e.onNavMessage(kNavWheelMessage, 0x1823); }, ResizeWall, true},
        {"wheel away", [](Editor& e) { e.onNavMessage(kNavWheelMessage, 0x900); }, PlaceWall, true},
        {"low bits do not count", [](Editor& e) { e.onNavMessage(kNavWheelMessage, 0x90F); }, LevelSelect, true},
        {"another gesture code", [](Editor& e) { e.onNavMessage(kNavWheelMessage, 0x700); }, LevelSelect, false},
        {"another message", [](Editor& e) { e.onNavMessage(kNavWheelMessage + 1, 0x800); }, LevelSelect, false},
        {"a key press code that is not handled", [](Editor& e) { e.onKeyRelease(0x25); }, LevelSelect, false},
    };
    for (const auto& s : steps) {
        // Compared as a difference, since earlier steps have already raised the count. An ignored
        // key or message must not redraw at all, not merely keep the mode.
        const int before = platform.presentCount;
        s.act(*editor);
        EXPECT_EQ(state().editMode, s.mode) << s.what;
        EXPECT_EQ(platform.presentCount - before, s.redraws ? 1 : 0) << s.what;
    }
    // The table ends in LevelSelect, so one nextMode for each mode must come round to LevelSelect
    // again.
    for (int i = 0; i < kEditModeCount; ++i)
        editor->nextMode();
    EXPECT_EQ(state().editMode, LevelSelect);
    EXPECT_EQ(state().dirty, 0);
}

TEST_F(EditorCommands, EnterDoesNothingInTheFourEditingModes)
{
    startWithLevels();
    for (EditMode m : {PlaceWall, ResizeWall, PlaceHole, DeleteItem}) {
        setMode(m);
        // Presents and dialogs both go into the event log, so an unchanged size means that Enter
        // neither redrew nor opened anything.
        const size_t before = platform.events.size();
        editor->onKeyRelease(kKeyEnter);
        EXPECT_EQ(platform.events.size(), before) << m;
    }
}

TEST_F(EditorCommands, EnterWhenCleanGoesStraightToTheDialog)
{
    startWithLevels();
    // Drops what was logged so far, so that the exact list below holds only what Enter caused:
    // full screen is left before the dialog and entered again after the new level is presented.
    platform.events.clear();
    pickLevelInDialog(1);
    editor->onKeyRelease(kKeyEnter);
    EXPECT_EQ(platform.events,
              (std::vector<std::string>{"leaveFullScreen", "levelDialog", "present", "enterFullScreen"}));
    // The dialog counts from 0 and the level files from 1: it opens on 0 for level 1, and the
    // chosen 1 loads level 2.
    EXPECT_EQ(platform.levelDialogSelections, std::vector<int>{0});
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_EQ(level().dMarker, 1);
    EXPECT_EQ(level().wallCount, 1);
}

TEST_F(EditorCommands, SaveQuestionPaths)
{
    // Cancel and a failed save stop before the dialog and keep the edit. After No the edit stays
    // dirty until a level is loaded, so a cancelled dialog still leaves it in memory. Choosing
    // level 1 again, or accepting with index -1, reloads level 1 and puts the ball back at 100.
    const struct {
        const char* what;
        BoxAnswer answer;
        bool saveFails;
        std::optional<LevelChoice> dialog;  // none: the dialog must not be shown
        int32_t level;
        int32_t dirty;
        bool ballMoved;       // the edit is still in memory afterwards
        bool fileSaved;
        bool fullScreenLast;
    } cases[] = {
        {"Cancel", BoxAnswer::Cancel, false, std::nullopt, 1, 1, true, false, false},
        {"Yes, save fails", BoxAnswer::Yes, true, std::nullopt, 1, 1, true, false, false},
        {"No, dialog cancelled", BoxAnswer::No, false, LevelChoice{false, 1, 0}, 1, 1, true, false, true},
        {"No, level 2", BoxAnswer::No, false, LevelChoice{true, 1, 0}, 2, 0, false, false, true},
        {"Yes, level 2", BoxAnswer::Yes, false, LevelChoice{true, 1, 0}, 2, 0, false, true, true},
        {"No, same level again", BoxAnswer::No, false, LevelChoice{true, 0, 0}, 1, 0, false, false, true},
        {"No, nothing selected", BoxAnswer::No, false, LevelChoice{true, -1, 0}, 1, 0, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own directory, platform and editor, because rows rewrite or remove
        // level files and use up scripted answers.
        TempDir caseDir;
        ScriptedPlatform p;
        const std::string game = caseDir.path() + "game/";
        std::filesystem::create_directory(game);
        caseDir.write("game/1.txt", kLevelOne);
        caseDir.write("game/2.txt", kLevelTwo);
        Editor e(p, game);
        e.create();
        moveBall(e);
        ASSERT_EQ(e.state().dirty, 1);
        // Removed only after loading and editing: the editor still holds the level, but the save
        // has no directory to write to.
        if (c.saveFails)
            std::filesystem::remove_all(game);
        p.answerBox(c.answer);
        // Queued only where the dialog is expected; scriptUsedUp at the end then fails a row whose
        // answer was never asked for.
        if (c.dialog)
            p.answerLevelDialog({*c.dialog, {}});
        p.events.clear();
        e.chooseLevel();

        EXPECT_EQ(p.questions, std::vector<std::string>{kSaveQuestion});
        EXPECT_EQ(p.levelDialogSelections.size(), c.dialog ? 1u : 0u);
        EXPECT_EQ(e.level().currentLevel, c.level);
        EXPECT_EQ(e.state().dirty, c.dirty);
        if (c.level == 1) {
            EXPECT_EQ(e.level().ballStart.x, c.ballMoved ? 120 : 100);
        }
        if (c.saveFails) {
            EXPECT_EQ(p.messages.size(), 1u);
        } else {
            EXPECT_EQ(caseDir.read("game/1.txt"), c.fileSaved ? kLevelOneBallMoved : kLevelOne);
        }
        // The emptiness check has to come first, since back() on an empty vector is undefined.
        EXPECT_EQ(!p.events.empty() && p.events.back() == "enterFullScreen", c.fullScreenLast);
        EXPECT_TRUE(p.scriptUsedUp());
    }
}

TEST_F(EditorCommands, NoThenCancelledDialogAsksAgainNextTime)
{
    startWithLevels();
    moveBall(*editor);
    platform.answerBox(BoxAnswer::No);
    platform.answerLevelDialog({{false, 3, 0}, {}});
    editor->onKeyRelease(kKeyEnter);
    // The edit outlived the cancelled dialog, so this second Enter asks again. Cancel then stops
    // before the dialog, which is why two questions go with only one dialog.
    platform.answerBox(BoxAnswer::Cancel);
    editor->onKeyRelease(kKeyEnter);
    EXPECT_EQ(platform.questions.size(), 2u);
    EXPECT_EQ(platform.levelDialogSelections.size(), 1u);
}

TEST_F(EditorCommands, ExitEditorAfterNoClosesWithoutSavingOrAskingAgain)
{
    startWithLevels();
    moveBall(*editor);
    platform.answerBox(BoxAnswer::No);
    // The last field, 1, asks to exit and overrides index 5: no level is loaded and level 1 stays
    // current.
    platform.answerLevelDialog({{true, 5, 1}, {}});
    editor->chooseLevel();
    EXPECT_EQ(platform.closeRequests, 1);
    EXPECT_EQ(platform.events.back(), "close");  // no full screen, no load after it
    EXPECT_EQ(level().currentLevel, 1);
    EXPECT_EQ(readLevel(1), kLevelOne);
    EXPECT_TRUE(editor->confirmClose());
    EXPECT_EQ(platform.questions.size(), 1u);
}

TEST_F(EditorCommands, ChosenLevelThatCannotBeReadIsEmptyAndClean)
{
    startWithLevels();
    moveBall(*editor);
    platform.answerBox(BoxAnswer::No);
    // Index 8 means level 9, whose file cannot be read. The switch still happens, and the old edit
    // must not linger in the empty level.
    pickLevelInDialog(8);
    editor->chooseLevel();
    EXPECT_EQ(level().currentLevel, 9);
    EXPECT_EQ(level().wallCount, 0);
    EXPECT_EQ(level().ballStart, (LevelPoint{0, 0}));
    EXPECT_EQ(state().dirty, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find(dir.path() + "9.txt"), std::string::npos);
}

TEST_F(EditorCommands, GridDialogChangesOnlyLaterPlacements)
{
    startWithLevels();
    setMode(GridChange);
    const LevelData before = level();
    // The refused values differ from the current ones, so copying them despite the cancel would
    // show in the two checks below.
    platform.answerGrid({false, 1, 20});
    editor->onKeyRelease(kKeyEnter);
    EXPECT_EQ(state().gridSpacing, 8);  // cancelled
    EXPECT_EQ(state().useGrid, 0);
    platform.answerGrid({true, 1, 20});
    platform.events.clear();
    editor->onKeyRelease(kKeyEnter);
    EXPECT_EQ(platform.events,
              (std::vector<std::string>{"leaveFullScreen", "gridDialog", "present", "enterFullScreen"}));
    EXPECT_EQ(state().useGrid, 1);
    EXPECT_EQ(state().gridSpacing, 20);
    EXPECT_TRUE(sameContent(level(), before));
    EXPECT_EQ(state().dirty, 0);
    // GridChange moves items as LevelSelect does, now on the grid.
    drag({100, 500}, {{133, 517}});
    // On a grid of 20 the release at (133, 517) gives the lower multiples, 120 and 500; rounding
    // to the nearest would give 140 and 520.
    EXPECT_EQ(level().ballStart, (LevelPoint{120, 500}));
}

TEST_F(EditorCommands, ModeChangedWhileTheStylusIsDownDecidesTheRelease)
{
    startWithLevels();
    setMode(PlaceHole);
    editor->onStylusPress(240, 250);
    editor->onKeyRelease(kKeyDown);  // DeleteItem: the release deletes nothing picked
    // Changing the mode does not end the gesture: the preview begun by the press is still there,
    // and only the release looks at the new mode. Level 1's two holes remain, with none added or
    // deleted.
    EXPECT_EQ(state().dragState, HolePreview);
    editor->onStylusRelease(240, 250);
    EXPECT_EQ(level().holeCount, 2);

    setMode(LevelSelect);
    editor->onStylusPress(200, 400);           // hole 0
    editor->onNavMessage(kNavWheelMessage, 0x800);  // PlaceWall
    editor->onStylusMove(210, 400);
    editor->onStylusRelease(260, 450);
    // The move still drags the hole picked by the press, though the mode is now PlaceWall. The
    // release no longer belongs to that drag, so the hole stays at the last move's (210, 400) and
    // does not jump to (260, 450).
    EXPECT_EQ(level().holes[0], (Hole{210, 400}));
    // The release drew a wall from the corner the last wall gesture left (none yet: the origin).
    ASSERT_EQ(level().wallCount, 3);
    EXPECT_EQ(level().walls[2], (Wall{0, 0, 260, 450}));
}

}  // namespace
}  // namespace varnolt::test
