// The desktop's side of the editor: menus and their shortcuts, the title, the status bar, typed
// coordinates, Ctrl+arrow nudges, level files changed by other programs, and the settings.

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "ModalDriver.h"
#include "RunningEditor.h"
#include "TestSettings.h"
#include "dialogs/CCoordinatesDlg.h"
#include "level/LevelFile.h"
#include "level/LevelOrder.h"
#include "shell/EditorSettings.h"
#include "shell/GameDirectory.h"
#include "shell/LevelFileWatcher.h"
#include "shell/MainMenus.h"
#include "shell/QtPlatform.h"
#include "shell/WindowTexts.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Ball start 240 80, goal 240 560, wall 1 from (120, 312) to (360, 328), hole 1 at (100, 200).
constexpr char kLevel[] = "B 240 80\r\nE 240 560\r\nW 120 312 360 328\r\nH 100 200\r\n";
// Its ball start (100, 100) tells the tests which level was loaded, and it has no walls or holes.
constexpr char kOtherLevel[] = "B 100 100\r\nE 300 500\r\n";
// The question in Japanese, the language the editor runs in here unless a test sets r.language to
// English.
const QString kSaveQuestion = QStringLiteral("変更を保存しますか？");

// kLevel in slot 1, kOtherLevel in slot 2, the editor started on slot 1 and its window active.
void startOnTwoLevels(Running& r, bool windowed)
{
    // Both files have to be in place before the start, which loads level 1.
    r.dir.write("1.txt", kLevel);
    r.dir.write("2.txt", kOtherLevel);
    r.start(windowed);
    r.activate();
}

// Plays a held key the way Qt reports one: a real press, then release and press pairs flagged as
// auto-repeat, then a real release. With repeats = 3 the editor sees four presses.
void ctrlArrow(Running& r, Qt::Key key, int repeats = 0)
{
    r.keyEvent(QEvent::KeyPress, key, false, Qt::ControlModifier);
    for (int i = 0; i < repeats; ++i) {
        r.keyEvent(QEvent::KeyRelease, key, true, Qt::ControlModifier);
        r.keyEvent(QEvent::KeyPress, key, true, Qt::ControlModifier);
    }
    r.keyEvent(QEvent::KeyRelease, key, false, Qt::ControlModifier);
}

// The Level menu's number chooser answered with `n`.
std::function<void(Running&)> chooseLevelNumber(int n)
{
    // The outer function only installs the answer; the inner one runs when the dialog appears.
    // Both copy n, because they outlive this call.
    return [n](Running& r) {
        r.answerer->onDialog = [n](QDialog* d) {
            auto* chooser = qobject_cast<QInputDialog*>(d);
            QVERIFY(chooser);
            chooser->setIntValue(n);
            chooser->accept();
        };
    };
}

// The class names of the dialogs shown so far, in order, such as "varnolt::CLevelDlg".
QStringList shownKinds(const Running& r)
{
    QStringList kinds;
    for (const ModalAnswerer::Shown& s : r.answerer->shown)
        kinds << s.kind;
    return kinds;
}

// Puts every kind of item into one comparable form: two numbers for a ball start, goal or hole,
// four for a wall.
std::vector<int32_t> valuesOf(Running& r, ItemRef item)
{
    return itemValues(r.editor().level(), item);
}

// The title as the window system gets it: the [*] placeholder replaced by the marker or removed.
QString shownTitle(Running& r)
{
    // A widget has no window handle until its native window is created, hence the empty title in
    // that case.
    return r.frame().windowHandle() ? r.frame().windowHandle()->title() : QString();
}

// Indices count from 0, while the texts shown to the user count from 1: this wall is "wall 1"
// there.
const ItemRef kBall{BallItem, 0};
const ItemRef kWall{WallItem, 0};

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        isolateSettings();
        // Every Running closes its main window when it goes, and this keeps Qt from quitting the
        // application after the first one.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { clearSettings(); }

    void menuCommandsReachTheEditor();
    void shortcutsWorkInFullScreen();
    void modeGroupFollowsUpDownAndWheel();
    void levelStepAsksToSave_data();
    void levelStepAsksToSave();
    void levelStepStopsAtTheEnds();
    void titleFollowsUnsavedChanges();
    void statusTexts_data();
    void statusTexts();
    void statusBarFollowsThePointer();
    void coordinatesApplyAndRefuse();
    void rightClickMenu();
    void ctrlArrowsNudge_data();
    void ctrlArrowsNudge();
    void heldCtrlArrowIsOneUndoStep();
    void fileChangedOnDisk_data();
    void fileChangedOnDisk();
    void ownSaveIsNoChangeOnDisk();
    void followsItsLevelWhenAnotherProgramMovesIt();
    void settingsRestoreTheDirectory();
};

// Triggers each menu action by name in a fresh editor on level 1 and checks its effect or the
// dialog it opens. A new command needs only a new row.
void DesktopTest::menuCommandsReachTheEditor()
{
    // Declared before the rows, whose lambdas hold it by reference.
    TempDir other;
    other.write("1.txt", kOtherLevel);
    struct Row {
        const char* action;
        // Prepares the state or queues answers before the command runs; left empty when nothing is
        // needed.
        std::function<void(Running&)> before;
        // Runs once no modal dialog is left open.
        std::function<void(Running&)> check;
    };
    // Keeps the bare pointer, which is fine for the string literals passed here but would not be
    // for a temporary string.
    const auto shows = [](const char* kind) {
        return [kind](Running& r) { QVERIFY2(shownKinds(r).contains(QLatin1String(kind)), kind); };
    };
    // For the file choosers only their appearance is checked; rejecting them ends the command
    // without a file chosen.
    const auto rejectDialogs = [](Running& r) { r.answerer->onDialog = [](QDialog* d) { d->reject(); }; };
    const Row rows[] = {
        {"mode3", {}, [](Running& r) {
             // The command has to change the editor's state and its own check mark alike.
             QCOMPARE(r.editor().state().editMode, int32_t(PlaceHole));
             QVERIFY(action(r, "mode3")->isChecked());
         }},
        {"nextLevel", {}, [](Running& r) { QCOMPARE(r.editor().level().currentLevel, 2); }},
        {"previousLevel", [](Running& r) { action(r, "nextLevel")->trigger(); },
         [](Running& r) { QCOMPARE(r.editor().level().currentLevel, 1); }},
        {"chooseLevel", {}, shows("varnolt::CLevelDlg")},
        {"grid", {}, shows("varnolt::CGridDlg")},
        {"undo", [](Running& r) { r.drawWall(); }, [](Running& r) { QCOMPARE(r.editor().level().wallCount, 1); }},
        {"redo", [](Running& r) { r.drawWall(); r.view().undo(); },
         [](Running& r) { QCOMPARE(r.editor().level().wallCount, 2); }},
        {"coordinates", [](Running& r) { click(r, 240, 80); }, shows("varnolt::CCoordinatesDlg")},
        {"importPack", rejectDialogs, shows("QFileDialog")},
        {"exportPack", rejectDialogs, shows("QFileDialog")},
        {"howToUse", {}, shows("varnolt::CHelpDlg")},
        {"about", {}, [](Running& r) {
             // Joined into one string, so the checks don't depend on how the text is split over
             // boxes.
             const QString about = r.answerer->boxTexts().join(QString());
             QVERIFY(about.contains(QStringLiteral("Motoya L Maruberi")));
             // The licence by name and its file, in either language.
             QVERIFY(about.contains(QStringLiteral("MIT")));
             QVERIFY(about.contains(QStringLiteral("LICENSE")));
         }},
        {"fullScreen", {}, [](Running& r) {
             QVERIFY(r.frame().windowState().testFlag(Qt::WindowFullScreen));
             QVERIFY(!r.frame().menuBar()->isVisible());
             // The platform object keeps its own idea of being windowed, which has to agree with
             // the frame.
             QVERIFY(!r.app->platform().isWindowed());
             // The same action leads back to the window, bringing the menu bar with it.
             action(r, "fullScreen")->trigger();
             QVERIFY(!r.frame().windowState().testFlag(Qt::WindowFullScreen));
             QVERIFY(r.frame().menuBar()->isVisible());
         }},
        {"openGameDirectory", [&other](Running& r) {
             // Replaces the folder chooser with a fixed answer, so no dialog has to be driven.
             r.app->menus()->chooseDirectory = [&other] { return QString::fromStdString(other.path()); };
         }, [&other](Running& r) {
             QCOMPARE(r.editor().directory(), other.path());
             QCOMPARE(r.editor().level().ballStart, (LevelPoint{100, 100}));
             // The directory is also remembered for the next start, not only opened.
             QCOMPARE(EditorSettings().gameDirectory().value_or(""), other.path());
         }},
        {"moveLevelTo", chooseLevelNumber(3), [](Running& r) {
             // The editor goes with its level to number 3, and what was level 2 moves down to
             // number 1.
             QCOMPARE(r.editor().level().currentLevel, 3);
             QCOMPARE(r.dir.read("3.txt"), std::string(kLevel));
             QCOMPARE(r.dir.read("1.txt"), std::string());  // took the empty level 2, kept a file
         }},
        {"swapLevelWith", chooseLevelNumber(2), [](Running& r) {
             // After the swap the editor still shows the same content, now under number 2.
             QCOMPARE(r.editor().level().currentLevel, 2);
             QCOMPARE(r.dir.read("2.txt"), std::string(kLevel));
         }},
        {"duplicateLevelTo", chooseLevelNumber(4), [](Running& r) {
             // Unlike move and swap, duplicating leaves the editor where it was.
             QCOMPARE(r.editor().level().currentLevel, 1);
             QCOMPARE(r.dir.read("4.txt"), std::string(kLevel));
         }},
        {"clearLevel", [](Running& r) { r.answerer->boxAnswers = {QMessageBox::Yes}; }, [](Running& r) {
             QCOMPARE(r.dir.read("1.txt"), std::string());  // an empty level keeps its file
             QCOMPARE(r.editor().level().wallCount, 0);
         }},
        {"quit", {}, [](Running& r) { QTRY_VERIFY(!r.frame().isVisible()); }},
    };
    for (const Row& row : rows) {
        // A new editor and directory for each row, so no command sees what an earlier one left
        // behind.
        Running r;
        r.dir.write("1.txt", kLevel);
        r.start(/*windowed=*/true);
        r.activate();
        if (row.before)
            row.before(r);
        // Counted after the preparation, so that dialogs it brought up are left out of the check
        // below.
        const size_t shownBefore = r.answerer->shown.size();
        action(r, row.action)->trigger();
        // A dialog may still be open when trigger() returns; the checks need it answered and gone.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        row.check(r);
        // A failed QVERIFY inside a row's lambda leaves only that lambda. The loop would carry on
        // without saying which command failed, so the run stops here with its name.
        if (QTest::currentTestFailed())
            qFatal("menu command %s", row.action);
        // No save question: nothing was unsaved, except after the wall of undo and redo.
        for (size_t i = shownBefore; i < r.answerer->shown.size(); ++i)
            QVERIFY(r.answerer->shown[i].text != kSaveQuestion);
    }
}

// Qt fires an action's shortcut only while a widget holding the action is visible. With the menu
// bar hidden the actions need another visible holder, and this test fails if they lose it.
void DesktopTest::shortcutsWorkInFullScreen()
{
    Running r;
    startOnTwoLevels(r, /*windowed=*/false);
    QVERIFY(r.frame().windowState().testFlag(Qt::WindowFullScreen));
    QVERIFY(!r.frame().menuBar()->isVisible());
    QVERIFY(!r.frame().statusBar()->isVisible());
    QTest::keyClick(&r.view(), Qt::Key_6);
    QCOMPARE(r.editor().state().editMode, int32_t(GridChange));
    // Back to LevelSelect before the click below, which is meant to pick the ball start.
    QTest::keyClick(&r.view(), Qt::Key_1);
    QCOMPARE(r.editor().state().editMode, int32_t(LevelSelect));
    QTest::keyClick(&r.view(), Qt::Key_PageDown);
    QCOMPARE(r.editor().level().currentLevel, 2);
    QTest::keyClick(&r.view(), Qt::Key_PageUp);
    QCOMPARE(r.editor().level().currentLevel, 1);
    click(r, 240, 80);
    ctrlArrow(r, Qt::Key_Left);
    // One step left with no grid in use: 240 becomes 239.
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{239, 80}));
    QTest::keyClick(&r.view(), Qt::Key_F11);
    // The window system may apply the new state late, so the bars are checked only after it has
    // arrived.
    QTRY_VERIFY(!r.frame().windowState().testFlag(Qt::WindowFullScreen));
    QVERIFY(r.frame().menuBar()->isVisible());
    QVERIFY(r.frame().statusBar()->isVisible());
    // Leaving full screen is stored at once, and the next start without --windowed goes by it.
    QVERIFY(!EditorSettings().fullScreen());
}

// The six modes form a ring. From mode0, Down gives mode1, two Ups go through mode0 round to
// mode5, and the wheel then crosses the same seam in both directions.
void DesktopTest::modeGroupFollowsUpDownAndWheel()
{
    Running r;
    r.start(/*windowed=*/true);
    r.activate();
    r.key(Qt::Key_Down);
    QVERIFY(action(r, "mode1")->isChecked());
    r.key(Qt::Key_Up);
    r.key(Qt::Key_Up);
    QVERIFY(action(r, "mode5")->isChecked());
    // 120 is one notch in Qt's wheel units; a negative notch steps forward, as Down does.
    r.wheel(-120);
    QVERIFY(action(r, "mode0")->isChecked());
    r.wheel(120);
    QVERIFY(action(r, "mode5")->isChecked());
}

void DesktopTest::levelStepAsksToSave_data()
{
    // The button travels as an int and is cast back in the test.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes saves and goes") << int(QMessageBox::Yes) << 2 << true;
    QTest::newRow("No goes without saving") << int(QMessageBox::No) << 2 << false;
    QTest::newRow("Cancel stays") << int(QMessageBox::Cancel) << 1 << false;
}

// Steps to level 2 with a wall unsaved and checks that each answer decides both the level shown
// and the file's content.
void DesktopTest::levelStepAsksToSave()
{
    QFETCH(int, answer);
    QFETCH(int, level);
    QFETCH(bool, saved);
    Running r;
    startOnTwoLevels(r, /*windowed=*/true);
    r.drawWall();
    // Queued before the key press, because the question comes up while the key is being handled.
    r.answerer->boxAnswers = {QMessageBox::StandardButton(answer)};
    QTest::keyClick(&r.view(), Qt::Key_PageDown);
    QCOMPARE(r.answerer->boxTexts(), QStringList{kSaveQuestion});
    QCOMPARE(r.editor().level().currentLevel, level);
    // The file differing from kLevel is the sign that the new wall was written.
    QCOMPARE(r.dir.read("1.txt") != kLevel, saved);
    // Only Cancel leaves the change pending; after Yes or No the editor shows a freshly loaded
    // level 2.
    QCOMPARE(r.editor().state().dirty, level == 1 ? 1 : 0);
}

void DesktopTest::levelStepStopsAtTheEnds()
{
    Running r;
    r.start(/*windowed=*/true);
    r.activate();
    // At either end the action is disabled and the key has no effect, so both ways are checked.
    QVERIFY(!action(r, "previousLevel")->isEnabled());
    QTest::keyClick(&r.view(), Qt::Key_PageUp);
    QCOMPARE(r.editor().level().currentLevel, 1);
    // kLevelCount - 1 steps reach the last level. The remaining four triggers hit a disabled
    // action, which Qt ignores.
    for (int i = 0; i < kLevelCount + 3; ++i)
        action(r, "nextLevel")->trigger();
    QCOMPARE(r.editor().level().currentLevel, kLevelCount);
    QVERIFY(!action(r, "nextLevel")->isEnabled());
    QTest::keyClick(&r.view(), Qt::Key_PageDown);
    QCOMPARE(r.editor().level().currentLevel, kLevelCount);
    // Each missing level file said so; nothing else came up.
    for (const QString& text : r.answerer->boxTexts())
        QVERIFY(text.startsWith(QStringLiteral("ファイルが開けません")));
}

void DesktopTest::titleFollowsUnsavedChanges()
{
    Running r;
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    // windowTitle() returns the text with its placeholder, and Qt puts in the marker according to
    // isWindowModified().
    QCOMPARE(r.frame().windowTitle(), QStringLiteral("1.txt[*] — Varnolt"));
    QVERIFY(!r.frame().isWindowModified());
    QCOMPARE(shownTitle(r), QStringLiteral("1.txt — Varnolt"));
    // The first change has to reach the frame's modified flag, the marker and the undo and redo
    // actions.
    r.drawWall();
    QVERIFY(r.frame().isWindowModified());
    QCOMPARE(shownTitle(r), QStringLiteral("1.txt* — Varnolt"));  // the marker belongs to the file
    QVERIFY(action(r, "undo")->isEnabled());
    QVERIFY(!action(r, "redo")->isEnabled());
    action(r, "undo")->trigger();
    QVERIFY(!r.frame().isWindowModified());  // back to the content as loaded
    QVERIFY(action(r, "redo")->isEnabled());
    action(r, "redo")->trigger();
    QVERIFY(r.frame().isWindowModified());
    // Saves the wall on the way to level 2, so the return to level 1 finds it in the file.
    r.answerer->boxAnswers = {QMessageBox::Yes};
    action(r, "nextLevel")->trigger();
    QCOMPARE(r.frame().windowTitle(), QStringLiteral("2.txt[*] — Varnolt"));
    QVERIFY(!r.frame().isWindowModified());
    QCOMPARE(shownTitle(r), QStringLiteral("2.txt — Varnolt"));
    action(r, "previousLevel")->trigger();
    QCOMPARE(r.frame().windowTitle(), QStringLiteral("1.txt[*] — Varnolt"));
    QVERIFY(!r.frame().isWindowModified());  // as saved
    // Two walls prove that the level came back from the saved file and not as first written.
    QCOMPARE(r.editor().level().wallCount, 2);
}

// The text starts with the pointer's position. After the item's name come the item's own
// coordinates, which needn't equal the pointer's.
void DesktopTest::statusTexts_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QPoint(400, 40) << QStringLiteral("400, 40");
    QTest::newRow("wall") << QPoint(200, 320) << QStringLiteral("200, 320    wall 3: 120 312 360 328");
    // The pointer is 5 right of and 10 above the hole's centre, so a hit anywhere on the hole
    // counts.
    QTest::newRow("hole") << QPoint(105, 190) << QStringLiteral("105, 190    hole 2: 100 200");
    QTest::newRow("ball start") << QPoint(250, 90) << QStringLiteral("250, 90    ball start: 240 80");
    QTest::newRow("goal") << QPoint(240, 560) << QStringLiteral("240, 560    goal: 240 560");
}

// Calls statusText directly, with no editor running.
void DesktopTest::statusTexts()
{
    QFETCH(QPoint, pointer);
    QFETCH(QString, text);
    // Two small walls and one hole far from the pointer come first in the text, so the items under
    // it are wall 3 and hole 2. With a single item of each kind a wrong number could go unnoticed.
    LevelData level;
    readLevelText("B 240 80\r\nE 240 560\r\nW 0 0 8 8\r\nW 0 600 8 608\r\nW 120 312 360 328\r\n"
                  "H 400 600\r\nH 100 200\r\n",
                  level);
    QCOMPARE(statusText(level, pointer), text);
    // No pointer position gives no text at all, not even empty coordinates.
    QVERIFY(statusText(level, std::nullopt).isEmpty());
}

void DesktopTest::statusBarFollowsThePointer()
{
    Running r;
    r.language = Language::English;  // the texts read below
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    r.mouse(QEvent::MouseMove, 240, 80);
    QCOMPARE(r.frame().statusBar()->currentMessage(), QStringLiteral("240, 80    ball start: 240 80"));
    // A move with the ball under the pointer: the numbers follow without the pointer moving.
    click(r, 240, 80);
    // The ball goes from y 80 to 81 while the pointer's own numbers stay at 240, 80.
    ctrlArrow(r, Qt::Key_Down);
    QCOMPARE(r.frame().statusBar()->currentMessage(), QStringLiteral("240, 80    ball start: 240 81"));
}

void DesktopTest::coordinatesApplyAndRefuse()
{
    Running r;
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    // Inside wall 1, which spans 120 to 360 across and 312 to 328 down.
    click(r, 200, 320);
    QCOMPARE(r.editor().lastPicked(), kWall);
    QStringList labels;
    QStringList presets;
    bool openAfterRefusals = true;
    // Holds the locals by reference, which works because the test waits below until the dialog has
    // closed.
    r.answerer->onDialog = [&](QDialog* d) {
        auto* dlg = qobject_cast<CCoordinatesDlg*>(d);
        QVERIFY(dlg);
        // The fields follow the order of the level file: x and y of one corner, then of the other.
        for (int i = 0; i < 4; ++i)
            presets << dlg->field(i)->text();
        // The two long numbers lie one beyond either end of the int32_t range; the rest are not a
        // single whole number.
        for (const char* bad : {"abc", "", "2147483648", "-2147483649", "1.5", "12 3"}) {
            dlg->field(2)->setText(QString::fromLatin1(bad));
            dlg->accept();
            // Collected in a flag, because a QVERIFY failing here would leave the lambda with the
            // dialog still open.
            openAfterRefusals &= dlg->isVisible();
        }
        // The two ends of the range themselves are accepted, and blanks around a number are
        // ignored.
        dlg->field(0)->setText(QStringLiteral("-2147483648"));
        dlg->field(2)->setText(QStringLiteral(" 2147483647 "));
        dlg->accept();
    };
    action(r, "coordinates")->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(presets, (QStringList{"120", "312", "360", "328"}));
    QVERIFY(openAfterRefusals);
    // One message box for each refused text, and none for the values finally accepted.
    QCOMPARE(r.answerer->boxTexts().size(), 6);
    QCOMPARE(r.answerer->boxTexts().front(),
             QStringLiteral("Please enter an integer between -2147483648 and 2147483647."));
    // Typed values are stored as they are, even far off the canvas, unlike nudges, which stop at a
    // limit.
    QCOMPARE(valuesOf(r, kWall), (std::vector<int32_t>{INT32_MIN, 312, INT32_MAX, 328}));
    QVERIFY(r.frame().isWindowModified());
    // One undo step.
    action(r, "undo")->trigger();
    QCOMPARE(valuesOf(r, kWall), (std::vector<int32_t>{120, 312, 360, 328}));
    // With nothing left to undo, both changed fields went in as a single step.
    QVERIFY(!action(r, "undo")->isEnabled());
}

void DesktopTest::rightClickMenu()
{
    Running r;
    r.language = Language::English;  // the texts read below
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    // Chooses the entry `text` of the menu that pops up next; keeps whether Delete was enabled.
    bool deleteEnabled = false;
    // Has to be called before the right click, since an open popup can hold control in its own
    // event loop; the timer then fires inside it.
    const auto choose = [&](const QString& text) {
        // The text is copied because this call returns before the timer fires, while deleteEnabled
        // belongs to the test and outlives it.
        QTimer::singleShot(50, [&, text] {
            QWidget* popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            for (QAction* a : popup->actions()) {
                if (a->text() == QStringLiteral("&Delete"))
                    deleteEnabled = a->isEnabled();
                // Triggering a disabled entry does nothing, so choosing Delete on the ball start
                // is harmless.
                if (a->text() == text)
                    a->trigger();
            }
            // Closes the menu even when no entry matched, so the test can't hang on it.
            popup->close();
        });
    };
    // Sends the press alone, with no release: the menu opens on the press, which also picks the
    // item beneath.
    const auto rightClick = [&](int x, int y) {
        QMouseEvent e(QEvent::MouseButtonPress, r.at(x, y), r.view().mapToGlobal(r.at(x, y)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&r.view(), &e);
    };
    choose(QStringLiteral("&Delete"));
    rightClick(240, 80);
    QVERIFY(!deleteEnabled);  // the ball start always stays
    QCOMPARE(r.editor().lastPicked(), kBall);

    choose(QStringLiteral("&Delete"));
    rightClick(100, 200);
    QVERIFY(deleteEnabled);
    QCOMPARE(r.editor().level().holeCount, 0);
    // The pick is dropped with the hole, so nothing still refers to the removed item.
    QVERIFY(!r.editor().lastPicked());
    r.view().undo();
    QCOMPARE(r.editor().level().holeCount, 1);

    // Coordinates… opens with the item clicked.
    r.answerer->onDialog = [](QDialog* d) { d->reject(); };
    choose(QStringLiteral("&Coordinates…"));
    rightClick(200, 320);
    // The dialog may open only after the menu has closed, hence the wait.
    QTRY_COMPARE(shownKinds(r).count(QStringLiteral("varnolt::CCoordinatesDlg")), 1);
    QCOMPARE(r.editor().lastPicked(), kWall);
}

// Each row gives a level, where to click, the grid spacing, the arrow and the item's values
// afterwards. Rows whose values stay the same also expect no change and no undo step.
void DesktopTest::ctrlArrowsNudge_data()
{
    QTest::addColumn<QString>("levelText");
    QTest::addColumn<QPoint>("pick");
    QTest::addColumn<int>("grid");  // 0: off
    QTest::addColumn<int>("key");
    QTest::addColumn<std::vector<int32_t>>("expected");
    const QString level = QString::fromLatin1(kLevel);
    QTest::newRow("ball right by 1") << level << QPoint(240, 80) << 0 << int(Qt::Key_Right)
                                     << std::vector<int32_t>{241, 80};
    // 80 lies on the 16 grid, so the step lands on the next line up, 64.
    QTest::newRow("ball up by the grid") << level << QPoint(240, 80) << 16 << int(Qt::Key_Up)
                                         << std::vector<int32_t>{240, 64};
    // Both axes snap, not only the one moved: 101 drops to 96, the multiple of 8 below it, and 203
    // + 8 = 211 drops to 208.
    QTest::newRow("off-grid hole snaps") << QStringLiteral("H 101 203\r\n") << QPoint(101, 203) << 8
                                         << int(Qt::Key_Down) << std::vector<int32_t>{96, 208};
    // Already as far right as a ball start may go, so the nudge is refused.
    QTest::newRow("ball at its limit") << QStringLiteral("B 455 80\r\n") << QPoint(455, 80) << 0
                                       << int(Qt::Key_Right) << std::vector<int32_t>{455, 80};
    QTest::newRow("goal at its limit") << QStringLiteral("E 240 30\r\n") << QPoint(240, 30) << 0 << int(Qt::Key_Up)
                                       << std::vector<int32_t>{240, 30};
    // Both corners move together, so the wall keeps its size.
    QTest::newRow("wall left by 1") << level << QPoint(200, 320) << 0 << int(Qt::Key_Left)
                                    << std::vector<int32_t>{119, 312, 359, 328};
    // A wall moves by the spacing without snapping: 312 + 10 gives 322, which is not a multiple of
    // 10.
    QTest::newRow("wall down by the grid") << level << QPoint(200, 320) << 10 << int(Qt::Key_Down)
                                           << std::vector<int32_t>{120, 322, 360, 338};
    // The right edge is already at 480. The wall stays whole where it is instead of being cut or
    // squeezed.
    QTest::newRow("wall at the canvas edge") << QStringLiteral("W 400 10 480 30\r\n") << QPoint(440, 20) << 8
                                             << int(Qt::Key_Right) << std::vector<int32_t>{400, 10, 480, 30};
}

void DesktopTest::ctrlArrowsNudge()
{
    QFETCH(QString, levelText);
    QFETCH(QPoint, pick);
    QFETCH(int, grid);
    QFETCH(int, key);
    QFETCH(std::vector<int32_t>, expected);
    Running r;
    r.dir.write("1.txt", levelText.toStdString());
    r.start(/*windowed=*/true);
    r.activate();
    click(r, pick.x(), pick.y());
    // Taken before the nudge, so the same item is compared before and after.
    const ItemRef item = r.editor().lastPicked();
    QVERIFY(item);
    const std::vector<int32_t> before = valuesOf(r, item);
    // Set directly in the state, so the row doesn't depend on the grid dialog.
    r.editor().state().useGrid = grid ? 1 : 0;
    r.editor().state().gridSpacing = grid ? grid : kDefaultGridSpacing;
    ctrlArrow(r, Qt::Key(key));
    QCOMPARE(valuesOf(r, item), expected);
    QCOMPARE(r.editor().state().editMode, int32_t(LevelSelect));  // Up and Down with Ctrl are no mode keys
    // A refused nudge must leave no trace: neither the modified mark nor an undo step that changes
    // nothing.
    QCOMPARE(r.frame().isWindowModified(), expected != before);
    QCOMPARE(r.editor().canUndo(), expected != before);
}

void DesktopTest::heldCtrlArrowIsOneUndoStep()
{
    Running r;
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    ctrlArrow(r, Qt::Key_Right);  // nothing picked yet: nothing moves
    QVERIFY(!r.editor().canUndo());
    click(r, 240, 80);
    // The press and three repeats make four steps, from 240 to 244, all in one undo step.
    ctrlArrow(r, Qt::Key_Right, /*repeats=*/3);
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{244, 80}));
    // The real release in between ends the group, so this press starts an undo step of its own.
    ctrlArrow(r, Qt::Key_Down);
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{244, 81}));
    r.view().undo();
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{244, 80}));
    r.view().undo();
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{240, 80}));
    QVERIFY(!r.editor().canUndo());
    QVERIFY(!r.frame().isWindowModified());
}

// Programs save either by writing into the file or by renaming a new one over it. After a rename
// the path names a different file, which a watch on the old one can miss, so both ways are
// covered.
void DesktopTest::fileChangedOnDisk_data()
{
    QTest::addColumn<bool>("byRename");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");  // to the question, when there are unsaved changes
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("written in place, nothing unsaved") << false << false << 0 << true;
    QTest::newRow("renamed over, nothing unsaved") << true << false << 0 << true;
    QTest::newRow("renamed over, unsaved, Yes") << true << true << int(QMessageBox::Yes) << true;
    QTest::newRow("written in place, unsaved, No") << false << true << int(QMessageBox::No) << false;
}

void DesktopTest::fileChangedOnDisk()
{
    QFETCH(bool, byRename);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, reloaded);
    Running r;
    r.language = Language::English;  // the texts read below
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    // Mode, panel and grid survive a reload.
    r.editor().state().useGrid = 1;
    // Given a value of its own, so that a reload resetting the panel would show.
    r.editor().state().panelX = 200;
    action(r, "mode2")->trigger();
    if (unsaved) {
        // The ball start is picked in mode0; mode2 is then restored so that every row expects the
        // same mode afterwards.
        action(r, "mode0")->trigger();
        click(r, 240, 80);
        ctrlArrow(r, Qt::Key_Right);
        action(r, "mode2")->trigger();
    }
    // A copy, taken before the file changes, to compare with what the editor keeps and later
    // saves.
    const LevelData editorVersion = r.editor().level();
    // An answer of 0 is no button at all, used where no question may come up.
    r.answerer->boxAnswers = {QMessageBox::StandardButton(answer)};
    if (byRename) {
        // Written in the same directory, so the rename stays on one file system and replaces the
        // level in a single step.
        r.dir.write("new.tmp", kOtherLevel);
        std::filesystem::rename(r.dir.file("new.tmp"), r.dir.file("1.txt"));
    } else {
        r.dir.write("1.txt", kOtherLevel);
    }
    // The change is noticed some time later. A reload shows in the ball start, but with No the
    // level stays as it was and only the question can be waited for.
    if (reloaded)
        QTRY_COMPARE(r.editor().level().ballStart, (LevelPoint{100, 100}));
    else
        QTRY_COMPARE(r.answerer->boxTexts().size(), 1);
    QTest::qWait(150);  // nothing more comes
    // One change asks exactly once, and with nothing unsaved it reloads without asking.
    QCOMPARE(r.answerer->boxTexts(),
             unsaved ? QStringList{QStringLiteral(
                           "The level file 1.txt was changed on disk. Reload it and lose your changes?")}
                     : QStringList{});
    QCOMPARE(r.editor().state().editMode, int32_t(ResizeWall));
    QCOMPARE(r.editor().state().useGrid, 1);
    QCOMPARE(r.editor().state().panelX, 200);
    if (reloaded) {
        QCOMPARE(r.editor().level().wallCount, 0);
        QVERIFY(!r.frame().isWindowModified());
        // The rest applies only to the answer No.
        return;
    }
    // No keeps the editor's version; the next save asks before it replaces the other program's
    // level, and Overwrite writes it.
    QVERIFY(sameContent(r.editor().level(), editorVersion));
    QVERIFY(r.frame().isWindowModified());
    // The first Yes answers the save question, the second the one about replacing the other
    // program's level.
    r.answerer->boxAnswers = {QMessageBox::Yes, QMessageBox::Yes};
    action(r, "nextLevel")->trigger();
    QVERIFY(r.answerer->boxTexts().contains(
        QStringLiteral("1.txt now holds a different level (changed by another program since you opened it)")));
    QCOMPARE(r.dir.read("1.txt"), formatLevelText(editorVersion));
}

// The tool moves the level the editor shows, with unsaved changes on it: the editor goes with it
// (title, number, changes), says so in the status bar, asks nothing, and saves to the new file.
void DesktopTest::followsItsLevelWhenAnotherProgramMovesIt()
{
    Running r;
    startOnTwoLevels(r, /*windowed=*/true);
    r.drawWall();
    const LevelData edited = r.editor().level();
    // Works directly on the directory, past the running editor, as another program would. Level 1
    // becomes 3, and the former level 2 becomes 1.
    QCOMPARE(runLevelOperation(r.dir.path(), moveLevelOperation(1, 3), false).fault, LevelOrderFault::None);
    // The editor learns of the move only through its file watching, so this has to wait.
    QTRY_COMPARE(r.editor().level().currentLevel, 3);
    QTRY_COMPARE(r.frame().statusBar()->currentMessage(), QStringLiteral("レベル 1 は別のプログラムによって 3 に移されました"));
    QCOMPARE(r.frame().windowTitle(), QStringLiteral("3.txt[*] — Varnolt"));
    QVERIFY(r.frame().isWindowModified());
    QVERIFY(sameContent(r.editor().level(), edited));
    // Leaves time for a late question about the changed file, which must not come.
    QTest::qWait(150);
    QCOMPARE(r.answerer->boxTexts(), QStringList{});
    r.answerer->boxAnswers = {QMessageBox::Yes};
    action(r, "nextLevel")->trigger();
    // The save question, then level 4's missing file; no question about a changed file.
    QCOMPARE(r.answerer->boxTexts().front(), kSaveQuestion);
    QCOMPARE(r.answerer->boxTexts().size(), 2);
    QCOMPARE(r.dir.read("3.txt"), formatLevelText(edited));
    // The save must not go to the old number: 1.txt now holds the former level 2, which would be
    // lost.
    QCOMPARE(r.dir.read("1.txt"), std::string(kOtherLevel));
}

// The editor's own write also changes the watched file. It must not be taken for another
// program's, or the editor would ask or reload after every save.
void DesktopTest::ownSaveIsNoChangeOnDisk()
{
    Running r;
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    r.drawWall();
    // Saved on the way to the level dialog, which is then cancelled: level 1 stays.
    r.answerer->boxAnswers = {QMessageBox::Yes};
    r.answerer->onDialog = [](QDialog* d) { d->reject(); };
    action(r, "chooseLevel")->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(r.editor().level().currentLevel, 1);
    QVERIFY(r.dir.read("1.txt") != kLevel);
    // Gives the notice of the file change time to arrive; the next line then waits until the
    // watcher has nothing pending.
    QTest::qWait(300);
    QTRY_VERIFY(!r.app->watcher()->checkPending());
    QCOMPARE(r.answerer->boxTexts(), QStringList{kSaveQuestion});
    QVERIFY(r.editor().canUndo());  // a reload would have started a fresh history
}

void DesktopTest::settingsRestoreTheDirectory()
{
    TempDir remembered;
    remembered.write("1.txt", kOtherLevel);
    // Stored before the editor starts, as an earlier session would have left it.
    EditorSettings().setGameDirectory(remembered.path());
    {
        Running r;
        // Options without a directory leave the choice to the stored setting.
        r.start(ShellOptions{}, /*windowed=*/true);
        QCOMPARE(r.editor().directory(), remembered.path());
        QCOMPARE(r.editor().level().ballStart, (LevelPoint{100, 100}));
        // The size has to be stored by the time this Running is destroyed, because the next block
        // expects it back.
        r.frame().resize(700, 900);
    }
    {
        // --dir wins; the window comes back at its size.
        Running r;
        // This Running uses its own directory, which has to win over the remembered one that still
        // exists.
        r.dir.write("1.txt", kLevel);
        r.start(/*windowed=*/true);
        QCOMPARE(r.editor().directory(), r.dir.path());
        QCOMPARE(r.frame().size(), QSize(700, 900));
    }
    {
        // A remembered directory that is gone: the default one in the user's data directory, as
        // without a setting; never the program's own.
        std::filesystem::remove_all(remembered.file(""));
        Running r;
        r.start(ShellOptions{}, /*windowed=*/true);
        // The missing directory is neither created again nor reported as a failed start; the
        // editor falls back to the default.
        QCOMPARE(r.editor().directory(), defaultGameDirectory());
        QVERIFY(r.editor().directory() != programDirectory());
    }
    {
        // Full screen left with F11 last time: a window without --windowed.
        EditorSettings().setFullScreen(false);
        Running r;
        // False only means that no window was asked for, so the stored setting decides.
        r.start(ShellOptions{}, /*windowed=*/false);
        QVERIFY(r.app->platform().isWindowed());
        QVERIFY(!r.frame().windowState().testFlag(Qt::WindowFullScreen));
    }
}

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
