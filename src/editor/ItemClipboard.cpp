/*
 * Turns level items into lines of text and back, so that they can travel through the clipboard.
 * Reading goes line by line: each line that parses as a wall, hole, ball start or goal is
 * collected, and other lines are skipped. A paste then moves the whole collection by one offset,
 * chosen so that the centre of the first item lands on the target point. All checks come before
 * the first write to the level, so a refused paste changes nothing in it.
 */
#include "editor/ItemClipboard.h"

#include <array>
#include <limits>

#include "level/LevelFile.h"

namespace varnolt {

namespace {

constexpr char kLineSeparator = '\n';

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Exactly `count` whole numbers separated by blanks and nothing else; false otherwise.
template <size_t N>
bool readNumbers(std::string_view rest, std::array<int64_t, N>& numbers)
{
    // Blanks before the first number are optional, so "H10 20" reads like "H 10 20". A sign must
    // touch its digits: "- 5" fails.
    size_t p = 0;
    for (int64_t& n : numbers) {
        while (p < rest.size() && isBlank(rest[p]))
            ++p;
        bool negative = false;
        if (p < rest.size() && (rest[p] == '+' || rest[p] == '-'))
            negative = rest[p++] == '-';
        if (p >= rest.size() || rest[p] < '0' || rest[p] > '9')
            return false;
        int64_t value = 0;
        while (p < rest.size() && rest[p] >= '0' && rest[p] <= '9') {
            value = value * 10 + (rest[p++] - '0');
            // One more than the 32-bit maximum is let through here, because -2147483648 is valid
            // and its sign is applied only afterwards. Stopping at this point also keeps value *
            // 10 far from overflowing 64 bits.
            if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
                return false;
        }
        n = negative ? -value : value;
        // Catches 2147483648 without a minus sign, which the check inside the loop let pass.
        if (n > std::numeric_limits<int32_t>::max())
            return false;
        // Numbers are separated: "W 1 23" is three numbers short, never "1", "2", "3".
        if (p < rest.size() && !isBlank(rest[p]))
            return false;
    }
    while (p < rest.size() && isBlank(rest[p]))
        ++p;
    return p == rest.size();
}

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// Adds the line's item; false when it is no item line.
bool readItemLine(std::string_view line, ClipboardItems& items, LevelPoint& centre)
{
    line = trimmed(line);
    if (line.empty())
        return false;
    const std::string_view rest = line.substr(1);
    std::array<int64_t, 2> xy{};
    switch (line.front()) {
    case 'W': {
        std::array<int64_t, 4> n{};
        if (!readNumbers(rest, n))
            return false;
        items.walls.push_back({int32_t(n[0]), int32_t(n[1]), int32_t(n[2]), int32_t(n[3])});
        // The sums are made in 64 bits, so two large edges cannot overflow. Halves are cut towards
        // zero: edges 0 and 5 give a centre of 2.
        centre = {int32_t((n[0] + n[2]) / 2), int32_t((n[1] + n[3]) / 2)};
        return true;
    }
    case 'H':
        if (!readNumbers(rest, xy))
            return false;
        items.holes.push_back({int32_t(xy[0]), int32_t(xy[1])});
        break;
    case 'B':
        if (!readNumbers(rest, xy))
            return false;
        // There is one ball start, so a later B line replaces an earlier one; the same goes for E
        // and the goal.
        items.ballStart = LevelPoint{int32_t(xy[0]), int32_t(xy[1])};
        break;
    case 'E':
        if (!readNumbers(rest, xy))
            return false;
        items.goal = LevelPoint{int32_t(xy[0]), int32_t(xy[1])};
        break;
    default:
        return false;
    }
    centre = {int32_t(xy[0]), int32_t(xy[1])};
    return true;
}

// Moves a coordinate by the offset; false when the result leaves 32 bits.
bool shift(int32_t& v, int64_t by)
{
    // The sum is 64 bits wide, so an overflow of the 32-bit coordinate shows up as a value out of
    // range.
    const int64_t moved = v + by;
    if (moved < std::numeric_limits<int32_t>::min() || moved > std::numeric_limits<int32_t>::max())
        return false;
    v = int32_t(moved);
    return true;
}

bool shiftAll(ClipboardItems& items, int64_t dx, int64_t dy)
{
    // After a failure some coordinates have moved and others have not, so the caller must discard
    // the items.
    bool ok = true;
    for (Wall& w : items.walls)
        ok = shift(w.left, dx) && shift(w.right, dx) && shift(w.top, dy) && shift(w.bottom, dy) && ok;
    for (Hole& h : items.holes)
        ok = shift(h.x, dx) && shift(h.y, dy) && ok;
    for (auto* p : {&items.ballStart, &items.goal})
        if (*p)
            ok = shift((*p)->x, dx) && shift((*p)->y, dy) && ok;
    return ok;
}

}  // namespace

std::string itemText(const LevelData& level, int32_t kind, int32_t index)
{
    switch (kind) {
    case BallItem:
        return ballLine(level.ballStart);
    case GoalItem:
        return goalLine(level.goal);
    case HoleItem:
        return index >= 0 && index < level.holeCount ? holeLine(level.holes[size_t(index)]) : std::string();
    case WallItem:
        return index >= 0 && index < level.wallCount ? wallLine(level.walls[size_t(index)]) : std::string();
    default:
        return {};
    }
}

std::string levelText(const LevelData& level)
{
    std::string text = formatLevelText(level);
    // The writer's CR LF becomes the clipboard's plain line break; no break after the last line.
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    // Only one break is taken off the end.
    if (!out.empty() && out.back() == kLineSeparator)
        out.pop_back();
    return out;
}

std::optional<ClipboardItems> readItemText(std::string_view text)
{
    ClipboardItems items;
    bool any = false;
    while (!text.empty()) {
        // A last line without a break runs to the end of the text. CR LF counts as two breaks, and
        // the empty line between them is skipped as no item.
        const size_t end = std::min(text.find_first_of("\r\n"), text.size());
        LevelPoint centre;
        // readItemLine stands first in the condition because it must run for every line, also once
        // the first centre is known.
        if (readItemLine(text.substr(0, end), items, centre) && !any) {
            items.firstCentre = centre;
            any = true;
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (!any)
        return std::nullopt;
    return items;
}

PasteResult pasteItemText(LevelData& level, const EditorState& state, std::string_view text, int32_t x,
                          int32_t y)
{
    auto items = readItemText(text);
    if (!items)
        return {PasteOutcome::NoItems, level.wallCount, level.holeCount};
    // These are the totals the paste would reach; when there are too many items they are returned
    // in place of the present counts.
    const int32_t walls = level.wallCount + int32_t(items->walls.size());
    const int32_t holes = level.holeCount + int32_t(items->holes.size());
    if (walls > kMaxWalls)
        return {PasteOutcome::TooManyWalls, walls, holes};
    if (holes > kMaxHoles)
        return {PasteOutcome::TooManyHoles, walls, holes};
    // Only the target is snapped, not each item, so the items keep their distances. With the grid
    // off, holes at (10, 20) and (30, 20) pasted at (100, 50) move by (90, 30) to (100, 50) and
    // (120, 50).
    const int64_t targetX = state.useGrid ? state.snapToGrid(x) : x;
    const int64_t targetY = state.useGrid ? state.snapToGrid(y) : y;
    if (!shiftAll(*items, targetX - items->firstCentre.x, targetY - items->firstCentre.y))
        return {PasteOutcome::OutOfRange, level.wallCount, level.holeCount};

    for (const Wall& w : items->walls)
        level.walls[size_t(level.wallCount++)] = w;
    for (const Hole& h : items->holes)
        level.holes[size_t(level.holeCount++)] = h;
    if (items->ballStart)
        level.ballStart = *items->ballStart;
    if (items->goal)
        level.goal = *items->goal;
    return {PasteOutcome::Pasted, level.wallCount, level.holeCount};
}

}  // namespace varnolt
