#pragma once
// A tilt script: one line "TICK AX AY" per change; the tilt holds from that step on.
// Ticks increase; '#' comments and blank lines are ignored.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "play/PlayWorld.h"

namespace varnolt::play {

struct TiltChange {
    int32_t tick = 0;
    Tilt tilt;
    friend bool operator==(const TiltChange&, const TiltChange&) = default;
};

struct TiltScript {
    std::vector<TiltChange> changes;  // ticks strictly increasing
    // The tilt in force at step `tick` (no tilt before the first change).
    Tilt tiltAt(int32_t tick) const;
};

struct ScriptParseResult {
    bool ok = false;
    TiltScript script;
    int32_t errorLine = 0;  // 1-based, when !ok
    std::string error;      // e.g. "expected TICK AX AY"
};

ScriptParseResult parseTiltScript(std::string_view text);
std::string formatTiltScript(const TiltScript& script);

}  // namespace varnolt::play
