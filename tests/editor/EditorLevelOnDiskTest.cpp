// The editor beside another program on the same game directory: it follows its level when a
// reorder moves it, never saves over a file that changed since it was read without asking, and
// takes a save the directory's lock refuses for a failed save.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "EditorSession.h"
#include "level/DirectoryLock.h"
#include "level/LevelJournal.h"
#include "level/LevelFile.h"
#include "level/LevelOrder.h"

namespace varnolt::test {
namespace {

using EditorLevelOnDisk = EditorSession;

constexpr const char* kChanged = "1.txt には別のレベルが入っています（開いた後で別のプログラムが変更しました）";
constexpr const char* kOther = "B 300 300\r\nE 40 40\r\n";

TEST_F(EditorLevelOnDisk, UnsavedChangesGoWithTheLevelAReorderMoves)
{
    startWithLevels();
    drag({100, 500}, {{120, 500}});  // unsaved changes on level 1
    // Another program moves level 1 to 5.
    ASSERT_EQ(runLevelOperation(dir.path(), moveLevelOperation(1, 5), false).fault, LevelOrderFault::None);
    EXPECT_EQ(editor->followLevel(), Editor::LevelFollow::Moved);
    EXPECT_EQ(level().currentLevel, 5);
    EXPECT_EQ(platform.movedLevels, (std::vector<std::pair<int, int>>{{1, 5}}));
    EXPECT_EQ(level().ballStart.x, 120) << "the changes are kept";
    EXPECT_EQ(state().dirty, 1);
    EXPECT_EQ(editor->followLevel(), Editor::LevelFollow::Same);

    // The save goes to the level's new file without a question; old level 2 (now 1) is kept.
    platform.answerBox(BoxAnswer::Yes);
    editor->stepLevel(1);
    EXPECT_TRUE(platform.scriptUsedUp());
    EXPECT_EQ(readLevel(1), kLevelTwo);
    EXPECT_EQ(readLevel(5).substr(0, 9), "B 120 500");
    EXPECT_EQ(level().currentLevel, 6);
}

TEST_F(EditorLevelOnDisk, ALevelThatCannotBeToldApartCountsAsChanged)
{
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"written over", [&] { writeLevel(1, kOther); }},
        {"held by two other files", [&] {
             writeLevel(3, kLevelOne);
             writeLevel(4, kLevelOne);
             writeLevel(1, kOther);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir.file("3.txt"));
        std::filesystem::remove(dir.file("4.txt"));
        startWithLevels();
        c.change();
        EXPECT_EQ(editor->followLevel(), Editor::LevelFollow::Changed);
        EXPECT_EQ(level().currentLevel, 1);
    }
}

// The guard before every save: the save question's Yes meets a file another program replaced.
TEST_F(EditorLevelOnDisk, ASaveOverAChangedFileAsksFirst)
{
    const struct {
        const char* what;
        ChangedFileAnswer answer;
        std::optional<int> chosen;  // for Save to Level…
        int level;                  // shown afterwards
        bool savedOverOne;
        int savedTo;                // 0: nothing written
    } cases[] = {
        {"Cancel", ChangedFileAnswer::Cancel, std::nullopt, 1, false, 0},
        {"Overwrite", ChangedFileAnswer::Overwrite, std::nullopt, 2, true, 1},
        {"Save to Level 4", ChangedFileAnswer::SaveToLevel, 4, 2, false, 4},
        {"Save to Level… cancelled", ChangedFileAnswer::SaveToLevel, std::nullopt, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir.file("4.txt"));
        startWithLevels();
        drag({100, 500}, {{120, 500}});
        writeLevel(1, kOther);
        platform.changedFileQuestions.clear();
        platform.answerBox(BoxAnswer::Yes);
        platform.answerChangedFile(c.answer);
        if (c.answer == ChangedFileAnswer::SaveToLevel)
            platform.answerLevelNumber(c.chosen);
        editor->stepLevel(1);
        EXPECT_TRUE(platform.scriptUsedUp());
        EXPECT_EQ(platform.changedFileQuestions, std::vector<std::string>{kChanged});
        EXPECT_EQ(level().currentLevel, c.level);
        EXPECT_EQ(readLevel(1).substr(0, 9), c.savedOverOne ? "B 120 500" : "B 300 300");
        EXPECT_EQ(dir.exists("4.txt"), c.savedTo == 4);
        if (c.savedTo == 4) {
            EXPECT_EQ(readLevel(4).substr(0, 9), "B 120 500");
        }
        if (c.savedTo == 0) {
            EXPECT_EQ(state().dirty, 1) << "the edits are kept";
            EXPECT_EQ(level().ballStart.x, 120);
        }
    }
}

// Another program's swap of levels 1 and 2 was cut short after level 2 had its new content: the
// editor's save finishes it before writing, so the save meets level 1's new content and asks,
// instead of writing beside the journal and leaving the swap in doubt.
TEST_F(EditorLevelOnDisk, ASaveFinishesAnOperationLeftHalfDoneFirst)
{
    startWithLevels();
    drag({100, 500}, {{120, 500}});
    ASSERT_TRUE(writeJournal(dir.path(), {"swap 1 and 2", {{2, std::string(kLevelTwo), std::string(kLevelOne)},
                                                           {1, std::string(kLevelOne), std::string(kLevelTwo)}}}));
    writeLevel(2, kLevelOne);
    platform.changedFileQuestions.clear();
    platform.answerBox(BoxAnswer::Yes);
    platform.answerChangedFile(ChangedFileAnswer::Cancel);
    editor->stepLevel(1);
    EXPECT_EQ(platform.changedFileQuestions, std::vector<std::string>{kChanged});
    EXPECT_EQ(lookForPendingOperation(dir.path()).outcome, PendingOperation::None);
    EXPECT_EQ(readLevel(1), kLevelTwo);
    EXPECT_EQ(readLevel(2), kLevelOne);
    EXPECT_EQ(state().dirty, 1) << "the edits are kept";
}

TEST_F(EditorLevelOnDisk, ASaveTheLockRefusesIsAFailedSave)
{
    startWithLevels();
    drag({100, 500}, {{120, 500}});
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const DirectoryLock lock(dir.path(), LockMode::Exclusive, std::chrono::milliseconds{0});
        (void)!::write(ready[1], "y", 1);
        char go = 0;
        (void)!::read(release[0], &go, 1);
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    platform.messages.clear();
    platform.answerBox(BoxAnswer::Yes);
    const auto start = std::chrono::steady_clock::now();
    editor->stepLevel(1);
    const auto waited = std::chrono::steady_clock::now() - start;
    (void)!::write(release[1], "g", 1);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(platform.messages, std::vector<std::string>{withPath(kDirectoryBusyFormat, dir.path())});
    EXPECT_LT(waited, std::chrono::seconds{3}) << "the editor waits at most a second";
    EXPECT_EQ(level().currentLevel, 1) << "the switch is abandoned";
    EXPECT_EQ(state().dirty, 1);
    EXPECT_EQ(readLevel(1), kLevelOne);
}

}  // namespace
}  // namespace varnolt::test
