#pragma once
// The one editor of the page and its play session, shared by the module's exports.

#include <cstdint>
#include <memory>
#include <optional>

#include "WebPlatform.h"
#include "editor/Editor.h"
#include "platform/Flow.h"
#include "level/MemoryFiles.h"
#include "play/PlaySession.h"

namespace varnolt::web {

struct PageEditor {
    WebPlatform platform;
    Editor editor;
    std::optional<Flow<>> waiting;  // the command whose question the page shows
    explicit PageEditor(Language language) : editor(Editor::CallerAnswers{}, platform, kMemoryGameDirectory, language) {}
};

std::unique_ptr<PageEditor>& pageEditor();
std::unique_ptr<play::PlaySession>& playSession();

// A command whose result the page does not read, as a command of no result.
inline Flow<> withoutResult(Flow<bool> command)
{
    co_await command;
}

// The desktop's menu commands that the page's own calls do not cover (numbers from 101): one
// that never asks is carried out, one that may ask is returned, not yet started, so that its
// questions reach the page.
std::optional<Flow<>> beginPageCommand(PageEditor& page, int32_t command, int32_t a, int32_t b);

}  // namespace varnolt::web
