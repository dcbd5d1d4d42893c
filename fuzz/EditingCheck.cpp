#include "EditingCheck.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ByteReader.h"
#include "FuzzPlatform.h"
#include "ScratchDirectory.h"
#include "editor/Editor.h"
#include "editor/EditorState.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"

namespace varnolt::fuzz {
namespace {

namespace fs = std::filesystem;

// Events per input: long enough for gestures across mode and level switches, short enough
// that an input (each event redraws the screen) stays fast.
constexpr int kMaxEvents = 96;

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
    std::optional<Box> ball, goal;
    std::array<std::optional<Box>, kMaxHoles> hole{};
};

template <typename Array>
void eraseAt(Array& a, int32_t index, int32_t count)
{
    for (int32_t i = index; i + 1 < count; ++i)
        a[i] = a[i + 1];
}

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

enum class Stylus { None, Press, Move, Release };

std::string learn(const LevelData& before, const EditorState& was, const Editor& editor, Stylus event,
                  Tracker& t)
{
    const LevelData& now = editor.level();
    const bool inArray = was.selIndex >= 0 && was.selIndex < kMaxWalls;
    if (event == Stylus::Move && was.dragState == DragCorner && inArray)
        t.shapedWall[was.selIndex] = true;
    if (event == Stylus::Move && was.dragState == MoveItem) {
        const EditorState& s = editor.state();
        const Box box = s.useGrid ? kBallBox : kHoleBox;
        if (was.selKind == BallItem)
            t.ball = kBallBox;
        else if (was.selKind == GoalItem)
            t.goal = box;
        else if (was.selKind == HoleItem && inArray)
            t.hole[was.selIndex] = box;
    }

    const int32_t wallChange = now.wallCount - before.wallCount;
    const int32_t holeChange = now.holeCount - before.holeCount;
    if ((wallChange != 0 || holeChange != 0) && event != Stylus::Release)
        return "the counts changed outside a release";
    if (wallChange == 1) {
        t.shapedWall[now.wallCount - 1] = true;
    } else if (wallChange == -1) {
        if (!inArray || !removedInOrder(before.walls, before.wallCount, now.walls, was.selIndex))
            return "a wall was removed other than walls[selIndex], or the order changed";
        eraseAt(t.shapedWall, was.selIndex, before.wallCount);
    } else if (wallChange != 0) {
        return "one release changed wallCount by " + std::to_string(wallChange);
    }
    if (holeChange == 1) {
        t.hole[now.holeCount - 1] = editor.state().useGrid ? std::optional(kHoleBox) : std::nullopt;
    } else if (holeChange == -1) {
        if (!inArray || !removedInOrder(before.holes, before.holeCount, now.holes, was.selIndex))
            return "a hole was removed other than holes[selIndex], or the order changed";
        eraseAt(t.hole, was.selIndex, before.holeCount);
    } else if (holeChange != 0) {
        return "one release changed holeCount by " + std::to_string(holeChange);
    }
    return {};
}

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

const char* eventName(uint8_t op)
{
    static constexpr const char* kNames[] = {"press", "move", "release", "far stylus", "nextMode",
                                             "previousMode", "key release", "nav message",
                                             "grid answer", "box and level answers", "chooseLevel",
                                             "changeGrid", "confirmClose", "undo", "redo"};
    return kNames[op];
}
constexpr uint8_t kEventKinds = 15;

void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string checkEditing(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    const fs::path dir = scratchDirectory() / "editing";
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeFile(dir / "1.txt", in.bytes(in.u16() % kLevelTextBufferSize));

    FuzzPlatform platform;
    Editor editor(platform, dir.string() + "/");
    editor.create();
    Tracker tracker;
    if (auto why = checkRules(editor, Stylus::None, tracker); !why.empty())
        return "after create: " + why;

    for (int n = 0; n < kMaxEvents && !in.empty(); ++n) {
        const LevelData before = editor.level();
        const EditorState was = editor.state();
        const int accepted = platform.levelDialogsAccepted;
        const uint8_t op = in.u8() % kEventKinds;
        Stylus event = Stylus::None;
        bool stepped = false;  // an undo or redo replaced the content
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const uint8_t kind = op == 3 ? in.u8() % 3 : op;
            const int32_t x = op == 3 ? in.i16() : static_cast<int32_t>(in.u16() % 520) - 20;
            const int32_t y = op == 3 ? in.i16() : static_cast<int32_t>(in.u16() % 680) - 20;
            if (kind == 0) {
                event = Stylus::Press;
                editor.onStylusPress(x, y);
            } else if (kind == 1) {
                event = Stylus::Move;
                editor.onStylusMove(x, y);
            } else {
                event = Stylus::Release;
                editor.onStylusRelease(x, y);
            }
            break;
        }
        case 4: editor.nextMode(); break;
        case 5: editor.previousMode(); break;
        case 6: {
            static constexpr int kKeys[] = {kKeyUp, kKeyDown, kKeyEnter};
            const uint8_t k = in.u8();
            editor.onKeyRelease(k < 240 ? kKeys[k % 3] : k);
            break;
        }
        case 7: {
            const uint8_t k = in.u8();
            const unsigned message = k < 240 ? kNavWheelMessage : in.u16();
            const uintptr_t wParam = k % 3 == 0 ? kNavGestureNext : k % 3 == 1 ? kNavGesturePrevious : in.u32();
            editor.onNavMessage(message, wParam);
            break;
        }
        case 8: {
            // The grid dialog accepts spacings 3..100 only; a cancelled one leaves no answer.
            const uint8_t k = in.u8();
            const int spacing = 3 + in.u8() % 98;
            if (k & 1)
                platform.nextGrid = FuzzPlatform::GridAnswer{(k >> 1) & 1, spacing};
            else
                platform.nextGrid.reset();
            break;
        }
        case 9: {
            static constexpr BoxAnswer kBoxes[] = {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::Cancel};
            const uint8_t k = in.u8();
            platform.nextBox = kBoxes[k % 3];
            LevelChoice choice;
            choice.accepted = (k >> 2) & 1;
            choice.selectedIndex = static_cast<int>(in.u8() % (kLevelCount + 1)) - 1;
            choice.exitRequested = (k >> 3) & 1;
            platform.nextLevel = choice;
            break;
        }
        case 10: editor.chooseLevel(); break;
        case 11: editor.changeGrid(); break;
        case 12: editor.confirmClose(); break;
        case 13: stepped = editor.undo(); break;
        default: stepped = editor.redo(); break;
        }

        Tracker& t = tracker;
        std::string why;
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
