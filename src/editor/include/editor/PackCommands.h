#pragma once
// The editor's pack commands: Export Pack and Import Pack after the save question, on the
// editor's game directory (the commands themselves: level/LevelPackCommands.h).

#include <string>

#include "editor/EditorContext.h"
#include "platform/Flow.h"

namespace varnolt::packs {

Flow<> exportLevels(EditorContext& e);
Flow<> importLevels(EditorContext& e);
Flow<> importLevels(EditorContext& e, std::string packPath);

}  // namespace varnolt::packs
