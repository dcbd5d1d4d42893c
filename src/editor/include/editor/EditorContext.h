#pragma once
// What every command group works on: the document, the editing state, the surface drawn from
// them, and the platform the editor shows things on.

#include <string>

#include "editor/EditorDocument.h"
#include "scene/EditorState.h"
#include "scene/Language.h"
#include "editor/LevelItems.h"
#include "raster/DibSurface.h"

namespace varnolt {

class Platform;

struct EditorContext {
    EditorContext(Platform& platform, std::string directory, Language language);

    Platform& platform;
    EditorDocument document;
    EditorState state;
    DibSurface surface;
    Language language;
    // The item the stylus or a pick chose last, or the wall or hole placed last; none after a
    // level loads (edit::lastPicked says whether it still exists).
    ItemRef lastPicked;
    bool ready = false;
    bool closeAgreed = false;  // Exit Editor was chosen after the save question

    LevelData& level() { return document.level; }
    const LevelData& level() const { return document.level; }
    const std::string& directory() const { return document.directory; }

    // renderEditor, then the whole screen area to the window.
    void redraw();
    // The current slot's level read from its file (see EditorDocument::load); nothing picked.
    void loadCurrentLevel();
    // `dirty` = whether the content differs from the one last loaded or saved.
    void followCleanPoint();
    // Records the content as one undo step when it changed since the last one.
    void commitEdit();
};

}  // namespace varnolt
