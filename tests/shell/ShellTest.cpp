// The application as a user meets it: start-up order, the view's input mapping, the device
// services, the keys of undo and redo, playing a level, and closing the main window.

#include <QCursor>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "ModalDriver.h"
#include "RunningEditor.h"
#include "TempDir.h"
#include "TestSettings.h"
#include "dialogs/CLevelDlg.h"
#include "level/LevelFile.h"
#include "devices/DeviceServices.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltApp.h"
#include "shell/CVarnoltView.h"
#include "play/PlayLayout.h"
#include "shell/PlayMode.h"
#include "shell/PlayWindow.h"
#include "shell/QtPlatform.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

constexpr char kLevelOne[] = "B 240 500\r\nE 240 100\r\n";

const Wall kDrawnWall{100, 200, 300, 260};

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The application reads its language from the settings: this test's own, not the user's.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configDir_.path()));
        isolateSettings();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { clearSettings(); }
    void paintBeforeCreationShowsNothing();

private:
    TempDir configDir_;

private slots:
    void startUpOrder_data();
    void startUpOrder();
    void viewMapsInput_data();
    void viewMapsInput();
    void wheelOnlyWhileServiceOpen();
    void missingServiceReportedOnceAndEnds();
    void serviceLostLaterReportedOnce();
    void closeWaitsForRunningHandler();
    void closeWithUnsavedChanges_data();
    void closeWithUnsavedChanges();
    void levelSwitchThroughDialog();
    void undoRedoKeys_data();
    void undoRedoKeys();
    void playAndBackLeavesEditingAsItWas_data();
    void playAndBackLeavesEditingAsItWas();
    void playFromPointerStartsThereForThisRunOnly();
    void launchTeeterWithoutGamePlaysSelectedLevel();
};

void ShellTest::paintBeforeCreationShowsNothing()
{
    TempDir dir;
    dir.write("1.txt", kLevelOne);
    QtPlatform platform(dir.path(), /*windowed=*/true);
    DeviceServices services;
    CVarnoltView view(platform, dir.path(), services);
    view.resize(kScreenWidth, kScreenHeight);
    const QImage before = view.grab().toImage();
    QCOMPARE(before.pixelColor(240, 320), QColor(Qt::black));
    QCOMPARE(before.pixelColor(240, 500), QColor(Qt::black));
}

void ShellTest::startUpOrder_data()
{
    QTest::addColumn<bool>("withLevelFile");
    QTest::newRow("1.txt present") << true;
    QTest::newRow("1.txt missing") << false;
}

void ShellTest::startUpOrder()
{
    QFETCH(bool, withLevelFile);
    Running r;
    if (withLevelFile)
        r.dir.write("1.txt", kLevelOne);
    r.start();

    const auto& shown = r.answerer->shown;
    QCOMPARE(shown.size(), withLevelFile ? size_t(1) : size_t(2));
    if (!withLevelFile)
        QCOMPARE(shown.front().kind, QStringLiteral("box"));  // the level file's own message
    QCOMPARE(shown.back().kind, QStringLiteral("varnolt::CHelpDlg"));
    QCOMPARE(shown.back().text, QStringLiteral("About"));
    QVERIFY(!shown.back().mainWindowVisible);

    QVERIFY(r.frame().isVisible());
    QVERIFY(r.frame().windowState().testFlag(Qt::WindowFullScreen));
    QCOMPARE(r.frame().windowTitle(), QStringLiteral("1.txt[*] — Varnolt"));
    const Editor& e = r.editor();
    QCOMPARE(e.level().currentLevel, 1);
    QCOMPARE(e.state().editMode, int32_t(LevelSelect));
    QCOMPARE(e.state().useGrid, 0);
    QCOMPARE(e.state().gridSpacing, 8);
    QCOMPARE(e.level().ballStart, withLevelFile ? (LevelPoint{240, 500}) : LevelPoint{});

    // The window shows exactly what the surface holds.
    const QImage& screen = r.view().screen();
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint8_t* bgr = e.surface().row(y) + 3 * x;
            if (screen.pixel(x, y) != qRgb(bgr[2], bgr[1], bgr[0]))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
        }
    QImage blank(screen.size(), screen.format());
    blank.fill(Qt::white);
    QVERIFY(screen != blank);  // the panel, ball and goal at least
}

void ShellTest::viewMapsInput_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << QSize(480, 640) << 1;
    QTest::newRow("scale 2, centred") << QSize(1000, 1320) << 2;
}

void ShellTest::viewMapsInput()
{
    QFETCH(QSize, windowSize);
    QFETCH(int, scale);
    Running r;
    r.start(/*windowed=*/true);
    // The menu bar and the status bar take their part of the window.
    r.frame().resize(windowSize + (r.frame().size() - r.view().size()));
    QTRY_COMPARE(r.view().size(), windowSize);
    QCOMPARE(r.view().viewScale().whole, scale);

    // A key acts on its release, once however long it is held, and only when it was pressed
    // over the view (not the Enter that closed a dialog).
    r.keyEvent(QEvent::KeyPress, Qt::Key_Down);
    QCOMPARE(r.editor().state().editMode, int32_t(LevelSelect));
    r.keyEvent(QEvent::KeyRelease, Qt::Key_Down, /*autoRepeat=*/true);
    r.keyEvent(QEvent::KeyPress, Qt::Key_Down, /*autoRepeat=*/true);
    QCOMPARE(r.editor().state().editMode, int32_t(LevelSelect));
    r.keyEvent(QEvent::KeyRelease, Qt::Key_Down);
    QCOMPARE(r.editor().state().editMode, int32_t(PlaceWall));
    r.keyEvent(QEvent::KeyRelease, Qt::Key_Down);
    QCOMPARE(r.editor().state().editMode, int32_t(PlaceWall));
    r.key(Qt::Key_Up);
    QCOMPARE(r.editor().state().editMode, int32_t(LevelSelect));

    r.drawWall();
    QCOMPARE(r.editor().level().wallCount, 1);
    QCOMPARE(r.editor().level().walls[0], kDrawnWall);

    // A double click is a press: it starts a wall that the release finishes.
    r.mouse(QEvent::MouseButtonPress, 320, 400);
    r.mouse(QEvent::MouseButtonRelease, 320, 400);
    r.mouse(QEvent::MouseButtonDblClick, 320, 400);
    QCOMPARE(r.editor().state().dragState, int32_t(DrawWall));
    r.mouse(QEvent::MouseButtonRelease, 360, 440);
    QCOMPARE(r.editor().level().wallCount, 3);
    QCOMPARE(r.editor().level().walls[2], (Wall{320, 400, 360, 440}));

    // The picture is the screen at the scale, centred; the wall just drawn is picked, and its
    // outline goes with the pick.
    QVERIFY(r.view().outline());
    r.view().handle([&] { r.editor().clearPick(); });
    QVERIFY(!r.view().outline());
    r.view().grab();  // paints
    const QImage shot = r.view().grab().toImage();
    const QPoint inWall = r.at(200, 230).toPoint();
    QCOMPARE(shot.pixelColor(inWall), r.view().screen().pixelColor(200, 230));
    const QPoint lastPixel = r.view().viewScale().device.topLeft() + QPoint(kScreenWidth, kScreenHeight) * scale - QPoint(1, 1);
    QCOMPARE(shot.pixelColor(lastPixel), r.view().screen().pixelColor(kScreenWidth - 1, kScreenHeight - 1));
    QCOMPARE(r.view().screen().pixelColor(kScreenWidth - 1, kScreenHeight - 1), QColor(Qt::white));
    if (r.view().viewScale().device.topLeft() != QPoint(0, 0))
        QCOMPARE(shot.pixelColor(lastPixel + QPoint(1, 1)), QColor(Qt::black));
    // Every frame since the first changed only a part of the picture: the picture painted is
    // still the whole screen, each pixel a scale x scale block.
    const QImage painted = shot.copy(r.view().viewScale().device).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixel(x, y) != r.view().screen().pixel(x / scale, y / scale))
                QFAIL(qPrintable(QStringLiteral("painted pixel %1, %2 differs").arg(x).arg(y)));
}

void ShellTest::wheelOnlyWhileServiceOpen()
{
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.start(/*windowed=*/true);
    r.activate();
    QVERIFY(r.app->services().navWheelOpen());
    r.wheel(-120);  // towards the user: next mode
    QCOMPARE(r.editor().state().editMode, int32_t(PlaceWall));
    r.wheel(60);
    r.wheel(60);  // two half notches away: the previous mode
    QCOMPARE(r.editor().state().editMode, int32_t(LevelSelect));
    r.wheel(120);
    QCOMPARE(r.editor().state().editMode, int32_t(GridChange));

    r.app->services().closeNavWheel();
    r.wheel(-120);
    QCOMPARE(r.editor().state().editMode, int32_t(GridChange));
}

void ShellTest::missingServiceReportedOnceAndEnds()
{
    DeviceLibraries noSensor = DeviceLibraries::builtIn();
    noSensor.libraries.erase(kSensorLibrary);
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.start(/*windowed=*/true, noSensor);
    // The close waits for start-up's handler: the help text still came up.
    QCOMPARE(r.answerer->shown.size(), size_t(2));
    QCOMPARE(r.answerer->shown[1].kind, QStringLiteral("varnolt::CHelpDlg"));
    QTRY_VERIFY(!r.frame().isVisible());
    QTest::qWait(50);
    QCOMPARE(r.answerer->boxTexts(), QStringList{QStringLiteral("sensor init failure")});
}

void ShellTest::serviceLostLaterReportedOnce()
{
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.start(/*windowed=*/true);
    r.activate();
    r.drawWall();  // unsaved: the close that the failure asks for can be refused
    QVERIFY(r.answerer->boxTexts().isEmpty());
    r.app->services().libraries().libraries.erase(kNavLibrary);
    r.answerer->boxAnswers = {QMessageBox::Ok, QMessageBox::Cancel};

    // Another window takes the focus and gives it back. The failure's box and the save question
    // take and give it back too, and must not bring the failure back.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!r.app->services().navWheelOpen());
    r.frame().activateWindow();
    QTRY_COMPARE(r.answerer->boxTexts().size(), 2);
    QTest::qWait(200);
    QCOMPARE(r.answerer->boxTexts(),
             (QStringList{QStringLiteral("gesture init failure"), QStringLiteral("変更を保存しますか？")}));
    QVERIFY(r.frame().isVisible());
}

void ShellTest::closeWaitsForRunningHandler()
{
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.start(/*windowed=*/true);
    r.view().handle([&] {
        r.frame().requestClose();
        QMessageBox::information(nullptr, QStringLiteral("Varnolt"), QStringLiteral("still here"));
        QTest::qWait(20);
        QVERIFY(r.frame().isVisible());
    });
    QCOMPARE(r.answerer->shown.size(), size_t(2));
    QVERIFY(r.answerer->shown[1].mainWindowVisible);
    QTRY_VERIFY(!r.frame().isVisible());
}

void ShellTest::closeWithUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes saves") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("No discards") << int(QMessageBox::No) << true << false;
    QTest::newRow("Cancel keeps the window") << int(QMessageBox::Cancel) << false << false;
}

void ShellTest::closeWithUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.start(/*windowed=*/true);
    r.drawWall();
    const std::string withWall = formatLevelText(r.editor().level());
    r.answerer->boxAnswers = {QMessageBox::StandardButton(answer)};
    r.frame().close();
    QCOMPARE(r.answerer->boxTexts(), QStringList{QStringLiteral("変更を保存しますか？")});
    QCOMPARE(r.answerer->shown.back().caption, QStringLiteral("Varnolt"));  // boxes carry the application's name
    QCOMPARE(r.frame().isVisible(), !closed);
    QCOMPARE(r.dir.read("1.txt"), saved ? withWall : std::string(kLevelOne));

    // Nothing unsaved: no question.
    if (!closed) {
        r.editor().undo();
        r.frame().close();
        QVERIFY(!r.frame().isVisible());
        QCOMPARE(r.answerer->boxTexts().size(), 1);
    }
}

void ShellTest::levelSwitchThroughDialog()
{
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.dir.write("2.txt", "B 10 20\r\nE 30 40\r\n");
    r.start();
    r.drawWall();
    r.key(Qt::Key_Up);  // back to LevelSelect
    r.answerer->boxAnswers = {QMessageBox::Yes};
    bool fullScreenWhileOpen = true;
    int preselected = -1;
    r.answerer->onDialog = [&](QDialog* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("1000"));
        preselected = list->currentRow();
        fullScreenWhileOpen = r.frame().windowState().testFlag(Qt::WindowFullScreen);
        list->setCurrentRow(1);
        d->findChild<QPushButton*>(QStringLiteral("1"))->click();
    };
    r.key(Qt::Key_Return);
    QCOMPARE(r.answerer->shown.back().kind, QStringLiteral("varnolt::CLevelDlg"));
    QCOMPARE(preselected, 0);
    QVERIFY(!fullScreenWhileOpen);
    QVERIFY(r.frame().windowState().testFlag(Qt::WindowFullScreen));
    QCOMPARE(r.editor().level().currentLevel, 2);
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{10, 20}));
    QVERIFY(r.dir.read("1.txt").find("W 100 200 300 260") != std::string::npos);
}

void ShellTest::undoRedoKeys_data()
{
    QTest::addColumn<bool>("windowed");
    QTest::newRow("full screen") << false;
    QTest::newRow("window") << true;
}

void ShellTest::undoRedoKeys()
{
    QFETCH(bool, windowed);
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.start(windowed);
    r.activate();
    r.drawWall();
    QCOMPARE(r.editor().level().wallCount, 1);
    struct Step {
        QKeyCombination keys;
        int walls;
    };
    const Step steps[] = {
        {Qt::CTRL | Qt::Key_Z, 0},         {Qt::CTRL | Qt::Key_Y, 1},     {Qt::ALT | Qt::Key_Backspace, 0},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 1},
    };
    for (const Step& s : steps) {
        QTest::keyClick(&r.view(), s.keys.key(), s.keys.keyboardModifiers());
        QCOMPARE(r.editor().level().wallCount, s.walls);
    }
}

namespace {

// Every file of the directory with its bytes.
std::map<std::string, std::string> filesOf(const TempDir& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        files[e.path().filename().string()] = dir.read(e.path().filename().string());
    return files;
}

bool sameState(const EditorState& a, const EditorState& b)
{
    // Twenty-four 32-bit words, no padding.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void ShellTest::playAndBackLeavesEditingAsItWas_data()
{
    QTest::addColumn<int>("leaveKey");
    QTest::addColumn<int>("leaveModifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
    QTest::newRow("Shift+F5") << int(Qt::Key_F5) << int(Qt::ShiftModifier);
}

void ShellTest::playAndBackLeavesEditingAsItWas()
{
    QFETCH(int, leaveKey);
    QFETCH(int, leaveModifiers);
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.start();
    r.activate();
    r.drawWall();  // unsaved: PlaceWall mode, one wall, one undo step
    const LevelData level = r.editor().level();
    const EditorState state = r.editor().state();
    QCOMPARE(state.dirty, 1);
    const QImage picture = r.view().screen().copy();
    const auto files = filesOf(r.dir);

    QTest::keyClick(&r.view(), Qt::Key_F5);
    QVERIFY(r.view().playing());
    QVERIFY(!r.frame().menuBar()->isEnabled());
    play::PlaySession& session = r.view().playMode()->session();
    // The level as edited, the unsaved wall included.
    QVERIFY(sameContent(session.level(), level));
    QVERIFY(r.view().screen() != picture);

    // The controls hint shows, clear of the ball and the goal, until the first key.
    PlayMode& mode = *r.view().playMode();
    QVERIFY(mode.hintShown());
    QVERIFY(!mode.hintText().isEmpty());
    QVERIFY(!play::keepClearOf(session.level(), session.run()).overlaps(mode.hintBox()));
    QVERIFY(mode.hintBox().w > 100 && mode.hintBox().h > 40);

    // A held arrow rolls the ball; the editing keys, the wheel, the stylus and undo do nothing.
    r.keyEvent(QEvent::KeyPress, Qt::Key_Right);
    QTRY_VERIFY(!mode.hintShown());
    QTRY_VERIFY(session.run().x > level.ballStart.x + 5);
    r.keyEvent(QEvent::KeyRelease, Qt::Key_Right);
    r.key(Qt::Key_Down);
    r.key(Qt::Key_Up);
    r.key(Qt::Key_Return);
    r.wheel(-QWheelEvent::DefaultDeltasPerStep);
    r.wheel(QWheelEvent::DefaultDeltasPerStep);
    // The held button tilts toward the pointer, far up and to the left of the ball: full tilt.
    r.mouse(QEvent::MouseButtonPress, 50, 50);
    r.mouse(QEvent::MouseMove, 60, 40);
    QVERIFY(session.tilt().x < 0 && session.tilt().y < 0);
    QVERIFY(std::hypot(session.tilt().x, session.tilt().y) > 990);
    r.mouse(QEvent::MouseButtonRelease, 60, 40);
    // Back to the keys' tilt, which has come back to none since the arrow was let go.
    QTRY_COMPARE(session.tilt(), (play::Tilt{0, 0}));
    QTest::keyClick(&r.view(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(r.view().playing());
    // An editor redraw while playing does not replace the play picture.
    r.keyEvent(QEvent::KeyPress, Qt::Key_P);
    const QImage paused = r.view().screen().copy();
    r.editor().redraw();
    QCOMPARE(r.view().screen(), paused);
    QVERIFY(sameContent(r.editor().level(), level));
    QVERIFY(sameState(r.editor().state(), state));

    if (leaveModifiers & Qt::ShiftModifier)
        r.keyEvent(QEvent::KeyPress, Qt::Key_Shift);  // Shift held: fine tilt until F5
    QTest::keyClick(&r.view(), Qt::Key(leaveKey), Qt::KeyboardModifiers(leaveModifiers));
    QTRY_VERIFY(!r.view().playing());
    QVERIFY(r.frame().menuBar()->isEnabled());
    QVERIFY(sameContent(r.editor().level(), level));
    QCOMPARE(r.editor().level().currentLevel, level.currentLevel);
    QVERIFY(sameState(r.editor().state(), state));
    QVERIFY(r.editor().canUndo());
    QVERIFY(!r.editor().canRedo());
    QCOMPARE(r.view().screen(), picture);
    QVERIFY(filesOf(r.dir) == files);
    QVERIFY(r.frame().windowState().testFlag(Qt::WindowFullScreen));

    // Editing goes on where it was: the keys reach the editor again and undo takes the wall.
    QTest::keyClick(&r.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(r.editor().level().wallCount, 0);
    QCOMPARE(r.editor().state().dirty, 0);
    r.key(Qt::Key_Down);
    QCOMPARE(r.editor().state().editMode, int32_t(ResizeWall));
}

void ShellTest::playFromPointerStartsThereForThisRunOnly()
{
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.start();
    r.activate();
    QCursor::setPos(r.view().mapToGlobal(r.atPixel(300, 420)));
    QTest::keyClick(&r.view(), Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(r.view().playing());
    QCOMPARE(r.view().playMode()->session().start(), (LevelPoint{300, 420}));
    // R restarts there too.
    QTest::keyClick(&r.view(), Qt::Key_R);
    QCOMPARE(r.view().playMode()->session().run().x, 300.0);
    QCOMPARE(r.view().playMode()->session().run().y, 420.0);
    QTest::keyClick(&r.view(), Qt::Key_Escape);
    QTRY_VERIFY(!r.view().playing());
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{240, 500}));

    QTest::keyClick(&r.view(), Qt::Key_F5);
    QVERIFY(r.view().playing());
    QCOMPARE(r.view().playMode()->session().start(), (LevelPoint{240, 500}));
    QTest::keyClick(&r.view(), Qt::Key_Escape);
    QTRY_VERIFY(!r.view().playing());
}

void ShellTest::launchTeeterWithoutGamePlaysSelectedLevel()
{
    Running r;
    r.dir.write("1.txt", kLevelOne);
    r.dir.write("2.txt", "B 100 120\r\nE 380 560\r\nW 0 300 300 320\r\n");
    r.start();
    r.activate();
    QString played;
    LevelData playedLevel;
    bool dialogBackAfterPlay = false;
    r.answerer->onDialog = [&](QDialog* d) {
        if (auto* window = qobject_cast<PlayWindow*>(d)) {
            played = window->windowTitle();
            playedLevel = window->playMode().session().level();
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        }
        d->findChild<QListWidget*>(QStringLiteral("1000"))->setCurrentRow(1);
        d->findChild<QPushButton*>(QStringLiteral("1002"))->click();  // returns once play has ended
        dialogBackAfterPlay = d->isVisible() && QApplication::activeModalWidget() == d;
        d->findChild<QPushButton*>(QStringLiteral("2"))->click();
    };
    r.key(Qt::Key_Return);
    // After the help text: the level dialog, then play over it.
    QCOMPARE(r.answerer->shown.size(), size_t(3));
    QCOMPARE(r.answerer->shown[1].kind, QStringLiteral("varnolt::CLevelDlg"));
    QCOMPARE(r.answerer->shown[2].kind, QStringLiteral("varnolt::PlayWindow"));
    QCOMPARE(played, QStringLiteral("Play 2"));
    QCOMPARE(playedLevel.ballStart, (LevelPoint{100, 120}));
    QCOMPARE(playedLevel.wallCount, 1);
    QVERIFY(dialogBackAfterPlay);
    // Cancel: the editor stays on level 1.
    QCOMPARE(r.editor().level().currentLevel, 1);
    QCOMPARE(r.editor().level().ballStart, (LevelPoint{240, 500}));
}

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
