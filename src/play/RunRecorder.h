#pragma once
// Keeps the tilt a play session applied at every step, as a tilt script, so a run played by hand
// can be kept and stepped again to the same end. The session is advanced through the recorder:
// a session that keeps that record itself is read; otherwise the recorder advances it one step
// at a time and notes each step's tilt, since the pointer's changes with the ball's place within
// a frame.

#include <cstdint>
#include <functional>

#include "play/PlaySession.h"
#include "play/PlaytestRun.h"

namespace varnolt::play {

// A run with more tilt changes than this is not kept (see kMaxRunBytes).
inline constexpr size_t kMaxRecordedChanges = 16384;

class RunRecorder {
public:
    // Called with each run that ended (goal or hole), and with each run left or restarted after
    // the player tilted; `playedAt` is 0, for the caller to fill in.
    using Finished = std::function<void(PlaytestRun)>;

    explicit RunRecorder(Finished finished = nullptr) : finished_(std::move(finished)) {}
    // Where runs go from now on; what has been noted of the current run stays.
    void setFinished(Finished finished) { finished_ = std::move(finished); }

    // session.advance(nanoseconds), with the tilt of every step noted.
    void advance(PlaySession& session, int64_t nanoseconds);
    // The player leaves: the run so far is handed over if it is worth keeping.
    void leave(const PlaySession& session);
    // The same, and the next run starts afresh: call it before the session restarts.
    void restart(const PlaySession& session);

    // The tilt of every step of the current run so far.
    const TiltScript& script(const PlaySession& session) const;

private:
    void note(int32_t tick, Tilt tilt);
    void hand(const PlaySession& session);
    void reset();

    Finished finished_;
    TiltScript script_;
    Tilt last_;
    int32_t steps_ = 0;      // steps of the session's run noted so far
    bool handed_ = false;    // this run has been handed over already
    bool tooLong_ = false;
};

}  // namespace varnolt::play
