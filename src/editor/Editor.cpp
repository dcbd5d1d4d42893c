#include "editor/Editor.h"

#include <utility>

#include "editor/LevelOrderCommands.h"
#include "editor/PackCommands.h"
#include "scene/SpriteSheet.h"
#include "platform/Platform.h"
#include "raster/PixelOps.h"

namespace varnolt {

Editor::Editor(AskingPlatform& platform, std::string directory, Language language)
    : context_(platform, std::move(directory), language), asking_(&platform)
{
}

Editor::Editor(CallerAnswers, Platform& platform, std::string directory, Language language)
    : context_(platform, std::move(directory), language)
{
}

void Editor::create(int32_t firstLevel)
{
    EditorContext& e = context_;
    e.platform.enterFullScreen();
    e.surface.create(kSurfaceWidth, kSurfaceHeight);
    // A surface that could not be had stays without pixels and is never drawn on.
    if (e.surface.isCreated())
        fillWhite(e.surface.pixels, e.surface.width, e.surface.height, 0, 0, kScreenWidth, kScreenHeight,
                  e.surface.imageSize);
    e.state.reset();
    loadSpriteSheet(e.surface, e.language);  // copies nothing into a surface that was not created
    e.ready = true;
    e.level().currentLevel = firstLevel >= 1 && firstLevel <= kLevelCount ? firstLevel : 1;
    order::finishPending(e);
    e.loadCurrentLevel();  // a missing level file has shown its message and left the level empty
    e.redraw();
}

void Editor::setLanguage(Language language)
{
    context_.language = language;
    if (!context_.surface.isCreated())
        return;
    loadSpriteSheet(context_.surface, language);
    if (context_.ready)
        context_.redraw();
}

void Editor::importLevels()
{
    run(packs::importLevels(context_));
}

void Editor::exportLevels()
{
    run(packs::exportLevels(context_));
}

void Editor::importLevels(const std::string& packPath)
{
    run(packs::importLevels(context_, packPath));
}

void Editor::moveLevelTo()
{
    run(order::moveLevelTo(context_));
}

void Editor::swapLevelWith()
{
    run(order::swapLevelWith(context_));
}

void Editor::duplicateLevelTo()
{
    run(order::duplicateLevelTo(context_));
}

void Editor::clearLevel()
{
    run(order::clearLevel(context_));
}

}  // namespace varnolt
