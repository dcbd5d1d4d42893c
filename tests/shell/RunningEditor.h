#pragma once
// The editor application started on a temporary game directory, with every modal window
// answered, and the user's input sent to its view.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QtMath>
#include <QWheelEvent>
#include <memory>
#include <optional>

#include "ModalDriver.h"
#include "TempDir.h"
#include "devices/DeviceServices.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltApp.h"
#include "shell/CVarnoltView.h"

namespace varnolt::test {

struct Running {
    TempDir dir;
    std::unique_ptr<ModalAnswerer> answerer = std::make_unique<ModalAnswerer>();
    std::unique_ptr<CVarnoltApp> app;
    // The desktop's own texts are English in the source; a test that reads them runs in English.
    std::optional<Language> language;

    CMainFrame& frame() { return *app->mainFrame(); }
    CVarnoltView& view() { return frame().view(); }
    Editor& editor() { return view().editor(); }

    void start(bool windowed = false, DeviceLibraries libraries = DeviceLibraries::builtIn())
    {
        ShellOptions options;
        options.directory = dir.path();
        start(options, windowed, std::move(libraries));
    }

    // An empty options.directory starts as without --dir.
    void start(ShellOptions options, bool windowed, DeviceLibraries libraries = DeviceLibraries::builtIn())
    {
        options.windowed = windowed;
        if (language)
            options.language = language;
        app = std::make_unique<CVarnoltApp>(options, std::move(libraries));
        QVERIFY(app->initInstance());
    }

    // The window active and the view holding the focus, as after a user's click on it.
    void activate()
    {
        frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame()));
        QTRY_VERIFY(view().hasFocus());
    }

    // The middle of canvas pixel (x, y) in the view.
    QPointF at(int x, int y) { return view().toWidget(QPointF(x + 0.5, y + 0.5)); }
    // The same as a whole logical position, for the cursor and QTest's clicks.
    QPoint atPixel(int x, int y)
    {
        const QPointF p = at(x, y);
        return {qFloor(p.x()), qFloor(p.y())};
    }

    void mouse(QEvent::Type type, int x, int y)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at(x, y), view().mapToGlobal(at(x, y)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&view(), &e);
    }

    void keyEvent(QEvent::Type type, Qt::Key key, bool autoRepeat = false,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent e(type, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&view(), &e);
    }

    void key(Qt::Key k)
    {
        keyEvent(QEvent::KeyPress, k);
        keyEvent(QEvent::KeyRelease, k);
    }

    void wheel(int delta)
    {
        QWheelEvent e(at(240, 320), view().mapToGlobal(at(240, 320)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &e);
    }

    // PlaceWall mode, then a wall from (100, 200) to (300, 260).
    void drawWall()
    {
        key(Qt::Key_Down);
        mouse(QEvent::MouseButtonPress, 100, 200);
        mouse(QEvent::MouseMove, 200, 230);
        mouse(QEvent::MouseButtonRelease, 300, 260);
    }
};

// A press and release on (x, y) in the current mode: in Level Select it picks the item there.
inline void click(Running& r, int x, int y)
{
    r.mouse(QEvent::MouseButtonPress, x, y);
    r.mouse(QEvent::MouseButtonRelease, x, y);
}

// The main window's command of that object name; a test naming one that is not there stops.
inline QAction* action(Running& r, const char* name)
{
    auto* a = r.frame().findChild<QAction*>(QString::fromLatin1(name));
    if (!a)
        qFatal("no action %s", name);
    return a;
}

}  // namespace varnolt::test
