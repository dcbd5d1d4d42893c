// Our ball step on the play scenes (PlayScene.h), the same scenes in Box2D (the ball a bullet
// circle, walls static boxes, holes and the goal sensors, the same step length), and the solver
// on the example levels.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "BenchSettings.h"
#include "ExampleLevels.h"
#include "PlayScene.h"
#include "level/LevelGeometry.h"
#include "play/DiscSweep.h"
#include "play/PlayConstants.h"
#include "solve/Solver.h"

namespace varnolt::bench {
namespace {

// Within this of a wall, pixels, the ball counts as touching it (a contact leaves 1/1024).
constexpr double kTouching = 0.5;

// The share of the 10 seconds' steps that end with the ball touching a wall, and the restarts,
// from one run outside the timing: what the scene makes the step do.
void countScene(benchmark::State& st, const PlayScene& scene, const play::PlayWorld& world)
{
    play::BallRun run = play::startRun(world, scene.level.ballStart);
    int touching = 0, restarts = 0;
    for (int i = 0; i < kPlaySteps; ++i) {
        play::step(world, scene.tilt(i), run);
        if (run.outcome != play::Outcome::Running) {
            run = play::startRun(world, scene.level.ballStart);
            ++restarts;
            continue;
        }
        for (int32_t k = 0; k < world.wallCount; ++k)
            if (play::discOverlapsBox(run.x, run.y, kBallRadius + kTouching, world.walls[static_cast<size_t>(k)])) {
                ++touching;
                break;
            }
    }
    st.counters["wall_contact"] = double(touching) / kPlaySteps;
    st.counters["restarts"] = restarts;
}

void playStep(benchmark::State& st, PlayScene (*makeScene)())
{
    const PlayScene scene = makeScene();
    play::PlayWorld world;
    play::buildWorld(scene.level, world);
    countScene(st, scene, world);
    for (auto _ : st) {
        play::BallRun run = play::startRun(world, scene.level.ballStart);
        for (int i = 0; i < kPlaySteps; ++i) {
            play::step(world, scene.tilt(i), run);
            if (run.outcome != play::Outcome::Running)
                run = play::startRun(world, scene.level.ballStart);
        }
        benchmark::DoNotOptimize(run);
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * kPlaySteps);
}
BENCHMARK_CAPTURE(playStep, busy, busyPlayScene)
    ->Name("play_busy_10s")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(playStep, walls, wallPlayScene)
    ->Name("play_walls_10s")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastestOf);

// Box2D works in metres; 100 pixels to the metre keeps the ball's speed well under its 2 metres
// a step.
constexpr float kPixelsPerMetre = 100.0f;
float metres(double pixels) { return static_cast<float>(pixels) / kPixelsPerMetre; }

struct SensorListener : b2ContactListener {
    bool touched = false;
    void BeginContact(b2Contact* contact) override
    {
        touched = touched || contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
};

void addStaticBox(b2World& world, double left, double top, double right, double bottom)
{
    b2BodyDef def;
    def.position.Set(metres((left + right) / 2), metres((top + bottom) / 2));
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(metres((right - left) / 2), metres((bottom - top) / 2));
    body->CreateFixture(&box, 0.0f);
}

void addSensor(b2World& world, LevelPoint at, double reach)
{
    b2BodyDef def;
    def.position.Set(metres(at.x), metres(at.y));
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    // The ball's centre within `reach` of the centre: the two circles overlap.
    circle.m_radius = metres(reach - kBallRadius);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
}

// True when the ball touches a wall or an edge (a fixture that is not a sensor).
bool touchingAWall(b2Body* ball)
{
    for (b2ContactEdge* e = ball->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching() && !e->contact->GetFixtureA()->IsSensor() && !e->contact->GetFixtureB()->IsSensor())
            return true;
    return false;
}

void box2dStep(benchmark::State& st, PlayScene (*makeScene)())
{
    const PlayScene scene = makeScene();
    const LevelData& level = scene.level;
    play::PlayWorld ours;
    play::buildWorld(level, ours);  // for the walls as drawn
    b2World world(b2Vec2(0.0f, 0.0f));
    SensorListener listener;
    world.SetContactListener(&listener);
    for (int32_t k = 0; k < ours.wallCount; ++k) {
        const play::WallBox& b = ours.walls[static_cast<size_t>(k)];
        addStaticBox(world, b.left, b.top, b.right, b.bottom);
    }
    // The canvas edges, as four boxes just outside it.
    addStaticBox(world, -100, -100, kCanvasWidth + 100, 0);
    addStaticBox(world, -100, kCanvasHeight, kCanvasWidth + 100, kCanvasHeight + 100);
    addStaticBox(world, -100, 0, 0, kCanvasHeight);
    addStaticBox(world, kCanvasWidth, 0, kCanvasWidth + 100, kCanvasHeight);
    for (int32_t i = 0; i < ours.holeCount; ++i)
        addSensor(world, ours.holes[static_cast<size_t>(i)], kHoleRadius);
    addSensor(world, ours.goal, kGoalRadius);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    def.linearDamping = static_cast<float>(play::kDamping);
    def.fixedRotation = true;
    def.position.Set(metres(level.ballStart.x), metres(level.ballStart.y));
    b2Body* ball = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = metres(kBallRadius);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.restitution = static_cast<float>(play::kRestitution);
    fixture.restitutionThreshold = metres(play::kRestSpeed);
    ball->CreateFixture(&fixture);

    const float accel = static_cast<float>(play::kAccelerationPerTilt) / kPixelsPerMetre;
    const float dt = static_cast<float>(play::kStepSeconds);
    int touching = 0, restarts = 0;
    auto tenSeconds = [&](bool count) {
        ball->SetTransform(b2Vec2(metres(level.ballStart.x), metres(level.ballStart.y)), 0.0f);
        ball->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        for (int i = 0; i < kPlaySteps; ++i) {
            const play::Tilt t = scene.tilt(i);
            world.SetGravity(b2Vec2(accel * static_cast<float>(t.x), accel * static_cast<float>(t.y)));
            listener.touched = false;
            world.Step(dt, 8, 3);
            if (count)
                touching += touchingAWall(ball);
            if (listener.touched) {
                ball->SetTransform(b2Vec2(metres(level.ballStart.x), metres(level.ballStart.y)), 0.0f);
                ball->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
                restarts += count;
            }
        }
    };
    tenSeconds(true);  // outside the timing: what the scene makes Box2D do
    st.counters["wall_contact"] = double(touching) / kPlaySteps;
    st.counters["restarts"] = restarts;
    for (auto _ : st) {
        tenSeconds(false);
        benchmark::DoNotOptimize(ball->GetPosition());
    }
    st.SetItemsProcessed(int64_t(st.iterations()) * kPlaySteps);
}
BENCHMARK_CAPTURE(box2dStep, busy, busyPlayScene)
    ->Name("box2d_busy_10s")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastestOf);
BENCHMARK_CAPTURE(box2dStep, walls, wallPlayScene)
    ->Name("box2d_walls_10s")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastestOf);

// One solve of one example level with a 10-second budget, once: the time is the search's.
void solveExample(benchmark::State& st)
{
    const LevelData level = exampleLevel(static_cast<int>(st.range(0)));
    play::PlayWorld world;
    play::buildWorld(level, world);
    play::SolveLimits limits;
    limits.budgetSeconds = 10.0;
    play::SolveResult result;
    for (auto _ : st)
        result = play::solve(world, level.ballStart, limits);
    st.counters["solved"] = result.solved ? 1 : 0;
    st.counters["goal_s"] = play::secondsOf(result.steps);
    st.counters["states"] = static_cast<double>(result.statesExplored);
}
BENCHMARK(solveExample)
    ->Name("solve_example")
    ->DenseRange(1, kLevelCount)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace varnolt::bench
