/*
 * Advances the session, then hands a run to the callback when it ends, or when it is left or
 * restarted after a tilt; handed_ keeps later calls from passing the same run twice.
 */
#include "play/RunRecorder.h"

namespace varnolt::play {

void RunRecorder::advance(PlaySession& session, int64_t nanoseconds)
{
    // Fewer steps than seen: the session restarted without restart() being called.
    if (session.run().steps < steps_)
        reset();
    session.advance(nanoseconds);
    steps_ = session.run().steps;
    if (session.run().outcome != Outcome::Running)
        hand(session);
}

void RunRecorder::leave(const PlaySession& session)
{
    // A run nobody tilted teaches nothing.
    if (!session.appliedScript().changes.empty())
        hand(session);
}

void RunRecorder::restart(const PlaySession& session)
{
    // Hand over before reset() clears handed_; in the other order a run that had already ended
    // would be handed over again.
    leave(session);
    reset();
}

void RunRecorder::hand(const PlaySession& session)
{
    const TiltScript& applied = session.appliedScript();
    if (handed_ || applied.changes.size() > kMaxRecordedChanges || session.run().steps == 0)
        return;
    handed_ = true;
    if (finished_)
        finished_(playtestRunOf(session.level(), session.start(), applied, session.run(), 0));
}

void RunRecorder::reset()
{
    steps_ = 0;
    handed_ = false;
}

}  // namespace varnolt::play
