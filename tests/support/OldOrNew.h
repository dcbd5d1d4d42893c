#pragma once
// A writer that takes a directory from an old state to a new one, stopped dead at each of its
// kill points (KillPoints.h) in turn: after the next command on the directory, the directory
// holds exactly the old state or the new one, and the new one when the writer ran through. Both
// must come up along the way, the old one at a kill point before the first change and the new
// one at a kill point after the change was decided, or the kill points missed the writer's work.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KillPoints.h"

namespace varnolt::test {

template <class State>
struct OldOrNew {
    State before;
    State after;
    std::function<void()> lay;    // lays the old state again before each run
    std::function<void()> write;  // the writer, in the traced child; it may exec a program
    std::function<State()> next;  // the next command on the directory, then the state it holds
    // Whatever else must hold of the state the next command left (no temporary, no journal).
    std::function<void(const State&)> alsoExpect = {};
    KillAt which = KillAt::EveryChangingCall;
};

// Returns the number of kill points tried.
template <class State>
int expectOldOrNewAtEveryKillPoint(const OldOrNew<State>& run)
{
    int finished = 0;
    int untouched = 0;
    const int points = atEveryKillPoint(run.which, run.lay, run.write, [&](int killedAt) {
        SCOPED_TRACE(killedAt == 0 ? std::string("ran through") : "killed at call " + std::to_string(killedAt));
        const State now = run.next();
        ASSERT_TRUE(now == run.before || now == run.after)
            << "neither the old state nor the new one: " << ::testing::PrintToString(now);
        ++(now == run.after ? finished : untouched);
        if (killedAt == 0) {
            EXPECT_EQ(now, run.after) << "the writer ran through";
        }
        if (run.alsoExpect)
            run.alsoExpect(now);
    });
    if (::testing::Test::HasFatalFailure())
        return points;
    EXPECT_GT(untouched, 0) << "no kill point came before the writer's first change";
    EXPECT_GT(finished, 1) << "no kill point came after the writer's change was decided";
    return points;
}

}  // namespace varnolt::test
