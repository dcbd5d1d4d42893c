// The comparison of two versions of a level, and of two sets of 32 levels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelDiff.h"

namespace varnolt {
namespace {

std::vector<DiffLine> linesBetween(const char* before, const char* after)
{
    const auto a = levelFromBytes(before);
    const auto b = levelFromBytes(after);
    return diffLines(diffLevels(a ? &*a : nullptr, b ? &*b : nullptr));
}

DiffLine removed(std::string text)
{
    return {DiffSign::Removed, std::move(text)};
}

DiffLine added(std::string text)
{
    return {DiffSign::Added, std::move(text)};
}

constexpr char kLevel[] = "B 240 80\r\nE 240 560\r\nW 100 200 140 216\r\nW 0 300 480 320\r\nH 50 50\r\n";

TEST(LevelDiff, TableOfChanges)
{
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        std::vector<DiffLine> lines;
    };
    const Case cases[] = {
        {"the same level", kLevel, kLevel, {}},
        {"items reordered, line ends and ignored lines changed",
         kLevel, "# moved about\nH 50 50\nW 0 300 480 320\nE 240 560\nW 100 200 140 216\nB 240 80\n", {}},
        {"a moved wall is one removal and one addition",
         kLevel, "B 240 80\r\nE 240 560\r\nW 100 220 140 236\r\nW 0 300 480 320\r\nH 50 50\r\n",
         {removed("W 100 200 140 216"), added("W 100 220 140 236")}},
        {"two equal walls are two items",
         "B 1 1\nE 2 2\nW 1 2 3 4\nW 1 2 3 4\n", "B 1 1\nE 2 2\nW 1 2 3 4\n", {removed("W 1 2 3 4")}},
        {"ball start and goal moved, a hole added, the D marker set",
         kLevel, "B 240 100\nE 200 560\nW 100 200 140 216\nW 0 300 480 320\nH 50 50\nH 60 60\nD\n",
         {removed("B 240 80"), added("B 240 100"), removed("E 240 560"), added("E 200 560"),
          added("H 60 60"), added("D 0")}},
        {"a level that appears has every line added", "", "B 1 2\nE 3 4\nW 5 6 7 8\n",
         {added("B 1 2"), added("E 3 4"), added("W 5 6 7 8")}},
        {"a level that goes has every line removed", "B 1 2\nE 3 4\nH 5 6\nD 0\n", "",
         {removed("B 1 2"), removed("E 3 4"), removed("H 5 6"), removed("D 0")}},
        {"lines the editor drops make no difference", "B 1 2\nE 3 4\n",
         "B 1 2\nE 3 4\nw 5 6 7 8\n W 5 6 7 8\n", {}},
        {"a short line counts as the item the editor reads", "B 1 2\nE 3 4\nW 5 6 0 0\n",
         "B 1 2\nE 3 4\nW 5 6\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linesBetween(c.before, c.after), c.lines) << c.name;
}

TEST(LevelDiff, KeepsTheFileOrderOfWhatChanged)
{
    const auto lines = linesBetween("B 0 0\nE 0 0\nW 9 9 9 9\nW 1 1 1 1\nW 5 5 5 5\n",
                                    "B 0 0\nE 0 0\nW 5 5 5 5\nW 8 8 8 8\nW 2 2 2 2\n");
    EXPECT_EQ(lines, (std::vector<DiffLine>{removed("W 9 9 9 9"), removed("W 1 1 1 1"),
                                            added("W 8 8 8 8"), added("W 2 2 2 2")}));
}

TEST(LevelDiff, LevelSetsPerLevelAndComment)
{
    LevelSet before, after;
    before.levels[0] = levelFromBytes(kLevel);
    after.levels[0] = levelFromBytes("H 50 50\nW 0 300 480 320\nW 100 200 140 216\nB 240 80\nE 240 560\n");
    before.levels[4] = levelFromBytes("B 1 1\nE 2 2\n");
    after.levels[4] = levelFromBytes("B 1 1\nE 2 3\n");
    after.levels[31] = levelFromBytes("B 1 1\nE 2 2\n");
    // An empty file and a pack entry of size 0 are both no level.
    before.levels[9] = levelFromBytes("");

    LevelSetDiff diff = diffLevelSets(before, after);
    ASSERT_EQ(diff.levels.size(), 2u);
    EXPECT_EQ(diff.levels[0].level, 5);
    EXPECT_EQ(diffLines(diff.levels[0].diff), (std::vector<DiffLine>{removed("E 2 2"), added("E 2 3")}));
    EXPECT_EQ(diff.levels[1].level, 32);
    EXPECT_FALSE(diff.comment) << "a directory has no comment to compare";

    before.comment = u"first";
    after.comment = u"first";
    EXPECT_FALSE(diffLevelSets(before, after).comment);
    after.comment = u"second";
    diff = diffLevelSets(before, after);
    ASSERT_TRUE(diff.comment);
    EXPECT_EQ(diff.comment->before, u"first");
    EXPECT_EQ(diff.comment->after, u"second");

    after = before;
    EXPECT_TRUE(diffLevelSets(before, after).empty());
}

}  // namespace
}  // namespace varnolt
