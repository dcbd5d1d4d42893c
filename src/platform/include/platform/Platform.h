#pragma once
// Everything the core asks of the system it runs on. Platform is what needs no answer (messages,
// the screen, the window, the game); AskingPlatform adds the questions answered on the spot, which
// a desktop can wait for and a page cannot: the page answers an editor command's questions itself
// (platform/BlockingDriver.h). The Qt shell implements AskingPlatform; tests implement it with a
// scripted stand-in. Messages are UTF-8; the pack comment is UTF-16 because the pack stores
// UTF-16LE and its limits count UTF-16 units.

#include <optional>
#include <string>
#include <string_view>

#include "platform/UserText.h"

namespace varnolt {

struct DibSurface;
struct LevelData;

enum class BoxAnswer { Yes, No, Cancel };

enum class PackPickMode { Open, Save };

// The question before a save over a level file that holds another level than the one opened.
enum class ChangedFileAnswer { Overwrite, SaveToLevel, Cancel };

// The level dialog's outcome: on OK, the zero-based list position (-1 for none) and whether
// the dialog was ended with "Exit Editor".
struct LevelChoice {
    bool accepted = false;
    int selectedIndex = -1;
    int exitRequested = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A message box with an OK button, captioned with the application name.
    virtual void showMessage(std::string_view text) = 0;
    // The same box for a message about a file: `format` (a marked text) holds one %s for the path.
    // A shell that translates the format overrides this, since the filled-in text has no translation.
    virtual void showFileMessage(std::string_view format, std::string_view path) { showMessage(withPath(format, path)); }
    // A passing note (the status bar on a desktop): the level the editor shows, level `from`,
    // now lies at `to`, moved there by another program.
    virtual void showLevelMoved(int from, int to) = 0;

    virtual void enterFullScreen() = 0;
    virtual void leaveFullScreen() = 0;
    // Shows the screen area (rows 0..639) of the surface in the window.
    virtual void presentScreen(const DibSurface& surface) = 0;
    // Asks the main window to close, which ends the program.
    virtual void requestClose() = 0;
    // Starts the game executable detached with the given working directory; silent on failure.
    virtual void startGame(const std::string& executable, const std::string& workingDirectory) = 0;
    // The play mode on `level` in a window of its own; returns when the player has left it.
    // A platform without windows (the fuzzers' stand-in) has nothing to show it in.
    virtual void playLevel(const LevelData& level) { static_cast<void>(level); }
};

// A platform whose questions return with the user's answer.
class AskingPlatform : public Platform {
public:
    // A message box with Yes, No and Cancel.
    virtual BoxAnswer askYesNoCancel(std::string_view text) = 0;
    // Asked before a save would replace a level file that holds something else than the editor
    // read or last wrote there: `format` (a marked text) holds one %s for the file's name.
    // Overwrite, Save to Level… or Cancel; Cancel is the default.
    virtual ChangedFileAnswer askChangedFile(std::string_view format, std::string_view fileName) = 0;
    // The pack file picker; nothing when the user cancels.
    virtual std::optional<std::string> pickPackFile(PackPickMode mode) = 0;
    // The comment dialog with its message and preset comment; true on OK with `comment` read back.
    virtual bool runCommentDialog(std::string_view message, std::u16string& comment) = 0;
    // The grid dialog preset with the two values; true on OK with both read back.
    virtual bool runGridDialog(int& useGrid, int& gridSpacing) = 0;
    // The level dialog with `selectedIndex` preselected.
    virtual LevelChoice runLevelDialog(int selectedIndex) = 0;
    // A level number 1..32 chosen under `prompt`, starting at `preset`; nothing on Cancel.
    virtual std::optional<int> chooseLevelNumber(std::string_view prompt, int preset) = 0;
};

}  // namespace varnolt
