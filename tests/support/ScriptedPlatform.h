/*
 * Each kind of question has its own first-in, first-out queue: a test fills the queues through the
 * answer functions before it drives the code, and the matching override takes one answer from the
 * front per call. Overrides record the call before they look at the queue, so a question that
 * finds no answer is still on record. An empty queue adds a non-fatal failure and returns a
 * fallback such as Cancel, nullopt or false, so the code under test runs on. The queues know
 * nothing of each other; only the shared event list shows the order across kinds.
 */
#pragma once
// A stand-in for the system the editor runs on: it answers boxes, pickers and dialogs from a
// script, records everything that was shown, and fails the running test when the code asks for
// something the script did not provide.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "platform/Platform.h"
#include "raster/DibSurface.h"

namespace varnolt::test {

// Answers left over at the end raise no failure by themselves; a test that expects all its
// scripted questions to be asked has to check scriptUsedUp().
class ScriptedPlatform : public AskingPlatform {
public:
    // With ok false the caller's comment stays as it was, even if typed is set. With ok true and
    // typed unset, the dialog counts as confirmed with its preset text.
    struct CommentAnswer {
        bool ok = true;
        std::optional<std::u16string> typed;  // replaces the comment when set
    };
    // The two numbers are handed over only when ok is true. A default answer therefore confirms
    // the dialog and writes 0 and 8 over whatever the caller passed in.
    struct GridAnswer {
        bool ok = true;
        int useGrid = 0;
        int gridSpacing = 8;
    };
    // whileOpen runs before choice is returned, so its effects are in place when the caller acts
    // on the choice.
    struct LevelAnswer {
        LevelChoice choice;
        std::function<void()> whileOpen;  // e.g. an Import run from inside the dialog
    };

    // --- the script -------------------------------------------------------------------
    void answerBox(BoxAnswer a) { boxes_.push_back(a); }
    // A scripted nullopt is the user leaving the picker without a file. The code under test gets
    // the same value as from an empty queue, but the test does not fail.
    void answerPick(std::optional<std::string> path) { picks_.push_back(std::move(path)); }
    void answerComment(CommentAnswer a) { comments_.push_back(std::move(a)); }
    void answerGrid(GridAnswer a) { grids_.push_back(a); }
    void answerLevelDialog(LevelAnswer a) { levels_.push_back(std::move(a)); }
    void answerLevelNumber(std::optional<int> n) { levelNumbers_.push_back(n); }
    void answerChangedFile(ChangedFileAnswer a) { changedFiles_.push_back(a); }
    // Keep a copy of every presented screen area (off by default: soaks present a lot).
    bool keepFrames = false;

    bool scriptUsedUp() const
    {
        return boxes_.empty() && picks_.empty() && comments_.empty() && grids_.empty() && levels_.empty()
            && levelNumbers_.empty() && changedFiles_.empty();
    }

    // --- what was shown -----------------------------------------------------------------
    std::vector<std::string> messages;        // texts of OK boxes
    std::vector<std::string> questions;       // texts of Yes/No/Cancel boxes
    // Calls that carry data add it after a colon, e.g. "moved:3->5" or "pick:open", so a test can
    // compare the order and the arguments in one list.
    std::vector<std::string> events;          // every call, in order, e.g. "leaveFullScreen"
    std::vector<std::u16string> commentPresets;
    std::vector<std::string> commentMessages;
    std::vector<int> levelDialogSelections;   // selectedIndex handed to each level dialog
    std::vector<std::string> levelNumberPrompts;
    std::vector<std::string> changedFileQuestions;  // the format with the file's name filled in
    std::vector<std::pair<int, int>> movedLevels;   // each showLevelMoved(from, to)
    // Counts each presentScreen call, also when keepFrames is off or the surface is not created;
    // it can therefore be larger than frames.size().
    int presentCount = 0;
    int closeRequests = 0;
    std::vector<std::string> startedGames;
    std::vector<LevelData> playedLevels;
    std::vector<std::vector<uint8_t>> frames;  // top-down rows 0..639, 3 bytes a pixel

    // Colour of pixel (x, y) of a kept frame as 0xRRGGBB (the frames hold blue, green, red).
    uint32_t rgbAt(const std::vector<uint8_t>& frame, int x, int y) const
    {
        // Rows lie one after another without padding: pixel (10, 2) starts at byte (2 *
        // kScreenWidth + 10) * 3. Stored bytes 0x10, 0x20, 0x30 come back as 0x302010. at() throws
        // beyond the frame's end, but an x of kScreenWidth or more reads from a later row.
        const size_t at = (static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)) * 3;
        return uint32_t{frame.at(at + 2)} << 16 | uint32_t{frame.at(at + 1)} << 8 | frame.at(at);
    }
    uint32_t lastFrameRgb(int x, int y) const
    {
        // back() on an empty vector is undefined, so a test that forgot keepFrames gets a failure
        // and black instead.
        if (frames.empty()) {
            ADD_FAILURE() << "no frame was kept";
            return 0;
        }
        return rgbAt(frames.back(), x, y);
    }

    // --- Platform ----------------------------------------------------------------------
    void showMessage(std::string_view text) override
    {
        messages.emplace_back(text);
        events.push_back("message:" + std::string(text));
    }

    BoxAnswer askYesNoCancel(std::string_view text) override
    {
        questions.emplace_back(text);
        events.push_back("ask:" + std::string(text));
        if (boxes_.empty()) {
            ADD_FAILURE() << "unscripted Yes/No/Cancel box: " << text;
            return BoxAnswer::Cancel;
        }
        BoxAnswer a = boxes_.front();
        boxes_.pop_front();
        return a;
    }

    ChangedFileAnswer askChangedFile(std::string_view format, std::string_view fileName) override
    {
        const std::string text = withPath(format, fileName);
        changedFileQuestions.push_back(text);
        events.push_back("askChanged:" + text);
        if (changedFiles_.empty()) {
            ADD_FAILURE() << "unscripted changed-file question: " << text;
            return ChangedFileAnswer::Cancel;
        }
        const ChangedFileAnswer a = changedFiles_.front();
        changedFiles_.pop_front();
        return a;
    }

    void showLevelMoved(int from, int to) override
    {
        movedLevels.emplace_back(from, to);
        events.push_back("moved:" + std::to_string(from) + "->" + std::to_string(to));
    }

    std::optional<std::string> pickPackFile(PackPickMode mode) override
    {
        events.push_back(mode == PackPickMode::Open ? "pick:open" : "pick:save");
        if (picks_.empty()) {
            ADD_FAILURE() << "unscripted pack file picker";
            return std::nullopt;
        }
        // The answer is moved out first, because pop_front destroys the element that front()
        // refers to.
        auto p = std::move(picks_.front());
        picks_.pop_front();
        return p;
    }

    bool runCommentDialog(std::string_view message, std::u16string& comment) override
    {
        events.push_back("commentDialog");
        commentMessages.emplace_back(message);
        commentPresets.push_back(comment);
        if (comments_.empty()) {
            ADD_FAILURE() << "unscripted comment dialog";
            return false;
        }
        CommentAnswer a = std::move(comments_.front());
        comments_.pop_front();
        // comment is both the preset and the result; the preset was recorded above, before this
        // can overwrite it.
        if (a.ok && a.typed)
            comment = *a.typed;
        return a.ok;
    }

    bool runGridDialog(int& useGrid, int& gridSpacing) override
    {
        events.push_back("gridDialog");
        if (grids_.empty()) {
            ADD_FAILURE() << "unscripted grid dialog";
            return false;
        }
        GridAnswer a = grids_.front();
        grids_.pop_front();
        if (a.ok) {
            useGrid = a.useGrid;
            gridSpacing = a.gridSpacing;
        }
        return a.ok;
    }

    LevelChoice runLevelDialog(int selectedIndex) override
    {
        events.push_back("levelDialog");
        levelDialogSelections.push_back(selectedIndex);
        if (levels_.empty()) {
            ADD_FAILURE() << "unscripted level dialog";
            return {};
        }
        // The answer leaves the queue before whileOpen runs. A callback that opens another level
        // dialog thus takes the next answer, and one that scripts more answers cannot disturb the
        // one in use.
        LevelAnswer a = std::move(levels_.front());
        levels_.pop_front();
        if (a.whileOpen)
            a.whileOpen();
        return a.choice;
    }

    std::optional<int> chooseLevelNumber(std::string_view prompt, int preset) override
    {
        events.push_back("levelNumber:" + std::to_string(preset));
        levelNumberPrompts.emplace_back(prompt);
        if (levelNumbers_.empty()) {
            ADD_FAILURE() << "unscripted level number chooser: " << prompt;
            return std::nullopt;
        }
        const std::optional<int> n = levelNumbers_.front();
        levelNumbers_.pop_front();
        return n;
    }

    void enterFullScreen() override { events.push_back("enterFullScreen"); }
    void leaveFullScreen() override { events.push_back("leaveFullScreen"); }

    void presentScreen(const DibSurface& surface) override
    {
        ++presentCount;
        events.push_back("present");
        // Pixels are read only from a created surface; without one the call still counts as a
        // present but adds no frame.
        if (keepFrames && surface.isCreated()) {
            // Copying goes row by row through row(y), so the frame comes out packed and top-down
            // however the surface lays out its rows in memory.
            std::vector<uint8_t> frame(static_cast<size_t>(kScreenWidth) * 3 * kScreenHeight);
            for (int y = 0; y < kScreenHeight; ++y)
                std::copy_n(surface.row(y), kScreenWidth * 3, frame.begin() + static_cast<ptrdiff_t>(y) * kScreenWidth * 3);
            frames.push_back(std::move(frame));
        }
    }

    // Only records the request: nothing is shut down, and the caller carries on after it returns.
    void requestClose() override
    {
        ++closeRequests;
        events.push_back("close");
    }

    void startGame(const std::string& executable, const std::string& workingDirectory) override
    {
        // startedGames holds the executable alone; the working directory can be checked only
        // through the event text.
        startedGames.push_back(executable);
        events.push_back("startGame:" + executable + " in " + workingDirectory);
    }

    void playLevel(const LevelData& level) override
    {
        // push_back stores a copy, so later edits to the caller's level do not change what the
        // test sees here.
        playedLevels.push_back(level);
        events.push_back("playLevel:" + std::to_string(level.currentLevel));
    }

private:
    std::deque<BoxAnswer> boxes_;
    std::deque<std::optional<std::string>> picks_;
    std::deque<CommentAnswer> comments_;
    std::deque<GridAnswer> grids_;
    std::deque<LevelAnswer> levels_;
    std::deque<std::optional<int>> levelNumbers_;
    std::deque<ChangedFileAnswer> changedFiles_;
};

}  // namespace varnolt::test
