#pragma once
// The play mode on a widget that shows the screen: while it lives it takes the widget's mouse,
// keys and wheel (nothing reaches the editing behind it, no shortcut fires), steps the session
// from a timer near the display's rate and hands each new picture to the widget. For the first
// seconds, until the first key or button, the widget paints the controls hint over it.

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "play/PlayLayout.h"
#include "play/PlaySession.h"
#include "play/RunRecorder.h"
#include "raster/DibSurface.h"

class QWidget;

namespace varnolt {

class PlayMode : public QObject {
    Q_OBJECT
public:
    using Present = std::function<void(const DibSurface&)>;
    // A widget position as a canvas point.
    using ToCanvas = std::function<QPointF(QPointF)>;

    // Plays `level` from `start` on `host`; the first picture is presented at once.
    PlayMode(QWidget& host, const LevelData& level, LevelPoint start, Present present, ToCanvas toCanvas);
    ~PlayMode() override;

    play::PlaySession& session() { return *session_; }
    // One tick: the time since the last one is stepped, and the picture presented if it changed.
    void frame();
    // The host painted a presented picture (for the frame statistics).
    void notePainted() { ++painted_; }

    // Each run that ends, or that the player restarts or leaves after tilting, goes to `sink`
    // with the tilt of every step.
    void setRunSink(play::RunRecorder::Finished sink) { recorder_.setFinished(std::move(sink)); }
    // The ball's centre at every step of other runs, whose balls G shows beside the player's.
    void setGhosts(std::vector<std::vector<LevelPoint>> paths);
    bool ghostShown() const { return ghostShown_ && !ghosts_.empty(); }
    // The controls hint while it shows: its text and its box in canvas pixels. The host paints
    // it over every picture (paintPlayHint) and repaints when hintChanged says so.
    bool hintShown() const { return hintShown_; }
    const QString& hintText() const { return hintText_; }
    play::ScreenRect hintBox() const { return hintBox_; }

signals:
    // The hint appeared, moved out of the ball's way or went away.
    void hintChanged();
    // Esc or F5: the host ends the mode (from the event loop, after this object's handler).
    void leaveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeInput(QEvent* event);
    void updateHint();

    QWidget& host_;
    std::unique_ptr<play::PlaySession> session_;
    play::RunRecorder recorder_;
    std::vector<std::vector<LevelPoint>> ghosts_;  // none empty
    bool ghostShown_ = false;
    DibSurface board_;  // the level's still picture, drawn once
    DibSurface surface_;
    Present present_;
    ToCanvas toCanvas_;
    QTimer timer_;
    QElapsedTimer sinceLastFrame_;
    // What the last presented picture showed: a frame that would show the same is skipped.
    int32_t shownSteps_ = -1;
    play::Outcome shownOutcome_ = play::Outcome::Running;
    bool shownPaused_ = false;
    bool shownGhost_ = false;
    int32_t shownSinceEnd_ = 0;
    QString hintText_;
    bool hintShown_ = true;
    play::ScreenRect hintBox_;
    // Frame statistics, written to the "varnolt.play" log category when the mode ends.
    QElapsedTimer lifetime_;
    int64_t presented_ = 0;
    int64_t painted_ = 0;
    int64_t frameNanoseconds_ = 0;
    int64_t slowestFrame_ = 0;
};

}  // namespace varnolt
