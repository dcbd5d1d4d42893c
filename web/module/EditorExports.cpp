// The editor of the page: one Editor on the game directory of the in-memory file system, driven
// by the page's pointer, keys and buttons, and the play mode on a level. A command that asks
// waits here for the page's answer to each question in turn (platform/BlockingDriver.h).

#include <memory>
#include <optional>
#include <string>

#include "Exports.h"
#include "PageEditor.h"
#include "WebPlatform.h"
#include "editor/Editor.h"
#include "editor/FileCommands.h"
#include "editor/GameLaunch.h"
#include "editor/LevelOrderCommands.h"
#include "editor/PackCommands.h"
#include "editor/StylusCommands.h"
#include "level/MemoryFiles.h"
#include "play/PlaySession.h"
#include "scene/SpriteSheet.h"
#include "play/RenderPlay.h"

namespace varnolt::web {

std::unique_ptr<PageEditor>& pageEditor()
{
    static std::unique_ptr<PageEditor> instance;
    return instance;
}

namespace {

// The editor's commands the page can start.
enum class Command {
    StylusPress = 1, StylusMove, StylusRelease, KeyRelease, SelectMode,
    Undo = 8, Redo, StepLevel, ChooseLevel,
    ImportPack = 13, ExportPack, LaunchGame, ReloadLevel, MoveLevelTo, SwapLevelWith, DuplicateLevelTo, ClearLevel,
};

// Carries out a command that never asks; a command that may ask is returned, not yet started.
std::optional<Flow<>> begin(PageEditor& page, Command command, int32_t a, int32_t b)
{
    Editor& editor = page.editor;
    EditorContext& e = editor.context();
    switch (command) {
    case Command::StylusPress: editor.onStylusPress(a, b); break;
    case Command::StylusMove: editor.onStylusMove(a, b); break;
    case Command::StylusRelease: editor.onStylusRelease(a, b); break;
    case Command::KeyRelease: return stylus::keyReleased(e, a);
    case Command::SelectMode: editor.selectMode(a); break;
    case Command::Undo: editor.undo(); break;
    case Command::Redo: editor.redo(); break;
    case Command::StepLevel: return files::stepLevel(e, a);
    case Command::ChooseLevel: return files::chooseLevel(e);
    case Command::ImportPack: return packs::importLevels(e);
    case Command::ExportPack: return packs::exportLevels(e);
    case Command::ReloadLevel: editor.reloadLevel(); break;
    case Command::MoveLevelTo: return order::moveLevelTo(e);
    case Command::SwapLevelWith: return order::swapLevelWith(e);
    case Command::DuplicateLevelTo: return order::duplicateLevelTo(e);
    case Command::ClearLevel: return order::clearLevel(e);
    case Command::LaunchGame: launchGame(editor.directory(), a, page.platform); break;
    default: return beginPageCommand(page, int32_t(command), a, b);
    }
    return std::nullopt;
}

// The command waits no longer once it has ended.
void settle(PageEditor& page)
{
    if (page.waiting && page.waiting->done())
        page.waiting.reset();
}

std::string report(PageEditor& page)
{
    const Editor& e = page.editor;
    std::string json = page.platform.takeReport(page.waiting ? page.waiting->question() : nullptr);
    json += ",\"level\":" + std::to_string(e.level().currentLevel);
    json += ",\"mode\":" + std::to_string(e.state().editMode);
    json += ",\"dirty\":" + std::to_string(e.state().dirty);
    json += std::string(",\"canUndo\":") + (e.canUndo() ? "true" : "false");
    json += std::string(",\"canRedo\":") + (e.canRedo() ? "true" : "false");
    return json + "}";
}

}  // namespace

std::unique_ptr<play::PlaySession>& playSession()
{
    static std::unique_ptr<play::PlaySession> session;
    return session;
}

namespace {

DibSurface& playSurface()
{
    static DibSurface surface;
    if (!surface.isCreated())
        surface.create(kSurfaceWidth, kSpriteSheetTop);
    return surface;
}

}  // namespace

}  // namespace varnolt::web

using namespace varnolt;
using web::pageEditor;

// The editor as the desktop opens it (level 1 in Level Select), 0 Japanese or 1 English.
VARNOLT_EXPORT(vn_editor_open) const char* vn_editor_open(int32_t english)
{
    auto& page = pageEditor();
    page.reset();  // a command waiting on the old editor goes before it
    page = std::make_unique<web::PageEditor>(english ? Language::English : Language::Japanese);
    page->editor.create();
    return web::keepResult(web::report(*page));
}

VARNOLT_EXPORT(vn_editor_set_language) void vn_editor_set_language(int32_t english)
{
    if (auto& page = pageEditor())
        page->editor.setLanguage(english ? Language::English : Language::Japanese);
}

// Starts one of the editor's commands. Returns the report: messages, the question the command
// waits for (null once it has ended), and the editor's state. A command still waiting for an
// answer is dropped first, as if its question had been cancelled before it did anything more.
VARNOLT_EXPORT(vn_editor_call) const char* vn_editor_call(int32_t command, int32_t a, int32_t b)
{
    auto& page = pageEditor();
    if (!page)
        return nullptr;
    page->waiting.reset();
    page->waiting = web::begin(*page, web::Command(command), a, b);
    if (page->waiting)
        page->waiting->start();
    web::settle(*page);
    return web::keepResult(web::report(*page));
}

// The answer to the question the command waits for (see pageAnswer for the numbers; kind 0 is
// Cancel), with the comment typed as UTF-16 units. Returns the report, as vn_editor_call does:
// the next question or the end.
VARNOLT_EXPORT(vn_editor_answer)
const char* vn_editor_answer(int32_t kind, int32_t a, int32_t b, int32_t c, const char16_t* comment, size_t units)
{
    auto& page = pageEditor();
    if (!page)
        return nullptr;
    if (page->waiting) {
        page->waiting->answer(web::pageAnswer(kind, a, b, c, std::u16string(comment, units)));
        web::settle(*page);
    }
    return web::keepResult(web::report(*page));
}

// The screen the editor showed last, as RGBA.
VARNOLT_EXPORT(vn_editor_frame) const char* vn_editor_frame()
{
    auto& page = pageEditor();
    if (!page || page->platform.presented() == nullptr)
        return nullptr;
    return web::screenRgba(*page->platform.presented());
}

// Play on the level the editor shows as it is (1), or on the one Launch Teeter asked for (0).
VARNOLT_EXPORT(vn_play_begin) int32_t vn_play_begin(int32_t editorLevel)
{
    auto& page = pageEditor();
    if (!page)
        return 0;
    std::optional<LevelData> level = editorLevel ? std::optional<LevelData>(page->editor.level()) : page->platform.takePlayRequest();
    if (!level)
        return 0;
    web::playSession() = std::make_unique<play::PlaySession>(*level, level->ballStart);
    return 1;
}

// A play key (PlayKey's numbers) pressed (1) or released (0); 1 when the key leaves play.
VARNOLT_EXPORT(vn_play_key) int32_t vn_play_key(int32_t key, int32_t down)
{
    auto& session = web::playSession();
    if (!session)
        return 1;
    if (!down) {
        session->keyReleased(play::PlayKey(key));
        return 0;
    }
    return session->keyPressed(play::PlayKey(key)) == play::KeyAction::Leave ? 1 : 0;
}

VARNOLT_EXPORT(vn_play_device) void vn_play_device(double rightDegrees, double downDegrees, int32_t calibrate)
{
    if (auto& session = web::playSession()) {
        session->deviceTilted(rightDegrees, downDegrees);
        if (calibrate)
            session->calibrateDevice();
    }
}

VARNOLT_EXPORT(vn_play_pointer) void vn_play_pointer(int32_t phase, double x, double y)
{
    auto& session = web::playSession();
    if (!session)
        return;
    if (phase == 0)
        session->pointerPressed(x, y);
    else if (phase == 1)
        session->pointerMoved(x, y);
    else
        session->pointerReleased();
}

// Time goes on by `nanoseconds`; then the run: {"outcome","steps","x","y","tiltX","tiltY"}.
VARNOLT_EXPORT(vn_play_advance) const char* vn_play_advance(double nanoseconds)
{
    auto& session = web::playSession();
    if (!session)
        return nullptr;
    session->advance(static_cast<int64_t>(nanoseconds));
    const play::BallRun& run = session->run();
    const play::Tilt tilt = session->tilt();
    const char* outcome = run.outcome == play::Outcome::Goal ? "goal" : run.outcome == play::Outcome::Hole ? "hole" : "running";
    return web::keepResult(std::string("{\"outcome\":\"") + outcome + "\",\"steps\":" + std::to_string(run.steps)
                           + ",\"x\":" + web::jsonNumber(run.x) + ",\"y\":" + web::jsonNumber(run.y)
                           + ",\"tiltX\":" + std::to_string(tilt.x) + ",\"tiltY\":" + std::to_string(tilt.y) + "}");
}

VARNOLT_EXPORT(vn_play_frame) const char* vn_play_frame()
{
    auto& session = web::playSession();
    if (!session)
        return nullptr;
    DibSurface& surface = web::playSurface();
    play::renderPlay(session->level(), session->run(), play::PlayMoment{session->paused(), session->stepsSinceEnd()}, surface);
    return web::screenRgba(surface);
}

VARNOLT_EXPORT(vn_play_end) void vn_play_end()
{
    web::playSession().reset();
}
