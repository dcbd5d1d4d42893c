#pragma once
// Navigation and files: the save question, Save, the level dialog, the level before or after,
// another game directory, the grid dialog, the close of the main window, and the level file as
// the editor last read or wrote it (LevelOnDisk.cpp).

#include <string>

#include "editor/EditorContext.h"
#include "platform/Flow.h"

namespace varnolt {

// After the directory changed: whether the level file still holds the bytes last loaded or
// saved (Same); whether exactly one other level file holds them, so the level was moved there
// and the editor went with it, title, number and unsaved changes (Moved, and the platform is
// told); or whether the file changed otherwise (Changed: no slot or several hold them).
enum class LevelFollow { Same, Moved, Changed };

namespace files {

// Asks whether to save unsaved changes; false when the caller must stop (Cancel, failed save).
Flow<bool> offerToSave(EditorContext& e);
// File → Save: the level saved as the save question's Yes saves it, with the same messages and
// checks. Nothing while a gesture is in progress. Whether it was saved.
Flow<bool> save(EditorContext& e);
// The one save of the editor (the save question's Yes and every other save command): when the
// level file no longer holds what was last loaded or saved, the user is asked first
// (Overwrite, Save to Level…, Cancel); then saveLevel under the directory's lock. A success
// becomes the history's clean point. False when nothing was written.
Flow<bool> saveCurrentLevel(EditorContext& e);

// The level dialog after the save question: another level, the same one read again, or Exit Editor.
Flow<> chooseLevel(EditorContext& e);
Flow<> changeGrid(EditorContext& e);
// The level `delta` away, after the save question; nothing beyond levels 1 and 32, nor while a
// gesture is in progress.
Flow<> stepLevel(EditorContext& e, int delta);
// Level 1 of another game directory (ending with a separator), after the save question. False
// when the user kept the current one.
Flow<bool> openDirectory(EditorContext& e, std::string directory);
// The main window is about to close: the save question when there are unsaved changes. True
// when the window may close (at once after Exit Editor, which asked already).
Flow<bool> confirmClose(EditorContext& e);

// The level file read again, dropping unsaved changes; mode, panel and grid stay.
void reloadLevel(EditorContext& e);
LevelFollow followLevel(EditorContext& e);

}  // namespace files
}  // namespace varnolt
