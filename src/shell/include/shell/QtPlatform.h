#pragma once
// The desktop's answer to everything the editor asks of the system: message boxes, the dialogs,
// the pack file picker, full screen, showing the screen, closing the main window, the game.

#include <functional>
#include <string>

#include <QtGlobal>

#include "platform/Platform.h"

class QString;
class QWidget;

namespace varnolt {

class CMainFrame;

inline constexpr const char* kCallFailedMessage = QT_TRANSLATE_NOOP("Varnolt", "call failed");

class PlayMode;

class QtPlatform : public AskingPlatform {
public:
    // `directory` is the game directory (ending with a separator); `windowed` keeps a normal window.
    QtPlatform(std::string directory, bool windowed);

    void attach(CMainFrame* frame) { frame_ = frame; }
    // Where passing notes go (the status bar's note, which the pointer's text does not cover).
    void setNoteSink(std::function<void(const QString&)> sink) { noteSink_ = std::move(sink); }
    // The game directory the level dialog works on (ending with a separator).
    void setDirectory(std::string directory) { directory_ = std::move(directory); }

    // A normal window (true) or full screen whenever the editor asks for it (false); F11.
    bool isWindowed() const { return windowed_; }
    void setWindowed(bool windowed);

    void showMessage(std::string_view text) override;
    void showFileMessage(std::string_view format, std::string_view path) override;
    BoxAnswer askYesNoCancel(std::string_view text) override;
    ChangedFileAnswer askChangedFile(std::string_view format, std::string_view fileName) override;
    void showLevelMoved(int from, int to) override;
    std::optional<std::string> pickPackFile(PackPickMode mode) override;
    bool runCommentDialog(std::string_view message, std::u16string& comment) override;
    bool runGridDialog(int& useGrid, int& gridSpacing) override;
    LevelChoice runLevelDialog(int selectedIndex) override;
    std::optional<int> chooseLevelNumber(std::string_view prompt, int preset) override;
    void enterFullScreen() override;
    void leaveFullScreen() override;
    void presentScreen(const DibSurface& surface) override;
    void requestClose() override;
    void startGame(const std::string& executable, const std::string& workingDirectory) override;
    void playLevel(const LevelData& level) override;
    // Called with each play window's mode as it opens, with the game directory it plays in.
    void setPlayStarted(std::function<void(PlayMode&, const std::string&)> started) { playStarted_ = std::move(started); }

private:
    // Boxes and pickers belong to the dialog that is up, else to the main window once it shows.
    QWidget* owner() const;
    void showBox(const QString& text);
    void setFullScreen(bool on);

    std::string directory_;
    std::function<void(PlayMode&, const std::string&)> playStarted_;
    bool windowed_;
    CMainFrame* frame_ = nullptr;
    std::function<void(const QString&)> noteSink_;
};

}  // namespace varnolt
