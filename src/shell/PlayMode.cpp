/*
 * Runs a play session inside a host widget. An event filter on the host turns its keys and mouse
 * into session input, and a timer drives frame(), which advances the session through the recorder,
 * redraws when something visible has changed and hands the surface to the present callback. The
 * constructor starts all of this and runs the first frame itself; the destructor tells the
 * recorder of the leaving and takes the filter off, so the host must outlive the mode.
 */
#include "shell/PlayMode.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "play/PlaytestPicture.h"
#include "play/RenderPlay.h"
#include "shell/PlayHint.h"

namespace varnolt {

namespace {

Q_LOGGING_CATEGORY(playLog, "varnolt.play", QtWarningMsg)

constexpr double kFallbackRefreshRate = 60.0;
// The controls hint shows this long at most, less when a key or the button comes first.
constexpr int64_t kHintNanoseconds = 6'000'000'000;

// An empty result means the key plays no part; takeInput() swallows it all the same. G is not
// listed because takeInput() handles it before asking here.
std::optional<play::PlayKey> playKeyOf(int key)
{
    using play::PlayKey;
    switch (key) {
    case Qt::Key_Left:
        return PlayKey::ArrowLeft;
    case Qt::Key_Right:
        return PlayKey::ArrowRight;
    case Qt::Key_Up:
        return PlayKey::ArrowUp;
    case Qt::Key_Down:
        return PlayKey::ArrowDown;
    case Qt::Key_A:
        return PlayKey::A;
    case Qt::Key_D:
        return PlayKey::D;
    case Qt::Key_W:
        return PlayKey::W;
    case Qt::Key_S:
        return PlayKey::S;
    case Qt::Key_R:
        return PlayKey::Restart;
    case Qt::Key_P:
        return PlayKey::Pause;
    case Qt::Key_Escape:
        return PlayKey::Escape;
    case Qt::Key_F5:
        return PlayKey::F5;
    case Qt::Key_Shift:
        return PlayKey::Fine;
    default:
        return std::nullopt;
    }
}

// Whole milliseconds, rounded down: a little faster than the display, so no refresh misses a
// new picture; the accumulator keeps the physics at its own rate either way.
int timerInterval(const QWidget& host)
{
    const QScreen* screen = host.screen();
    // A missing screen, or a rate of 1 Hz or less, counts as unknown and gives the fallback.
    const double rate = screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : kFallbackRefreshRate;
    qCDebug(playLog, "display refresh rate %.2f Hz", rate);
    // 60 Hz gives 16.67, so 16 ms; 144 Hz gives 6. Above 1000 Hz the floor would be 0, which makes
    // a QTimer fire as fast as the event loop turns, hence the minimum of 1.
    return std::max(1, static_cast<int>(std::floor(1000.0 / rate)));
}

}  // namespace

PlayMode::PlayMode(QWidget& host, const LevelData& level, LevelPoint start, Present present, ToCanvas toCanvas)
    : host_(host),
      session_(std::make_unique<play::PlaySession>(level, start)),
      present_(std::move(present)),
      toCanvas_(std::move(toCanvas))
{
    surface_.create(kSurfaceWidth, kScreenHeight);
    board_.create(kSurfaceWidth, kScreenHeight);
    // The board is drawn once, and each later picture is rendered from this copy.
    play::drawPlayBoard(session_->level(), board_);
    hintText_ = playHintText();
    host_.installEventFilter(this);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(timerInterval(host_));
    connect(&timer_, &QTimer::timeout, this, &PlayMode::frame);
    // Both clocks must run before frame() reads them.
    lifetime_.start();
    sinceLastFrame_.start();
    // This may call the present callback while the mode is still being constructed, so whatever
    // the callback uses must exist already. A hintChanged from here reaches nobody, since nothing
    // can be connected yet.
    frame();
    timer_.start();
}

PlayMode::~PlayMode()
{
    recorder_.leave(*session_);
    host_.removeEventFilter(this);
    const double seconds = static_cast<double>(lifetime_.nsecsElapsed()) / 1e9;
    // The figures divide by both values, so a mode that presented nothing logs nothing.
    if (presented_ > 0 && seconds > 0)
        qCDebug(playLog, "timer every %d ms; %lld frames presented and %lld painted in %.2f s (%.1f per "
                         "second); frame cost mean %.3f ms, max %.3f ms",
                timer_.interval(), static_cast<long long>(presented_), static_cast<long long>(painted_), seconds,
                static_cast<double>(painted_) / seconds,
                static_cast<double>(frameNanoseconds_) / 1e6 / static_cast<double>(presented_),
                static_cast<double>(slowestFrame_) / 1e6);
}

void PlayMode::frame()
{
    QElapsedTimer cost;
    cost.start();
    // The time measured since the last frame goes in, not the timer's interval, since ticks can
    // come late.
    recorder_.advance(*session_, sinceLastFrame_.nsecsElapsed());
    sinceLastFrame_.restart();
    // Done before the early return below, so that the hint can still time out while the picture
    // stands still, as in a pause.
    updateHint();
    const play::BallRun& run = session_->run();
    // Past the fall into a hole an ended run's picture stays as it is.
    const int32_t sinceEnd = std::min(session_->stepsSinceEnd(), play::kFallSteps);
    if (run.steps == shownSteps_ && run.outcome == shownOutcome_ && session_->paused() == shownPaused_ &&
        sinceEnd == shownSinceEnd_ && ghostShown() == shownGhost_)
        return;
    renderPlay(session_->level(), board_, run, play::PlayMoment{session_->paused(), sinceEnd}, surface_);
    if (ghostShown()) {
        // In step with the player's ball; at its end once the ghost's run is over.
        for (const std::vector<LevelPoint>& path : ghosts_) {
            // At step 500 a path of 300 points gives point 299, its last.
            const LevelPoint at = path[std::min<size_t>(static_cast<size_t>(run.steps), path.size() - 1)];
            play::drawGhostBall(surface_, at.x, at.y);
        }
    }
    present_(surface_);
    // What was just presented, for the next tick to compare with; a field added to the comparison
    // above must be stored here too.
    shownSteps_ = run.steps;
    shownOutcome_ = run.outcome;
    shownPaused_ = session_->paused();
    shownGhost_ = ghostShown();
    shownSinceEnd_ = sinceEnd;
    const int64_t spent = cost.nsecsElapsed();
    ++presented_;
    frameNanoseconds_ += spent;
    slowestFrame_ = std::max(slowestFrame_, spent);
}

void PlayMode::setGhosts(std::vector<std::vector<LevelPoint>> paths)
{
    // frame() reads up to path.size() - 1, which would wrap round for an empty path.
    std::erase_if(paths, [](const std::vector<LevelPoint>& p) { return p.empty(); });
    ghosts_ = std::move(paths);
}

void PlayMode::updateHint()
{
    // The hint's own flag is part of the condition, so once hidden it is not brought back here,
    // not even by a restart. The time limit counts from the mode's construction, pauses included.
    const bool shown = hintShown_ && !session_->hadInput() && lifetime_.nsecsElapsed() < kHintNanoseconds;
    play::ScreenRect box = hintBox_;
    // While shown, the box is placed afresh on each tick to keep clear of the run as it now
    // stands. Once hidden it keeps its last place, so only the change of visibility is signalled.
    if (shown) {
        const play::BallRun& run = session_->run();
        play::KeepClear keep = play::keepClearOf(session_->level(), run);
        keep.add(play::playTextPlaces(session_->level(), run, play::PlayMoment{session_->paused(), 0}).timeLabel);
        box = placePlayHint(hintText_, keep);
    }
    if (shown == hintShown_ && box == hintBox_)
        return;
    hintShown_ = shown;
    hintBox_ = box;
    emit hintChanged();
}

bool PlayMode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &host_)
        return false;
    return takeInput(event);
}

// Returning true keeps the event from the host; false lets the host handle it as usual.
bool PlayMode::takeInput(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted: the key comes here as a key press instead of firing an editing shortcut.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        // A held G would flicker the ghosts, so repeats are not toggles; they fall through and are
        // swallowed as an unmapped key.
        if (e->key() == Qt::Key_G && !e->isAutoRepeat()) {
            ghostShown_ = !ghostShown_;
            return true;
        }
        const std::optional<play::PlayKey> key = playKeyOf(e->key());
        // The run so far is kept before the session starts another.
        if (key == play::PlayKey::Restart && !e->isAutoRepeat())
            recorder_.restart(*session_);
        // What a key changes shows with the next tick, less than a refresh away.
        if (key && !e->isAutoRepeat() && session_->keyPressed(*key) == play::KeyAction::Leave)
            emit leaveRequested();
        return true;
    }
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        // Qt also sends releases while a held key repeats; taking those would let go of a key
        // still pressed.
        if (const std::optional<play::PlayKey> key = playKeyOf(e->key()); key && !e->isAutoRepeat())
            session_->keyReleased(*key);
        return true;
    }
    case QEvent::MouseButtonPress:
    // Qt reports the second press of a quick pair as a double click, so without this case that
    // press would be lost.
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            const QPointF p = toCanvas_(e->position());
            session_->pointerPressed(p.x(), p.y());
        }
        return true;
    }
    case QEvent::MouseMove: {
        const QPointF p = toCanvas_(static_cast<QMouseEvent*>(event)->position());
        session_->pointerMoved(p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            session_->pointerReleased();
        return true;
    case QEvent::Wheel:
        return true;
    case QEvent::FocusOut:
        // Keys released in another window never come back here; the host's own focus
        // handling still runs.
        session_->releaseAll();
        return false;
    default:
        return false;
    }
}

}  // namespace varnolt
