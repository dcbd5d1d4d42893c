#include "tool/ScreenImage.h"

#include <QBuffer>
#include <QByteArray>

#include <optional>

#include "scene/EditorState.h"
#include "scene/RenderEditor.h"
#include "scene/SpriteSheet.h"
#include "level/AtomicFile.h"
#include "level/LevelData.h"
#include "tool/CommandLine.h"

namespace varnolt {

EditorScreen::EditorScreen(Language language)
{
    surface_.create(kSurfaceWidth, kSurfaceHeight);
    ready_ = surface_.isCreated() && loadSpriteSheet(surface_, language);
}

QImage EditorScreen::render(const LevelData& level, const EditorState& state, bool withPanel)
{
    if (!ready_)
        return {};
    if (withPanel)
        renderEditor(level, state, surface_);
    else
        renderEditorScene(level, state, surface_);
    return screenImage(surface_);
}

QImage screenImage(const DibSurface& surface)
{
    return surfaceImage(surface, kScreenWidth, kScreenHeight);
}

QImage surfaceImage(const DibSurface& surface, int32_t width, int32_t height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = surface.row(y);
        uchar* to = image.scanLine(y);
        // The surface keeps blue, green, red; the image wants red, green, blue.
        for (int32_t x = 0; x < width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return image;
}

QImage scaledByWhole(const QImage& image, int k)
{
    if (k == 1)
        return image;
    const QImage source = image.convertToFormat(QImage::Format_RGB888);
    QImage scaled(source.width() * k, source.height() * k, QImage::Format_RGB888);
    for (int y = 0; y < scaled.height(); ++y) {
        const uchar* from = source.constScanLine(y / k);
        uchar* to = scaled.scanLine(y);
        for (int x = 0; x < scaled.width(); ++x, to += 3) {
            const uchar* pixel = from + 3 * (x / k);
            to[0] = pixel[0];
            to[1] = pixel[1];
            to[2] = pixel[2];
        }
    }
    return scaled;
}

namespace {

std::optional<QByteArray> pngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}

}  // namespace

bool savePng(const QImage& image, const std::string& path)
{
    const auto png = pngBytes(image);
    return png && writeFileAtomically(path, std::string_view(png->constData(), size_t(png->size())));
}

bool saveUserPng(const QImage& image, const ToolContext& context, const QString& name)
{
    if (!isStandardStream(name))
        return savePng(image, context.resolve(name));
    const auto png = pngBytes(image);
    return png && writeOut(std::string_view(png->constData(), size_t(png->size())));
}

}  // namespace varnolt
