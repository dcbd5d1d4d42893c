/*
 * Turns levels into pictures and pictures into PNG data. EditorScreen draws on one surface that it
 * uses again for each picture, and screenImage copies the pixels out, so an image already returned
 * is not changed by the next drawing. The other functions convert between QImage and RgbImage,
 * resize, and encode. They all work on three bytes per pixel, and failure travels as a null image
 * or as false.
 */
#include "tool/ScreenImage.h"

#include <QBuffer>
#include <QByteArray>

#include <cstring>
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
    // The surface has to exist before the sprite sheet is loaded with it, and the load is skipped
    // if creating it failed.
    ready_ = surface_.isCreated() && loadSpriteSheet(surface_, language);
}

QImage EditorScreen::render(const LevelData& level, const EditorState& state, bool withPanel)
{
    // Callers get a null image, not a blank one, so they can tell that nothing was drawn.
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
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB888);
    for (int32_t y = 0; y < kScreenHeight; ++y)
        copySurfaceRow(surface, y, kScreenWidth, image.scanLine(y));
    return image;
}

QImage qImageOf(const RgbImage& image)
{
    QImage out(image.width, image.height, QImage::Format_RGB888);
    // A failed allocation is passed on as a null image, which cannot be encoded, so saving it
    // returns false.
    if (out.isNull())
        return out;
    // Copied row by row because QImage pads each row to a multiple of four bytes: 101 pixels take
    // 303 bytes but a row occupies 304.
    for (int32_t y = 0; y < image.height; ++y)
        std::memcpy(out.scanLine(y), image.row(y), size_t(3 * image.width));
    return out;
}

RgbImage rgbImageOf(const QImage& image)
{
    // The copy below counts on three bytes per pixel, whatever format the image came in.
    const QImage source = image.convertToFormat(QImage::Format_RGB888);
    RgbImage out(source.width(), source.height(), {});
    for (int32_t y = 0; y < out.height; ++y)
        std::memcpy(out.row(y), source.constScanLine(y), size_t(3 * out.width));
    return out;
}

RgbImage thumbnailOf(const QImage& image, int width, int height)
{
    return rgbImageOf(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage scaledByWhole(const QImage& image, int k)
{
    if (k == 1)
        return image;
    const QImage source = image.convertToFormat(QImage::Format_RGB888);
    QImage scaled(source.width() * k, source.height() * k, QImage::Format_RGB888);
    for (int y = 0; y < scaled.height(); ++y) {
        // Whole-number division repeats each source row k times: with k = 3, rows 0 to 2 come from
        // row 0 and rows 3 to 5 from row 1. Columns work the same way.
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

// The whole image is encoded in memory first, so an encoding failure leaves the target file or
// standard output untouched.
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
