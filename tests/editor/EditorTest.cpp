// The editor as the view drives it: creation, redraws, the picture, the saved file, closing.

#include <filesystem>

#include "EditorSession.h"

namespace varnolt::test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kWallGrey = 0x3C3C3C;
// Used while the stylus holds the wall; after the release it is painted kWallGrey again.
constexpr uint32_t kMovedWallBlue = 0x645AFA;

using EditorFlow = EditorSession;

TEST_F(EditorFlow, CreateShowsLevelOneFullScreenInLevelSelect)
{
    // Set before the editor starts, because the frame examined below is the one create() presents.
    platform.keepFrames = true;
    startWithLevels();
    EXPECT_TRUE(editor->isReady());
    EXPECT_EQ(platform.events, (std::vector<std::string>{"enterFullScreen", "present"}));
    EXPECT_EQ(level().currentLevel, 1);
    EXPECT_EQ(level().wallCount, 2);
    EXPECT_EQ(level().holeCount, 2);
    EXPECT_EQ(level().ballStart, (LevelPoint{100, 500}));
    EXPECT_EQ(state().editMode, LevelSelect);
    EXPECT_EQ(state().gridSpacing, 8);
    EXPECT_EQ(state().useGrid, 0);
    EXPECT_EQ(state().dirty, 0);
    // The first point lies inside the wall 100 100 140 140, the second on no item of the level.
    EXPECT_EQ(platform.lastFrameRgb(120, 120), kWallGrey);
    EXPECT_EQ(platform.lastFrameRgb(250, 250), kWhite);
}

TEST_F(EditorFlow, MissingLevelOneStartsEmptyAfterItsMessage)
{
    start();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].find(dir.path() + "1.txt"), std::string::npos);
    EXPECT_EQ(platform.events.front(), "enterFullScreen");
    EXPECT_EQ(platform.events.back(), "present");
    EXPECT_EQ(level().wallCount, 0);
    EXPECT_EQ(level().currentLevel, 1);

    // Editing and saving then creates the file.
    setMode(PlaceHole);
    drag({240, 320});
    setMode(LevelSelect);
    platform.answerBox(BoxAnswer::Yes);
    EXPECT_TRUE(editor->confirmClose());
    // Ball and goal were never placed, yet their lines are written, at 0 0.
    EXPECT_EQ(readLevel(1), "B 0 0\r\nE 0 0\r\nH 240 320\r\n");
}

TEST_F(EditorFlow, EveryHandlerRedrawsExceptAPanelPressAndIdleMoves)
{
    startWithLevels();
    // The steps are one running sequence on the same editor, so their order matters: the panel's
    // move redraws because the step before it grabbed the panel, and a move after a press on
    // nothing does not. Inserting or reordering a step can change the counts expected after it.
    const struct {
        const char* what;
        std::function<void(Editor&)> act;
        int presents;
    } steps[] = {
        {"press in the panel", [](Editor& e) { e.onStylusPress(60, 20); }, 0},
        {"move of the panel", [](Editor& e) { e.onStylusMove(70, 20); }, 1},
        {"release of the panel", [](Editor& e) { e.onStylusRelease(70, 20); }, 1},
        {"move while idle", [](Editor& e) { e.onStylusMove(250, 250); }, 0},
        {"press on nothing", [](Editor& e) { e.onStylusPress(250, 250); }, 1},
        {"move after a press on nothing", [](Editor& e) { e.onStylusMove(260, 250); }, 0},
        {"release on nothing", [](Editor& e) { e.onStylusRelease(260, 250); }, 1},
        {"a key that is not handled", [](Editor& e) { e.onKeyRelease(0x41); }, 0},
        {"Down", [](Editor& e) { e.onKeyRelease(kKeyDown); }, 1},
    };
    for (const auto& s : steps) {
        const int before = platform.presentCount;
        s.act(*editor);
        EXPECT_EQ(platform.presentCount - before, s.presents) << s.what;
    }
}

TEST_F(EditorFlow, MovedWallIsPaintedWhereItLands)
{
    platform.keepFrames = true;
    startWithLevels();
    editor->onStylusPress(120, 120);
    editor->onStylusMove(220, 320);
    // The wall keeps its offset from the stylus: 120,120 to 220,320 is a shift of 100 and 200, so
    // 100 100 140 140 becomes 200 300 240 340. The grid is off, so nothing is rounded.
    EXPECT_EQ(level().walls[0], (Wall{200, 300, 240, 340}));
    EXPECT_EQ(platform.lastFrameRgb(220, 320), kMovedWallBlue);
    editor->onStylusRelease(220, 320);
    EXPECT_EQ(platform.lastFrameRgb(220, 320), kWallGrey);
    EXPECT_EQ(platform.lastFrameRgb(120, 120), kWhite);
    EXPECT_EQ(state().dirty, 1);
}

TEST_F(EditorFlow, CloseAsksOnlyWithUnsavedChanges)
{
    const std::string edited =
        "B 120 500\r\nE 400 100\r\nW 100 100 140 140\r\nW 300 300 380 340\r\nH 200 400\r\nH 300 500\r\n";
    const struct {
        const char* what;
        bool edit;
        std::optional<BoxAnswer> answer;
        bool saveFails;
        bool closes;
        bool saved;
    } cases[] = {
        {"clean", false, std::nullopt, false, true, false},
        {"Yes", true, BoxAnswer::Yes, false, true, true},
        {"Yes, save fails", true, BoxAnswer::Yes, true, false, false},
        {"No", true, BoxAnswer::No, false, true, false},
        {"Cancel", true, BoxAnswer::Cancel, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        ScriptedPlatform p;
        Editor e(p, caseDir.path() + "game/");
        // create() loads level 1, so the directory and its file must exist by then, though not yet
        // when the editor is constructed.
        std::filesystem::create_directory(caseDir.path() + "game");
        caseDir.write("game/1.txt", kLevelOne);
        e.create();
        if (c.edit) {
            e.onStylusPress(100, 500);
            e.onStylusMove(120, 500);
            e.onStylusRelease(120, 500);
        }
        // With its directory gone the save cannot write, so closing is refused and the edit stays
        // unsaved. The game directory is a subdirectory, so caseDir itself remains.
        if (c.saveFails)
            std::filesystem::remove_all(caseDir.path() + "game");
        if (c.answer)
            p.answerBox(*c.answer);
        EXPECT_EQ(e.confirmClose(), c.closes);
        EXPECT_EQ(p.questions.size(), c.answer ? 1u : 0u);
        if (c.saveFails) {
            EXPECT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(e.state().dirty, 1);
        } else {
            EXPECT_EQ(caseDir.read("game/1.txt"), c.saved ? edited : std::string(kLevelOne));
        }
        EXPECT_TRUE(p.scriptUsedUp());
    }
}

TEST_F(EditorFlow, EditsReachTheSavedFile)
{
    startWithLevels();
    setMode(PlaceWall);
    // The corners are stored smallest first: 20,600 to 60,560 is saved as 20 560 60 600.
    drag({20, 600}, {{60, 560}});              // drawn up and to the right
    setMode(PlaceHole);
    drag({240, 200});
    setMode(DeleteItem);
    // The remaining holes close up and keep their order: 300 500, then the new 240 200.
    drag({200, 400});                          // hole 0
    // The lift is 10 and 14 away from the press and still deletes the wall. With wall 1 gone, the
    // drawn wall takes its place and comes second in the file.
    drag({310, 310}, {{320, 324}});            // wall 1, lifted within reach
    // The check box works in DeleteItem mode too, and adds the line D 0.
    drag({110, 30});                           // the panel's check box: D marker on
    setMode(ResizeWall);
    drag({140, 140}, {{160, 170}});            // wall 0's bottom right corner
    setMode(LevelSelect);
    platform.answerBox(BoxAnswer::Yes);
    // The save comes before the level dialog, so the file is written although the dialog is then
    // cancelled.
    platform.answerLevelDialog({{false, -1, 0}, {}});
    editor->chooseLevel();
    EXPECT_EQ(readLevel(1),
              "B 100 500\r\nE 400 100\r\nW 100 100 160 170\r\nW 20 560 60 600\r\n"
              "H 300 500\r\nH 240 200\r\nD 0\r\n");
    EXPECT_EQ(state().dirty, 0);
}

}  // namespace
}  // namespace varnolt::test
