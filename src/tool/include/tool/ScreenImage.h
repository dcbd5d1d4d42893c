#pragma once
// The editor's screen as an image: the editor's own surface, sprite sheet and renderer, and the
// screen area copied out pixel for pixel.

#include <QImage>

#include <string>

#include "raster/DibSurface.h"
#include "scene/Language.h"
#include "scene/RgbImage.h"

namespace varnolt {

struct EditorState;
struct ToolContext;
struct LevelData;

class EditorScreen {
public:
    // A 480 x 1280 surface holding the sprite sheet of `language`, as the editor view creates it.
    explicit EditorScreen(Language language = Language::Japanese);

    bool isReady() const { return ready_; }

    // The screen area after rendering the level as the editor does; without the status panel
    // (and its frosting) when `withPanel` is false. A null image when the surface is not ready.
    QImage render(const LevelData& level, const EditorState& state, bool withPanel);

    const DibSurface& surface() const { return surface_; }
    DibSurface& surface() { return surface_; }

private:
    DibSurface surface_;
    bool ready_ = false;
};

// Rows 0..639 of the surface as a 480 x 640 RGB image.
QImage screenImage(const DibSurface& surface);

// The same pixels as the other kind of image.
QImage qImageOf(const RgbImage& image);
RgbImage rgbImageOf(const QImage& image);

// `image` smoothly scaled to `width` x `height`, as a sheet's thumbnail.
RgbImage thumbnailOf(const QImage& image, int width, int height);

// Each pixel as a k x k block.
QImage scaledByWhole(const QImage& image, int k);

// Writes the image as PNG the way level files and packs are written: a whole new file or the old one.
bool savePng(const QImage& image, const std::string& path);
// The same for the output a user named: "-" is standard output.
bool saveUserPng(const QImage& image, const ToolContext& context, const QString& name);

}  // namespace varnolt
