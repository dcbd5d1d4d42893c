#include "play/RunRecorder.h"

#include <algorithm>

namespace varnolt::play {

namespace {

// Less than one step's worth of time, so an advance by it takes at most one step.
constexpr int64_t kChunkNanoseconds = kNanosecondsPerSecond / kStepsPerSecond;

// The session's own record of the tilt each step got, where it keeps one; the recorder then
// keeps that record instead of noting the tilts itself.
template <typename Session>
const TiltScript* sessionRecord(const Session& session)
{
    if constexpr (requires(const Session& s) { s.appliedScript(); })
        return &session.appliedScript();
    else
        return nullptr;
}

}  // namespace

void RunRecorder::advance(PlaySession& session, int64_t nanoseconds)
{
    // Fewer steps than noted: the session restarted without restart() being called.
    if (session.run().steps < steps_)
        reset();
    if (sessionRecord(session)) {
        session.advance(nanoseconds);
    } else {
        // The session's own cap on one frame, applied here as the chunks would each pass under it.
        int64_t left = std::clamp<int64_t>(nanoseconds, 0, kMaxFrameNanoseconds);
        do {
            const int64_t chunk = std::min(left, kChunkNanoseconds);
            const int32_t before = session.run().steps;
            const Tilt tilt = session.tilt();
            session.advance(chunk);
            if (session.run().steps > before)
                note(before, tilt);
            left -= chunk;
        } while (left > 0);
    }
    steps_ = session.run().steps;
    if (session.run().outcome != Outcome::Running)
        hand(session);
}

const TiltScript& RunRecorder::script(const PlaySession& session) const
{
    const TiltScript* kept = sessionRecord(session);
    return kept ? *kept : script_;
}

void RunRecorder::leave(const PlaySession& session)
{
    // A run nobody tilted teaches nothing.
    if (!script(session).changes.empty())
        hand(session);
}

void RunRecorder::restart(const PlaySession& session)
{
    leave(session);
    reset();
}

void RunRecorder::note(int32_t tick, Tilt tilt)
{
    if (tilt == last_ || tooLong_)
        return;
    if (script_.changes.size() >= kMaxRecordedChanges) {
        tooLong_ = true;
        return;
    }
    script_.changes.push_back({tick, tilt});
    last_ = tilt;
}

void RunRecorder::hand(const PlaySession& session)
{
    const TiltScript& applied = script(session);
    if (handed_ || tooLong_ || applied.changes.size() > kMaxRecordedChanges || session.run().steps == 0)
        return;
    handed_ = true;
    if (finished_)
        finished_(playtestRunOf(session.level(), session.start(), applied, session.run(), 0));
}

void RunRecorder::reset()
{
    script_ = {};
    last_ = {};
    steps_ = 0;
    handed_ = false;
    tooLong_ = false;
}

}  // namespace varnolt::play
