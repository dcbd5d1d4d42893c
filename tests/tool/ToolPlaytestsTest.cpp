// playtests run as a user runs it, over a store of runs recorded through the core's store: the
// listing, its JSON, the same runs found from a file of the same level written another way, the
// picture against a committed one, and the editor's default store found through the user's data
// directory. After an intended change to the picture, regenerate it with
//   VARNOLT_UPDATE_GOLDENS=1 build/bin/varnolt_tool_tests --gtest_filter='ToolPlaytests*'
// and look at the new file before committing it.

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cstdlib>
#include <filesystem>

#include "TempDir.h"
#include "ToolRunner.h"
#include "level/LevelFile.h"
#include "play/PlaytestKey.h"
#include "play/PlaytestStore.h"
#include "play/Replay.h"

namespace varnolt::test {
namespace {

// Straight down is the goal; a hole on the left, another out of the way in a corner.
constexpr char kLevel[] = "B 240 80\r\nE 240 560\r\nW 300 100 310 600\r\nH 120 330\r\nH 360 40\r\n";
// The same level: other line ends, other order, a blank line and a comment.
constexpr char kSameLevel[] = "# again\nH 360 40\n\nW 300 100 310 600\nE 240 560\nH 120 330\nB 240 80\n";

constexpr int64_t kFirstPlayed = 1'790'000'000;  // 2026-09-21T...Z

struct ScriptedRun {
    const char* script;
    int32_t maxSteps;
};
// A goal, a fall into hole 0, and a run the player left after 150 steps.
constexpr ScriptedRun kRuns[] = {
    {"0 0 1000\n", 10000},
    {"0 -1000 200\n40 0 1000\n", 10000},
    {"0 600 0\n40 -300 400\n", 150},
};

struct PlaytestsWorkspace {
    TempDir dir;
    PlaytestsWorkspace()
    {
        dir.write("5.txt", kLevel);
        dir.write("same.txt", kSameLevel);
        std::filesystem::create_directory(dir.file("store"));
        LevelData level;
        readLevelText(kLevel, level);
        play::PlayWorld world;
        play::buildWorld(level, world);
        const play::PlaytestStore store(dir.path() + "store/");
        int64_t at = kFirstPlayed;
        for (const ScriptedRun& r : kRuns) {
            play::TiltScript script = play::parseTiltScript(r.script).script;
            const play::BallRun run = play::replay(world, level.ballStart, script, r.maxSteps);
            store.record({dir.path(), 5}, level,
                         play::playtestRunOf(level, level.ballStart, std::move(script), run, at++));
        }
    }
    std::string path() const { return dir.path(); }
};

QJsonObject jsonOf(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

TEST(ToolPlaytestsTest, ListsTheRunsOfTheLevelHoweverItsFileIsWritten)
{
    PlaytestsWorkspace ws;
    const ToolRun listed = runTool(ws.path(), {"playtests", "5.txt", "--store", "store"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out,
              "2026-09-21T14:13:20Z goal after 0.946 s (227 steps)\n"
              "2026-09-21T14:13:21Z hole 0 after 0.775 s (186 steps)\n"
              "2026-09-21T14:13:22Z left after 0.625 s (150 steps)\n"
              "hole 0: 1 of 3 runs\n");

    const ToolRun json = runTool(ws.path(), {"playtests", "5.txt", "--store", "store", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject o = jsonOf(json.out);
    const QJsonArray runs = o[QStringLiteral("runs")].toArray();
    ASSERT_EQ(runs.size(), 3);
    const QJsonObject fell = runs[1].toObject();
    EXPECT_EQ(fell[QStringLiteral("played")].toString(), QStringLiteral("2026-09-21T14:13:21Z"));
    EXPECT_EQ(fell[QStringLiteral("outcome")].toString(), QStringLiteral("hole"));
    EXPECT_EQ(fell[QStringLiteral("hole")].toInt(-1), 0);
    EXPECT_EQ(fell[QStringLiteral("steps")].toInt(), 186);
    EXPECT_EQ(fell[QStringLiteral("start")].toArray(), (QJsonArray{240, 80}));
    EXPECT_EQ(fell[QStringLiteral("tilts")].toInt(), 2);
    EXPECT_TRUE(runs[0].toObject()[QStringLiteral("hole")].isNull());
    EXPECT_EQ(runs[2].toObject()[QStringLiteral("outcome")].toString(), QStringLiteral("left"));
    EXPECT_EQ(o[QStringLiteral("holes")].toArray(), (QJsonArray{1, 0}));

    // The same level in another form has the same key, so the same runs; holes are numbered in
    // that file's order.
    const ToolRun same = runTool(ws.path(), {"playtests", "same.txt", "--store", "store", "--json"});
    const QJsonObject s = jsonOf(same.out);
    EXPECT_EQ(s[QStringLiteral("key")], o[QStringLiteral("key")]);
    EXPECT_EQ(s[QStringLiteral("runs")].toArray().size(), 3);
    EXPECT_EQ(s[QStringLiteral("holes")].toArray(), (QJsonArray{0, 1}));

    // Another level has none of them.
    ws.dir.write("moved.txt", "B 240 81\r\nE 240 560\r\nW 300 100 310 600\r\nH 120 330\r\nH 360 40\r\n");
    const ToolRun none = runTool(ws.path(), {"playtests", "moved.txt", "--store", "store", "--json"});
    EXPECT_EQ(jsonOf(none.out)[QStringLiteral("runs")].toArray().size(), 0);
}

TEST(ToolPlaytestsTest, SolveRemembersItsWinningRunApartFromThePlayedOnes)
{
    PlaytestsWorkspace ws;
    const ToolRun solved = runTool(ws.path(), {"solve", "5.txt", "--remember", "--store", "store", "--budget", "20"});
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    LevelData level;
    readLevelText(kLevel, level);
    const std::optional<play::PlaytestRun> kept =
        play::PlaytestStore(ws.path() + "store/").solverRun(play::playtestKey(level));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->outcome, play::Outcome::Goal);
    // Stepped again, the kept script wins as the solver said.
    play::PlayWorld world;
    play::buildWorld(level, world);
    EXPECT_EQ(play::replay(world, kept->start, kept->script, kept->steps).outcome, play::Outcome::Goal);
    const ToolRun json = runTool(ws.path(), {"playtests", "5.txt", "--store", "store", "--json"});
    EXPECT_EQ(jsonOf(json.out)[QStringLiteral("runs")].toArray().size(), 3);
    // Without --remember nothing is written; a store that is not there is an error.
    const auto before = snapshot(ws.path());
    EXPECT_EQ(runTool(ws.path(), {"solve", "5.txt", "--budget", "20"}).exitCode, 0);
    EXPECT_EQ(snapshot(ws.path()), before);
    EXPECT_EQ(runTool(ws.path(), {"solve", "5.txt", "--remember", "--store", "nowhere"}).exitCode, 1);
}

TEST(ToolPlaytestsTest, PictureMatchesTheCommittedOne)
{
    PlaytestsWorkspace ws;
    const ToolRun drawn = runTool(ws.path(), {"playtests", "5.txt", "--store", "store", "-o", "runs.png"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    const QImage actual = QImage(QString::fromStdString(ws.dir.file("runs.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(actual.size(), QSize(480, 640));
    const QString golden = QStringLiteral(VARNOLT_SOURCE_DIR "/tests/golden/playtests.png");
    if (std::getenv("VARNOLT_UPDATE_GOLDENS")) {
        ASSERT_TRUE(actual.save(golden));
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "missing " << golden.toStdString();
    EXPECT_TRUE(actual == expected) << "the picture differs from " << golden.toStdString();
    // Around the picture: a red mark at the end of the fall, a green one at the goal.
    auto rgb = [&](int x, int y) { return actual.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(rgb(128, 301), 0xDC1E1Eu);
    EXPECT_EQ(rgb(240, 530), 0x1EAA3Cu);
}

TEST(ToolPlaytestsTest, DefaultStoreIsTheEditorsInTheUsersDataDirectory)
{
    PlaytestsWorkspace ws;
    std::filesystem::create_directories(ws.dir.file("data/Varnolt"));
    std::filesystem::rename(ws.dir.file("store"), ws.dir.file("data/Varnolt/playtests"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(ws.dir.file("data")));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(ws.path()));
    process.start(QStringLiteral(VARNOLT_TOOL_PATH), {"playtests", "5.txt", "--json"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(jsonOf(process.readAllStandardOutput().toStdString())[QStringLiteral("runs")].toArray().size(), 3);

    const ToolRun missing = runTool(ws.path(), {"playtests", "5.txt", "--store", "nowhere"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("nowhere"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace varnolt::test
