#pragma once
// The platform-free heart of the editor view: it owns the document (the one level, its file and
// undo histories), the one editing state and the one surface, takes stylus, key and wheel input,
// and reaches the outside only through Platform. The Qt view forwards its events here and paints
// what the surface holds. Each command lives in its group (StylusCommands.h, FileCommands.h,
// PackCommands.h, LevelOrderCommands.h, EditCommands.h); the members below run them, a command
// that asks through runBlocking (BlockingDriver.h), answered by the AskingPlatform.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/BlockingDriver.h"
#include "editor/EditCommands.h"
#include "editor/EditorContext.h"
#include "editor/FileCommands.h"
#include "editor/StylusCommands.h"

namespace varnolt {

class AskingPlatform;

class Editor {
public:
    // `directory` holds the level files and ends with a separator; `language` picks the sprite
    // sheet, and so the panel's mode labels.
    Editor(AskingPlatform& platform, std::string directory, Language language = Language::Japanese);
    // On a platform that cannot wait for an answer (the page), which runs the asking commands
    // from their groups itself: the blocking members here answer each question Cancel. Named by
    // its tag, so a desktop platform held as a plain Platform& cannot land here by mistake.
    struct CallerAnswers {};
    Editor(CallerAnswers, Platform& platform, std::string directory, Language language = Language::Japanese);

    // The view's creation: full screen, the 480 x 1280 surface filled white in its screen area,
    // state reset (grid spacing 8), sprite sheet, ready, level `firstLevel` (1..32; 1 unless the
    // desktop's command line named a level file) loaded and drawn.
    void create(int32_t firstLevel = 1);
    bool isReady() const { return context_.ready; }
    void redraw() { context_.redraw(); }
    // The panel's labels in another language: its sprite sheet replaces the one in the surface,
    // and a ready editor redraws at once. Nothing else changes.
    void setLanguage(Language language);
    Language language() const { return context_.language; }

    // The phone's inputs (StylusCommands.h).
    void onStylusPress(int32_t x, int32_t y) { stylus::press(context_, x, y); }
    void onStylusMove(int32_t x, int32_t y) { stylus::move(context_, x, y); }
    void onStylusRelease(int32_t x, int32_t y) { stylus::release(context_, x, y); }
    void nextMode() { stylus::nextMode(context_); }
    void previousMode() { stylus::previousMode(context_); }
    void selectMode(int mode) { stylus::selectMode(context_, mode); }
    void onKeyRelease(int virtualKey) { run(stylus::keyReleased(context_, virtualKey)); }
    void onNavMessage(unsigned message, uintptr_t wParam) { stylus::navMessage(context_, message, wParam); }

    // Navigation and files (FileCommands.h).
    void chooseLevel() { run(files::chooseLevel(context_)); }
    void changeGrid() { run(files::changeGrid(context_)); }
    bool save() { return run(files::save(context_)); }
    bool confirmClose() { return run(files::confirmClose(context_)); }
    void stepLevel(int delta) { run(files::stepLevel(context_, delta)); }
    bool openDirectory(std::string directory) { return run(files::openDirectory(context_, std::move(directory))); }
    void reloadLevel() { files::reloadLevel(context_); }
    bool matchesCleanPoint(std::string_view bytes) const { return context_.document.matchesCleanPoint(bytes); }
    using LevelFollow = varnolt::LevelFollow;
    LevelFollow followLevel() { return files::followLevel(context_); }

    // The pack commands, after the save question (PackCommands.h); a pack named beforehand (a
    // file opened with the editor) skips the picker.
    void importLevels();
    void exportLevels();
    void importLevels(const std::string& packPath);

    // The Level menu's commands on the level files (LevelOrderCommands.h).
    void moveLevelTo();
    void swapLevelWith();
    void duplicateLevelTo();
    void clearLevel();

    // Undo, paste and the item commands (EditCommands.h).
    bool undo() { return edit::undo(context_); }
    bool redo() { return edit::redo(context_); }
    bool canUndo() const { return edit::canUndo(context_); }
    bool canRedo() const { return edit::canRedo(context_); }
    PasteResult paste(std::string_view text, int32_t x, int32_t y) { return edit::paste(context_, text, x, y); }
    ItemRef lastPicked() const { return edit::lastPicked(context_); }
    void clearPick() { context_.lastPicked = {}; }  // Esc
    bool deletePicked() { return deleteItem(lastPicked()); }
    ItemRef pickAt(int32_t x, int32_t y) { return edit::pickAt(context_, x, y); }
    bool nudge(int dx, int dy) { return edit::nudge(context_, dx, dy); }
    void commitEdit() { context_.commitEdit(); }
    bool setCoordinates(ItemRef item, const std::vector<int32_t>& values) { return edit::setCoordinates(context_, item, values); }
    bool deleteItem(ItemRef item) { return edit::deleteItem(context_, item); }

    const LevelData& level() const { return context_.level(); }
    LevelData& level() { return context_.level(); }
    const EditorState& state() const { return context_.state; }
    EditorState& state() { return context_.state; }
    const DibSurface& surface() const { return context_.surface; }
    const std::string& directory() const { return context_.directory(); }
    // What the command groups work on, for a shell that runs their commands itself.
    EditorContext& context() { return context_; }

private:
    template <class T>
    T run(Flow<T> command) { return runBlocking(std::move(command), asking_); }

    EditorContext context_;
    AskingPlatform* asking_ = nullptr;
};

}  // namespace varnolt
