// The Level menu's commands on the level files, and the editor's start with an interrupted
// operation in its directory.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "EditorSession.h"
#include "level/LevelJournal.h"
#include "level/LevelFile.h"

namespace varnolt::test {
namespace {

using EditorLevelOrder = EditorSession;

constexpr const char* kLevelThree = "B 300 300\r\nE 40 40\r\n";

TEST_F(EditorLevelOrder, EachCommandShowsTheLevelItWasOnInItsNewPlace)
{
    struct Case {
        const char* name;
        void (Editor::*command)();
        std::optional<int> chosen;  // the number chooser's answer (none: the clear question)
        int shownLevel;
        const char* one;  // level files 1..3 afterwards; nullptr: no file
        const char* two;
        const char* three;
    };
    // Moving 1 to 3 closes the gap it leaves: level 2's text shifts down to 1 and level 3's down
    // to 2, while a swap with 2 leaves level 3 alone. A duplicate stays on its source, so level 1
    // is still shown. Moving a level to its own number is accepted without a message.
    const Case cases[] = {
        {"move", &Editor::moveLevelTo, 3, 3, kLevelTwo, kLevelThree, kLevelOne},
        {"swap", &Editor::swapLevelWith, 2, 2, kLevelTwo, kLevelOne, kLevelThree},
        {"duplicate onto an empty level", &Editor::duplicateLevelTo, 4, 1, kLevelOne, kLevelTwo, kLevelThree},
        {"move to itself", &Editor::moveLevelTo, 1, 1, kLevelOne, kLevelTwo, kLevelThree},
        {"clear", &Editor::clearLevel, std::nullopt, 1, "", kLevelTwo, kLevelThree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWithLevels();
        writeLevel(3, kLevelThree);
        // The answer has to be queued before the command runs. A case without a number is the
        // clear command, which asks for confirmation instead; it does not stand for a cancelled
        // chooser. The duplicate to 4 queues no box answer, because no 4.txt exists yet to be
        // overwritten.
        if (c.chosen)
            platform.answerLevelNumber(c.chosen);
        else
            platform.answerBox(BoxAnswer::Yes);
        platform.messages.clear();
        (editor.get()->*c.command)();
        EXPECT_TRUE(platform.scriptUsedUp());
        EXPECT_EQ(platform.messages, std::vector<std::string>{}) << "an empty level shows no message";
        EXPECT_EQ(level().currentLevel, c.shownLevel);
        const char* expected[] = {c.one, c.two, c.three};
        for (int n = 1; n <= 3; ++n) {
            if (expected[n - 1] == nullptr)
                EXPECT_FALSE(dir.exists(std::to_string(n) + ".txt")) << n;
            else
                EXPECT_EQ(readLevel(n), expected[n - 1]) << n;
        }
        // The editor must show what the file now holds, so the expected content is parsed from
        // disk. If the file does not exist, shown stays as constructed.
        LevelData shown;
        if (dir.exists(std::to_string(c.shownLevel) + ".txt"))
            readLevelText(readLevel(c.shownLevel), shown);
        EXPECT_TRUE(sameContent(level(), shown));
        EXPECT_EQ(state().dirty, 0);
        // Back to the files as they were, for the next case.
        writeLevel(1, kLevelOne);
        writeLevel(2, kLevelTwo);
    }
    EXPECT_EQ(readLevel(4), kLevelOne) << "the duplicate";
}

TEST_F(EditorLevelOrder, TheSaveQuestionComesFirstAndItsChangesTravel)
{
    startWithLevels();
    drag({100, 500}, {{120, 500}});  // the ball moved: unsaved changes
    platform.answerBox(BoxAnswer::Yes);
    platform.answerLevelNumber(2);
    editor->moveLevelTo();
    ASSERT_TRUE(platform.scriptUsedUp());
    // Both steps are looked up in the recorded events to compare their order. A save question that
    // never came gives end(), which cannot be less than choose, so the check fails then too.
    const auto ask = std::find(platform.events.begin(), platform.events.end(), std::string("ask:") + kSaveQuestion);
    const auto choose = std::find(platform.events.begin(), platform.events.end(), "levelNumber:1");
    EXPECT_LT(ask, choose);
    EXPECT_EQ(platform.levelNumberPrompts, std::vector<std::string>{"移動先のレベル"});
    EXPECT_EQ(level().currentLevel, 2);
    EXPECT_EQ(level().ballStart.x, 120);
    EXPECT_EQ(readLevel(1), kLevelTwo);
    // Yes wrote the ball's new place to 1.txt before the move carried that content to 2. The first
    // nine characters are the ball line without its line end.
    EXPECT_EQ(readLevel(2).substr(0, 9), "B 120 500");
    // Its undo steps went with it.
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(level().ballStart.x, 100);
    // The file has the ball at 120, so going back to 100 makes the level differ from what was
    // saved.
    EXPECT_EQ(state().dirty, 1);
}

TEST_F(EditorLevelOrder, CancelledOrRefusedCommandsChangeNothing)
{
    startWithLevels();
    // A directory under the level's file name occupies the slot but cannot be read as a level, so
    // the move from 1 to 3 has to stop there with the level files unchanged.
    std::filesystem::create_directory(dir.file("3.txt"));
    const struct {
        const char* name;
        std::function<void()> script;
        void (Editor::*command)();
        std::vector<std::string> messages;
    } cases[] = {
        {"chooser cancelled", [&] { platform.answerLevelNumber(std::nullopt); }, &Editor::swapLevelWith, {}},
        {"clear not confirmed", [&] { platform.answerBox(BoxAnswer::No); }, &Editor::clearLevel, {}},
        {"overwrite declined",
         [&] {
             platform.answerLevelNumber(2);
             platform.answerBox(BoxAnswer::Cancel);
         },
         &Editor::duplicateLevelTo, {}},
        {"unreadable level in the way", [&] { platform.answerLevelNumber(3); }, &Editor::moveLevelTo,
         {"ファイルが開けません : " + dir.file("3.txt")}},
    };
    // The cases share one editor, so each must leave it on level 1 with the files untouched for
    // the next to start from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        c.script();
        (editor.get()->*c.command)();
        EXPECT_TRUE(platform.scriptUsedUp());
        EXPECT_EQ(platform.messages, c.messages);
        EXPECT_EQ(level().currentLevel, 1);
        EXPECT_EQ(readLevel(1), kLevelOne);
        EXPECT_EQ(readLevel(2), kLevelTwo);
        EXPECT_TRUE(std::filesystem::is_directory(dir.file("3.txt")));
    }
    // Questions are not cleared between the cases, so the list covers the whole run: the clear and
    // the declined duplicate ask one each, the other two none.
    EXPECT_EQ(platform.questions, (std::vector<std::string>{"このレベルを空にしますか？", "複製先のレベルを上書きしますか？"}));
}

TEST_F(EditorLevelOrder, DuplicateOverALevelAfterTheOverwriteQuestion)
{
    startWithLevels();
    platform.answerLevelNumber(2);
    platform.answerBox(BoxAnswer::Yes);
    editor->duplicateLevelTo();
    EXPECT_TRUE(platform.scriptUsedUp());
    EXPECT_EQ(readLevel(2), kLevelOne);
    EXPECT_EQ(level().currentLevel, 1);
}

TEST_F(EditorLevelOrder, TheStartFinishesAnInterruptedOperationBeforeLoadingLevelOne)
{
    writeLevel(1, kLevelOne);
    writeLevel(2, kLevelTwo);
    // Each entry holds a level number, its content before and its content after. Once level 2 has
    // its new text, finishing the swap means writing kLevelTwo to 1.txt, whose ball is at x 50.
    ASSERT_TRUE(writeJournal(dir.path(), {"swap 1 and 2", {{1, kLevelOne, kLevelTwo}, {2, kLevelTwo, kLevelOne}}}));
    writeLevel(2, kLevelOne);  // stopped after level 2 was written
    start();
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"中断されたレベルの並べ替えを完了しました : " + dir.path()});
    EXPECT_EQ(readLevel(1), kLevelTwo);
    EXPECT_EQ(level().ballStart.x, 50) << "level 1 is read after the operation is finished";
    EXPECT_FALSE(dir.exists(kLevelJournalName));
}

TEST_F(EditorLevelOrder, AnotherGameDirectoryIsFinishedBeforeItsLevelOneLoads)
{
    startWithLevels();
    TempDir other;
    other.write("1.txt", kLevelTwo);
    // An entry without new content means the level's file is to be removed, which is why 1.txt
    // must be gone afterwards.
    ASSERT_TRUE(writeJournal(other.path(), {"clear 1", {{1, kLevelTwo, std::nullopt}}}));
    platform.messages.clear();
    ASSERT_TRUE(editor->openDirectory(other.path()));
    // Only the first message is compared, as loading the now missing level 1 can bring one of its
    // own.
    EXPECT_EQ(platform.messages.front(), "中断されたレベルの並べ替えを完了しました : " + other.path());
    EXPECT_FALSE(other.exists("1.txt"));
    EXPECT_FALSE(other.exists(kLevelJournalName));
}

TEST_F(EditorLevelOrder, TheStartSetsAnIncompleteJournalAside)
{
    writeLevel(1, kLevelOne);
    // The record stops after naming level 1, so nothing in it says what the files should hold.
    dir.write(kLevelJournalName, "varnolt level journal 1\nswap 1 and 2\nlevel 1\n");
    start();
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"中断されたレベルの並べ替えの記録を信用できないため、別名で残しました。"
                                       "レベルが変わっているかもしれません : " + dir.path()});
    EXPECT_EQ(readLevel(1), kLevelOne);
    EXPECT_FALSE(dir.exists(kLevelJournalName));
    EXPECT_EQ(setAsideJournals(dir.path()).size(), 1u) << "kept, never deleted";
}

}  // namespace
}  // namespace varnolt::test
