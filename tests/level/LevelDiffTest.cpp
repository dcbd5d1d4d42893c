// The comparison of two versions of a level, and of two sets of 32 levels.

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelDiff.h"

namespace varnolt {

// Found by the test framework beside the type, so failures show "3 -> 1".
void PrintTo(const LevelMove& move, std::ostream* os)
{
    *os << move.from << " -> " << move.to;
}

void PrintTo(const DiffLine& line, std::ostream* os)
{
    *os << (line.sign == DiffSign::Removed ? "- " : "+ ") << line.text;
}

namespace {

// Parses both texts and returns their differences as printable lines. Empty text yields no level,
// which is handed on as a null pointer, so "" on one side stands for a level that appears or goes.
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
    // The expected lines come by kind in the order B, E, W, H, D, with removals before additions
    // within a kind. Items match by value and by count: two equal walls against one leave a single
    // removal. Numbers absent at the end of a line read as 0, so "W 5 6" equals "W 5 6 0 0", and a
    // bare "D" is shown as "D 0".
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

// Each number of the level alone: a diff blind to any one of them reports a change as none.
TEST(LevelDiff, EverySingleFieldCounts)
{
    constexpr char kBase[] = "B 10 20\nE 30 40\nW 100 200 140 216\nH 50 60\n";
    struct Case {
        const char* field;
        const char* after;
        std::vector<DiffLine> lines;
    };
    // Each row but the last raises one number of kBase by 1, which must give one removal and one
    // addition. The last row adds a marker that kBase lacks, so nothing is removed.
    const Case cases[] = {
        {"ball x", "B 11 20\nE 30 40\nW 100 200 140 216\nH 50 60\n", {removed("B 10 20"), added("B 11 20")}},
        {"ball y", "B 10 21\nE 30 40\nW 100 200 140 216\nH 50 60\n", {removed("B 10 20"), added("B 10 21")}},
        {"goal x", "B 10 20\nE 31 40\nW 100 200 140 216\nH 50 60\n", {removed("E 30 40"), added("E 31 40")}},
        {"goal y", "B 10 20\nE 30 41\nW 100 200 140 216\nH 50 60\n", {removed("E 30 40"), added("E 30 41")}},
        {"wall left", "B 10 20\nE 30 40\nW 101 200 140 216\nH 50 60\n",
         {removed("W 100 200 140 216"), added("W 101 200 140 216")}},
        {"wall top", "B 10 20\nE 30 40\nW 100 201 140 216\nH 50 60\n",
         {removed("W 100 200 140 216"), added("W 100 201 140 216")}},
        {"wall right", "B 10 20\nE 30 40\nW 100 200 141 216\nH 50 60\n",
         {removed("W 100 200 140 216"), added("W 100 200 141 216")}},
        {"wall bottom", "B 10 20\nE 30 40\nW 100 200 140 217\nH 50 60\n",
         {removed("W 100 200 140 216"), added("W 100 200 140 217")}},
        {"hole x", "B 10 20\nE 30 40\nW 100 200 140 216\nH 51 60\n", {removed("H 50 60"), added("H 51 60")}},
        {"hole y", "B 10 20\nE 30 40\nW 100 200 140 216\nH 50 61\n", {removed("H 50 60"), added("H 50 61")}},
        {"D marker", "B 10 20\nE 30 40\nW 100 200 140 216\nH 50 60\nD\n", {added("D 0")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesBetween(kBase, c.after), c.lines) << c.field;
        const auto a = levelFromBytes(kBase);
        const auto b = levelFromBytes(c.after);
        // empty() is checked apart from the lines, since a caller may ask it alone; it has to
        // notice the same single change. Both texts hold a level, so the pointers are valid.
        EXPECT_FALSE(diffLevels(&*a, &*b).empty()) << c.field;
    }
}

TEST(LevelDiff, KeepsTheFileOrderOfWhatChanged)
{
    // The wall of fives is in both versions and drops out. The rest must keep the order of its own
    // file, 9 before 1 and 8 before 2; a comparison that sorted the walls would report 1 before 9
    // and 2 before 8.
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
    // This is the content level 5 had before, yet no move is expected: level 5 is compared in
    // place and level 32 is listed as new. The levels here are assigned directly, while the tests
    // of moves fill their sets through put.
    after.levels[31] = levelFromBytes("B 1 1\nE 2 2\n");
    // An empty file and a pack entry of size 0 are both no level.
    before.levels[9] = levelFromBytes("");

    LevelSetDiff diff = diffLevelSets(before, after);
    // Level 1 has the same items in another order and level 10 is absent on both sides, so neither
    // is listed. Array index 4 is reported as level 5 and index 31 as level 32.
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

    after.comment = u"finst";
    diff = diffLevelSets(before, after);
    ASSERT_TRUE(diff.comment) << "a comment edited at the same length";
    EXPECT_EQ(diff.comment->after, u"finst");

    // Copying the whole set makes levels and comment equal at once, so empty() must hold with a
    // comment present on both sides.
    after = before;
    EXPECT_TRUE(diffLevelSets(before, after).empty());
}

// Builds a set from raw file bytes under level numbers that count from 1, unlike the array indexes
// used above. Places not named stay without a level.
LevelSet setOf(std::initializer_list<std::pair<int, const char*>> levels)
{
    LevelSet set;
    for (const auto& [number, bytes] : levels)
        set.put(number, bytes);
    return set;
}

constexpr char kA[] = "B 1 1\nE 2 2\n";
constexpr char kB[] = "B 3 3\nE 4 4\n";
constexpr char kC[] = "B 5 5\nE 6 6\nW 1 2 3 4\n";
// kC in other bytes: the same level as the editor reads it.
constexpr char kCReordered[] = "W 1 2 3 4\nE 6 6\nB 5 5\n";

TEST(LevelDiff, MovedLevels)
{
    struct Case {
        const char* name;
        LevelSet before, after;
        std::vector<LevelMove> moved;
        std::vector<int> changed;  // the levels listed as changed in place
    };
    // A move needs the same bytes to leave one place and turn up in another, with no doubt about
    // the source. In the first case kA goes 1 to 2, kB 2 to 3 and kC 3 to 1, which explains every
    // place, so none counts as changed. A copy leaves its source filled, so level 5 is simply new.
    // With kCReordered at 2, that place already held the same level, so the only change is that
    // level 1 is gone.
    const Case cases[] = {
        {"a level moved from 3 to 1, the two between shifted",
         setOf({{1, kA}, {2, kB}, {3, kC}}), setOf({{1, kC}, {2, kA}, {3, kB}}),
         {{1, 2}, {2, 3}, {3, 1}}, {}},
        {"two levels swapped", setOf({{1, kA}, {3, kC}, {4, kB}}), setOf({{1, kC}, {3, kA}, {4, kB}}),
         {{1, 3}, {3, 1}}, {}},
        {"moved into an empty place, and another level now where it was",
         setOf({{3, kC}}), setOf({{3, kA}, {7, kC}}), {{3, 7}}, {3}},
        {"a copy beside the original moves nothing", setOf({{3, kC}}), setOf({{3, kC}, {5, kC}}), {}, {5}},
        {"the same bytes in two places before: which one moved is not known",
         setOf({{1, kC}, {2, kC}}), setOf({{2, kC}, {4, kA}}), {}, {1, 4}},
        {"bytes that went where the same level lay in other bytes moved nothing",
         setOf({{1, kC}, {2, kCReordered}}), setOf({{2, kC}}), {}, {1}},
        {"a level edited in place is no move", setOf({{1, kA}}), setOf({{1, kB}}), {}, {1}},
    };
    for (const Case& c : cases) {
        const LevelSetDiff diff = diffLevelSets(c.before, c.after);
        EXPECT_EQ(diff.moved, c.moved) << c.name;
        std::vector<int> changed;
        // Reduces the differences to their level numbers; the comparison below also fixes their
        // order, lowest number first.
        for (const NumberedLevelDiff& level : diff.levels)
            changed.push_back(level.level);
        EXPECT_EQ(changed, c.changed) << c.name;
        // The first two cases have moves and no changed levels, so empty() has to take the moves
        // into account as well.
        EXPECT_FALSE(diff.empty()) << c.name;
    }
}

TEST(LevelDiff, LevelReplacingAMovedOneIsAllAdded)
{
    // kC went from 3 to 7, so kA at 3 has no predecessor and gives additions alone, without "- B 5
    // 5" or the other lines of kC. Level 7 is explained by the move, which leaves one entry in the
    // list.
    const LevelSetDiff diff = diffLevelSets(setOf({{3, kC}}), setOf({{3, kA}, {7, kC}}));
    ASSERT_EQ(diff.levels.size(), 1u);
    EXPECT_EQ(diffLines(diff.levels[0].diff), (std::vector<DiffLine>{added("B 1 1"), added("E 2 2")}))
        << "not compared with the level that moved away";
}

}  // namespace
}  // namespace varnolt
