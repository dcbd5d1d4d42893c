#pragma once
// How a run ended, as the tool's JSON and the browser's API name it: "goal", "hole", or
// "timeout" for a run still going when its time was up.

#include "play/PlayWorld.h"

namespace varnolt::play {

inline const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Goal: return "goal";
    case Outcome::Hole: return "hole";
    case Outcome::Running: break;
    }
    return "timeout";
}

}  // namespace varnolt::play
