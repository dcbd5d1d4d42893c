// The playtest memory: the level key, the store's file and its bounds, two writers on one store,
// and a run recorded from a play session stepping again to the same end.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "level/LevelFile.h"
#include "play/PlaytestKey.h"
#include "play/PlaytestStore.h"
#include "play/Replay.h"
#include "play/RunRecorder.h"
#include "TempDir.h"

namespace varnolt::play {
namespace {

using test::TempDir;

LevelData levelOf(std::string_view text)
{
    LevelData level;
    readLevelText(text, level);
    return level;
}

constexpr std::string_view kLevel =
    "B 100 100\r\nE 400 560\r\nW 0 300 300 320\r\nW 200 0 216 120\r\nH 100 420\r\nH 380 200\r\nD 0\r\n";

TEST(PlaytestKeyTest, SameParsedLevelSameKeyWhateverTheFileLooksLike)
{
    const uint64_t key = playtestKey(levelOf(kLevel));
    const char* same[] = {
        "B 100 100\nE 400 560\nW 0 300 300 320\nW 200 0 216 120\nH 100 420\nH 380 200\nD 0\n",
        "B 100 100\rE 400 560\rW 0 300 300 320\rW 200 0 216 120\rH 100 420\rH 380 200\rD 0",
        "\r\nB 100 100\r\n\r\nE 400 560\r\nW 0 300 300 320\r\n\r\n\r\nW 200 0 216 120\r\nH 100 420\r\nH 380 200\r\nD 0\r\n",
        "H 380 200\nW 200 0 216 120\nD 0\nE 400 560\nH 100 420\nB 100 100\nW 0 300 300 320\n",
    };
    for (const char* text : same)
        EXPECT_EQ(playtestKey(levelOf(text)), key) << text;
    const char* other[] = {
        "B 100 100\nE 400 560\nW 0 300 300 321\nW 200 0 216 120\nH 100 420\nH 380 200\nD 0\n",  // a pixel
        "B 100 100\nE 400 560\nW 0 300 300 320\nW 200 0 216 120\nH 100 420\nH 380 200\n",       // no D
        "B 101 100\nE 400 560\nW 0 300 300 320\nW 200 0 216 120\nH 100 420\nH 380 200\nD 0\n",  // start
        "B 100 100\nE 400 561\nW 0 300 300 320\nW 200 0 216 120\nH 100 420\nH 380 200\nD 0\n",  // goal
        "B 100 100\nE 400 560\nW 0 300 300 320\nW 200 0 216 120\nH 100 420\nD 0\n",             // a hole less
        "B 100 100\nE 400 560\nW 300 320 0 300\nW 200 0 216 120\nH 100 420\nH 380 200\nD 0\n",  // inverted wall
        // A wall fewer and two holes more with its numbers: the counts are part of the key.
        "B 100 100\nE 400 560\nW 200 0 216 120\nH 100 420\nH 380 200\nH 0 300\nH 300 320\nD 0\n",
    };
    for (const char* text : other)
        EXPECT_NE(playtestKey(levelOf(text)), key) << text;
    EXPECT_EQ(parseKeyText(keyText(key)), key);
    EXPECT_EQ(parseKeyText("00000000000000ff"), 0xffu);
    for (const char* bad : {"", "ff", "00000000000000FF", "0000000000000g00", "+000000000000000"})
        EXPECT_FALSE(parseKeyText(bad)) << bad;
}

PlaytestRun sampleRun(int64_t playedAt, Outcome outcome = Outcome::Goal)
{
    PlaytestRun run;
    run.playedAt = playedAt;
    run.start = {100, 100};
    run.outcome = outcome;
    run.steps = 300 + static_cast<int32_t>(playedAt % 100);
    run.end = {401, 559};
    if (outcome == Outcome::Hole)
        run.holeAt = {100, 420};
    run.script.changes = {{0, {0, 1000}}, {120, {-350, 640}}, {200, {0, 0}}};
    return run;
}

TEST(PlaytestStoreTest, FileRoundTripsAndLosesOnlyADamagedRun)
{
    PlaytestFile file;
    file.slot = {"/home/someone/my levels/", 7};
    file.level = levelOf(kLevel);
    file.runs = {sampleRun(1000), sampleRun(1001, Outcome::Hole), sampleRun(1002, Outcome::Running)};
    const std::string text = formatPlaytestFile(file);
    const std::optional<PlaytestFile> back = parsePlaytestFile(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->slot, file.slot);
    EXPECT_TRUE(sameContent(back->level, file.level));
    EXPECT_EQ(back->runs, file.runs);

    // The second run's ticks go back: that run goes, the others stay.
    std::string damaged = text;
    const size_t second = damaged.find("run 1001");
    damaged.replace(damaged.find("tilt 120", second), 8, "tilt 999");
    const std::optional<PlaytestFile> partly = parsePlaytestFile(damaged);
    ASSERT_TRUE(partly);
    ASSERT_EQ(partly->runs.size(), 2u);
    EXPECT_EQ(partly->runs[0].playedAt, 1000);
    EXPECT_EQ(partly->runs[1].playedAt, 1002);
    for (std::string_view bad : {"", "something else\nslot 1\n", "varnolt playtests 1\n",
                                 "varnolt playtests 1\nslot x /a/\n"})
        EXPECT_FALSE(parsePlaytestFile(bad)) << bad;
    // Out-of-range tilts and unknown outcomes are damage too.
    for (std::string_view bad : {"run 5 goal 10 1 1 1 1 0 0\ntilt 0 1001 0\n", "run 5 won 10 1 1 1 1 0 0\n",
                                 "run 5 goal -1 1 1 1 1 0 0\n"}) {
        const auto parsed = parsePlaytestFile("varnolt playtests 1\nslot 1\n" + std::string(bad));
        ASSERT_TRUE(parsed);
        EXPECT_TRUE(parsed->runs.empty()) << bad;
    }
}

// Level n of a test: its key differs from every other n's.
LevelData levelNo(int32_t n)
{
    LevelData level;
    level.ballStart = {n, n};
    return level;
}

uint64_t keyNo(int32_t n)
{
    return playtestKey(levelNo(n));
}

TEST(PlaytestStoreTest, KeepsTheNewestRunsPerLevel)
{
    TempDir dir;
    const PlaytestStore store(dir.path() + "store/", {.runsPerLevel = 3});
    const PlaytestSlot slot{"/game/", 4};
    for (int64_t t = 1; t <= 5; ++t)
        ASSERT_EQ(store.record(slot, levelNo(42), sampleRun(t)), RecordResult::Recorded);
    const std::vector<PlaytestRun> runs = store.runs(keyNo(42));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].playedAt, 3);
    EXPECT_EQ(runs[2].playedAt, 5);
    EXPECT_TRUE(store.runs(keyNo(43)).empty());
}

TEST(PlaytestStoreTest, DropsTheOldestRunsOfAnyLevelBeyondTheTotalSize)
{
    TempDir dir;
    const int64_t runBytes = static_cast<int64_t>(formatPlaytestRun(sampleRun(10)).size());
    const int64_t headerBytes = static_cast<int64_t>(formatPlaytestFile({{"/game/", 1}, levelNo(1), {}}).size());
    // Room for two files' headers and five runs.
    const PlaytestStore store(dir.path(), {.totalBytes = 2 * headerBytes + 5 * runBytes});
    const PlaytestSlot a{"/game/", 1}, b{"/game/", 2};
    store.record(a, levelNo(1), sampleRun(10));
    store.record(a, levelNo(1), sampleRun(11));
    store.record(b, levelNo(2), sampleRun(12));
    store.record(a, levelNo(1), sampleRun(13));
    store.record(b, levelNo(2), sampleRun(14));
    EXPECT_EQ(store.runs(keyNo(1)).size() + store.runs(keyNo(2)).size(), 5u);
    ASSERT_EQ(store.record(b, levelNo(2), sampleRun(15)), RecordResult::Recorded);
    ASSERT_EQ(store.record(b, levelNo(2), sampleRun(16)), RecordResult::Recorded);
    std::vector<int64_t> left;
    for (int32_t n : {1, 2})
        for (const PlaytestRun& r : store.runs(keyNo(n)))
            left.push_back(r.playedAt);
    EXPECT_EQ(left, (std::vector<int64_t>{13, 12, 14, 15, 16}));
    int64_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().extension() == ".runs")
            total += static_cast<int64_t>(e.file_size());
    EXPECT_LE(total, 2 * headerBytes + 5 * runBytes);

    // A level whose runs all went leaves no file behind.
    const PlaytestStore tiny(dir.path() + "tiny/", {.totalBytes = headerBytes + runBytes});
    tiny.record(a, levelNo(1), sampleRun(20));
    tiny.record(b, levelNo(2), sampleRun(21));
    EXPECT_TRUE(tiny.runs(keyNo(1)).empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "tiny/" + keyText(keyNo(1)) + ".runs"));
    EXPECT_EQ(tiny.runs(keyNo(2)).size(), 1u);

    // A run longer than a run may be is refused and changes nothing.
    PlaytestRun huge = sampleRun(30);
    for (int32_t t = 300; t < 300 + 30000; ++t)
        huge.script.changes.push_back({t, {t % 2 ? 1000 : -1000, 0}});
    EXPECT_EQ(tiny.record(b, levelNo(2), huge), RecordResult::TooLong);
    EXPECT_EQ(tiny.runs(keyNo(2)).size(), 1u);
}

TEST(PlaytestStoreTest, AFileLargerThanTheWholeStoreIsNotRead)
{
    // A file of many runs, larger than the pieces a file is read in, with the store's bound at
    // its size and a byte below it.
    PlaytestFile file{{"/game/", 1}, levelNo(1), {}};
    for (int64_t t = 0; t < 2000; ++t)
        file.runs.push_back(sampleRun(t));
    const std::string text = formatPlaytestFile(file);
    ASSERT_GT(text.size(), 128u * 1024u);
    TempDir dir;
    dir.write(keyText(keyNo(1)) + ".runs", text);
    const int64_t size = static_cast<int64_t>(text.size());
    const auto atBound = PlaytestStore(dir.path(), {.totalBytes = size}).load(keyNo(1));
    ASSERT_TRUE(atBound);
    EXPECT_EQ(atBound->runs.size(), file.runs.size());
    EXPECT_EQ(atBound->runs.back().playedAt, 1999);
    EXPECT_FALSE(PlaytestStore(dir.path(), {.totalBytes = size - 1}).load(keyNo(1)));
}

TEST(PlaytestStoreTest, EarlierVersionIsTheSlotsMostRecentOtherKey)
{
    TempDir dir;
    const PlaytestStore store(dir.path());
    const PlaytestSlot slot{"/game/", 3};
    EXPECT_FALSE(store.earlierKey(slot, keyNo(1)));
    store.record(slot, levelNo(1), sampleRun(100));
    store.record(slot, levelNo(2), sampleRun(200));
    store.record(slot, levelNo(3), sampleRun(150));
    store.record({"/other game/", 3}, levelNo(4), sampleRun(900));
    store.record({"/game/", 5}, levelNo(5), sampleRun(900));
    EXPECT_EQ(store.earlierKey(slot, keyNo(3)), keyNo(2));
    EXPECT_EQ(store.earlierKey(slot, keyNo(2)), keyNo(3));
    EXPECT_EQ(store.earlierKey(slot, keyNo(9)), keyNo(2));
    EXPECT_FALSE(store.earlierKey({"/game/", 4}, keyNo(1)));
    // A key played again in another slot belongs to that slot now.
    store.record({"/game/", 6}, levelNo(2), sampleRun(300));
    EXPECT_EQ(store.earlierKey(slot, keyNo(3)), keyNo(1));
}

TEST(PlaytestStoreTest, SolverRunIsKeptApartFromThePlayedOnes)
{
    TempDir dir;
    const PlaytestStore store(dir.path());
    const PlaytestSlot played{"/game/", 3};
    EXPECT_FALSE(store.solverRun(keyNo(1)));
    store.record(played, levelNo(1), sampleRun(10));
    PlaytestRun solved = sampleRun(20);
    solved.bySolver = true;
    store.record({"/elsewhere/", 9}, levelNo(1), solved);
    PlaytestRun better = sampleRun(30);
    better.bySolver = true;
    better.steps = 100;
    store.record({"/elsewhere/", 9}, levelNo(1), better);
    ASSERT_EQ(store.runs(keyNo(1)).size(), 1u);
    EXPECT_FALSE(store.runs(keyNo(1))[0].bySolver);
    EXPECT_EQ(store.solverRun(keyNo(1)), better);
    const std::optional<PlaytestFile> file = store.load(keyNo(1));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->runs.size(), 2u);
    // The solver plays in no slot: the level stays the earlier version of where it was played.
    EXPECT_EQ(file->slot, played);
    EXPECT_EQ(store.earlierKey(played, keyNo(2)), keyNo(1));
}

TEST(PlaytestStoreTest, TwoProcessesRecordingAtOnceLoseNoRun)
{
    TempDir dir;
    constexpr int kRuns = 40;
    const PlaytestSlot slot{"/game/", 1};
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            const PlaytestStore store(dir.path());
            bool ok = true;
            for (int i = 0; i < kRuns; ++i)
                ok = store.record(slot, levelNo(7), sampleRun(1000 * (c + 1) + i)) == RecordResult::Recorded && ok;
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(PlaytestStore(dir.path()).runs(keyNo(7)).size(), 2u * kRuns);
}

// A board with a hole below the start and the goal beyond a wall.
LevelData board()
{
    return levelOf("B 100 100\nE 400 560\nW 0 300 300 320\nH 100 220\n");
}

constexpr int64_t kFrame = kNanosecondsPerSecond / 60;

// Plays `session` through `recorder` in uneven frames until the run ends or 20 s pass.
void playOut(PlaySession& session, RunRecorder& recorder)
{
    for (int frame = 0; session.run().outcome == Outcome::Running && frame < 20 * 60; ++frame)
        recorder.advance(session, frame % 3 == 0 ? kFrame * 2 + 7 : kFrame - 3);
}

void expectReplaysTo(const LevelData& level, const PlaytestRun& recorded, const BallRun& played)
{
    PlayWorld world;
    buildWorld(level, world);
    // A run that ended must end by itself at the same step; one left midway is stepped as far.
    const int32_t budget = played.outcome == Outcome::Running ? recorded.steps : recorded.steps + 1000;
    const BallRun again = replay(world, recorded.start, recorded.script, budget);
    EXPECT_EQ(again.outcome, played.outcome);
    EXPECT_EQ(again.steps, played.steps);
    EXPECT_EQ(stateHash(again), stateHash(played));
    EXPECT_EQ(replayPath(world, recorded).size(), static_cast<size_t>(played.steps) + 1);
}

TEST(RunRecorderTest, RunSteeredByThePointerStepsAgainToTheSameEnd)
{
    const LevelData level = board();
    std::vector<PlaytestRun> finished;
    PlaySession session(level, level.ballStart);
    RunRecorder recorder([&](PlaytestRun r) { finished.push_back(std::move(r)); });
    // Round the wall's end toward the goal: the pointer's tilt changes at nearly every step.
    session.pointerPressed(380, 250);
    for (int frame = 0; frame < 90; ++frame)
        recorder.advance(session, kFrame);
    session.pointerMoved(420, 600);
    playOut(session, recorder);
    ASSERT_NE(session.run().outcome, Outcome::Running);
    ASSERT_EQ(finished.size(), 1u);
    const PlaytestRun& run = finished[0];
    EXPECT_GT(run.script.changes.size(), 50u);
    EXPECT_EQ(run.outcome, session.run().outcome);
    EXPECT_EQ(run.steps, session.run().steps);
    expectReplaysTo(level, run, session.run());
    // Nothing more once it has been handed over, not even on leaving.
    recorder.leave(session);
    EXPECT_EQ(finished.size(), 1u);
}

TEST(RunRecorderTest, HoleRunRestartedRunAndUntiltedRun)
{
    const LevelData level = board();
    std::vector<PlaytestRun> finished;
    PlaySession session(level, level.ballStart);
    RunRecorder recorder([&](PlaytestRun r) { finished.push_back(std::move(r)); });

    // Standing still, then restarted: nobody tilted, nothing is kept.
    recorder.advance(session, kFrame * 10);
    recorder.restart(session);
    session.restart();
    EXPECT_TRUE(finished.empty());

    // Tilted right a while, then restarted: kept as left.
    session.keyPressed(PlayKey::ArrowRight);
    for (int frame = 0; frame < 20; ++frame)
        recorder.advance(session, kFrame);
    session.keyReleased(PlayKey::ArrowRight);
    recorder.restart(session);
    const BallRun left = session.run();
    session.restart();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].outcome, Outcome::Running);
    expectReplaysTo(level, finished[0], left);

    // Straight down into the hole.
    session.keyPressed(PlayKey::ArrowDown);
    playOut(session, recorder);
    ASSERT_EQ(session.run().outcome, Outcome::Hole);
    ASSERT_EQ(finished.size(), 2u);
    const PlaytestRun& fell = finished[1];
    EXPECT_EQ(fell.outcome, Outcome::Hole);
    EXPECT_EQ(fell.holeAt, (LevelPoint{100, 220}));
    EXPECT_EQ(holeIndexOf(level, fell), 0);
    ASSERT_FALSE(fell.script.changes.empty());
    EXPECT_EQ(fell.script.changes.back().tilt.x, 0);
    EXPECT_GT(fell.script.changes.back().tilt.y, 0);
    expectReplaysTo(level, fell, session.run());
    EXPECT_EQ(fallsPerHole(level, finished), std::vector<int32_t>{1});
}

}  // namespace
}  // namespace varnolt::play
