/*
 * Tests the level text format in memory and the loading and saving of level files on disk. A text
 * goes through the reader into a LevelData and back out through the writer, so an expected result
 * is the canonical text of what the reader kept. The file tests get a fresh directory, a scripted
 * platform that collects messages, and a level with its dirty flag. They check the return value,
 * the flag, the messages and the bytes on disk together, as a failed save has to leave both the
 * old file and the flag as they were.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptedPlatform.h"
#include "Deadline.h"
#include "DirectoryEntries.h"
#include "FileSizeLimit.h"
#include "TempDir.h"
#include "level/LevelFile.h"

namespace varnolt {
namespace {

using test::ScriptedPlatform;
using test::TempDir;

LevelData read(std::string_view bytes)
{
    LevelData level;
    readLevelText(bytes, level);
    return level;
}

// What the writer makes of a text after the reader took it: the canonical form of its content.
std::string reread(std::string_view bytes)
{
    return formatLevelText(read(bytes));
}

const std::string kEmpty = "B 0 0\r\nE 0 0\r\n";

struct LineCase {
    const char* text;
    std::string expected;
};

TEST(LevelText, LineRules)
{
    // B and E keep a coordinate the line does not give, so B 1 2 followed by B 5 ends as 5 2,
    // while W and H fill up with 0. Reading stops at the first thing that is no number: W 1 x 3 4
    // gives 1 0 0 0. A minus sign also ends the number before it, so 5-3 is 5 and -3. 4294967297
    // is 2^32 + 1 and wraps to 1. Output comes as B, E, walls, holes, D, whatever the order read.
    const LineCase cases[] = {
        {"", kEmpty},
        {"W 10 20 30 40", kEmpty + "W 10 20 30 40\r\n"},
        {"W10 20 30 40", kEmpty + "W 10 20 30 40\r\n"},
        {"W\t1\t2  3 4 5 junk", kEmpty + "W 1 2 3 4\r\n"},
        {" W 1 2 3 4", kEmpty},
        {"w 1 2 3 4", kEmpty},
        {"W 5 6", kEmpty + "W 5 6 0 0\r\n"},
        {"W", kEmpty + "W 0 0 0 0\r\n"},
        {"W abc", kEmpty + "W 0 0 0 0\r\n"},
        {"W 1 x 3 4", kEmpty + "W 1 0 0 0\r\n"},
        {"W -5 +6 -0 7", kEmpty + "W -5 6 0 7\r\n"},
        {"W 5-3", kEmpty + "W 5 -3 0 0\r\n"},
        {"W - 3", kEmpty + "W 0 0 0 0\r\n"},
        {"W 2147483647 -2147483648", kEmpty + "W 2147483647 -2147483648 0 0\r\n"},
        {"W 2147483648 4294967297", kEmpty + "W -2147483648 1 0 0\r\n"},  // beyond 32 bits: wraps
        {"H 3", kEmpty + "H 3 0\r\n"},
        {"H7 8 9", kEmpty + "H 7 8\r\n"},
        {"B 1 2\nB 5", "B 5 2\r\nE 0 0\r\n"},
        {"E 7 8\nE x\nE -1", "B 0 0\r\nE -1 8\r\n"},
        {"b 1 1\ne 2 2\nh 3 3\nd", kEmpty},
        {"D", kEmpty + "D 0\r\n"},
        {"D 1", kEmpty + "D 0\r\n"},
        {"Dxyz\nD 0", kEmpty + "D 0\r\n"},
        {"X 1 2\n# note\n\n\t\n", kEmpty},
        {"H 1 1\nW 2 2 3 3\nH 4 4\nE 9 9\nB 8 8",
         "B 8 8\r\nE 9 9\r\nW 2 2 3 3\r\nH 1 1\r\nH 4 4\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reread(c.text), c.expected) << "text: " << c.text;
}

TEST(LevelText, EveryLineEndReadsTheSame)
{
    const std::string expected = "B 1 2\r\nE 3 4\r\nW 5 6 7 8\r\n";
    const char* ends[] = {"\r\n", "\n", "\r", "\n\r", "\r\r", "\n\n"};
    for (const char* e : ends) {
        const std::string body = std::string("B 1 2") + e + "E 3 4" + e + "W 5 6 7 8";
        EXPECT_EQ(reread(body + e), expected) << "line end " << testing::PrintToString(e);
        EXPECT_EQ(reread(body), expected) << "no final line end, " << testing::PrintToString(e);
    }
    // Three line-end characters: a pair, then a lone one ending an empty line.
    EXPECT_EQ(reread("B 1 2\n\n\nE 3 4\r\n\r\n\r\nW 5 6 7 8"), expected);
}

TEST(LevelText, NextLineSplitsAndMarksTheText)
{
    std::vector<char> text(kLevelTextBufferSize, '\0');
    // Filled with '?' so that the 0 ending each line has to come from nextLine.
    std::vector<char> line(kLevelTextBufferSize, '?');
    const std::string s = "ab\r\ncd\n\rx\ry";
    std::copy(s.begin(), s.end(), text.begin());

    struct Step { int start; int next; const char* line; };
    // Of the 11 characters, the \r\n at 2 and the \n\r at 6 are stepped over as pairs, 0 to 4 and
    // 4 to 8, but the \r at 9 is followed by y and counts alone, so x leads to 10. The last line
    // stops on the 0 at 11 without passing it.
    const Step steps[] = {{0, 4, "ab"}, {4, 8, "cd"}, {8, 10, "x"}, {10, 11, "y"}};
    for (const auto& st : steps) {
        EXPECT_EQ(nextLine(text.data(), st.start, line.data()), st.next) << "start " << st.start;
        EXPECT_STREQ(line.data(), st.line);
    }
    EXPECT_EQ(text[2], '\0') << "a line end is overwritten with 0";
    EXPECT_EQ(text[3], '\n') << "the second unit of a pair is left";
    EXPECT_EQ(nextLine(text.data(), kLevelTextBufferSize, line.data()), kLevelTextBufferSize);
    EXPECT_STREQ(line.data(), "");
}

TEST(LevelText, NextLineNeverReadsPastItsBuffer)
{
    // Exactly sized buffers, so a sanitizer sees any read or write beyond them.
    std::vector<char> text(kLevelTextBufferSize, 'x');
    std::vector<char> line(kLevelTextBufferSize);
    // With neither a line end nor a 0 in the text, the buffer size is the stopping point, and the
    // line gives up one character to make room for its own 0.
    EXPECT_EQ(nextLine(text.data(), 0, line.data()), kLevelTextBufferSize);
    EXPECT_EQ(std::string(line.data()).size(), size_t(kLevelTextBufferSize - 1));

    text[kLevelTextBufferSize - 1] = '\n';
    EXPECT_EQ(nextLine(text.data(), 10, line.data()), kLevelTextBufferSize);
    EXPECT_EQ(std::string(line.data()).size(), size_t(kLevelTextBufferSize - 11));
}

TEST(LevelText, TakesAtMost100WallsAnd100Holes)
{
    std::string text;
    // The 240 lines come to 2420 bytes and fit the text buffer, so the count limits stop the
    // reader here, not the cut for overlong texts. The first 100 of each kind stay in order, index
    // 99 holding number 99.
    for (int i = 0; i < 120; ++i)
        text += "W " + std::to_string(i) + " 1 2 3\r\nH " + std::to_string(i) + " 4\r\n";
    const LevelData level = read(text);
    EXPECT_EQ(level.wallCount, kMaxWalls);
    EXPECT_EQ(level.holeCount, kMaxHoles);
    EXPECT_EQ(level.walls[99], (Wall{99, 1, 2, 3}));
    EXPECT_EQ(level.holes[99], (Hole{99, 4}));
}

// A text that pads with an ignored line so that `tail` begins at index `at`.
std::string withTailAt(int at, const std::string& tail)
{
    // The head is 7 characters and the padding's line end 2, so at - 9 fill characters put the
    // tail exactly at index `at`. Needs at >= 9: the subtraction is unsigned and would wrap to a
    // huge length.
    const std::string head = "B 1 2\r\n";
    return head + std::string(at - head.size() - 2, '#') + "\r\n" + tail;
}

TEST(LevelText, AnOverlongTextIsCutAtALineBoundary)
{
    const int limit = kLevelTextBufferSize - 1;  // characters the text buffer holds
    // A line straddling the limit is not read at all, not even its first part.
    EXPECT_EQ(read(withTailAt(limit - 4, "B 33 44\r\n")).ballStart, (LevelPoint{1, 2}));
    // A line whose end is the first character past the limit is complete.
    EXPECT_EQ(read(withTailAt(limit - 5, "E 5 6\r\n")).goal, (LevelPoint{5, 6}));
    // Within the limit everything counts, also a last line without a line end.
    EXPECT_EQ(read(withTailAt(limit - 5, "E 5 6")).goal, (LevelPoint{5, 6}));
    // Nothing past the first 4096 bytes or past a 0 byte is read.
    EXPECT_EQ(read(withTailAt(5000, "E 7 8\r\n")).goal, (LevelPoint{0, 0}));
    // The length, 7 + 1 + 7, has to be given: built from the bare literal, the string would end at
    // the 0 and the E line would not reach the reader.
    EXPECT_EQ(read(std::string("B 1 2\r\n\0E 5 6\r\n", 15)).goal, (LevelPoint{0, 0}));
    // One line longer than the buffer: nothing of it is read.
    EXPECT_EQ(read("W 1 2 3 4 " + std::string(5000, '5')).wallCount, 0);
}

TEST(LevelText, WriterBytes)
{
    LevelData level;
    level.ballStart = {10, -20};
    level.goal = {470, 630};
    level.wallCount = 2;
    level.walls[0] = {1, 2, 3, 4};
    level.walls[1] = {-5, 0, 100, 8};
    level.walls[2] = {9, 9, 9, 9};  // stale, beyond the count
    level.holeCount = 1;
    level.holes[0] = {50, 60};
    // The marker's value does not reach the text: 1 comes out as D 0. The default level below gets
    // no D line.
    level.dMarker = 1;
    EXPECT_EQ(formatLevelText(level),
              "B 10 -20\r\nE 470 630\r\nW 1 2 3 4\r\nW -5 0 100 8\r\nH 50 60\r\nD 0\r\n");
    EXPECT_EQ(formatLevelText(LevelData{}), kEmpty);
}

TEST(LevelText, LevelFilePathAndProgramDirectory)
{
    EXPECT_EQ(levelFilePath("/games/tilt/", 1), "/games/tilt/1.txt");
    EXPECT_EQ(levelFilePath("/games/tilt/", 32), "/games/tilt/32.txt");
    const std::string dir = programDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(dir + "level_file_test")) << dir;
}

class LevelFileTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPlatform platform;
    LevelData level;
    // Starts at 1, so a load or save that clears it shows, and so does a failed save that leaves
    // it alone.
    int dirty = 1;

    std::string cannotOpen(int n) const { return "ファイルが開けません : " + dir.file(std::to_string(n) + ".txt"); }
};

TEST_F(LevelFileTest, MissingFileGivesAnEmptyLevelAndASaveCreatesIt)
{
    // The level starts with content so that the failed load has to clear it: it returns 0 with a
    // message, yet leaves an empty level and dirty at 0.
    level = read("B 5 5\nW 1 1 1 1\nD");
    level.currentLevel = 4;
    EXPECT_EQ(loadLevel(level, 4, dirty, dir.path(), platform), 0);
    EXPECT_EQ(platform.messages, std::vector<std::string>{cannotOpen(4)});
    EXPECT_TRUE(sameContent(level, LevelData{}));
    EXPECT_EQ(level.currentLevel, 4);
    EXPECT_EQ(dirty, 0);

    dirty = 1;
    EXPECT_EQ(saveLevel(level, 4, dirty, dir.path(), platform), 1);
    EXPECT_EQ(dirty, 0);
    EXPECT_EQ(dir.read("4.txt"), kEmpty);
}

TEST_F(LevelFileTest, EmptyFileIsAnEmptyLevelWithoutMessage)
{
    dir.write("1.txt", "");
    level = read("B 5 5");
    EXPECT_EQ(loadLevel(level, 1, dirty, dir.path(), platform), 1);
    EXPECT_TRUE(sameContent(level, LevelData{}));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(dirty, 0);
}

TEST_F(LevelFileTest, ADirectoryInPlaceOfTheFileCannotBeOpened)
{
    // On Linux a directory can be opened for reading and fails only at the read, so a successful
    // open is not enough to tell a level file.
    std::filesystem::create_directory(dir.file("2.txt"));
    EXPECT_EQ(loadLevel(level, 2, dirty, dir.path(), platform), 0);
    EXPECT_EQ(platform.messages, std::vector<std::string>{cannotOpen(2)});
}

TEST_F(LevelFileTest, AFifoOrADeviceInPlaceOfTheFileCannotBeOpenedAndNeverBlocks)
{
    ASSERT_EQ(::mkfifo(dir.file("3.txt").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.file("4.txt"));
    // Set before the first load: a plain blocking open of a FIFO without a writer waits for one,
    // and reading /dev/zero meets no end.
    const test::Deadline deadline(10);
    EXPECT_EQ(loadLevel(level, 3, dirty, dir.path(), platform), 0);
    EXPECT_EQ(loadLevel(level, 4, dirty, dir.path(), platform), 0);
    EXPECT_EQ(platform.messages, (std::vector<std::string>{cannotOpen(3), cannotOpen(4)}));
    EXPECT_TRUE(sameContent(level, LevelData{}));
}

TEST_F(LevelFileTest, SaveAndLoadRoundTrip)
{
    dir.write("7.txt", "junk line\r\nB -10 -20\nw 1 1 1 1\nE 300 -1\rW -8 -9 100 200\nH -1 0\nD 1\n");
    ASSERT_EQ(loadLevel(level, 7, dirty, dir.path(), platform), 1);
    // The file gave one wall, so this goes to index 1. Both ends of the 32-bit range have to
    // survive being written in decimal and read again.
    level.walls[level.wallCount++] = {INT32_MIN, -1, INT32_MAX, 0};
    dirty = 1;
    ASSERT_EQ(saveLevel(level, 7, dirty, dir.path(), platform), 1);
    EXPECT_EQ(dir.read("7.txt"),
              "B -10 -20\r\nE 300 -1\r\nW -8 -9 100 200\r\nW -2147483648 -1 2147483647 0\r\n"
              "H -1 0\r\nD 0\r\n");

    LevelData again;
    ASSERT_EQ(loadLevel(again, 7, dirty, dir.path(), platform), 1);
    EXPECT_TRUE(sameContent(again, level));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LevelFileTest, SaveThatCannotWriteKeepsTheOldFileAndDirty)
{
    std::filesystem::create_directory(dir.file("3.txt"));
    EXPECT_EQ(saveLevel(level, 3, dirty, dir.path(), platform), 0);
    EXPECT_EQ(dirty, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("3.txt")));

    const std::string nowhere = dir.path() + "missing/";
    EXPECT_EQ(saveLevel(level, 3, dirty, nowhere, platform), 0);
    EXPECT_EQ(dirty, 1);
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{cannotOpen(3), "ファイルが開けません : " + nowhere + "3.txt"}));
}

TEST_F(LevelFileTest, SaveCutShortByTheFileSizeLimitKeepsTheOldFile)
{
    const std::string old = "B 1 1\r\nE 2 2\r\nW 0 0 480 8\r\nW 0 632 480 640\r\n";
    dir.write("5.txt", old);
    level = read(old);
    level.walls[level.wallCount++] = {100, 100, 200, 200};

    int result = -1;
    {
        // The old text has 44 bytes and the new one 63, so a write in place would stop at 20 and
        // leave a broken level. active() is asserted because without the limit the save would
        // simply succeed.
        test::FileSizeLimit limit(20);  // a real failed write
        ASSERT_TRUE(limit.active());
        result = saveLevel(level, 5, dirty, dir.path(), platform);
    }

    EXPECT_EQ(result, 0);
    EXPECT_EQ(dirty, 1);
    EXPECT_EQ(dir.read("5.txt"), old);
    EXPECT_EQ(platform.messages, std::vector<std::string>{cannotOpen(5)});
    EXPECT_EQ(test::entryCount(dir), 1)
        << "no temporary file is left behind";
}

TEST_F(LevelFileTest, ALevelTooLargeForTheReaderIsNotSaved)
{
    dir.write("6.txt", "B 1 1\r\n");
    // Each wall line takes 51 bytes, so 100 of them and the 14 bytes of B and E make 5114, more
    // than the reader takes in. Such a file would lose its last walls at the next load, hence the
    // refusal.
    for (int i = 0; i < kMaxWalls; ++i)
        level.walls[i] = {-1000000000, -1000000000, -1000000000, -1000000000};
    level.wallCount = kMaxWalls;
    ASSERT_GT(formatLevelText(level).size(), size_t(kLevelTextBufferSize - 1));

    EXPECT_EQ(saveLevel(level, 6, dirty, dir.path(), platform), 0);
    EXPECT_EQ(dirty, 1);
    EXPECT_EQ(dir.read("6.txt"), "B 1 1\r\n");
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"レベルが大きすぎて保存できません : " + dir.file("6.txt")});
}

TEST(LevelFileName, OnlyTheNamesOfTheThirtyTwoLevelFiles)
{
    // 0 means no level file. A name counts only in the form levelFilePath writes, so 05.txt is
    // refused although 5 is a level, and 33.txt although its form is right.
    const std::pair<const char*, int> cases[] = {
        {"1.txt", 1},  {"9.txt", 9},    {"10.txt", 10}, {"32.txt", 32}, {"33.txt", 0},  {"0.txt", 0},
        {"05.txt", 0}, {"100.txt", 0},  {"1.TXT", 0},   {"1.txt~", 0},  {".txt", 0},    {"x1.txt", 0},
        {"1 .txt", 0}, {"-1.txt", 0},   {"a/1.txt", 0}, {"", 0},
    };
    for (const auto& [name, n] : cases)
        EXPECT_EQ(levelNumberOfFileName(name), n) << name;
}

}  // namespace
}  // namespace varnolt
