/*
 * Turns tilt scripts into text and back, and looks up the tilt in force at a step. Parsing takes
 * one line at a time through comment cutting, splitting, number reading and range checks, and
 * stops at the first bad line with its number and no changes kept. It accepts only strictly rising
 * ticks, the order that the binary search in tiltAt() depends on.
 */
#include "play/TiltScript.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace varnolt::play {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line (its comment already cut) into at most `Max` fields; returns how many there were.
template <size_t Max>
size_t splitFields(std::string_view line, std::string_view (&fields)[Max])
{
    size_t count = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size())
            break;
        const size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (count < Max)
            fields[count] = line.substr(start, i - start);
        // Counts on past Max, so a line of five fields returns 5 and the error message can give
        // the real number.
        ++count;
    }
    return count;
}

bool readInteger(std::string_view text, int64_t& value)
{
    // std::from_chars takes a minus sign but not a plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr check refuses trailing characters, as in "12x"; ec refuses values beyond 64 bits.
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

Tilt TiltScript::tiltAt(int32_t tick) const
{
    // Finds the first change later than `tick`; the one before it is in force. With changes at 10
    // and 120, tick 119 gets the first, 120 the second, and 9 the default Tilt.
    const auto after = std::upper_bound(changes.begin(), changes.end(), tick,
                                        [](int32_t t, const TiltChange& c) { return t < c.tick; });
    return after == changes.begin() ? Tilt{} : std::prev(after)->tilt;
}

ScriptParseResult parseTiltScript(std::string_view text)
{
    ScriptParseResult result;
    int32_t lineNumber = 0;
    auto fail = [&](std::string message) {
        result.ok = false;
        result.errorLine = lineNumber;
        result.error = std::move(message);
        result.script.changes.clear();
        return result;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines count too, so errorLine matches the line in the text.
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::string_view fields[3];
        const size_t count = splitFields(line, fields);
        if (count == 0)
            continue;
        if (count != 3)
            return fail("expected TICK AX AY, found " + std::to_string(count) + " field" + (count == 1 ? "" : "s"));
        int64_t tick = 0, ax = 0, ay = 0;
        const char* names[3] = {"TICK", "AX", "AY"};
        int64_t* values[3] = {&tick, &ax, &ay};
        for (int i = 0; i < 3; ++i)
            if (!readInteger(fields[i], *values[i]))
                return fail(std::string(names[i]) + " is not a whole number: \"" + std::string(fields[i]) + "\"");
        // Checked while still 64 bits wide, so the narrowing casts below cannot change a value.
        if (tick < 0 || tick > std::numeric_limits<int32_t>::max())
            return fail("TICK " + std::to_string(tick) + " is outside 0.." +
                        std::to_string(std::numeric_limits<int32_t>::max()));
        for (int i = 1; i < 3; ++i)
            if (*values[i] < -kFullTilt || *values[i] > kFullTilt)
                return fail(std::string(names[i]) + " " + std::to_string(*values[i]) + " is outside -1000..1000");
        // An equal tick is refused as well: two changes at one tick would leave the earlier
        // without effect.
        if (!result.script.changes.empty() && tick <= result.script.changes.back().tick)
            return fail("TICK " + std::to_string(tick) + " does not follow the previous tick " +
                        std::to_string(result.script.changes.back().tick));
        result.script.changes.push_back(
            {static_cast<int32_t>(tick), {static_cast<int32_t>(ax), static_cast<int32_t>(ay)}});
    }
    result.ok = true;
    return result;
}

std::string formatTiltScript(const TiltScript& script)
{
    // An empty script gives empty text, which parses back as a valid script without changes.
    std::string text;
    for (const TiltChange& c : script.changes)
        text += std::to_string(c.tick) + ' ' + std::to_string(c.tilt.x) + ' ' + std::to_string(c.tilt.y) + '\n';
    return text;
}

}  // namespace varnolt::play
