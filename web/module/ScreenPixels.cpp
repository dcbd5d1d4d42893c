// The editor's screen for a level as RGBA pixels, drawn as `varnolt-tool render` draws it.

#include <algorithm>

#include "Exports.h"
#include "scene/EditorState.h"
#include "scene/Language.h"
#include "scene/RenderEditor.h"
#include "scene/SpriteSheet.h"
#include "level/LevelFile.h"
#include "raster/DibSurface.h"

namespace varnolt::web {

namespace {

constexpr size_t kRgbaBytes = size_t(kScreenWidth) * kScreenHeight * 4;

// One surface per language, each with its sprite sheet loaded once.
DibSurface* surfaceFor(Language language)
{
    static DibSurface surfaces[2];
    static bool loaded[2] = {false, false};
    const int index = language == Language::English ? 1 : 0;
    if (!loaded[index]) {
        surfaces[index].create(kSurfaceWidth, kSurfaceHeight);
        if (!surfaces[index].isCreated() || !loadSpriteSheet(surfaces[index], language))
            return nullptr;
        loaded[index] = true;
    }
    return &surfaces[index];
}

}  // namespace

const char* screenRgba(const DibSurface& surface)
{
    char* rgba = resultBuffer(kRgbaBytes);
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        const uint8_t* from = surface.row(y);
        char* to = rgba + size_t(y) * kScreenWidth * 4;
        for (int32_t x = 0; x < kScreenWidth; ++x, from += 3, to += 4) {
            to[0] = char(from[2]);
            to[1] = char(from[1]);
            to[2] = char(from[0]);
            to[3] = char(0xff);
        }
    }
    return rgba;
}

}  // namespace varnolt::web

using namespace varnolt;

// The options as the tool's: the panel's level number 1..32, the mode 0..5, the grid spacing
// (0 for none, else 3..100), the panel's place (held as the editor holds it), 0 Japanese or
// 1 English, and whether the panel is drawn. Returns 480 x 640 RGBA pixels, or null when an
// option is out of range.
VARNOLT_EXPORT(vn_render)
const char* vn_render(const char* text, size_t length, int32_t levelNumber, int32_t mode, int32_t grid,
                      int32_t panelX, int32_t panelY, int32_t english, int32_t withPanel)
{
    if (levelNumber < 1 || levelNumber > kLevelCount || mode < 0 || mode >= kEditModeCount
        || (grid != 0 && (grid < kMinGridSpacing || grid > kMaxGridSpacing)))
        return nullptr;
    LevelData level;
    level.currentLevel = levelNumber;
    readLevelText(std::string_view(text, length), level);
    EditorState state;
    state.reset();
    state.editMode = mode;
    if (grid != 0) {
        state.useGrid = 1;
        state.gridSpacing = grid;
    }
    state.panelX = std::clamp(panelX, 0, kPanelMaxX);
    state.panelY = std::clamp(panelY, 0, kPanelMaxY);
    DibSurface* surface = web::surfaceFor(english ? Language::English : Language::Japanese);
    if (surface == nullptr)
        return nullptr;
    if (withPanel)
        renderEditor(level, state, *surface);
    else
        renderEditorScene(level, state, *surface);
    return web::screenRgba(*surface);
}
