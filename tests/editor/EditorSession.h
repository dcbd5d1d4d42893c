#pragma once
// An editor on real level files in a temporary directory, driven as a user would: stylus,
// keys, wheel, and the scripted answers of boxes and dialogs.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "ScriptedPlatform.h"
#include "TempDir.h"
#include "editor/Editor.h"

namespace varnolt::test {

struct Point {
    int32_t x, y;
};

inline constexpr const char* kSaveQuestion = "変更を保存しますか？";

// Level 1 of most tests: ball, goal, two walls, two holes. The panel sits at (0, 0)..(120, 40).
inline constexpr const char* kLevelOne =
    "B 100 500\r\nE 400 100\r\nW 100 100 140 140\r\nW 300 300 380 340\r\nH 200 400\r\nH 300 500\r\n";
inline constexpr const char* kLevelTwo = "B 50 50\r\nE 60 60\r\nW 10 200 30 220\r\nD 0\r\n";

class EditorSession : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPlatform platform;
    std::unique_ptr<Editor> editor;

    void writeLevel(int n, const std::string& text) { dir.write(std::to_string(n) + ".txt", text); }
    std::string readLevel(int n) const { return dir.read(std::to_string(n) + ".txt"); }

    // Creates the editor on level 1 as written (or missing).
    void start()
    {
        editor = std::make_unique<Editor>(platform, dir.path());
        editor->create();
    }
    void startWithLevels()
    {
        writeLevel(1, kLevelOne);
        writeLevel(2, kLevelTwo);
        start();
    }

    const LevelData& level() const { return editor->level(); }
    const EditorState& state() const { return editor->state(); }

    void drag(Point from, std::initializer_list<Point> path = {})
    {
        editor->onStylusPress(from.x, from.y);
        Point last = from;
        for (Point p : path) {
            editor->onStylusMove(p.x, p.y);
            last = p;
        }
        editor->onStylusRelease(last.x, last.y);
    }
    void setMode(EditMode mode)
    {
        while (state().editMode != mode)
            editor->onKeyRelease(kKeyDown);
    }
    // The level dialog ended with OK on list position `index`.
    void pickLevelInDialog(int index) { platform.answerLevelDialog({{true, index, 0}, {}}); }
};

}  // namespace varnolt::test
