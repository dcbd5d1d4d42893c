#pragma once
// The page as the editor's platform: what needs no answer (messages, the screen, the close, play)
// is noted for the page's next report. Questions never reach it: the page runs the editor's
// commands as flows and answers each question itself (EditorExports.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Question.h"
#include "level/LevelData.h"
#include "platform/Platform.h"
#include "raster/DibSurface.h"

namespace varnolt::web {

// Where the page puts the pack it picked to import, and takes the one exported.
inline constexpr char kPickedPackPath[] = "/picked/pack.teeter";

// The question as the page shows it: {"kind": QuestionKind, and by kind "text", "save",
// "comment" (its UTF-16 units), "useGrid", "spacing", "selected", "preset"}.
std::string questionJson(const Question& question);

// The page's answer to a question of `kind`, by kind: Yes/No/Cancel and the changed-file
// question the button (0, 1, 2); the level dialog OK, the list position and Exit Editor; the grid
// dialog OK, Use Grid and the spacing; the level number OK and the number; the comment dialog OK
// (with `comment`); the pack file OK. Any other kind, or OK of 0, is Cancel.
Answer pageAnswer(int32_t kind, int32_t a, int32_t b, int32_t c, std::u16string comment);

class WebPlatform : public Platform {
public:
    void showMessage(std::string_view text) override;
    // The page has no status bar; the editor shows the level where it now lies all the same.
    void showLevelMoved(int, int) override {}
    void enterFullScreen() override {}
    void leaveFullScreen() override {}
    void presentScreen(const DibSurface& surface) override { presented_ = &surface; }
    void requestClose() override { closeRequested_ = true; }
    void startGame(const std::string&, const std::string&) override {}
    void playLevel(const LevelData& level) override { playRequested_ = level; }

    // The messages since the last report, the question `asked` (null for none) and whether the
    // editor asked to close or to play, as JSON members; the messages and the close are cleared.
    std::string takeReport(const Question* asked);
    const DibSurface* presented() const { return presented_; }
    std::optional<LevelData> takePlayRequest() { return std::exchange(playRequested_, std::nullopt); }

private:
    std::vector<std::string> messages_;
    bool closeRequested_ = false;
    std::optional<LevelData> playRequested_;
    const DibSurface* presented_ = nullptr;
};

}  // namespace varnolt::web
