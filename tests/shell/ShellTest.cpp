// The application as a user meets it: start-up order, the view's input mapping, the device
// services, the keys of undo and redo, and closing the main window.

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ModalDriver.h"
#include "RunningEditor.h"
#include "TempDir.h"
#include "TestSettings.h"
#include "dialogs/CLevelDlg.h"
#include "level/LevelFile.h"
#include "platform/DeviceServices.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltApp.h"
#include "shell/CVarnoltView.h"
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
    QCOMPARE(r.frame().windowTitle(), QStringLiteral("1.txt — Varnolt[*]"));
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
    QCOMPARE(r.view().scale(), scale);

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

    // The picture is the screen at the scale, centred.
    r.view().grab();  // paints
    const QImage shot = r.view().grab().toImage();
    const QPoint inWall = r.at(200, 230).toPoint();
    QCOMPARE(shot.pixelColor(inWall), r.view().screen().pixelColor(200, 230));
    const QPoint lastPixel = r.view().screenOrigin() + QPoint(kScreenWidth, kScreenHeight) * scale - QPoint(1, 1);
    QCOMPARE(shot.pixelColor(lastPixel), r.view().screen().pixelColor(kScreenWidth - 1, kScreenHeight - 1));
    QCOMPARE(r.view().screen().pixelColor(kScreenWidth - 1, kScreenHeight - 1), QColor(Qt::white));
    if (r.view().screenOrigin() != QPoint(0, 0))
        QCOMPARE(shot.pixelColor(lastPixel + QPoint(1, 1)), QColor(Qt::black));
    // Every frame since the first changed only a part of the picture: the picture painted is
    // still the whole screen, each pixel a scale x scale block.
    const QImage painted = shot.copy(r.view().screenRect()).convertToFormat(QImage::Format_RGB32);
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

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
