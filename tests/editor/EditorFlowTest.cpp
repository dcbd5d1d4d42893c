// The asking commands driven through their questions and answers alone, as the page drives them:
// no platform answers anything (the scripted one fails a test that asks it), so what each command
// asks, in which order, with which presets, and what it does with the answers shows here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "editor/FileCommands.h"
#include "editor/LevelOrderCommands.h"
#include "editor/PackCommands.h"
#include "editor/StylusCommands.h"
#include "level/LevelPack.h"

namespace varnolt {

// Failures name the question's kind.
static void PrintTo(QuestionKind kind, std::ostream* out)
{
    // GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the
    // namespace of QuestionKind. The names are indexed by the enum's value and must keep its
    // order, with entry 0 as a filler.
    constexpr const char* kNames[] = {"?", "YesNoCancel", "LevelDialog", "GridDialog", "LevelNumber",
                                      "CommentDialog", "PackFile", "ChangedFile"};
    // A value outside 1 to 7 prints as "?" instead of indexing past the eight names; a new kind
    // needs both a name and a higher bound.
    const int n = int(kind);
    *out << (n > 0 && n < 8 ? kNames[n] : "?");
}

}  // namespace varnolt

namespace varnolt::test {
namespace {

// Like the helpers after it, this fills only the field that its kind of question reads and leaves
// the rest as in a default Answer.
Answer box(BoxAnswer b)
{
    Answer a;
    a.box = b;
    return a;
}

// The index counts from 0, so 1 chooses level 2. A nonzero exit asks to close the editor instead
// of loading a level.
Answer levelDialog(bool ok, int index, int exit = 0)
{
    Answer a;
    a.levelChoice = {ok, index, exit};
    return a;
}

// Unlike the level dialog's index, this is the level's own number, counted from 1: 2 means 2.txt.
Answer levelNumber(int n)
{
    Answer a;
    a.levelNumber = n;
    return a;
}

Answer changedFile(ChangedFileAnswer c)
{
    Answer a;
    a.changedFile = c;
    return a;
}

Answer grid(int useGrid, int spacing)
{
    Answer a;
    a.grid = GridChoice{useGrid, spacing};
    return a;
}

Answer comment(std::u16string text)
{
    Answer a;
    a.comment = std::move(text);
    return a;
}

Answer packFile(std::string path)
{
    Answer a;
    a.packPath = std::move(path);
    return a;
}

// A default Answer serves as the cancel of the save question, the level, grid and comment dialogs,
// the level number chooser and the changed-file question. A new Answer field therefore needs a
// default that still reads as cancelled.
const Answer kCancel{};


// One expected question with the reply to give it. A list of steps is the whole conversation: a
// question too few or too many fails the test.
struct Step {
    QuestionKind asked;
    Answer answer;
};

// One editor on its own directory with levels 1 and 2.
struct Desk {
    // The directory and platform are declared before the editor that is built on them, so they are
    // destroyed after it.
    TempDir dir;
    ScriptedPlatform platform;
    std::unique_ptr<Editor> editor;

    explicit Desk(bool edited)
    {
        dir.write("1.txt", kLevelOne);
        dir.write("2.txt", kLevelTwo);
        editor = std::make_unique<Editor>(platform, dir.path());
        editor->create();
        // An edit without a stylus gesture: the ball start goes from 100 to 104, which makes the
        // level dirty while 1.txt keeps its old content until a save.
        if (edited)
            editor->setCoordinates({BallItem, 0}, {104, 500});
    }
    // The commands take this context directly, which lets a test hold the flow itself and answer
    // it, rather than have the editor put its questions to the platform.
    EditorContext& e() { return editor->context(); }
    // A missing file gets a text of its own, so a comparison fails with a readable value instead
    // of trying to read what is not there.
    std::string file(int n) const { return dir.exists(std::to_string(n) + ".txt") ? dir.read(std::to_string(n) + ".txt") : "(none)"; }
};

// What a save writes after Desk's edit: the ball line has 104, the other lines are those of level
// 1, and lines end in CR LF.
constexpr const char* kLevelOneEdited =
    "B 104 500\r\nE 400 100\r\nW 100 100 140 140\r\nW 300 300 380 340\r\nH 200 400\r\nH 300 500\r\n";

// Runs the command to its end, checking the kind of each question before answering it.
void drive(Flow<> command, const std::vector<Step>& steps, std::vector<Question>* asked = nullptr)
{
    // Runs the command up to its first question, or to its end if it asks none. The ASSERT checks
    // below return only from drive, so the calling test goes on to its own checks after a failure
    // here.
    command.start();
    for (size_t i = 0; i < steps.size(); ++i) {
        ASSERT_FALSE(command.done()) << "ended before question " << i + 1;
        ASSERT_EQ(command.question()->kind, steps[i].asked) << "question " << i + 1;
        // The question is copied before it is answered, because answering moves the command on to
        // its next question or its end.
        if (asked)
            asked->push_back(*command.question());
        command.answer(steps[i].answer);
    }
    // The streamed text is evaluated only when the check fails; the command is then still waiting,
    // so question() is not null there.
    ASSERT_TRUE(command.done()) << "asked one more, of kind " << int(command.question()->kind);
    EXPECT_EQ(command.question(), nullptr);
}

TEST(EditorFlow, EachAskingCommandAsksInOrderAndDoesWhatTheAnswersSay)
{
    using Command = std::function<Flow<>(EditorContext&)>;
    const Command chooseLevel = [](EditorContext& e) { return files::chooseLevel(e); };
    const Command nextLevel = [](EditorContext& e) { return files::stepLevel(e, 1); };
    const Command changeGrid = [](EditorContext& e) { return files::changeGrid(e); };
    const Command duplicateTo = [](EditorContext& e) { return order::duplicateLevelTo(e); };
    const Command clear = [](EditorContext& e) { return order::clearLevel(e); };
    // Goes in through the key handler instead of files::chooseLevel, to show that Enter passes on
    // the questions of the command it starts.
    const Command enter = [](EditorContext& e) { return stylus::keyReleased(e, kKeyEnter); };
    struct Case {
        const char* name;
        bool edited;  // unsaved changes before the command
        Command command;
        std::vector<Step> steps;
        int shownLevel;
        const char* one;  // level files 1 and 2 afterwards
        const char* two;
        int dirty;
    };
    using K = QuestionKind;
    // A save answered Yes stands even if a later question is cancelled: in the duplicate whose
    // number chooser is cancelled, file 1 holds the edit and dirty is 0, though nothing was
    // copied. After No, dirty stays 1 until another level is loaded. Duplicating leaves level 1
    // shown, and an overwrite makes file 2 equal to file 1.
    const Case cases[] = {
        {"next level, clean: no question", false, nextLevel, {}, 2, kLevelOne, kLevelTwo, 0},
        {"next level, save", true, nextLevel, {{K::YesNoCancel, box(BoxAnswer::Yes)}}, 2, kLevelOneEdited, kLevelTwo, 0},
        {"next level, do not save", true, nextLevel, {{K::YesNoCancel, box(BoxAnswer::No)}}, 2, kLevelOne, kLevelTwo, 0},
        {"next level, cancel", true, nextLevel, {{K::YesNoCancel, kCancel}}, 1, kLevelOne, kLevelTwo, 1},
        {"level dialog after the save question", true, chooseLevel,
         {{K::YesNoCancel, box(BoxAnswer::Yes)}, {K::LevelDialog, levelDialog(true, 1)}}, 2, kLevelOneEdited, kLevelTwo, 0},
        {"level dialog cancelled keeps the changes", true, chooseLevel,
         {{K::YesNoCancel, box(BoxAnswer::No)}, {K::LevelDialog, kCancel}}, 1, kLevelOne, kLevelTwo, 1},
        {"Enter in Level Select is the level dialog", false, enter, {{K::LevelDialog, levelDialog(true, 1)}}, 2,
         kLevelOne, kLevelTwo, 0},
        {"grid dialog cancelled", false, changeGrid, {{K::GridDialog, kCancel}}, 1, kLevelOne, kLevelTwo, 0},
        {"duplicate onto a level that holds one, overwrite", false, duplicateTo,
         {{K::LevelNumber, levelNumber(2)}, {K::YesNoCancel, box(BoxAnswer::Yes)}}, 1, kLevelOne, kLevelOne, 0},
        {"duplicate onto a level that holds one, keep it", false, duplicateTo,
         {{K::LevelNumber, levelNumber(2)}, {K::YesNoCancel, box(BoxAnswer::No)}}, 1, kLevelOne, kLevelTwo, 0},
        {"duplicate after saving, the number chooser cancelled", true, duplicateTo,
         {{K::YesNoCancel, box(BoxAnswer::Yes)}, {K::LevelNumber, kCancel}}, 1, kLevelOneEdited, kLevelTwo, 0},
        {"clear", false, clear, {{K::YesNoCancel, box(BoxAnswer::Yes)}}, 1, "", kLevelTwo, 0},
        {"clear answered No", false, clear, {{K::YesNoCancel, box(BoxAnswer::No)}}, 1, kLevelOne, kLevelTwo, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desk for each case, since the commands rewrite the level files and change the
        // shown level.
        Desk desk(c.edited);
        drive(c.command(desk.e()), c.steps);
        EXPECT_EQ(desk.editor->level().currentLevel, c.shownLevel);
        EXPECT_EQ(desk.file(1), c.one);
        EXPECT_EQ(desk.file(2), c.two);
        EXPECT_EQ(desk.editor->state().dirty, c.dirty);
        // The flow hands its questions to whoever drives it, so a question that reached the
        // platform would mean that a command bypassed the flow.
        EXPECT_TRUE(desk.platform.questions.empty()) << "the platform was asked";
        EXPECT_TRUE(desk.platform.scriptUsedUp());
    }
}

TEST(EditorFlow, QuestionsCarryTheirTextsAndPresets)
{
    Desk desk(true);
    std::vector<Question> asked;
    // The desk is edited, so the save question comes first. The number chooser then offers 1, the
    // number of the level shown.
    drive(order::moveLevelTo(desk.e()), {{QuestionKind::YesNoCancel, box(BoxAnswer::No)}, {QuestionKind::LevelNumber, kCancel}},
          &asked);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, kSaveQuestion);
    EXPECT_EQ(asked[1].text, "移動先のレベル");
    EXPECT_EQ(asked[1].preset, 1);

    asked.clear();
    // Both settings are changed from their defaults, and the answer differs from both again, so
    // the checks can tell presets read from the state apart from answers written back to it.
    desk.e().state.useGrid = 1;
    desk.e().state.gridSpacing = 12;
    drive(files::changeGrid(desk.e()), {{QuestionKind::GridDialog, grid(0, 20)}}, &asked);
    EXPECT_EQ(asked.at(0).useGrid, 1);
    EXPECT_EQ(asked.at(0).gridSpacing, 12);
    EXPECT_EQ(desk.editor->state().useGrid, 0);
    EXPECT_EQ(desk.editor->state().gridSpacing, 20);

    asked.clear();
    desk.editor->reloadLevel();  // the changes dropped: the level dialog comes at once
    drive(files::chooseLevel(desk.e()), {{QuestionKind::LevelDialog, levelDialog(true, 0, 1)}}, &asked);
    // The level dialog's preset is an index from 0, whereas the number chooser above had 1 for the
    // same level.
    EXPECT_EQ(asked.at(0).preset, 0);
    EXPECT_EQ(desk.platform.closeRequests, 1);
    // Exit Editor answered the save question already: the close asks nothing.
    Flow<bool> close = files::confirmClose(desk.e());
    close.start();
    ASSERT_TRUE(close.done());
    EXPECT_TRUE(close.result());
}

TEST(EditorFlow, ASaveOverAFileAnotherProgramChangedAsksWhereTo)
{
    // Differs from the level the editor loaded, which is what makes the save ask before it writes.
    constexpr const char* kOther = "B 1 1\r\nE 2 2\r\n";
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool saved;
        const char* one;
        const char* two;
    };
    using K = QuestionKind;
    // In each case where nothing is saved, the other program's file and level 2 stay as they were
    // and the edit stays dirty. Saving to level 2 leaves the foreign content in file 1 and puts
    // the edit into file 2, which also counts as saved.
    const Case cases[] = {
        {"overwrite", {{K::ChangedFile, changedFile(ChangedFileAnswer::Overwrite)}}, true, kLevelOneEdited, kLevelTwo},
        {"cancel", {{K::ChangedFile, kCancel}}, false, kOther, kLevelTwo},
        {"to a level that holds one, overwrite",
         {{K::ChangedFile, changedFile(ChangedFileAnswer::SaveToLevel)}, {K::LevelNumber, levelNumber(2)},
          {K::YesNoCancel, box(BoxAnswer::Yes)}},
         true, kOther, kLevelOneEdited},
        {"to a level that holds one, keep it",
         {{K::ChangedFile, changedFile(ChangedFileAnswer::SaveToLevel)}, {K::LevelNumber, levelNumber(2)},
          {K::YesNoCancel, box(BoxAnswer::No)}},
         false, kOther, kLevelTwo},
        {"to a level, chooser cancelled", {{K::ChangedFile, changedFile(ChangedFileAnswer::SaveToLevel)}, {K::LevelNumber, kCancel}},
         false, kOther, kLevelTwo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desk desk(true);
        // Written after the desk has loaded level 1, so the file changes behind the editor's back.
        desk.dir.write("1.txt", kOther);
        // Stepped by hand instead of through drive, which takes a Flow<> and would leave no result
        // to look at.
        Flow<bool> save = files::save(desk.e());
        save.start();
        for (const Step& step : c.steps) {
            ASSERT_FALSE(save.done());
            ASSERT_EQ(save.question()->kind, step.asked);
            save.answer(step.answer);
        }
        ASSERT_TRUE(save.done());
        EXPECT_EQ(save.result(), c.saved);
        EXPECT_EQ(desk.file(1), c.one);
        EXPECT_EQ(desk.file(2), c.two);
        EXPECT_EQ(desk.editor->state().dirty, c.saved ? 0 : 1);
    }
}

TEST(EditorFlow, PackExportAndImportGoThroughPickerAndComment)
{
    Desk desk(true);
    const std::string pack = desk.dir.file("levels.teeter");
    std::vector<Question> asked;
    // The edit has to be saved before the export, as the pack takes the saved content: its first
    // level is compared with kLevelOneEdited below.
    drive(packs::exportLevels(desk.e()),
          {{QuestionKind::YesNoCancel, box(BoxAnswer::Yes)}, {QuestionKind::PackFile, packFile(pack)},
           {QuestionKind::CommentDialog, comment(u"two levels")}},
          &asked);
    EXPECT_EQ(asked.at(1).pickMode, PackPickMode::Save);
    EXPECT_EQ(desk.platform.messages, std::vector<std::string>{"ファイルに保存しました"});
    // The pack is read back from disk, so the comment and levels are checked as written, not as
    // held by the command.
    const PackReadResult written = readPackFile(pack);
    ASSERT_EQ(written.status, PackReadStatus::Ok);
    EXPECT_EQ(packComment(written.pack.header), u"two levels");
    EXPECT_EQ(written.pack.levels[0], kLevelOneEdited);

    // Replaces level 2 on disk so that the import has something visible to undo: only the pack can
    // bring kLevelTwo back.
    desk.dir.write("2.txt", "B 9 9\r\n");
    asked.clear();
    // The export left the level clean, so no save question precedes the file picker this time.
    drive(packs::importLevels(desk.e()),
          {{QuestionKind::PackFile, packFile(pack)}, {QuestionKind::CommentDialog, comment(u"typed, not used")}}, &asked);
    EXPECT_EQ(asked.at(0).pickMode, PackPickMode::Open);
    EXPECT_EQ(asked.at(1).comment, u"two levels");  // the pack's comment shown
    EXPECT_EQ(desk.file(2), kLevelTwo);

    // Cancelled at the comment, the import writes nothing.
    desk.dir.write("2.txt", "B 9 9\r\n");
    drive(packs::importLevels(desk.e()), {{QuestionKind::PackFile, packFile(pack)}, {QuestionKind::CommentDialog, kCancel}});
    EXPECT_EQ(desk.file(2), "B 9 9\r\n");

    // A pack named by a string that is gone before the flow runs (as the page keeps a flow while
    // its question is shown): the flow reads its own copy of the name.
    Flow<> named = packs::importLevels(desk.e(), pack + "");
    // With the pack already named, the picker is skipped and the comment comes first. The flow is
    // moved in, so drive owns it from here.
    drive(std::move(named), {{QuestionKind::CommentDialog, comment(u"")}});
    EXPECT_EQ(desk.file(2), kLevelTwo);
}

TEST(EditorFlow, ACommandDroppedWhileItWaitsGoesNoFurther)
{
    Desk desk(true);
    {
        Flow<> command = files::chooseLevel(desk.e());
        command.start();
        ASSERT_EQ(command.question()->kind, QuestionKind::YesNoCancel);
        // The answer runs the save at once and stops at the next question, so file 1 is already
        // written when the flow is dropped at the closing brace.
        command.answer(box(BoxAnswer::Yes));  // saved; now the level dialog waits
        ASSERT_EQ(command.question()->kind, QuestionKind::LevelDialog);
    }
    EXPECT_EQ(desk.file(1), kLevelOneEdited);
    EXPECT_EQ(desk.editor->level().currentLevel, 1);
    // A new edit makes the level dirty again; without it the next command would ask nothing and
    // could not be dropped while waiting.
    desk.editor->setCoordinates({BallItem, 0}, {108, 500});
    {
        // Dropped while the save question of a flow inside it waits: both frames go.
        Flow<> command = files::stepLevel(desk.e(), 1);
        command.start();
        ASSERT_EQ(command.question()->kind, QuestionKind::YesNoCancel);
    }
    // The save question was never answered: the edit to 108 is neither written nor lost, and file
    // 1 still has 104 from the first command.
    EXPECT_EQ(desk.editor->state().dirty, 1);
    EXPECT_EQ(desk.file(1), kLevelOneEdited);
    // Drops the edit, so the last command runs to its end without a question, as its empty list of
    // steps requires.
    desk.editor->reloadLevel();
    // The editor takes the next command as usual.
    drive(files::stepLevel(desk.e(), 1), {});
    EXPECT_EQ(desk.editor->level().currentLevel, 2);
}

}  // namespace
}  // namespace varnolt::test
