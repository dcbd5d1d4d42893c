#include "solve/Solver.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <cmath>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "solve/FreeSpace.h"
#include "play/Replay.h"

namespace varnolt::play {

namespace {

// Held tilts the search tries: full and half tilt in eight directions, and none.
constexpr Tilt kActions[] = {
    {1000, 0},   {-1000, 0},   {0, 1000},   {0, -1000},  {1000, 1000}, {1000, -1000}, {-1000, 1000},
    {-1000, -1000}, {500, 0},  {-500, 0},   {0, 500},    {0, -500},    {500, 500},    {500, -500},
    {-500, 500}, {-500, -500}, {0, 0},
};
constexpr int32_t kActionCount = static_cast<int32_t>(std::size(kActions));

// One round of the search: a beam of `width` runs, each tilt held for `hold` steps.
struct Round {
    int32_t width;
    int32_t hold;
    int32_t holeMargin;  // pixels the guide keeps away from holes
    double speedCredit;  // pixels of guide distance one pixel/s of speed is worth
};
// Tried in turn until one wins or the budget runs out. The first rounds reward speed and keep
// clear of holes: most levels fall to them in a fraction of a second. Later ones go slower,
// wider and finer, for fields of holes where a fast ball cannot turn in time; the second, narrow
// and slow, takes the lanes between rows of holes.
constexpr Round kRounds[] = {
    {300, 24, 4, 0.02}, {400, 12, 2, -0.05}, {1000, 12, 4, 0.02}, {2000, 12, 0, -0.05}, {4000, 12, 2, -0.1},
    {8000, 8, 0, 0.02},
};

struct Node {
    int32_t parent;  // index in the node list, -1 for the start
    int8_t action;
};

// A run of the beam. Before it is kept, `node` is its parent's node and `action` the tilt that
// led to it; once kept, it gets a node of its own.
struct Candidate {
    BallRun run;
    int32_t node;
    int8_t action;
    double score;
};

bool before(const Candidate& a, const Candidate& b)
{
    return beamBefore({a.score, a.node, a.action}, {b.score, b.node, b.action});
}

// Positions to 2 pixels and speeds to 25 pixels/s: runs closer than that are one state.
uint64_t stateKey(const BallRun& r)
{
    const auto q = [](double v, double unit) { return static_cast<uint64_t>(static_cast<int64_t>(std::floor(v / unit)) & 0xFFFF); };
    return q(r.x, 2.0) | q(r.y, 2.0) << 16 | q(r.vx, 25.0) << 32 | q(r.vy, 25.0) << 48;
}

TiltScript scriptOf(const std::vector<Node>& nodes, int32_t last, int32_t hold, int32_t finalSteps)
{
    std::vector<int8_t> actions;
    for (int32_t n = last; n > 0; n = nodes[static_cast<size_t>(n)].parent)  // node 0 is the start
        actions.push_back(nodes[static_cast<size_t>(n)].action);
    std::reverse(actions.begin(), actions.end());
    TiltScript script;
    for (size_t i = 0; i < actions.size(); ++i) {
        const Tilt t = kActions[actions[i]];
        const int32_t tick = static_cast<int32_t>(i) * hold;
        if (tick >= finalSteps)
            break;
        if (script.changes.empty() ? !(t == Tilt{}) : !(script.changes.back().tilt == t))
            script.changes.push_back({tick, t});
    }
    return script;
}

// The search's budget in the CPU time of its own thread, so that other work on a busy machine
// (other levels solved beside it) changes no verdict within it. A system without a thread clock
// measures wall time.
class Clock {
public:
    explicit Clock(double budget) : end_(now() + budget) {}
    bool over() const { return now() >= end_; }

private:
    static double now()
    {
#if defined(CLOCK_THREAD_CPUTIME_ID)
        timespec t{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    double end_;
};

}  // namespace

bool beamBefore(const BeamRank& a, const BeamRank& b)
{
    if (a.score != b.score)
        return a.score < b.score;
    if (a.node != b.node)
        return a.node < b.node;
    return a.action < b.action;
}

SolveResult solve(const PlayWorld& world, LevelPoint start, const SolveLimits& limits, const FreeSpace* exact)
{
    SolveResult result;
    const Clock clock(limits.budgetSeconds);
    const BallRun first = startRun(world, start);
    auto outOfStates = [&] { return limits.maxStates > 0 && result.statesExplored >= limits.maxStates; };

    // The guides, one per hole margin; the exact one (no margin) proves a level unreachable.
    std::map<int32_t, std::unique_ptr<FreeSpace>> guides;
    auto guideFor = [&](int32_t margin) -> const FreeSpace& {
        if (margin == 0 && exact)
            return *exact;
        auto& guide = guides[margin];
        if (!guide) {
            FreeSpaceRadii radii;
            radii.hole = kHoleRadius + margin;
            guide = std::make_unique<FreeSpace>(world, radii);
        }
        return *guide;
    };
    if (first.outcome != Outcome::Running || guideFor(0).exactGoalDistance(first.x, first.y) == FreeSpace::kUnreachable) {
        result.failure = SolveFailure::GoalUnreachable;
        return result;
    }

    for (const Round& round : kRounds) {
        const FreeSpace& guide = guideFor(round.holeMargin);
        if (guide.exactGoalDistance(first.x, first.y) == FreeSpace::kUnreachable)
            continue;  // no way round the holes with this margin: the rounds without one remain
        std::vector<Node> nodes{{-1, -1}};
        std::vector<Candidate> beam{{first, 0, -1, guide.goalDistance(first.x, first.y)}};
        std::vector<Candidate> next;
        std::unordered_set<uint64_t> seen;
        for (int32_t steps = 0; steps < limits.maxSteps && !beam.empty(); steps += round.hold) {
            if (clock.over()) {
                result.failure = SolveFailure::BudgetSpent;
                return result;
            }
            next.clear();
            seen.clear();
            for (const Candidate& c : beam) {
                for (int32_t a = 0; a < kActionCount; ++a) {
                    if (outOfStates()) {  // exactly maxStates explored
                        result.failure = SolveFailure::StateLimit;
                        return result;
                    }
                    BallRun run = c.run;
                    for (int32_t s = 0; s < round.hold && run.outcome == Outcome::Running; ++s)
                        step(world, kActions[a], run);
                    ++result.statesExplored;
                    result.longestRun = std::max(result.longestRun, run.steps);
                    if (run.outcome == Outcome::Hole)
                        continue;  // dropped from the beam
                    if (run.outcome == Outcome::Goal) {
                        // The proof: the script replayed from the start must reach the goal.
                        nodes.push_back({c.node, static_cast<int8_t>(a)});
                        const TiltScript script =
                            scriptOf(nodes, static_cast<int32_t>(nodes.size()) - 1, round.hold, run.steps);
                        const BallRun check = replay(world, start, script, limits.maxSteps);
                        if (check.outcome == Outcome::Goal) {
                            result.solved = true;
                            result.failure = SolveFailure::None;
                            result.script = script;
                            result.steps = check.steps;
                            return result;
                        }
                        continue;
                    }
                    if (!seen.insert(stateKey(run)).second)
                        continue;
                    const double speed = std::sqrt(run.vx * run.vx + run.vy * run.vy);
                    // Nearer the goal along the way round, a little credit for speed.
                    next.push_back({run, c.node, static_cast<int8_t>(a), guide.goalDistance(run.x, run.y) - round.speedCredit * speed});
                }
            }
            const size_t keep = std::min(next.size(), static_cast<size_t>(round.width));
            std::partial_sort(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep), next.end(), before);
            next.resize(keep);
            // Only the kept runs need their way back to the start.
            for (Candidate& c : next) {
                nodes.push_back({c.node, c.action});
                c.node = static_cast<int32_t>(nodes.size()) - 1;
            }
            std::swap(beam, next);
        }
    }
    result.failure = SolveFailure::SearchExhausted;
    return result;
}

const char* solveFailureName(SolveFailure failure)
{
    switch (failure) {
    case SolveFailure::None: return nullptr;
    case SolveFailure::GoalUnreachable: return "unreachable";
    case SolveFailure::BudgetSpent: return "budget";
    case SolveFailure::StateLimit: return "states";
    case SolveFailure::SearchExhausted: break;
    }
    return "exhausted";
}

}  // namespace varnolt::play
