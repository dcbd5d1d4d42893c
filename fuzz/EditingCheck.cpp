/*
 * Plays the input as a sequence of events on an Editor and compares its level and state before and
 * after each one. checkEditing writes the level file, creates the editor and loops: applyEvent
 * performs the event, learn records in the Tracker what the editor did, and checkRules tests the
 * result against it. The Tracker is needed because a loaded file may hold walls and positions
 * outside the editor's own limits, so only items the editor has touched are held to them. The run
 * ends at the first broken rule.
 */
#include "EditingCheck.h"

#include <array>
#include <filesystem>
#include <optional>

#include "ByteReader.h"
#include "FileBytes.h"
#include "FuzzPlatform.h"
#include "ScratchDirectory.h"
#include "editor/Editor.h"
#include "scene/EditorState.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"

namespace varnolt::fuzz {
namespace {

namespace fs = std::filesystem;

// Events per input: long enough for gestures across mode and level switches, short enough
// that an input (each event redraws the screen) stays fast.
constexpr int kMaxEvents = 96;

// The initialiser order is left, right, top, bottom, so kBallBox spans x 25 to 455 and y 25 to
// 615.
struct Box {
    int32_t left, right, top, bottom;  // inclusive
    bool holds(LevelPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool holds(Hole h) const { return holds(LevelPoint{h.x, h.y}); }
};
// The ball start always, the goal and holes while the grid is on.
constexpr Box kBallBox{25, 455, 25, 615};
// The goal and holes moved with the grid off, and holes placed with the grid on.
constexpr Box kHoleBox{30, 450, 30, 610};

// What the editor has done to the level since it was loaded, learnt from watching each event.
struct Tracker {
    std::array<bool, kMaxWalls> shapedWall{};  // made or resized by the editor
    // Empty means the position still comes from the file, or from an unrestricted placement, and
    // is not checked.
    std::optional<Box> ball, goal;
    std::array<std::optional<Box>, kMaxHoles> hole{};
};

// Keeps the flags in step with items that moved down one place: erasing index 0 of a, b, c gives
// b, c, c. The stale last slot lies beyond the new count and is overwritten when an item is
// appended.
template <typename Array>
void eraseAt(Array& a, int32_t index, int32_t count)
{
    for (int32_t i = index; i + 1 < count; ++i)
        a[i] = a[i + 1];
}

// Walks both lists together, skipping index in the old one. Removing 1 from A, B, C compares A
// with after[0] and C with after[1]. The new list must hold exactly one item less.
template <typename Items>
bool removedInOrder(const Items& before, int32_t beforeCount, const Items& after, int32_t index)
{
    for (int32_t i = 0, j = 0; i < beforeCount; ++i) {
        if (i == index)
            continue;
        if (!(before[i] == after[j++]))
            return false;
    }
    return true;
}

// Follows a release's change of one item list into the flags kept for it: one item appended at
// the end (its flag becomes `appended`), or the item at selIndex removed with the order kept.
template <typename Items, typename Flags, typename Flag>
std::string followCount(const char* what, const Items& before, int32_t beforeCount, const Items& after,
                        int32_t afterCount, int32_t selIndex, Flags& flags, const Flag& appended)
{
    const int32_t change = afterCount - beforeCount;
    if (change == 1) {
        flags[afterCount - 1] = appended;
    } else if (change == -1) {
        // The index is tested first because removedInOrder would otherwise skip nothing and read
        // one item too many from the new list.
        if (selIndex < 0 || selIndex >= beforeCount || !removedInOrder(before, beforeCount, after, selIndex))
            return std::string("a ") + what + " was removed other than the one at selIndex, or the order changed";
        eraseAt(flags, selIndex, beforeCount);
    } else if (change != 0) {
        // A release may add or remove one item at most; with no change in count the flags stay as
        // they are.
        return std::string("one release changed the ") + what + " count by " + std::to_string(change);
    }
    return {};
}

enum class Stylus { None, Press, Move, Release };

// Judges the event by the state before it, since the event itself may change the selection or end
// the drag. It must run before checkRules, which relies on the flags it sets, and must not be used
// across a change of content.
std::string learn(const LevelData& before, const EditorState& was, const Editor& editor, Stylus event,
                  Tracker& t)
{
    const LevelData& now = editor.level();
    // selIndex may lie outside the array, so it is tested before it indexes the flags.
    const bool inArray = was.selIndex >= 0 && was.selIndex < kMaxWalls;
    // Only a corner drag marks a wall. Moving a whole wall does not, so an undersized wall from
    // the file may be moved without breaking a rule.
    if (event == Stylus::Move && was.dragState == DragCorner && inArray)
        t.shapedWall[was.selIndex] = true;
    if (event == Stylus::Move && was.dragState == MoveItem) {
        const EditorState& s = editor.state();
        // The ball has one box in both cases, while the goal and holes depend on the grid: x 27 is
        // within limits with it on, but not with it off.
        const Box box = s.useGrid ? kBallBox : kHoleBox;
        if (was.selKind == BallItem)
            t.ball = kBallBox;
        else if (was.selKind == GoalItem)
            t.goal = box;
        else if (was.selKind == HoleItem && inArray)
            t.hole[was.selIndex] = box;
    }

    if ((now.wallCount != before.wallCount || now.holeCount != before.holeCount) && event != Stylus::Release)
        return "the counts changed outside a release";
    // With the grid off a new hole gets no box and stays unchecked until it is moved. A new wall
    // is always held to the minimum size.
    const std::optional<Box> placedHole = editor.state().useGrid ? std::optional(kHoleBox) : std::nullopt;
    if (auto why = followCount("wall", before.walls, before.wallCount, now.walls, now.wallCount,
                               was.selIndex, t.shapedWall, true);
        !why.empty())
        return why;
    return followCount("hole", before.holes, before.holeCount, now.holes, now.holeCount, was.selIndex,
                       t.hole, placedHole);
}

// Tests the counts first, because the loops further down use them as bounds for the arrays and the
// flags.
std::string checkRules(const Editor& editor, Stylus event, const Tracker& t)
{
    const LevelData& level = editor.level();
    const EditorState& s = editor.state();
    if (level.wallCount < 0 || level.wallCount > kMaxWalls)
        return "wallCount " + std::to_string(level.wallCount);
    if (level.holeCount < 0 || level.holeCount > kMaxHoles)
        return "holeCount " + std::to_string(level.holeCount);
    if (s.editMode < 0 || s.editMode >= kEditModeCount)
        return "editMode " + std::to_string(s.editMode);
    if (event == Stylus::Release && s.dragState != Idle)
        return "dragState " + std::to_string(s.dragState) + " after a release";
    if (level.currentLevel < 1 || level.currentLevel > kLevelCount)
        return "currentLevel " + std::to_string(level.currentLevel);
    for (int32_t i = 0; i < level.wallCount; ++i) {
        const Wall& w = level.walls[i];
        // The differences are taken in 64 bits because coordinates from a file can be far enough
        // apart to overflow 32. A wall from 100 to 108 is just wide enough, one from 100 to 107 is
        // not.
        if (t.shapedWall[i]
            && (int64_t{w.right} - w.left < 8 || int64_t{w.bottom} - w.top < 8))
            return "editor wall " + std::to_string(i) + " (" + std::to_string(w.left) + ","
                 + std::to_string(w.top) + "," + std::to_string(w.right) + "," + std::to_string(w.bottom)
                 + ") out of order or under 8 x 8";
    }
    if (t.ball && !t.ball->holds(level.ballStart))
        return "ball start moved out of its limits";
    if (t.goal && !t.goal->holds(level.goal))
        return "goal moved out of its limits";
    for (int32_t i = 0; i < level.holeCount; ++i)
        if (t.hole[i] && !t.hole[i]->holds(level.holes[i]))
            return "hole " + std::to_string(i) + " out of its limits";
    return {};
}

// The names follow the case numbers in applyEvent, and op must be below kEventKinds.
const char* eventName(uint8_t op)
{
    static constexpr const char* kNames[] = {"press", "move", "release", "far stylus", "nextMode",
                                             "previousMode", "key release", "nav message",
                                             "grid answer", "box and level answers", "chooseLevel",
                                             "changeGrid", "confirmClose", "undo", "redo"};
    return kNames[op];
}
// Must match both the cases in applyEvent and the names above. The last kind, 14, is redo and is
// reached through the default case.
constexpr uint8_t kEventKinds = 15;

// What one event did: the stylus event it was, if any, and whether an undo or redo replaced the
// content.
struct Applied {
    Stylus event = Stylus::None;
    bool stepped = false;
};

// Event `op` on the editor, its arguments (and the answers the platform will give) read from `in`.
Applied applyEvent(uint8_t op, ByteReader& in, Editor& editor, FuzzPlatform& platform)
{
    Applied done;
    switch (op) {
    case 0:
    case 1:
    case 2:
    case 3: {
        // Kinds 0 to 2 stay near the canvas, x from -20 to 499 and y from -20 to 659, so that
        // gestures often hit something. Kind 3 picks its stylus event from a byte and takes any
        // 16-bit coordinates.
        const uint8_t kind = op == 3 ? in.u8() % 3 : op;
        const int32_t x = op == 3 ? in.i16() : static_cast<int32_t>(in.u16() % 520) - 20;
        const int32_t y = op == 3 ? in.i16() : static_cast<int32_t>(in.u16() % 680) - 20;
        if (kind == 0) {
            done.event = Stylus::Press;
            editor.onStylusPress(x, y);
        } else if (kind == 1) {
            done.event = Stylus::Move;
            editor.onStylusMove(x, y);
        } else {
            done.event = Stylus::Release;
            editor.onStylusRelease(x, y);
        }
        break;
    }
    case 4: editor.nextMode(); break;
    case 5: editor.previousMode(); break;
    case 6: {
        static constexpr int kKeys[] = {kKeyUp, kKeyDown, kKeyEnter};
        const uint8_t k = in.u8();
        // Most bytes give one of the three named keys; 240 and above are passed on as the key code
        // itself.
        editor.onKeyRelease(k < 240 ? kKeys[k % 3] : k);
        break;
    }
    case 7: {
        const uint8_t k = in.u8();
        // The two choices are independent: byte 241 sends an arbitrary message with the previous
        // gesture, byte 242 arbitrary values for both.
        const unsigned message = k < 240 ? kNavWheelMessage : in.u16();
        const uintptr_t wParam = k % 3 == 0 ? kNavGestureNext : k % 3 == 1 ? kNavGesturePrevious : in.u32();
        editor.onNavMessage(message, wParam);
        break;
    }
    case 8: {
        // The grid dialog accepts spacings 3..100 only; a cancelled one leaves no answer.
        const uint8_t k = in.u8();
        const int spacing = kMinGridSpacing + in.u8() % (kMaxGridSpacing - kMinGridSpacing + 1);
        // Bit 0 decides whether there is an answer and bit 1 whether the grid is on, so 3 means
        // accepted with the grid on. The answer waits in the platform until a grid dialog takes
        // it.
        if (k & 1)
            platform.nextGrid = FuzzPlatform::GridAnswer{(k >> 1) & 1, spacing};
        else
            platform.nextGrid.reset();
        break;
    }
    case 9: {
        static constexpr BoxAnswer kBoxes[] = {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel};
        const uint8_t k = in.u8();
        // One byte serves three choices: 12 gives Yes, an accepted level dialog and an exit
        // request. Nothing happens until the editor asks.
        platform.nextBox = kBoxes[k % 3];
        LevelChoice choice;
        choice.accepted = (k >> 2) & 1;
        // Ranges from -1 to kLevelCount - 1, so the editor also meets an index that names no
        // level.
        choice.selectedIndex = static_cast<int>(in.u8() % (kLevelCount + 1)) - 1;
        choice.exitRequested = (k >> 3) & 1;
        platform.nextLevel = choice;
        break;
    }
    case 10: editor.chooseLevel(); break;
    case 11: editor.changeGrid(); break;
    case 12: editor.confirmClose(); break;
    case 13: done.stepped = editor.undo(); break;
    default: done.stepped = editor.redo(); break;
    }
    return done;
}

}  // namespace

std::string checkEditing(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    const fs::path dir = scratchDirectory() / "editing";
    // Levels saved while an earlier input ran would otherwise still be there, and the result would
    // depend on more than this input.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Two bytes give the length, kept below the reader's buffer size; what follows the text is
    // left for the events.
    writeFile(dir / "1.txt", in.bytes(in.u16() % kLevelTextBufferSize));

    FuzzPlatform platform;
    Editor editor(platform, dir.string() + "/");
    editor.create();
    Tracker tracker;
    // With an empty tracker this tests only the rules that hold for any loaded file, such as the
    // counts and the level number.
    if (auto why = checkRules(editor, Stylus::None, tracker); !why.empty())
        return "after create: " + why;

    // Without the test for the end, the zeros ByteReader then returns would fill the remaining
    // rounds with presses at (-20, -20).
    for (int n = 0; n < kMaxEvents && !in.empty(); ++n) {
        const LevelData before = editor.level();
        const EditorState was = editor.state();
        // A rise in this number is how the loop notices that the event may have brought in another
        // level.
        const int accepted = platform.levelDialogsAccepted;
        const uint8_t op = in.u8() % kEventKinds;
        const auto [event, stepped] = applyEvent(op, in, editor, platform);

        Tracker& t = tracker;
        std::string why;
        // The gesture test comes first, since the branch after it would accept any step. After a
        // step or an accepted level dialog learn is skipped, because the two contents need not be
        // related, but checkRules still runs with the cleared tracker.
        if (stepped && was.dragState != Idle)
            why = "undo or redo in the middle of a gesture";
        else if (platform.levelDialogsAccepted != accepted || stepped)
            t = Tracker{};  // another content is in place: what the editor did is not known
        else
            why = learn(before, was, editor, event, t);
        if (why.empty())
            why = checkRules(editor, event, t);
        if (!why.empty())
            return "after event " + std::to_string(n) + " (" + eventName(op) + "): " + why;
    }
    return {};
}

}  // namespace varnolt::fuzz
