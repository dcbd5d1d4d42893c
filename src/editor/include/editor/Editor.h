#pragma once
// The platform-free heart of the editor view: it owns the one level, the one editing state and
// the one surface, takes stylus, key and wheel input, and reaches the outside only through
// Platform. The Qt view forwards its events here and paints what the surface holds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/EditorState.h"
#include "editor/ItemClipboard.h"
#include "editor/LevelItems.h"
#include "scene/SpriteSheet.h"
#include "editor/LevelHistories.h"
#include "editor/UndoHistory.h"
#include "level/LevelData.h"
#include "level/LevelOrder.h"
#include "raster/DibSurface.h"

namespace varnolt {

class Platform;

// Virtual-key codes of the keys the editor handles, and the wheel's rotation message.
inline constexpr int kKeyDown = 0x28;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyEnter = 0x0D;
inline constexpr unsigned kNavWheelMessage = 1224;
inline constexpr uintptr_t kNavGestureMask = 0xF00;
inline constexpr uintptr_t kNavGestureNext = 0x800;
inline constexpr uintptr_t kNavGesturePrevious = 0x900;

class Editor {
public:
    // `directory` holds the level files and ends with a separator; `language` picks the sprite
    // sheet, and so the panel's mode labels.
    Editor(Platform& platform, std::string directory, Language language = Language::Japanese);

    // The view's creation: full screen, the 480 x 1280 surface filled white in its screen area,
    // state reset (grid spacing 8), sprite sheet, ready, level `firstLevel` (1..32; 1 unless the
    // desktop's command line named a level file) loaded and drawn.
    void create(int32_t firstLevel = 1);
    bool isReady() const { return ready_; }

    // Stylus gestures; each ends with redraw except a press inside the panel and a move that
    // has nothing to do.
    void onStylusPress(int32_t x, int32_t y);
    void onStylusMove(int32_t x, int32_t y);
    void onStylusRelease(int32_t x, int32_t y);

    void nextMode();
    void previousMode();
    void onKeyRelease(int virtualKey);
    void onNavMessage(unsigned message, uintptr_t wParam);
    void chooseLevel();
    void changeGrid();

    // File → Save: the level saved as the save question's Yes saves it, with the same messages
    // and checks. Nothing while a gesture is in progress. Returns whether it was saved.
    bool save();

    // The main window is about to close: asks the save question when there are unsaved changes.
    // Returns true when the window may close (at once after Exit Editor, which asked already).
    bool confirmClose();

    // renderEditor, then the whole screen area to the window.
    void redraw();

    // The panel's labels in another language: its sprite sheet replaces the one in the surface,
    // and a ready editor redraws at once. Nothing else changes.
    void setLanguage(Language language);
    Language language() const { return language_; }

    // Each level's history stays while the editor runs: undo works again after coming back to
    // a level whose file nothing else changed. A level order command that moves levels to other
    // slots tells the histories here.
    LevelHistories& histories() { return histories_; }

    // Undo and redo whole gestures of the level's content, then redraw. They do nothing (and
    // return false) while a gesture is in progress or when there is no step to go to. `dirty`
    // follows: it is 0 exactly when the content is the one last loaded or saved.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;

    // The desktop's commands (menus, right-click menu, Ctrl+arrows); where a phone input does the
    // same, they run its command.
    void selectMode(int mode);
    // The level `delta` away, after the save question; nothing beyond levels 1 and 32, nor while
    // a gesture is in progress (as for openDirectory).
    void stepLevel(int delta);
    // Level 1 of another game directory (ending with a separator), after the save question.
    // False when the user kept the current one.
    bool openDirectory(std::string directory);
    // The pack commands of the level dialog, after the save question as on the way to it.
    void importLevels();
    void exportLevels();
    // Import Pack of a pack named beforehand (a file opened with the editor), after the save
    // question: the same comment display and confirmation, without the picker.
    void importLevels(const std::string& packPath);
    // The level file read again, dropping unsaved changes; mode, panel and grid stay.
    void reloadLevel();
    // Whether the level text `bytes` holds the content last loaded or saved.
    bool matchesCleanPoint(std::string_view bytes) const;

    // After the directory changed: whether the level file still holds the bytes last loaded or
    // saved (Same); whether exactly one other level file holds them, so the level was moved there
    // and the editor went with it, title, number and unsaved changes (Moved, and the platform is
    // told); or whether the file changed otherwise (Changed: no slot or several hold them).
    enum class LevelFollow { Same, Moved, Changed };
    LevelFollow followLevel();

    // The item the stylus or pickAt picked last, or the wall or hole placed last, while it
    // exists; none after a level loads.
    ItemRef lastPicked() const;
    // Nothing picked any more (Esc).
    void clearPick() { lastPicked_ = {}; }
    // Delete: the picked hole or wall removed as one undo step; false for anything else.
    bool deletePicked() { return deleteItem(lastPicked()); }
    // Picks the item at (x, y) as a right click does; returns it.
    ItemRef pickAt(int32_t x, int32_t y);
    // Moves the last picked item by (dx, dy) times 1 pixel, or the grid spacing with the grid on,
    // within the limits of a stylus move; redraws. The move becomes an undo step at commitEdit.
    bool nudge(int dx, int dy);
    // Records the content as one undo step when it changed since the last one.
    void commitEdit();
    // Typed coordinates and Delete, each one undo step.
    bool setCoordinates(ItemRef item, const std::vector<int32_t>& values);
    bool deleteItem(ItemRef item);

    // Pastes clipboard text at (x, y) as one undo step (see pasteItemText) and redraws. Nothing
    // changes while a gesture is in progress or when the text cannot be pasted.
    PasteResult paste(std::string_view text, int32_t x, int32_t y);

    // The Level menu's commands on the level files: the current level moved to, swapped with or
    // duplicated to a level chosen with the number chooser, or cleared; each after the save
    // question. The editor then shows the level it was on in its new place.
    void moveLevelTo();
    void swapLevelWith();
    void duplicateLevelTo();
    void clearLevel();

    const LevelData& level() const { return level_; }
    LevelData& level() { return level_; }
    const EditorState& state() const { return state_; }
    EditorState& state() { return state_; }
    const DibSurface& surface() const { return surface_; }
    const std::string& directory() const { return directory_; }

private:
    // The history of the level shown.
    UndoHistory& history();
    const UndoHistory& history() const;
    // loadLevel of currentLevel; its kept history goes on when the file still holds what it
    // last loaded or saved, else the level starts a fresh one.
    void loadCurrentLevel();
    // The one save of the editor (the save question's Yes and every other save command): when
    // the level file no longer holds what was last loaded or saved, the user is asked first
    // (Overwrite, Save to Level…, Cancel); then saveLevel under the directory's lock. A success
    // becomes the history's clean point. False when nothing was written.
    bool saveCurrentLevel();
    // saveLevel of level n, which becomes the current level on success.
    bool writeLevelTo(int n);
    // Asks whether to save unsaved changes; false when the caller must stop (Cancel, failed save).
    bool offerToSave();
    bool stepHistory(bool (UndoHistory::*step)(LevelData&));
    // After the save question: the other level chosen under `prompt` (null: the clear question),
    // then the operation `make` builds from the current level and that one.
    void runLevelOrderCommand(const char* prompt, LevelOperation (*make)(int, int));
    // False (after any message) when the operation did not take place.
    bool carryOut(const LevelOperation& operation, bool askOverwrite);
    // Finishes or drops what an interrupted level operation left in the directory, and says so.
    // Finishes an operation left pending in the directory, saying what became of it; false when
    // one is still pending (or the directory is busy), so no level file may be written now.
    bool finishPendingLevelOperation();
    // Shows level n after an operation: read from its file, or empty without a message when the
    // level has no file.
    void showLevelAfterOperation(int n);
    // `dirty` = whether the content differs from the one last loaded or saved.
    void followCleanPoint();

    Platform& platform_;
    std::string directory_;
    Language language_;
    LevelData level_;
    EditorState state_;
    DibSurface surface_;
    LevelHistories histories_;
    // The level file's bytes as last loaded or saved; nothing when it had no file or could not be read.
    std::optional<std::string> onDisk_;
    bool ready_ = false;
    bool closeAgreed_ = false;  // Exit Editor was chosen after the save question
    ItemRef lastPicked_;
};

}  // namespace varnolt
