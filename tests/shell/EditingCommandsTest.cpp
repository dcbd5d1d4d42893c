// The editing commands a desktop user reaches for: File → Save, the picked item shown and acted
// on (Delete, Esc), the status bar while playing, and the dialogs walked with the keyboard.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <vector>

#include "ModalDriver.h"
#include "RunningEditor.h"
#include "TestSettings.h"
#include "dialogs/CCommentDlg.h"
#include "dialogs/CCoordinatesDlg.h"
#include "dialogs/CGridDlg.h"
#include "dialogs/CHelpDlg.h"
#include "dialogs/CLevelDlg.h"
#include "dialogs/DialogUnits.h"
#include "scene/RenderEditor.h"
#include "scene/SpriteSheet.h"
#include "shell/QtPlatform.h"
#include "shell/Translation.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Ball start 240 80, goal 240 560, wall 1 from (120, 312) to (360, 328), hole 1 at (100, 200).
constexpr char kLevel[] = "B 240 80\r\nE 240 560\r\nW 120 312 360 328\r\nH 100 200\r\n";

// What the view shows, in its own pixels, and where it differs from the editor's picture.
QImage shown(Running& r)
{
    return r.view().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect differingFromScreen(Running& r, const QImage& shot)
{
    QRect differs;
    const QRect screen = r.view().viewScale().device;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (shot.pixel(screen.x() + x, screen.y() + y) != r.view().screen().pixel(x, y))
                differs |= QRect(x, y, 1, 1);
    return differs;
}

bool surfaceEquals(const DibSurface& a, const DibSurface& b)
{
    return a.imageSize == b.imageSize && std::memcmp(a.pixels, b.pixels, size_t(a.imageSize)) == 0;
}

}  // namespace

class EditingCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        isolateSettings();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { clearSettings(); }

    void saveFromTheFileMenu();
    void pickedItemIsOutlinedOverThePicture();
    void deleteAndEscapeActOnThePick();
    void statusBarFollowsThePlay();
    void dialogTabOrder_data();
    void dialogTabOrder();
    void ownDialogButtonsHaveMnemonics();
};

void EditingCommandsTest::saveFromTheFileMenu()
{
    Running r;
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    click(r, 240, 80);
    r.mouse(QEvent::MouseButtonPress, 240, 80);
    r.mouse(QEvent::MouseMove, 250, 90);
    r.mouse(QEvent::MouseButtonRelease, 250, 90);
    QVERIFY(r.frame().isWindowModified());
    QTest::keyClick(&r.view(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!r.frame().isWindowModified());
    QVERIFY(r.editor().matchesCleanPoint(r.dir.read("1.txt")));
    QVERIFY(r.dir.read("1.txt") != kLevel);
    QVERIFY(r.answerer->boxTexts().isEmpty());  // no question on the way
    QVERIFY(r.editor().canUndo());

    // A save that cannot be made says so, as the question's Yes would, and the marker stays.
    r.mouse(QEvent::MouseButtonPress, 250, 90);
    r.mouse(QEvent::MouseMove, 260, 100);
    r.mouse(QEvent::MouseButtonRelease, 260, 100);
    std::filesystem::remove_all(r.dir.path());
    action(r, "save")->trigger();
    QCOMPARE(r.answerer->boxTexts().size(), qsizetype(1));
    QVERIFY(r.frame().isWindowModified());
}

void EditingCommandsTest::pickedItemIsOutlinedOverThePicture()
{
    Running r;
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    const QImage plain = shown(r);
    QVERIFY(differingFromScreen(r, plain).isEmpty());

    // A hole placed is picked, and outlined in the window; the editor's picture stays its own.
    QTest::keyClick(&r.view(), Qt::Key_4);
    QCOMPARE(r.editor().state().editMode, int32_t(PlaceHole));
    click(r, 300, 450);
    QCOMPARE(r.editor().lastPicked(), (ItemRef{HoleItem, 1}));
    // The surface holds exactly what the editor draws for this level and state.
    DibSurface drawn;
    drawn.create(kSurfaceWidth, kSurfaceHeight);
    loadSpriteSheet(drawn, r.editor().language());
    renderEditor(r.editor().level(), r.editor().state(), drawn);
    QVERIFY(surfaceEquals(drawn, r.editor().surface()));
    const QImage outlined = shown(r);
    const QRect differs = differingFromScreen(r, outlined);
    QVERIFY(!differs.isEmpty());
    // Around the hole (radius 30) and nowhere else.
    QVERIFY2(QRect(260, 410, 81, 81).contains(differs), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(differs.x()).arg(differs.y()).arg(differs.width()).arg(differs.height())));
    QVERIFY(differs.width() > 60 && differs.height() > 60);

    // Picking another item moves the outline: the hole's place shows the picture again.
    QTest::keyClick(&r.view(), Qt::Key_1);
    click(r, 200, 320);  // the wall
    QCOMPARE(r.editor().lastPicked(), (ItemRef{WallItem, 0}));
    const QRect wallDiffers = differingFromScreen(r, shown(r));
    QVERIFY(QRect(110, 300, 261, 41).contains(wallDiffers));
    QVERIFY(wallDiffers.width() > 240);
    // Play shows its own picture, without the pick; back from it, the pick is outlined again.
    QTest::keyClick(&r.view(), Qt::Key_F5);
    QVERIFY(r.view().playing());
    QVERIFY(!r.view().outline());
    QTest::keyClick(&r.view(), Qt::Key_Escape);
    QTRY_VERIFY(!r.view().playing());
    QCOMPARE(differingFromScreen(r, shown(r)), wallDiffers);

    // Esc: nothing picked, and the window is the picture again.
    QTest::keyClick(&r.view(), Qt::Key_Escape);
    QVERIFY(!r.editor().lastPicked());
    QVERIFY(differingFromScreen(r, shown(r)).isEmpty());
}

void EditingCommandsTest::deleteAndEscapeActOnThePick()
{
    Running r;
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    // The ball start and the goal stay.
    for (QPoint p : {QPoint(240, 80), QPoint(240, 560)}) {
        click(r, p.x(), p.y());
        QTest::keyClick(&r.view(), Qt::Key_Delete);
        QCOMPARE(r.editor().level().wallCount, 1);
        QCOMPARE(r.editor().level().holeCount, 1);
        QVERIFY(!r.frame().isWindowModified());
    }
    // A wall goes, as one undo step.
    click(r, 200, 320);
    QTest::keyClick(&r.view(), Qt::Key_Delete);
    QCOMPARE(r.editor().level().wallCount, 0);
    QVERIFY(!r.editor().lastPicked());
    QVERIFY(r.frame().isWindowModified());
    QTest::keyClick(&r.view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(r.editor().level().wallCount, 1);
    QVERIFY(!r.frame().isWindowModified());
    // After Esc, Delete has nothing to remove.
    click(r, 100, 200);
    QCOMPARE(r.editor().lastPicked(), (ItemRef{HoleItem, 0}));
    QTest::keyClick(&r.view(), Qt::Key_Escape);
    QTest::keyClick(&r.view(), Qt::Key_Delete);
    QCOMPARE(r.editor().level().holeCount, 1);
}

void EditingCommandsTest::statusBarFollowsThePlay()
{
    Running r;
    r.language = Language::English;  // the texts read below
    r.dir.write("1.txt", kLevel);
    r.start(/*windowed=*/true);
    r.activate();
    r.mouse(QEvent::MouseMove, 240, 80);
    const QString editing = r.frame().statusBar()->currentMessage();
    QVERIFY(editing.contains(QStringLiteral("ball start")));
    QTest::keyClick(&r.view(), Qt::Key_F5);
    QVERIFY(r.view().playing());
    QVERIFY(r.frame().statusBar()->currentMessage().startsWith(QStringLiteral("Playing: ")));
    QTest::keyClick(&r.view(), Qt::Key_P);
    QTRY_VERIFY(r.frame().statusBar()->currentMessage().startsWith(QStringLiteral("Playing: paused at ")));
    QTest::keyClick(&r.view(), Qt::Key_Escape);
    QTRY_VERIFY(!r.view().playing());
    QCOMPARE(r.frame().statusBar()->currentMessage(), editing);
}

// Each dialog's controls in the order Tab walks them (by template ID), and the one that has the
// focus when it opens: the first of them.
void EditingCommandsTest::dialogTabOrder_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("level") << 0 << QList<int>{1000, 1001, 1002, 1003, 1004, kDialogOk, kDialogCancel};
    QTest::newRow("grid") << 1 << QList<int>{1002, 1003, kDialogOk, kDialogCancel};
    QTest::newRow("comment") << 2 << QList<int>{1005, kDialogOk, kDialogCancel};
    QTest::newRow("help") << 3 << QList<int>{kDialogOk};
}

void EditingCommandsTest::dialogTabOrder()
{
    QFETCH(int, dialog);
    QFETCH(QList<int>, order);
    QtPlatform platform("/nowhere/", true);
    std::unique_ptr<QDialog> d;
    switch (dialog) {
    case 0: {
        auto* level = new CLevelDlg(platform, "/nowhere/");
        level->selectedIndex = 6;
        d.reset(level);
        break;
    }
    case 1: {
        auto* grid = new CGridDlg;
        grid->gridSpacing = 8;
        d.reset(grid);
        break;
    }
    case 2:
        d.reset(new CCommentDlg);
        break;
    default:
        d.reset(new CHelpDlg);
        break;
    }
    QList<int> walked;
    QWidget* first = nullptr;
    QStringList unnamed;
    onNextModal([&](QWidget* w) {
        auto* shownDialog = static_cast<QDialog*>(w);
        first = shownDialog->focusWidget();
        QWidget* at = first;
        for (qsizetype i = 0; at && i < order.size(); ++i) {
            walked << at->objectName().toInt();
            // Every control a user reaches has a name that a screen reader can say.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(at);
            if (!a || a->text(QAccessible::Name).isEmpty())
                unnamed << at->objectName();
            QTest::keyClick(at, Qt::Key_Tab);
            at = shownDialog->focusWidget();
        }
        walked << (at ? at->objectName().toInt() : 0);  // round to the first again
        shownDialog->reject();
    });
    d->exec();
    QVERIFY(first);
    QCOMPARE(walked, order + QList<int>{order.front()});
    QCOMPARE(unnamed, QStringList());
}

// The phone's dialogs keep their captions as given; the buttons of the desktop's own dialogs (typed
// coordinates, the level number chooser) have mnemonics, in either language.
void EditingCommandsTest::ownDialogButtonsHaveMnemonics()
{
    QtPlatform platform("/nowhere/", true);
    Translation translation;
    for (Language language : {Language::Japanese, Language::English}) {
        QVERIFY(translation.install(language));
        QStringList buttons;
        const auto readButtons = [&buttons](QWidget* w) {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                buttons << b->text();
            static_cast<QDialog*>(w)->reject();
        };
        onNextModal(readButtons);
        CCoordinatesDlg coordinates(CCoordinatesDlg::labelsFor(2), {1, 2});
        coordinates.exec();
        onNextModal(readButtons);
        platform.chooseLevelNumber("移動先のレベル", 3);
        QCOMPARE(buttons.size(), qsizetype(4));
        for (const QString& text : buttons)
            QVERIFY2(QRegularExpression(QStringLiteral("&[^&]")).match(text).hasMatch(), qPrintable(text));
    }
}

QTEST_MAIN(EditingCommandsTest)
#include "EditingCommandsTest.moc"
