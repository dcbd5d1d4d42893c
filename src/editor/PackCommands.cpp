/*
 * Each command first awaits the save question and ends there, with no pack read or written, when
 * that returns false.
 */
#include "editor/PackCommands.h"

#include "editor/FileCommands.h"
#include "level/LevelPackCommands.h"
#include "platform/Ask.h"

namespace varnolt::packs {

Flow<> exportLevels(EditorContext& e)
{
    const bool goOn = co_await files::offerToSave(e);
    if (goOn)
        co_await exportPack(e.directory(), e.platform, kEditorLockWait);
}

Flow<> importLevels(EditorContext& e)
{
    const bool goOn = co_await files::offerToSave(e);
    if (goOn)
        co_await importPack(e.directory(), e.platform, kEditorLockWait);
}

// The path is taken by value: the coroutine keeps its own copy while it is suspended at the save
// question.
Flow<> importLevels(EditorContext& e, std::string packPath)
{
    const bool goOn = co_await files::offerToSave(e);
    if (goOn)
        co_await importPackFile(e.directory(), packPath, e.platform, kEditorLockWait);
}

}  // namespace varnolt::packs
