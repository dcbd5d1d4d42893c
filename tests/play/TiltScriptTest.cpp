/*
 * Checks reading, writing and looking up tilt scripts: text is parsed into a list of changes, that
 * list is formatted and parsed again, and bad text must give an exact message and line number.
 * Lookups by tick are compared with the cursor a replay steps through.
 */
#include <gtest/gtest.h>

#include "play/Replay.h"
#include "play/TiltScript.h"

namespace varnolt::play {
namespace {

TEST(TiltScript, ReadsChangesSkippingCommentsAndBlankLines)
{
    // One input mixes a CR LF ending, a tab, a plus sign, a trailing comment and a last line
    // without a newline; formatting drops such variations, so +0 comes back as 0.
    const ScriptParseResult r = parseTiltScript("# a test\n\n0 1000 -1000\r\n  24\t-500 +0  # slow down\n480 0 0");
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<TiltChange> want{{0, {1000, -1000}}, {24, {-500, 0}}, {480, {0, 0}}};
    EXPECT_EQ(r.script.changes, want);
    EXPECT_EQ(formatTiltScript(r.script), "0 1000 -1000\n24 -500 0\n480 0 0\n");
    EXPECT_EQ(parseTiltScript(formatTiltScript(r.script)).script.changes, want);
    EXPECT_TRUE(parseTiltScript("").ok);
}

TEST(TiltScript, TheTiltHoldsFromItsTickOn)
{
    // A change applies from its own tick, so tick 19 still has {1, 2} and tick 20 has {3, 4}; the
    // last change holds from then on.
    const TiltScript s{{{10, {1, 2}}, {20, {3, 4}}}};
    EXPECT_EQ(s.tiltAt(0), Tilt{});
    EXPECT_EQ(s.tiltAt(9), Tilt{});
    EXPECT_EQ(s.tiltAt(10), (Tilt{1, 2}));
    EXPECT_EQ(s.tiltAt(19), (Tilt{1, 2}));
    EXPECT_EQ(s.tiltAt(20), (Tilt{3, 4}));
    EXPECT_EQ(s.tiltAt(1 << 30), (Tilt{3, 4}));
    ScriptCursor cursor(s);  // the replay's way agrees step by step
    for (int32_t t = 0; t < 30; ++t)
        EXPECT_EQ(cursor.at(t), s.tiltAt(t)) << t;
}

struct ErrorCase {
    const char* text;
    int32_t line;
    const char* error;
};

// Line numbers start at 1 and count blank and comment lines too.
const ErrorCase kErrors[] = {
    {"0 0\n", 1, "expected TICK AX AY, found 2 fields"},
    {"0 0 0\n# fine\n5 1 2 3\n", 3, "expected TICK AX AY, found 4 fields"},
    {"x 0 0\n", 1, "TICK is not a whole number: \"x\""},
    {"0 1.5 0\n", 1, "AX is not a whole number: \"1.5\""},
    {"0 0 1e3\n", 1, "AY is not a whole number: \"1e3\""},
    {"\n\n0 1001 0\n", 3, "AX 1001 is outside -1000..1000"},
    {"0 0 -1001\n", 1, "AY -1001 is outside -1000..1000"},
    {"-1 0 0\n", 1, "TICK -1 is outside 0..2147483647"},
    {"2147483648 0 0\n", 1, "TICK 2147483648 is outside 0..2147483647"},
    {"99999999999999999999 0 0\n", 1, "TICK is not a whole number: \"99999999999999999999\""},
    {"10 0 0\n10 1 1\n", 2, "TICK 10 does not follow the previous tick 10"},
    {"10 0 0\n\n4 1 1\n", 3, "TICK 4 does not follow the previous tick 10"},
};

TEST(TiltScript, ErrorsNameTheLine)
{
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.text);
        const ScriptParseResult r = parseTiltScript(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorLine, c.line);
        EXPECT_EQ(r.error, c.error);
        // A failed parse hands back no changes, not even those of good lines before the bad one.
        EXPECT_TRUE(r.script.changes.empty());
    }
}

}  // namespace
}  // namespace varnolt::play
