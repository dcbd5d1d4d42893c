#pragma once
// Hands each run of a play session over once, with the tilt the session applied at every step
// (its record, a tilt script), so a run played by hand can be kept and stepped again to the same
// end: when it ends, and when the player restarts or leaves after tilting.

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
    // Where runs go from now on; whether the current run was handed over stays.
    void setFinished(Finished finished) { finished_ = std::move(finished); }

    // session.advance(nanoseconds), then the run handed over if it has ended.
    void advance(PlaySession& session, int64_t nanoseconds);
    // The player leaves: the run so far is handed over if it is worth keeping.
    void leave(const PlaySession& session);
    // The same, and the next run starts afresh: call it before the session restarts.
    void restart(const PlaySession& session);

private:
    void hand(const PlaySession& session);
    void reset();

    Finished finished_;
    int32_t steps_ = 0;    // steps of the session's run seen so far
    bool handed_ = false;  // this run has been handed over already
};

}  // namespace varnolt::play
