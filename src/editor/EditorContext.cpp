/*
 * Ties the document, the editing state and the drawing surface together, so that commands can
 * load, commit and redraw without handling each of them.
 */
#include "editor/EditorContext.h"

#include <utility>

#include "scene/RenderEditor.h"
#include "platform/Platform.h"

namespace varnolt {

EditorContext::EditorContext(Platform& platform_, std::string directory, Language language_)
    : platform(platform_), language(language_)
{
    document.directory = std::move(directory);
}

void EditorContext::redraw()
{
    if (!surface.isCreated())
        return;
    renderEditor(document.level, state, surface);
    platform.presentScreen(surface);
}

void EditorContext::loadCurrentLevel()
{
    document.load(state.dirty, platform);
    // The remembered index belonged to the content that has just been replaced.
    lastPicked = {};
}

void EditorContext::followCleanPoint()
{
    state.dirty = document.isClean() ? 0 : 1;
}

void EditorContext::commitEdit()
{
    document.history().commit(document.level);
    followCleanPoint();
}

}  // namespace varnolt
