// The editor's playtest memory: runs played in the editor land in the store, the tool lists
// them, View → Playtests draws them in the view's picture (never in the editor's surface) with
// the counts in the status bar, the earlier version's runs come back paler, and G shows the best
// run's ball during play.

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStatusBar>

#include "RunningEditor.h"
#include "TestSettings.h"
#include "level/LevelFile.h"
#include "scene/SceneStyle.h"
#include "play/PlaytestKey.h"
#include "play/PlaytestPicture.h"
#include "play/Replay.h"
#include "raster/DibSurface.h"
#include "shell/PlayMode.h"
#include "shell/PlayWindow.h"
#include "shell/PlaytestOverlay.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Straight down from the ball start is hole 1; the goal is off to the side.
constexpr char kLevel[] = "B 240 80\r\nE 400 560\r\nH 240 300\r\n";

QRgb viewPixel(Running& r, LevelPoint p)
{
    return r.view().screen().pixel(p.x, p.y) & 0xFFFFFF;
}

QRgb surfacePixel(Running& r, LevelPoint p)
{
    const uint8_t* bgr = r.editor().surface().row(p.y) + 3 * p.x;
    return qRgb(bgr[2], bgr[1], bgr[0]) & 0xFFFFFF;
}

QRgb packed(uint32_t bbggrr)
{
    return qRgb(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF)) & 0xFFFFFF;
}

// A ghost's pixel over `under`.
QRgb seenThrough(QRgb under)
{
    const QRgb ball = packed(kBallColour);
    auto mix = [](int below, int above) {
        return (below * (256 - play::kGhostOpacity) + above * play::kGhostOpacity) >> 8;
    };
    return qRgb(mix(qRed(under), qRed(ball)), mix(qGreen(under), qGreen(ball)), mix(qBlue(under), qBlue(ball))) &
           0xFFFFFF;
}

struct Started : Running {
    TempDir store;
    explicit Started(const char* level = kLevel)
    {
        dir.write("1.txt", level);
        language = Language::English;  // the status texts below are compared in English
        start(/*windowed=*/true);
        app->playtests()->setStoreDirectory(QString::fromStdString(store.path()));
        activate();
    }
    // F5, Down held until the ball has fallen, then back to editing.
    void playIntoTheHole()
    {
        QTest::keyClick(&view(), Qt::Key_F5);
        QVERIFY(view().playing());
        keyEvent(QEvent::KeyPress, Qt::Key_Down);
        QTRY_COMPARE(view().playMode()->session().run().outcome, play::Outcome::Hole);
        keyEvent(QEvent::KeyRelease, Qt::Key_Down);
        QTest::keyClick(&view(), Qt::Key_Escape);
        QTRY_VERIFY(!view().playing());
    }
};

}  // namespace

class PlaytestsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        isolateSettings();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init() { clearSettings(); }

    void playedRunIsRecordedListedAndDrawnOverThePicture();
    void earlierVersionsRunsShowPalerOnlyWhenAskedFor();
    void ghostShowsTheBestRunInStep();
    void playWindowRunsAreRecordedToo();
};

void PlaytestsTest::playedRunIsRecordedListedAndDrawnOverThePicture()
{
    Started r;
    QVERIFY(r.app->playtests()->runs().empty());
    r.playIntoTheHole();
    // A restarted run after tilting is kept too, as left.
    QTest::keyClick(&r.view(), Qt::Key_F5);
    r.keyEvent(QEvent::KeyPress, Qt::Key_Right);
    QTRY_VERIFY(r.view().playMode()->session().run().steps > 20);
    r.keyEvent(QEvent::KeyRelease, Qt::Key_Right);
    QTest::keyClick(&r.view(), Qt::Key_R);
    QTest::keyClick(&r.view(), Qt::Key_Escape);
    QTRY_VERIFY(!r.view().playing());

    const std::vector<play::PlaytestRun> runs = r.app->playtests()->runs();
    QCOMPARE(runs.size(), size_t{2});
    QCOMPARE(runs[0].outcome, play::Outcome::Hole);
    QCOMPARE(runs[0].holeAt, (LevelPoint{240, 300}));
    QCOMPARE(runs[1].outcome, play::Outcome::Running);
    QVERIFY(runs[0].playedAt > 0);

    // The tool reads the same store and finds the runs from the level file.
    QProcess tool;
    tool.setWorkingDirectory(QString::fromStdString(r.dir.path()));
    tool.start(QStringLiteral(VARNOLT_TOOL_PATH),
               {"playtests", "1.txt", "--store", QString::fromStdString(r.store.path()), "--json"});
    QVERIFY(tool.waitForFinished(60000));
    const QJsonObject listed = QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    QCOMPARE(listed[QStringLiteral("runs")].toArray().size(), 2);
    QCOMPARE(listed[QStringLiteral("holes")].toArray(), (QJsonArray{1}));

    // Off: the window shows the editor's picture as it is.
    const LevelPoint end = runs[0].end;
    const QRgb red = packed(play::kCurrentRunStyle.hole);
    QVERIFY(viewPixel(r, end) != red);
    action(r, "playtests")->trigger();
    QCOMPARE(viewPixel(r, end), red);
    QVERIFY(surfacePixel(r, end) != red);
    // The path runs from the start down to the hole.
    QCOMPARE(viewPixel(r, {240, 150}), packed(play::kCurrentRunStyle.path));
    r.mouse(QEvent::MouseMove, 240, 300);
    QVERIFY2(r.frame().statusBar()->currentMessage().endsWith(QStringLiteral("hole 1: 1 of 2 runs")),
             qPrintable(r.frame().statusBar()->currentMessage()));
    // An editor redraw keeps the runs over its new picture.
    r.editor().redraw();
    QCOMPARE(viewPixel(r, end), red);
    action(r, "playtests")->trigger();
    QCOMPARE(viewPixel(r, end), surfacePixel(r, end));
    r.mouse(QEvent::MouseMove, 240, 301);
    QVERIFY(!r.frame().statusBar()->currentMessage().contains(QStringLiteral("runs")));
}

void PlaytestsTest::earlierVersionsRunsShowPalerOnlyWhenAskedFor()
{
    Started r;
    r.playIntoTheHole();
    const play::PlaytestRun fell = r.app->playtests()->runs().at(0);
    // The hole moves aside: another version of the level, with no runs of its own.
    r.editor().level().holes[0] = {120, 300};
    r.editor().redraw();
    action(r, "playtests")->trigger();
    QVERIFY(r.app->playtests()->runs().empty());
    QVERIFY(viewPixel(r, fell.end) != packed(play::kCurrentRunStyle.hole));
    QVERIFY(viewPixel(r, fell.end) != packed(play::kEarlierRunStyle.hole));
    r.mouse(QEvent::MouseMove, 10, 10);
    QVERIFY(r.frame().statusBar()->currentMessage().endsWith(QStringLiteral("no runs of this version yet")));

    action(r, "earlierPlaytests")->trigger();
    QCOMPARE(viewPixel(r, fell.end), packed(play::kEarlierRunStyle.hole));
    QCOMPARE(viewPixel(r, {240, 150}), packed(play::kEarlierRunStyle.path));
    // Back to the version played: its runs are the current ones again.
    r.editor().level().holes[0] = {240, 300};
    r.editor().redraw();
    QCOMPARE(viewPixel(r, fell.end), packed(play::kCurrentRunStyle.hole));
}

void PlaytestsTest::ghostShowsTheBestRunInStep()
{
    Started r;
    // Two runs to the goal recorded beforehand, the quicker one a ghost; the solver's the other.
    LevelData level;
    readLevelText(kLevel, level);
    play::PlayWorld world;
    play::buildWorld(level, world);
    const play::PlaytestStore& store = r.app->playtests()->store();
    std::vector<LevelPoint> quickest;
    for (const char* text : {"0 400 1000\n", "0 300 1000\n"}) {
        play::TiltScript script = play::parseTiltScript(text).script;
        const play::BallRun run = play::replay(world, level.ballStart, script, 20 * play::kStepsPerSecond);
        QCOMPARE(run.outcome, play::Outcome::Goal);
        play::PlaytestRun record = play::playtestRunOf(level, level.ballStart, std::move(script), run, 1);
        const std::vector<LevelPoint> path = play::replayPath(world, record);
        if (quickest.empty() || path.size() < quickest.size())
            quickest = path;
        QCOMPARE(store.record({r.dir.path(), 1}, level, record), play::RecordResult::Recorded);
    }
    play::TiltScript solverScript = play::parseTiltScript("0 -600 1000\n").script;
    const play::BallRun solverEnd = play::replay(world, level.ballStart, solverScript, 20 * play::kStepsPerSecond);
    play::PlaytestRun solver = play::playtestRunOf(level, level.ballStart, std::move(solverScript), solverEnd, 1);
    solver.bySolver = true;
    const std::vector<LevelPoint> solverPath = play::replayPath(world, solver);
    QCOMPARE(store.record({r.dir.path(), 1}, level, solver), play::RecordResult::Recorded);

    QTest::keyClick(&r.view(), Qt::Key_F5);
    PlayMode& mode = *r.view().playMode();
    QTRY_VERIFY(mode.session().run().steps > 150);
    QTest::keyClick(&r.view(), Qt::Key_P);
    mode.frame();
    const int32_t steps = mode.session().run().steps;
    const LevelPoint ghostAt = quickest[std::min<size_t>(size_t(steps), quickest.size() - 1)];
    const LevelPoint solverAt = solverPath[std::min<size_t>(size_t(steps), solverPath.size() - 1)];
    // Far enough from the ball at rest on its start and from each other.
    QVERIFY(std::hypot(ghostAt.x - 240, ghostAt.y - 80) > 60);
    QVERIFY(std::hypot(solverAt.x - 240, solverAt.y - 80) > 60);
    QVERIFY(std::hypot(solverAt.x - ghostAt.x, solverAt.y - ghostAt.y) > 60);
    const QRgb without = viewPixel(r, ghostAt);
    const QRgb solverWithout = viewPixel(r, solverAt);
    QTest::keyClick(&r.view(), Qt::Key_G);
    QVERIFY(mode.ghostShown());
    mode.frame();
    // Seen through: the ball's colour blended over what is under it.
    QCOMPARE(viewPixel(r, ghostAt), seenThrough(without));
    QCOMPARE(viewPixel(r, solverAt), seenThrough(solverWithout));
    QVERIFY(seenThrough(without) != without);
    QTest::keyClick(&r.view(), Qt::Key_G);
    mode.frame();
    QCOMPARE(viewPixel(r, ghostAt), without);
    QCOMPARE(viewPixel(r, solverAt), solverWithout);
    QTest::keyClick(&r.view(), Qt::Key_Escape);
    QTRY_VERIFY(!r.view().playing());
    // A run nobody tilted is not recorded.
    QCOMPARE(r.app->playtests()->runs().size(), size_t{2});
}

void PlaytestsTest::playWindowRunsAreRecordedToo()
{
    Started r;
    LevelData level;
    readLevelText(kLevel, level);
    level.currentLevel = 1;
    play::Outcome ended = play::Outcome::Running;
    r.answerer->onDialog = [&](QDialog* d) {
        auto* window = qobject_cast<PlayWindow*>(d);
        QVERIFY(window);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(window, &down);
        QTRY_VERIFY(window->playMode().session().run().outcome != play::Outcome::Running);
        ended = window->playMode().session().run().outcome;
        QTest::keyClick(window, Qt::Key_Escape);
    };
    r.app->platform().playLevel(level);
    QCOMPARE(ended, play::Outcome::Hole);
    const std::optional<play::PlaytestFile> file = r.app->playtests()->store().load(play::playtestKey(level));
    QVERIFY(file);
    QCOMPARE(file->runs.size(), size_t{1});
    QCOMPARE(file->runs[0].outcome, play::Outcome::Hole);
    QCOMPARE(file->slot, (play::PlaytestSlot{r.dir.path(), 1}));
}

QTEST_MAIN(PlaytestsTest)
#include "PlaytestsTest.moc"
