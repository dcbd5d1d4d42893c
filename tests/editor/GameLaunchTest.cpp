// Launch Teeter: the game where the game directory has it, else the play mode on the level
// chosen in the list, read from its file.

#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "editor/GameLaunch.h"
#include "level/LevelData.h"

namespace varnolt::test {
namespace {

// Both a game file and a readable 3.txt are present, so either route could be taken. Comparing the
// whole event list shows that the game start is the one recorded event and that the level is not
// played as well.
TEST(GameLaunchTest, StartsTheGameWhereTheDirectoryHasIt)
{
    TempDir dir;
    dir.write("Labyrinth.exe", "");
    dir.write("3.txt", "B 10 10\r\nE 50 50\r\n");
    ScriptedPlatform platform;
    launchGame(dir.path(), 2, platform);
    EXPECT_EQ(platform.events, (std::vector<std::string>{"startGame:" + dir.path() + "Labyrinth.exe in " + dir.path()}));
}

TEST(GameLaunchTest, PlaysTheSelectedLevelFromItsFileWithoutTheGame)
{
    struct Case {
        int selectedIndex;
        int level;
    };
    // The level number is the list index plus one: 4 reads 5.txt and 31 reads 32.txt. Index -1
    // would give 0, so it has to end at level 1 instead. Just the expected file is written, so a
    // wrong number finds nothing to play.
    for (const Case c : {Case{4, 5}, Case{-1, 1}, Case{31, 32}}) {
        TempDir dir;
        dir.write(std::to_string(c.level) + ".txt", "B 120 80\r\nE 240 560\r\nW 0 300 200 320\r\nH 400 400\r\n");
        // A directory of that name is no game.
        std::filesystem::create_directory(dir.file("Labyrinth.exe"));
        ScriptedPlatform platform;
        launchGame(dir.path(), c.selectedIndex, platform);
        // Fatal on purpose: front() on an empty vector is undefined.
        ASSERT_EQ(platform.playedLevels.size(), 1u) << c.selectedIndex;
        const LevelData& played = platform.playedLevels.front();
        EXPECT_EQ(played.currentLevel, c.level);
        EXPECT_EQ(played.ballStart, (LevelPoint{120, 80}));
        EXPECT_EQ(played.goal, (LevelPoint{240, 560}));
        ASSERT_EQ(played.wallCount, 1);
        EXPECT_EQ(played.walls[0], (Wall{0, 300, 200, 320}));
        EXPECT_EQ(played.holeCount, 1);
        EXPECT_TRUE(platform.startedGames.empty());
    }
}

TEST(GameLaunchTest, ALevelFileThatCannotBeReadIsReportedAndNotPlayed)
{
    TempDir dir;
    ScriptedPlatform platform;
    // Index 6 asks for 7.txt, which the empty directory lacks.
    launchGame(dir.path(), 6, platform);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.playedLevels.empty());
    EXPECT_TRUE(platform.startedGames.empty());
}

}  // namespace
}  // namespace varnolt::test
