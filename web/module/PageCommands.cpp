// The desktop's menu and right-click commands for the page: save, delete, deselect, nudge,
// typed coordinates, the clipboard, the grid, following a level another tab moved, and play
// from the pointer. What a command found out (a paste's outcome, where the level went) is kept
// for the page to read after the call.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Exports.h"
#include "PageEditor.h"
#include "editor/FileCommands.h"
#include "editor/ItemClipboard.h"
#include "level/LevelPackCommands.h"
#include "editor/LevelItems.h"
#include "level/LevelGeometry.h"

namespace varnolt::web {

namespace {

enum class PageCommand {
    Save = 101, DeletePicked, Deselect, Nudge, CommitEdit, PickAt, SetCoordinates, Paste, ChangeGrid, FollowLevel,
    // The level dialog's Import Level and Export Level: the pack commands without the save
    // question, which the dialog's way in has asked already.
    DialogImportPack, DialogExportPack,
};

// What the page staged for the next command: the text to paste, the coordinates typed.
struct Staged {
    std::string text;
    std::vector<int32_t> values;
};

Staged& staged()
{
    static Staged input;
    return input;
}

// JSON of what the last page command found out, "{}" when nothing.
std::string& outcome()
{
    static std::string json = "{}";
    return json;
}

const char* pasteOutcomeName(PasteOutcome outcome)
{
    switch (outcome) {
    case PasteOutcome::Pasted: return "pasted";
    case PasteOutcome::NoItems: return "noItems";
    case PasteOutcome::TooManyWalls: return "tooManyWalls";
    case PasteOutcome::TooManyHoles: return "tooManyHoles";
    case PasteOutcome::OutOfRange: return "outOfRange";
    case PasteOutcome::Busy: return "busy";
    }
    return "busy";
}

// The picked item as drawn, in screen pixels: a circle's bounding box, a wall from its first
// corner and at least one pixel each way (the outline the page draws around it).
std::string itemBox(const LevelData& level, ItemRef item)
{
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool round = true;
    const auto circle = [&](LevelPoint c, int32_t radius) {
        left = int64_t{c.x} - radius;
        top = int64_t{c.y} - radius;
        right = int64_t{c.x} + radius + 1;
        bottom = int64_t{c.y} + radius + 1;
    };
    switch (item.kind) {
    case BallItem: circle(level.ballStart, kBallRadius); break;
    case GoalItem: circle(level.goal, kGoalRadius); break;
    case HoleItem: {
        const Hole& h = level.holes[static_cast<size_t>(item.index)];
        circle({h.x, h.y}, kHoleRadius);
        break;
    }
    case WallItem: {
        const Wall& w = level.walls[static_cast<size_t>(item.index)];
        left = w.left;
        top = w.top;
        right = std::max<int64_t>(int64_t{w.left} + 1, w.right);
        bottom = std::max<int64_t>(int64_t{w.top} + 1, w.bottom);
        round = false;
        break;
    }
    default: return "null";
    }
    return "[" + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
           std::to_string(bottom) + "," + (round ? "true" : "false") + "]";
}

}  // namespace

std::optional<Flow<>> beginPageCommand(PageEditor& page, int32_t command, int32_t a, int32_t b)
{
    Editor& editor = page.editor;
    outcome() = "{}";
    switch (PageCommand(command)) {
    case PageCommand::Save: return withoutResult(files::save(editor.context()));
    case PageCommand::DialogImportPack: return packs::importPack(editor.directory(), page.platform, kEditorLockWait);
    case PageCommand::DialogExportPack: return packs::exportPack(editor.directory(), page.platform, kEditorLockWait);
    case PageCommand::DeletePicked: editor.deletePicked(); break;
    case PageCommand::Deselect: editor.clearPick(); break;
    case PageCommand::Nudge: editor.nudge(a, b); break;
    case PageCommand::CommitEdit: editor.commitEdit(); break;
    case PageCommand::PickAt: editor.pickAt(a, b); break;
    case PageCommand::SetCoordinates:
        // The values typed for the item picked when the dialog opened, which nothing can
        // have changed meanwhile: the page runs one call at a time.
        editor.setCoordinates(editor.lastPicked(), staged().values);
        break;
    case PageCommand::Paste: {
        const PasteResult result = editor.paste(staged().text, a, b);
        outcome() = std::string("{\"paste\":\"") + pasteOutcomeName(result.outcome) + "\",\"walls\":" +
                    std::to_string(result.walls) + ",\"holes\":" + std::to_string(result.holes) + "}";
        break;
    }
    case PageCommand::ChangeGrid: return files::changeGrid(editor.context());
    case PageCommand::FollowLevel: {
        const int from = editor.level().currentLevel;
        const Editor::LevelFollow follow = editor.followLevel();
        const char* name = follow == Editor::LevelFollow::Same    ? "same"
                           : follow == Editor::LevelFollow::Moved ? "moved"
                                                                  : "changed";
        outcome() = std::string("{\"follow\":\"") + name + "\",\"from\":" + std::to_string(from) + ",\"to\":" +
                    std::to_string(editor.level().currentLevel) + "}";
        break;
    }
    }
    staged() = {};
    return std::nullopt;
}

}  // namespace varnolt::web

using namespace varnolt;
using web::pageEditor;

// The text the next Paste pastes (UTF-8, as the clipboard gave it).
VARNOLT_EXPORT(vn_page_stage_text) void vn_page_stage_text(const char* text, size_t length)
{
    web::staged().text.assign(text, length);
}

// The coordinates the next SetCoordinates gives the picked item: 2 or 4 of them.
VARNOLT_EXPORT(vn_page_stage_values)
void vn_page_stage_values(int32_t count, int32_t v0, int32_t v1, int32_t v2, int32_t v3)
{
    const int32_t all[4] = {v0, v1, v2, v3};
    web::staged().values.assign(all, all + std::clamp(count, 0, 4));
}

// What the last page command found out: {"paste","walls","holes"} or {"follow","from","to"}.
VARNOLT_EXPORT(vn_page_outcome) const char* vn_page_outcome()
{
    return web::keepResult(web::outcome());
}

// The picked item: {"kind","values":[x, y] or [left, top, right, bottom],"box":[l, t, r, b, round]},
// kind 0 and no box when nothing is picked.
VARNOLT_EXPORT(vn_page_picked) const char* vn_page_picked()
{
    auto& page = pageEditor();
    if (!page)
        return nullptr;
    const LevelData& level = page->editor.level();
    const ItemRef item = page->editor.lastPicked();
    return web::keepResult("{\"kind\":" + std::to_string(int(item.kind)) + ",\"values\":" +
                           web::jsonIntegers(itemValues(level, item)) + ",\"box\":" + web::itemBox(level, item) + "}");
}

// The clipboard's text as the desktop puts it there: the picked item's line (0; empty when
// nothing is picked) or the whole level (1). {"text","level","walls","holes"}
VARNOLT_EXPORT(vn_page_copy) const char* vn_page_copy(int32_t wholeLevel)
{
    auto& page = pageEditor();
    if (!page)
        return nullptr;
    const LevelData& level = page->editor.level();
    const ItemRef item = page->editor.lastPicked();
    const std::string text = wholeLevel ? levelText(level) : itemText(level, item.kind, item.index);
    return web::keepResult("{\"text\":" + web::jsonString(text) + ",\"level\":" + std::to_string(level.currentLevel) +
                           ",\"walls\":" + std::to_string(level.wallCount) + ",\"holes\":" +
                           std::to_string(level.holeCount) + "}");
}

// Play on the level as the editor shows it, the ball starting at screen point (x, y).
VARNOLT_EXPORT(vn_play_begin_at) int32_t vn_play_begin_at(int32_t x, int32_t y)
{
    auto& page = pageEditor();
    if (!page)
        return 0;
    web::playSession() = std::make_unique<play::PlaySession>(page->editor.level(), LevelPoint{x, y});
    return 1;
}
