/*
 * Works out what changed between two levels, or between two whole sets of them, and turns one
 * level's changes into signed text lines. diffLevels pairs equal walls and holes and keeps what
 * stays unpaired, and diffLines prints that result. LevelSet::put stores a level both as bytes and
 * parsed: diffLevelSets finds moved levels by their bytes, then diffs the parsed levels place by
 * place with the moves taken out.
 */
#include "level/LevelDiff.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "level/LevelFile.h"

namespace varnolt {

namespace {

auto orderKey(const Wall& w)
{
    // The key holds references into the wall, so it must not outlive it.
    return std::tie(w.left, w.top, w.right, w.bottom);
}

auto orderKey(const Hole& h)
{
    return std::tie(h.x, h.y);
}

template <class Item>
std::vector<int> sortedIndices(const Item* items, int count)
{
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Only indices are sorted, so the items stay in file order; being stable, the sort pairs the
    // earliest of several equal items first.
    std::stable_sort(order.begin(), order.end(),
                     [items](int a, int b) { return orderKey(items[a]) < orderKey(items[b]); });
    return order;
}

// Both lists sorted, one walk pairs each item with an equal one of the other list at most once,
// so duplicates count; whatever stays unpaired was removed or added, reported in file order.
template <class Item>
void diffItems(const Item* before, int beforeCount, const Item* after, int afterCount,
               std::vector<Item>& removed, std::vector<Item>& added)
{
    const std::vector<int> a = sortedIndices(before, beforeCount);
    const std::vector<int> b = sortedIndices(after, afterCount);
    std::vector<bool> pairedBefore(static_cast<size_t>(beforeCount));
    std::vector<bool> pairedAfter(static_cast<size_t>(afterCount));
    size_t i = 0, j = 0;
    // The smaller key has no equal left on the other side, so it is passed over unpaired. Holes
    // (1,1) (2,2) (2,2) against (2,2) (3,3): one (2,2) pairs, (1,1) and the second (2,2) are
    // removed, (3,3) is added.
    while (i < a.size() && j < b.size()) {
        const auto ka = orderKey(before[a[i]]);
        const auto kb = orderKey(after[b[j]]);
        if (ka < kb)
            ++i;
        else if (kb < ka)
            ++j;
        else {
            pairedBefore[size_t(a[i++])] = true;
            pairedAfter[size_t(b[j++])] = true;
        }
    }
    for (int k = 0; k < beforeCount; ++k)
        if (!pairedBefore[size_t(k)])
            removed.push_back(before[k]);
    for (int k = 0; k < afterCount; ++k)
        if (!pairedAfter[size_t(k)])
            added.push_back(after[k]);
}

// A null side has no point at all, so the other side's point is reported alone; a changed point
// gives both a removal and an addition.
void diffPoint(const LevelData* before, const LevelData* after, LevelPoint LevelData::*point,
               std::optional<LevelPoint>& removed, std::optional<LevelPoint>& added)
{
    if (before && after && before->*point == after->*point)
        return;
    if (before)
        removed = before->*point;
    if (after)
        added = after->*point;
}

}  // namespace

bool LevelDiff::empty() const
{
    return removedWalls.empty() && addedWalls.empty() && removedHoles.empty() && addedHoles.empty()
           && !removedBall && !addedBall && !removedGoal && !addedGoal && !removedMarker && !addedMarker;
}

LevelDiff diffLevels(const LevelData* before, const LevelData* after)
{
    // Stands in for a missing level in the lists and the marker. The points below get the original
    // pointers instead, or a default level's ball and goal would be reported as real ones.
    static const LevelData kNothing;
    const LevelData& a = before ? *before : kNothing;
    const LevelData& b = after ? *after : kNothing;
    LevelDiff diff;
    diffItems(a.walls.data(), a.wallCount, b.walls.data(), b.wallCount, diff.removedWalls,
              diff.addedWalls);
    diffItems(a.holes.data(), a.holeCount, b.holes.data(), b.holeCount, diff.removedHoles,
              diff.addedHoles);
    diffPoint(before, after, &LevelData::ballStart, diff.removedBall, diff.addedBall);
    diffPoint(before, after, &LevelData::goal, diff.removedGoal, diff.addedGoal);
    if (a.dMarker != b.dMarker) {
        // From zero to nonzero sets only addedMarker, the reverse only removedMarker.
        diff.removedMarker = a.dMarker != 0;
        diff.addedMarker = b.dMarker != 0;
    }
    return diff;
}

std::vector<DiffLine> diffLines(const LevelDiff& diff)
{
    // Kinds follow the level writer's order, with removals before additions within each kind.
    std::vector<DiffLine> lines;
    auto add = [&lines](DiffSign sign, std::string text) { lines.push_back({sign, std::move(text)}); };
    auto points = [&add](const std::optional<LevelPoint>& removed, const std::optional<LevelPoint>& added,
                         std::string (*line)(const LevelPoint&)) {
        if (removed)
            add(DiffSign::Removed, line(*removed));
        if (added)
            add(DiffSign::Added, line(*added));
    };
    points(diff.removedBall, diff.addedBall, ballLine);
    points(diff.removedGoal, diff.addedGoal, goalLine);
    for (const Wall& w : diff.removedWalls)
        add(DiffSign::Removed, wallLine(w));
    for (const Wall& w : diff.addedWalls)
        add(DiffSign::Added, wallLine(w));
    for (const Hole& h : diff.removedHoles)
        add(DiffSign::Removed, holeLine(h));
    for (const Hole& h : diff.addedHoles)
        add(DiffSign::Added, holeLine(h));
    if (diff.removedMarker)
        add(DiffSign::Removed, kMarkerLine);
    if (diff.addedMarker)
        add(DiffSign::Added, kMarkerLine);
    return lines;
}

std::optional<LevelData> levelFromBytes(std::string_view bytes)
{
    // No bytes means no level, which differs from a level without items.
    if (bytes.empty())
        return std::nullopt;
    LevelData level;
    readLevelText(bytes, level);
    return level;
}

void LevelSet::put(int number, std::string levelBytes)
{
    // Levels count from 1 and the range is not checked here, so the caller must pass a valid
    // number.
    const size_t i = size_t(number - 1);
    // Parsed before the move below takes the text away.
    levels[i] = levelFromBytes(levelBytes);
    bytes[i] = std::move(levelBytes);
}

namespace {

const LevelData* levelAt(const LevelSet& set, size_t i)
{
    return set.levels[i] ? &*set.levels[i] : nullptr;
}

// The one place (0-based) of `set` that holds these bytes; nothing for none or several.
std::optional<size_t> onlyPlaceOf(const LevelSet& set, const std::string& bytes)
{
    std::optional<size_t> place;
    for (size_t i = 0; i < set.bytes.size(); ++i) {
        if (set.bytes[i] != bytes)
            continue;
        if (place)
            return std::nullopt;
        place = i;
    }
    return place;
}

// Moves in order of their old place. A place whose level reads the same on both sides took part
// in no move, whatever its bytes: copying a level beside itself moves nothing.
std::vector<LevelMove> levelMoves(const LevelSet& before, const LevelSet& after)
{
    auto changed = [&](size_t i) { return !diffLevels(levelAt(before, i), levelAt(after, i)).empty(); };
    std::vector<LevelMove> moves;
    for (size_t i = 0; i < before.bytes.size(); ++i) {
        const std::string& bytes = before.bytes[i];
        // Bytes found in several places cannot tell which level went where, so they make no move.
        // Swapping two different levels 3 and 5 gives two moves, 3 to 5 and 5 to 3.
        if (bytes.empty() || !before.levels[i] || onlyPlaceOf(before, bytes) != i)
            continue;
        const auto to = onlyPlaceOf(after, bytes);
        if (to && *to != i && changed(i) && changed(*to))
            moves.push_back({int(i) + 1, int(*to) + 1});
    }
    return moves;
}

}  // namespace

LevelSetDiff diffLevelSets(const LevelSet& before, const LevelSet& after)
{
    LevelSetDiff result;
    result.moved = levelMoves(before, after);
    std::array<bool, kLevelCount> movedAway{}, movedHere{};
    for (const LevelMove& move : result.moved) {
        movedAway[size_t(move.from - 1)] = true;
        movedHere[size_t(move.to - 1)] = true;
    }
    for (size_t i = 0; i < size_t(kLevelCount); ++i) {
        // A moved level counts as absent at both ends, so it is not reported again as removed and
        // added. Moving 3 to an empty 5 leaves no entry for either; had 5 held a level, its old
        // content would show as removed.
        LevelDiff diff = diffLevels(movedAway[i] ? nullptr : levelAt(before, i),
                                    movedHere[i] ? nullptr : levelAt(after, i));
        if (!diff.empty())
            result.levels.push_back({int(i) + 1, std::move(diff)});
    }
    // A comment present on one side only is not reported as a change.
    if (before.comment && after.comment && *before.comment != *after.comment)
        result.comment = CommentChange{*before.comment, *after.comment};
    return result;
}

}  // namespace varnolt
