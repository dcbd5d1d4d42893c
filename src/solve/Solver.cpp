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

namespace {

// The free spaces that guide the rounds, one per hole margin, each built when first asked for;
// the exact one (no margin) proves a level unreachable.
class Guides {
public:
    Guides(const PlayWorld& world, const FreeSpace* exact) : world_(world), exact_(exact) {}

    const FreeSpace& forMargin(int32_t margin)
    {
        if (margin == 0 && exact_)
            return *exact_;
        auto& guide = guides_[margin];
        if (!guide) {
            FreeSpaceRadii radii;
            radii.hole = kHoleRadius + margin;
            guide = std::make_unique<FreeSpace>(world_, radii);
        }
        return *guide;
    }

private:
    const PlayWorld& world_;
    const FreeSpace* exact_;
    std::map<int32_t, std::unique_ptr<FreeSpace>> guides_;
};

// One round of the beam search from the start. Every run explored is counted in `result`, which
// also takes the verdict when the round reaches one.
class RoundSearch {
public:
    RoundSearch(const PlayWorld& world, LevelPoint start, const SolveLimits& limits, const Round& round,
                const FreeSpace& guide, SolveResult& result)
        : world_(world), start_(start), limits_(limits), round_(round), guide_(guide), result_(result)
    {
    }

    // True when a verdict is in `result` (solved, out of budget or of states); false when the
    // beam died out or ran to the step limit, and the next round may try.
    bool run(const BallRun& first, const Clock& clock)
    {
        nodes_ = {{-1, -1}};
        std::vector<Candidate> beam{{first, 0, -1, guide_.goalDistance(first.x, first.y)}};
        for (int32_t steps = 0; steps < limits_.maxSteps && !beam.empty(); steps += round_.hold) {
            if (clock.over()) {
                result_.failure = SolveFailure::BudgetSpent;
                return true;
            }
            next_.clear();
            seen_.clear();
            for (const Candidate& c : beam)
                if (expand(c))
                    return true;
            keepBest();
            std::swap(beam, next_);
        }
        return false;
    }

private:
    bool outOfStates() const { return limits_.maxStates > 0 && result_.statesExplored >= limits_.maxStates; }

    // Every tilt held from `c`: a run into a hole is dropped, one that reaches the goal is
    // proved, the others join the next beam unless a run like them already did. True on a verdict.
    bool expand(const Candidate& c)
    {
        for (int32_t a = 0; a < kActionCount; ++a) {
            if (outOfStates()) {  // exactly maxStates explored
                result_.failure = SolveFailure::StateLimit;
                return true;
            }
            BallRun run = c.run;
            for (int32_t s = 0; s < round_.hold && run.outcome == Outcome::Running; ++s)
                step(world_, kActions[a], run);
            ++result_.statesExplored;
            result_.longestRun = std::max(result_.longestRun, run.steps);
            if (run.outcome == Outcome::Hole)
                continue;
            if (run.outcome == Outcome::Goal) {
                if (proveGoal(c, a, run))
                    return true;
                continue;
            }
            if (!seen_.insert(stateKey(run)).second)
                continue;
            const double speed = std::sqrt(run.vx * run.vx + run.vy * run.vy);
            // Nearer the goal along the way round, a little credit for speed.
            next_.push_back({run, c.node, static_cast<int8_t>(a), guide_.goalDistance(run.x, run.y) - round_.speedCredit * speed});
        }
        return false;
    }

    // The proof: the script to `run` replayed from the start must reach the goal. True when it
    // does, with the level solved in `result`.
    bool proveGoal(const Candidate& c, int32_t a, const BallRun& run)
    {
        nodes_.push_back({c.node, static_cast<int8_t>(a)});
        const TiltScript script = scriptOf(nodes_, static_cast<int32_t>(nodes_.size()) - 1, round_.hold, run.steps);
        const BallRun check = replay(world_, start_, script, limits_.maxSteps);
        if (check.outcome != Outcome::Goal)
            return false;
        result_.solved = true;
        result_.failure = SolveFailure::None;
        result_.script = script;
        result_.steps = check.steps;
        return true;
    }

    // The round's width of the best runs; only the kept ones need their way back to the start.
    void keepBest()
    {
        const size_t keep = std::min(next_.size(), static_cast<size_t>(round_.width));
        std::partial_sort(next_.begin(), next_.begin() + static_cast<std::ptrdiff_t>(keep), next_.end(), before);
        next_.resize(keep);
        for (Candidate& c : next_) {
            nodes_.push_back({c.node, c.action});
            c.node = static_cast<int32_t>(nodes_.size()) - 1;
        }
    }

    const PlayWorld& world_;
    LevelPoint start_;
    const SolveLimits& limits_;
    const Round& round_;
    const FreeSpace& guide_;
    SolveResult& result_;
    std::vector<Node> nodes_;
    std::vector<Candidate> next_;
    std::unordered_set<uint64_t> seen_;
};

}  // namespace

SolveResult solve(const PlayWorld& world, LevelPoint start, const SolveLimits& limits, const FreeSpace* exact)
{
    SolveResult result;
    const Clock clock(limits.budgetSeconds);
    const BallRun first = startRun(world, start);
    Guides guides(world, exact);
    if (first.outcome != Outcome::Running || guides.forMargin(0).exactGoalDistance(first.x, first.y) == FreeSpace::kUnreachable) {
        result.failure = SolveFailure::GoalUnreachable;
        return result;
    }
    for (const Round& round : kRounds) {
        const FreeSpace& guide = guides.forMargin(round.holeMargin);
        if (guide.exactGoalDistance(first.x, first.y) == FreeSpace::kUnreachable)
            continue;  // no way round the holes with this margin: the rounds without one remain
        if (RoundSearch(world, start, limits, round, guide, result).run(first, clock))
            return result;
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
