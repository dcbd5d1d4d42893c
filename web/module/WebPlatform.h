#pragma once
// The page as the editor's platform. A page cannot stop a command to wait for an HTML dialog,
// so a question is answered from the answers the page gave before the call; a question with no
// answer is noted and answered as Cancel, which leaves the command undone. The page then shows
// the question and calls the command again with its answer.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "platform/Platform.h"
#include "raster/DibSurface.h"

namespace varnolt::web {

enum class QuestionKind { YesNoCancel = 1, LevelDialog, GridDialog, LevelNumber, CommentDialog, PackFile, ChangedFile };

struct Answer {
    QuestionKind kind = QuestionKind::YesNoCancel;
    int values[3] = {0, 0, 0};   // the answer's choice and numbers, by kind
    std::u16string comment;      // the comment dialog's text
    std::string question;        // the text of the question it answers, where it has one
};

// Where the page puts the pack it picked to import, and takes the one exported.
inline constexpr char kPickedPackPath[] = "/picked/pack.teeter";

class WebPlatform : public Platform {
public:
    void showMessage(std::string_view text) override;
    BoxAnswer askYesNoCancel(std::string_view text) override;
    ChangedFileAnswer askChangedFile(std::string_view format, std::string_view fileName) override;
    // The page has no status bar; the editor shows the level where it now lies all the same.
    void showLevelMoved(int, int) override {}
    std::optional<std::string> pickPackFile(PackPickMode mode) override;
    bool runCommentDialog(std::string_view message, std::u16string& comment) override;
    bool runGridDialog(int& useGrid, int& gridSpacing) override;
    LevelChoice runLevelDialog(int selectedIndex) override;
    std::optional<int> chooseLevelNumber(std::string_view prompt, int preset) override;
    void enterFullScreen() override {}
    void leaveFullScreen() override {}
    void presentScreen(const DibSurface& surface) override { presented_ = &surface; }
    void requestClose() override { closeRequested_ = true; }
    void startGame(const std::string&, const std::string&) override {}
    void playLevel(const LevelData& level) override { playRequested_ = level; }

    void addAnswer(Answer answer) { answers_.push_back(std::move(answer)); }
    void clearAnswers() { answers_.clear(); }

    // What the last call left for the page, as JSON, and cleared for the next.
    std::string takeReport();
    const DibSurface* presented() const { return presented_; }
    std::optional<LevelData> takePlayRequest() { return std::exchange(playRequested_, std::nullopt); }

private:
    // The first answer given to a question of `kind` with this text (any text when empty).
    std::optional<Answer> answerOf(QuestionKind kind, std::string_view question = {});
    void noteQuestion(QuestionKind kind, std::string json);

    std::deque<Answer> answers_;
    std::vector<std::string> messages_;
    std::string question_;  // JSON of the first question left unanswered, empty for none
    bool closeRequested_ = false;
    std::optional<LevelData> playRequested_;
    const DibSurface* presented_ = nullptr;
};

}  // namespace varnolt::web
