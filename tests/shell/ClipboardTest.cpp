// Copy, Copy Level and Paste through the system clipboard, with their shortcuts, in the running
// application (offscreen).

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QtMath>
#include <memory>

#include "ModalDriver.h"
#include "TempDir.h"
#include "TestSettings.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltApp.h"
#include "shell/CVarnoltView.h"
#include "shell/ClipboardActions.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Tests click the wall at its centre, (340, 320), and the hole at (100, 300).
constexpr char kLevelOne[] = "B 240 500\r\nE 240 100\r\nW 300 300 380 340\r\nH 100 300\r\n";

// Members are destroyed in reverse order, so the application goes first, while the answerer and
// the directory it worked with still exist.
struct Running {
    TempDir dir;
    std::unique_ptr<ModalAnswerer> answerer = std::make_unique<ModalAnswerer>();
    std::unique_ptr<CVarnoltApp> app;

    // The editor windowed on level 1, its window active: false when it did not start or the
    // window never became active, and key presses would go nowhere.
    [[nodiscard]] bool start()
    {
        // Written before the application is created, so that level 1 has content when it starts.
        dir.write("1.txt", kLevelOne);
        ShellOptions options;
        options.directory = dir.path();
        options.windowed = true;
        options.language = Language::English;  // the notes and menus read below
        app = std::make_unique<CVarnoltApp>(options);
        if (!app->initInstance())
            return false;
        frame().activateWindow();
        return QTest::qWaitForWindowActive(&frame());
    }

    // These accessors dereference without a check and are valid only after start() has returned
    // true.
    CMainFrame& frame() { return *app->mainFrame(); }
    CVarnoltView& view() { return frame().view(); }
    Editor& editor() { return view().editor(); }
    // Found through Qt's object tree, so the actions object has to stay a descendant of the frame.
    ClipboardActions& actions() { return *frame().findChild<ClipboardActions*>(); }

    // Adding one half aims at the middle of a level pixel, and flooring gives the widget pixel
    // that holds that point whatever the view's scale.
    QPoint at(int x, int y)
    {
        const QPointF p = view().toWidget(QPointF(x + 0.5, y + 0.5));
        return {qFloor(p.x()), qFloor(p.y())};
    }
    // A press and release in place: picks the item there and moves nothing.
    void click(int x, int y) { QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, at(x, y)); }
    void keys(QKeyCombination k) { QTest::keyClick(&view(), k.key(), k.keyboardModifiers()); }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }
};

}  // namespace

class ClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The application reads and keeps its settings: this test's own, not the user's.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configDir_.path()));
        // Has to run before the first Running is built, because the application reads its settings
        // at start.
        isolateSettings();
        // Each test closes its own main window; Qt would otherwise take the last one closing as
        // the end of the whole application.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { clearSettings(); }
    void copyThenPasteAtThePointer();
    void copyLevelAndPasteItBack();
    void textWithoutItemsChangesNothing();
    void pastePastTheLimitIsRefused();
    void editMenuAndStatusBar();

private:
    TempDir configDir_;
};

void ClipboardTest::copyThenPasteAtThePointer()
{
    Running r;
    QVERIFY(r.start());
    r.click(340, 320);
    r.keys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(r.clipboard(), QStringLiteral("W 300 300 380 340"));
    r.click(100, 300);
    r.keys(Qt::CTRL | Qt::Key_C);
    QCOMPARE(r.clipboard(), QStringLiteral("H 100 300"));

    // The hole has replaced the wall on the clipboard, so the wall is copied again.
    r.click(340, 320);
    r.keys(Qt::CTRL | Qt::Key_C);
    // Ctrl+V pastes at the pointer. From the wall's centre (340, 320) to (100, 500) is a shift of
    // (-240, +180), so corner 300 300 becomes 60 480 and 380 340 becomes 140 520.
    QCursor::setPos(r.view().mapToGlobal(r.at(100, 500)));
    if (!r.view().screenRect().contains(QPointF(r.view().mapFromGlobal(QCursor::pos()))))
        QSKIP("this platform keeps no pointer position");
    r.keys(Qt::CTRL | Qt::Key_V);
    // A reference to the editor's own level, so the comparison after the undo sees the restored
    // state.
    const LevelData& level = r.editor().level();
    QCOMPARE(level.wallCount, 2);
    // The wall's centre (340, 320) lands on the pointer, its size kept.
    QCOMPARE(level.walls[1], (Wall{60, 480, 140, 520}));

    r.keys(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(level.wallCount, 1);
    QCOMPARE(r.editor().state().dirty, 0);
}

void ClipboardTest::copyLevelAndPasteItBack()
{
    Running r;
    QVERIFY(r.start());
    // Created before the shortcut is sent, since a spy records only signals emitted after it
    // exists.
    QSignalSpy status(&r.actions(), &ClipboardActions::statusMessage);
    r.keys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    // Items are joined by a bare "\n" with none at the end, although the level file uses "\r\n".
    QCOMPARE(r.clipboard(), QStringLiteral("B 240 500\nE 240 100\nW 300 300 380 340\nH 100 300"));
    QCOMPARE(status.size(), 1);

    // The first line is the ball start: it lands on the point, everything else keeps its place
    // around it, and the walls and holes come in a second time.
    r.actions().pasteAt({200, 400});
    // The ball start goes from (240, 500) to (200, 400), so everything shifts by (-40, -100): goal
    // 240 100 becomes 200 0, wall 300 300 380 340 becomes 260 200 340 240, and hole 100 300
    // becomes 60 200.
    const LevelData& level = r.editor().level();
    QCOMPARE(level.ballStart, (LevelPoint{200, 400}));
    QCOMPARE(level.goal, (LevelPoint{200, 0}));
    QCOMPARE(level.wallCount, 2);
    QCOMPARE(level.walls[1], (Wall{260, 200, 340, 240}));
    QCOMPARE(level.holes[1], (Hole{60, 200}));
    QVERIFY(r.editor().canUndo());
    // One undo takes back the whole paste: the replaced ball start and the added wall together.
    r.keys(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(level.ballStart, (LevelPoint{240, 500}));
    QCOMPARE(level.wallCount, 1);
    QVERIFY(!r.editor().canUndo());
}

// Neither line counts as an item: the first merely begins with the hole's letter, and the second
// has three numbers where a wall has four.
void ClipboardTest::textWithoutItemsChangesNothing()
{
    Running r;
    QVERIFY(r.start());
    QSignalSpy status(&r.actions(), &ClipboardActions::statusMessage);
    QGuiApplication::clipboard()->setText(QStringLiteral("Hello World\nW 1 2 3"));
    r.actions().pasteAt({240, 320});
    QCOMPARE(r.editor().level().wallCount, 1);
    QCOMPARE(r.editor().level().holeCount, 1);
    QVERIFY(!r.editor().canUndo());
    QCOMPARE(status.size(), 1);
    QVERIFY(status.front().front().toString().startsWith(QStringLiteral("Nothing pasted")));
    QVERIFY(r.answerer->boxTexts().isEmpty());
}

void ClipboardTest::pastePastTheLimitIsRefused()
{
    Running r;
    QVERIFY(r.start());
    QString text;
    // One hole is already in the level, so these 100 would make 101. The paste is refused whole
    // instead of being filled up to the limit.
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("H %1 %1\n").arg(i);
    QGuiApplication::clipboard()->setText(text);
    r.actions().pasteAt({240, 320});
    QCOMPARE(r.editor().level().holeCount, 1);
    QVERIFY(!r.editor().canUndo());
    // The box may come up only once events are processed, so the test waits for it.
    QTRY_COMPARE(r.answerer->boxTexts().size(), qsizetype(1));
    QVERIFY(r.answerer->boxTexts().front().contains(QStringLiteral("101 holes")));
}

void ClipboardTest::editMenuAndStatusBar()
{
    Running r;
    QVERIFY(r.start());
    QMenu* edit = nullptr;
    // The menu is found by its English text, which is why start() fixes the language.
    for (QAction* a : r.frame().menuBar()->actions())
        if (a->text() == QStringLiteral("&Edit"))
            edit = a->menu();
    QVERIFY(edit);
    // Separators are recorded as "-", so the comparison covers the grouping as well as the order.
    QStringList texts;
    for (QAction* a : edit->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, (QStringList{"&Undo", "&Redo", "-", "&Copy", "Copy &Level", "&Paste", "-", "&Coordinates…", "&Delete",
                              "De&select"}));
    QCOMPARE(r.actions().copyAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));

    // Nothing picked yet: nothing to copy.
    QVERIFY(!r.actions().copyAction()->isEnabled());
    r.click(340, 320);
    QVERIFY(r.actions().copyAction()->isEnabled());

    // No spy here: the message has to travel from the actions to the frame's status bar.
    QGuiApplication::clipboard()->setText(QStringLiteral("no items"));
    r.actions().pasteAt({240, 320});
    QVERIFY(r.frame().statusBar()->currentMessage().startsWith(QStringLiteral("Nothing pasted")));
}

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
