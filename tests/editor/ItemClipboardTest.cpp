// Items to clipboard text and back: what is copied, what counts as an item line, where pasted
// items land, the limits, and a paste as one undo step of the editor.

#include <gtest/gtest.h>

#include <string>

#include "EditorSession.h"
#include "editor/ItemClipboard.h"
#include "level/LevelFile.h"

namespace varnolt::test {
namespace {

// The text may be a fragment. With only a wall line, ball start and goal stay at 0,0, which is why
// the paste cases below expect "B 0 0" and "E 0 0".
LevelData levelOf(const char* text)
{
    LevelData level;
    readLevelText(text, level);
    return level;
}

TEST(ItemClipboard, CopiesItemsAndLevelsAsLevelFileLines)
{
    const LevelData level = levelOf(kLevelOne);
    // Indexes count from zero, so 1 is the second wall and 2 is already past the end. An index
    // past the end gives empty text, not an error.
    EXPECT_EQ(itemText(level, WallItem, 1), "W 300 300 380 340");
    EXPECT_EQ(itemText(level, HoleItem, 0), "H 200 400");
    EXPECT_EQ(itemText(level, BallItem, 0), "B 100 500");
    EXPECT_EQ(itemText(level, GoalItem, 0), "E 400 100");
    EXPECT_EQ(itemText(level, WallItem, 2), "") << "no third wall";
    EXPECT_EQ(itemText(level, NoItem, 0), "");
    // The output order is fixed, whatever the input order: ball, goal, walls, holes, then D. Lines
    // are joined by a bare newline with none at the end, and a D without a number comes out as "D
    // 0".
    EXPECT_EQ(levelText(levelOf("W 1 2 3 4\nD\nB 5 6\nE 7 8\nH 9 10\n")),
              "B 5 6\nE 7 8\nW 1 2 3 4\nH 9 10\nD 0");
}

TEST(ItemClipboard, ReadsOnlyCompleteItemLines)
{
    struct Case {
        const char* text;
        size_t walls, holes;
        bool ball, goal;
    };
    // The letter may touch its first number and signs are accepted, but a missing number, a fifth
    // one or a trailing letter rejects the whole line. Lines that are no items are skipped without
    // spoiling their neighbours. 2147483648 is one more than 32 bits hold, while -2147483648 just
    // fits.
    const Case cases[] = {
        {"W 100 200 140 216", 1, 0, false, false},
        {"  W 100 200 140 216  \r\n", 1, 0, false, false},
        {"W-5 +6 7 8", 1, 0, false, false},
        {"see this:\nW 1 2 3 4\r\nH 5 6\rB 7 8\n\nE 9 10\nthanks", 1, 1, true, true},
        {"Hello World", 0, 0, false, false},
        {"W 1 2 3", 0, 0, false, false},
        {"W 1 2 3 4 5", 0, 0, false, false},
        {"W 1 2 3 4x", 0, 0, false, false},
        {"w 1 2 3 4", 0, 0, false, false},
        {"H 2147483648 0", 0, 0, false, false},
        {"H -2147483648 2147483647", 0, 1, false, false},
        {"D 0", 0, 0, false, false},
        {"", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const auto items = readItemText(c.text);
        // Text without a single item has to give no value at all, not an empty set, so the fields
        // are read only after this check.
        const bool any = c.walls + c.holes > 0 || c.ball || c.goal;
        ASSERT_EQ(items.has_value(), any) << c.text;
        if (!items)
            continue;
        EXPECT_EQ(items->walls.size(), c.walls) << c.text;
        EXPECT_EQ(items->holes.size(), c.holes) << c.text;
        EXPECT_EQ(items->ballStart.has_value(), c.ball) << c.text;
        EXPECT_EQ(items->goal.has_value(), c.goal) << c.text;
    }
}

TEST(ItemClipboard, PastesWithTheFirstItemsCentreOnThePoint)
{
    struct Case {
        const char* what;
        const char* text;
        int grid;  // 0: off
        Point at;
        const char* expected;  // the level afterwards, in the writer's form
    };
    // The first item in the text fixes the shift for all. The wall's centre is 120,208, so pasting
    // at 300,400 moves it by 180,192 to 280,392. With the grid at 8, the point 303,405 puts the
    // centre on 296,400, the multiples of 8 below it. In the third case the hole at 50,50 comes
    // first, so everything moves by 150,250.
    const Case cases[] = {
        {"one wall", "W 100 200 140 216", 0, {300, 400},
         "B 0 0\r\nE 0 0\r\nW 0 0 10 10\r\nW 280 392 320 408\r\n"},
        {"snapped to the grid", "W 100 200 140 216", 8, {303, 405},
         "B 0 0\r\nE 0 0\r\nW 0 0 10 10\r\nW 276 392 316 408\r\n"},
        {"the arrangement kept", "H 50 50\nW 60 40 100 60\nH 90 90", 0, {200, 300},
         "B 0 0\r\nE 0 0\r\nW 0 0 10 10\r\nW 210 290 250 310\r\nH 200 300\r\nH 240 340\r\n"},
        {"ball start and goal move the level's own", "B 10 10\nE 20 30\nH 15 20", 0, {100, 100},
         "B 100 100\r\nE 110 120\r\nW 0 0 10 10\r\nH 105 110\r\n"},
    };
    for (const Case& c : cases) {
        LevelData level = levelOf("W 0 0 10 10\n");
        EditorState state;
        state.reset();
        state.useGrid = c.grid > 0;
        if (c.grid > 0)
            state.gridSpacing = c.grid;
        const PasteResult result = pasteItemText(level, state, c.text, c.at.x, c.at.y);
        EXPECT_EQ(result.outcome, PasteOutcome::Pasted) << c.what;
        EXPECT_EQ(formatLevelText(level), c.expected) << c.what;
    }
}

TEST(ItemClipboard, RefusesWhatWouldPassTheLimitsAndChangesNothing)
{
    // 99 walls and 99 holes leave room for exactly one more of each.
    std::string full;
    for (int i = 0; i < 99; ++i)
        full += "W 0 0 10 10\nH 20 20\n";
    struct Case {
        const char* text;
        PasteOutcome outcome;
        int32_t walls, holes;
    };
    // A paste refused for its number of items reports the totals it would have reached, such as
    // 101 walls, and not what the level holds. The other refusals report the unchanged 99. In the
    // range case the shift is 100, and 2147483600 + 100 is above 2147483647.
    const Case cases[] = {
        {"W 1 1 2 2", PasteOutcome::Pasted, 100, 99},
        {"W 1 1 2 2\nW 3 3 4 4", PasteOutcome::TooManyWalls, 101, 99},
        {"H 1 1\nH 2 2\nW 1 1 2 2", PasteOutcome::TooManyHoles, 100, 101},
        // The hole's centre goes to the point, the wall far to its right past 2^31 - 1.
        {"H 0 0\nW 2147483600 0 2147483647 10", PasteOutcome::OutOfRange, 99, 99},
        {"no items here", PasteOutcome::NoItems, 99, 99},
    };
    for (const Case& c : cases) {
        LevelData level = levelOf(full.c_str());
        const LevelData before = level;
        EditorState state;
        state.reset();
        const PasteResult result = pasteItemText(level, state, c.text, 100, 100);
        EXPECT_EQ(result.outcome, c.outcome) << c.text;
        EXPECT_EQ(result.walls, c.walls) << c.text;
        EXPECT_EQ(result.holes, c.holes) << c.text;
        if (c.outcome != PasteOutcome::Pasted) {
            EXPECT_TRUE(sameContent(level, before)) << c.text;
        }
    }
}

using EditorPaste = EditorSession;

TEST_F(EditorPaste, CopyThenPasteIsOneUndoStep)
{
    startWithLevels();
    const LevelData before = level();
    const std::string text = levelText(before);
    // The level is pasted into itself: two walls and two holes become four of each, while ball
    // start and goal are moved, since a level has one of each.
    const PasteResult result = editor->paste(text, 240, 320);
    ASSERT_EQ(result.outcome, PasteOutcome::Pasted);
    EXPECT_EQ(level().wallCount, 4);
    EXPECT_EQ(level().holeCount, 4);
    EXPECT_EQ(level().ballStart, (LevelPoint{240, 320})) << "the first line, B, lands on the point";
    EXPECT_EQ(state().dirty, 1);

    // A single undo has to take back the added items, the moved ball and goal, and the dirty flag.
    // That nothing is left to undo shows the paste did not record one step per item.
    ASSERT_TRUE(editor->undo());
    EXPECT_TRUE(sameContent(level(), before));
    EXPECT_EQ(state().dirty, 0);
    EXPECT_FALSE(editor->canUndo());

    EXPECT_EQ(editor->paste("nothing to paste", 240, 320).outcome, PasteOutcome::NoItems);
    EXPECT_FALSE(editor->canUndo()) << "a refused paste adds no step";
}

TEST_F(EditorPaste, NothingDuringAGesture)
{
    startWithLevels();
    // There is no release before the paste, so the drag is still in progress when it arrives.
    editor->onStylusPress(100, 500);  // picks up the ball
    EXPECT_EQ(editor->paste("H 10 10", 240, 320).outcome, PasteOutcome::Busy);
    EXPECT_EQ(level().holeCount, 2);
}

}  // namespace
}  // namespace varnolt::test
