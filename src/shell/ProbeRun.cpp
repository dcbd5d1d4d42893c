/*
 * Measures how quickly the editor starts, answers a drag and closes, using the real application
 * and window. It writes a crowded level into a temporary directory, starts the editor there, drags
 * the ball start with synthetic mouse events and prints the times. The steps depend on their
 * order: the first paint must have come before the drag, and closing destroys the editor. The
 * result is 1 if the directory, the start or the painting fails, else 0.
 */
#include "shell/ProbeRun.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "dialogs/CHelpDlg.h"
#include "dialogs/DialogUnits.h"
#include "level/LevelFile.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltApp.h"
#include "shell/CVarnoltView.h"

namespace varnolt {

namespace {

constexpr int kMoves = 200;
constexpr int kPaintTimeoutMs = 2000;

// Every wall and hole the level can hold, the D marker, the ball and the goal.
LevelData busyLevel()
{
    LevelData level;
    level.wallCount = kMaxWalls;
    for (int i = 0; i < kMaxWalls; ++i) {
        // Ten walls to a row: wall 23 has left 8 + 3 * 47 = 149 and top 8 + 2 * 30 = 68.
        const int left = 8 + (i % 10) * 47, top = 8 + (i / 10) * 30;
        level.walls[i] = {left, top, left + 40, top + 20};
    }
    level.holeCount = kMaxHoles;
    for (int i = 0; i < kMaxHoles; ++i)
        level.holes[i] = {30 + (i % 10) * 46, 330 + (i / 10) * 26};
    level.ballStart = {240, 608};
    level.goal = {60, 608};
    level.dMarker = 1;
    return level;
}

// Spins a nested event loop until the view's next paint, or gives up and returns false. A paint
// before the call is not noticed. The loop is the context of both the connection and the timer, so
// neither can fire into these locals after the return.
bool waitForPaint(CVarnoltView& view)
{
    QEventLoop loop;
    bool painted = false;
    QObject::connect(&view, &CVarnoltView::painted, &loop, [&] {
        painted = true;
        loop.quit();
    });
    QTimer::singleShot(kPaintTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return painted;
}

// Must be started before initInstance(), which a modal help dialog would hold up. The zero timer
// also fires inside the dialog's own event loop, and keeps looking until it has closed one.
void dismissHelpWhenShown()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto* help = qobject_cast<CHelpDlg*>(QApplication::activeModalWidget())) {
            help->done(kDialogOk);
            timer->deleteLater();
        }
    });
    timer->start(0);
}

// Takes a copy, as it sorts. The list must not be empty, or size() - 1 wraps round. For 200
// values, 0.9 gives 179.1 and so index 179.
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// A stylus event at canvas pixel (x, y) as the view gets it from the mouse.
QMouseEvent stylusEvent(const CVarnoltView& view, QEvent::Type type, int x, int y, Qt::MouseButton button,
                        Qt::MouseButtons buttons)
{
    // The half aims at the centre of the canvas pixel, away from the rounding at its edges.
    const QPointF p = view.toWidget(QPointF(x + 0.5, y + 0.5));
    return QMouseEvent(type, p, view.mapToGlobal(p), button, buttons, Qt::NoModifier);
}

// The ball start picked up and dragged to and fro: per painted move, ms from the move to its frame.
std::vector<double> dragLatencies(CVarnoltView& view)
{
    // Grid on and the panel mid-screen, as busy as the screen gets.
    view.editor().state().useGrid = 1;
    view.editor().state().panelX = 180;
    view.editor().state().panelY = 300;

    const LevelPoint ball = view.editor().level().ballStart;
    QMouseEvent press = stylusEvent(view, QEvent::MouseButtonPress, ball.x, ball.y, Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(&view, &press);
    // Lets the press have its own frame, so that it is not taken for the first move's.
    waitForPaint(view);

    std::vector<double> latencies;
    QElapsedTimer clock;
    // x goes 200, 208 and so on to 272, then jumps back to 200, so two moves in a row differ in
    // place.
    for (int i = 0; i < kMoves; ++i) {
        // Whole grid steps, so that every move changes what is drawn.
        QMouseEvent move =
            stylusEvent(view, QEvent::MouseMove, 200 + (i % 10) * 8, ball.y, Qt::NoButton, Qt::LeftButton);
        clock.start();
        QApplication::sendEvent(&view, &move);
        // A move that timed out is left out of the list rather than counted as two seconds, so
        // there may be fewer figures than moves.
        if (!waitForPaint(view))
            continue;
        latencies.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return latencies;
}

// Needs at least one latency, for the percentiles and the maximum alike.
void printFigures(const CVarnoltView& view, double startupMs, const std::vector<double>& latencies)
{
    const ViewScale scale = view.viewScale();
    std::printf("platform %s, window %dx%d, device-pixel ratio %.2f, %.2f device pixels per canvas pixel%s\n",
                qPrintable(QApplication::platformName()), view.width(), view.height(), scale.dpr, scale.factorX(),
                scale.sharp ? "" : " (smooth)");
    std::printf("start of main() to first painted editor frame: %.1f ms\n", startupMs);
    std::printf("stylus move to painted frame, busy level, %zu moves: median %.2f ms, 90th percentile %.2f ms, "
                "max %.2f ms\n",
                latencies.size(), percentile(latencies, 0.5), percentile(latencies, 0.9),
                *std::max_element(latencies.begin(), latencies.end()));
}

// The stylus up, the level saved (no question on the way out), then the last window closed as a
// user closes it: the event loop ends and the editor goes.
void closeAsUser(std::unique_ptr<CVarnoltApp>& app, CVarnoltView& view)
{
    // The drag has moved the ball start, so the release goes where it is now.
    const LevelPoint end = view.editor().level().ballStart;
    QMouseEvent release = stylusEvent(view, QEvent::MouseButtonRelease, end.x, end.y, Qt::LeftButton, Qt::NoButton);
    QApplication::sendEvent(&view, &release);
    view.handle([&] { view.editor().save(); });
    QApplication::setQuitOnLastWindowClosed(true);
    QElapsedTimer sinceClose;
    // Runs once exec() below is turning; closing earlier would leave that loop with no last window
    // to end it.
    QTimer::singleShot(0, app->mainFrame(), [&] {
        sinceClose.start();
        app->mainFrame()->close();
    });
    QApplication::exec();
    const double loopMs = static_cast<double>(sinceClose.nsecsElapsed()) / 1e6;
    // Ends the editor between the two readings of the same clock, so the second figure includes
    // the first. The view must not be used after this.
    app.reset();
    std::printf("last window closed to the end of its event loop: %.1f ms, and of the editor: %.1f ms\n", loopMs,
                static_cast<double>(sinceClose.nsecsElapsed()) / 1e6);
}

}  // namespace

int runProbe(const ShellOptions& options, const QElapsedTimer& sinceStart)
{
    // Declared before the app, so it is destroyed after it and the directory outlasts the editor
    // that saves there.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "probe: no temporary directory\n");
        return 1;
    }
    ShellOptions probeOptions = options;
    probeOptions.directory = QFile::encodeName(dir.path() + QLatin1Char('/')).toStdString();
    {
        // The block closes the file, and so writes it out, before the editor starts.
        std::ofstream out(levelFilePath(probeOptions.directory, 1), std::ios::binary);
        out << formatLevelText(busyLevel());
    }

    dismissHelpWhenShown();
    auto app = std::make_unique<CVarnoltApp>(probeOptions);
    if (!app->initInstance())
        return 1;
    CVarnoltView& view = app->mainFrame()->view();
    if (!waitForPaint(view)) {
        std::fprintf(stderr, "probe: the editor never painted\n");
        return 1;
    }
    const double startupMs = static_cast<double>(sinceStart.nsecsElapsed()) / 1e6;
    const std::vector<double> latencies = dragLatencies(view);
    if (latencies.empty()) {
        std::fprintf(stderr, "probe: no move was painted\n");
        return 1;
    }
    printFigures(view, startupMs, latencies);
    closeAsUser(app, view);
    return 0;
}

}  // namespace varnolt
