#pragma once
// The outside world for the fuzz targets. Every box is answered Cancel and every picker and
// dialog with nothing, unless the input has queued one answer for the next call; it never
// fails and never blocks, so any input runs to its end.

#include <optional>
#include <string>

#include "scene/EditorState.h"
#include "platform/Platform.h"

namespace varnolt::fuzz {

class FuzzPlatform : public AskingPlatform {
public:
    // One-shot answers, each used by the next call of its kind.
    std::optional<BoxAnswer> nextBox;
    std::optional<std::string> nextPick;
    bool nextCommentOk = false;
    struct GridAnswer {
        int useGrid = 0;
        int gridSpacing = kDefaultGridSpacing;
    };
    std::optional<GridAnswer> nextGrid;
    std::optional<LevelChoice> nextLevel;

    // What was shown.
    int messageCount = 0;
    int questionCount = 0;
    int levelDialogsAccepted = 0;
    int closeRequests = 0;

    void showMessage(std::string_view) override { ++messageCount; }

    BoxAnswer askYesNoCancel(std::string_view) override
    {
        ++questionCount;
        return take(nextBox).value_or(BoxAnswer::Cancel);
    }

    ChangedFileAnswer askChangedFile(std::string_view, std::string_view) override
    {
        ++questionCount;
        return ChangedFileAnswer::Cancel;
    }
    void showLevelMoved(int, int) override {}

    std::optional<std::string> pickPackFile(PackPickMode) override { return take(nextPick); }

    bool runCommentDialog(std::string_view, std::u16string&) override
    {
        const bool ok = nextCommentOk;
        nextCommentOk = false;
        return ok;
    }

    bool runGridDialog(int& useGrid, int& gridSpacing) override
    {
        const auto answer = take(nextGrid);
        if (!answer)
            return false;
        useGrid = answer->useGrid;
        gridSpacing = answer->gridSpacing;
        return true;
    }

    LevelChoice runLevelDialog(int) override
    {
        const LevelChoice choice = take(nextLevel).value_or(LevelChoice{});
        if (choice.accepted)
            ++levelDialogsAccepted;
        return choice;
    }

    std::optional<int> chooseLevelNumber(std::string_view, int) override { return std::nullopt; }

    void enterFullScreen() override {}
    void leaveFullScreen() override {}
    void presentScreen(const DibSurface&) override {}
    void requestClose() override { ++closeRequests; }
    void startGame(const std::string&, const std::string&) override {}

private:
    template <typename T>
    static std::optional<T> take(std::optional<T>& slot)
    {
        std::optional<T> out = std::move(slot);
        slot.reset();
        return out;
    }
};

}  // namespace varnolt::fuzz
