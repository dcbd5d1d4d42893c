// Draws the editor's 480 x 200 sprite sheets and writes each as a .bmp (the uncompressed 24-bit
// form the core embeds) and a .png (for people): resources/spritesheet.* with the Japanese mode
// labels, resources/spritesheet-en.* with the English ones.
//
//   varnolt-spritesheet [--font FILE] [--english-font FILE] OUTPUT_DIR
//
// Everything but the mode labels is drawn pixel by pixel, so the binding pixels do not depend
// on Qt's rasteriser; the labels come from the font files, rendered 8x oversampled. The English
// sheet is the Japanese one with only the six label cells drawn anew.

#include "scene/SpriteSheet.h"
#include "raster/DibSurface.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace varnolt;

namespace {

constexpr char kDefaultFont[] = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
constexpr char kDefaultEnglishFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kWhite = 255;

// ---- frame -----------------------------------------------------------------------------------

constexpr int kFrameWidth = 120, kFrameHeight = 40;
constexpr std::array<int, 3> kInsetLevels = {128, 191, 234};  // from the border inward
constexpr int kInsetCornerLevel = 92;                          // next to the inner corner pixel
constexpr int kInsetLineLevel = 234;                           // right column and bottom row
constexpr std::array<int, 3> kShadowLevels = {128, 191, 234};  // drop shadow, outward

// Grey level of frame pixel (u, v).
int frameGrey(int u, int v)
{
    const int last = kFrameWidth - 1, bottom = kFrameHeight - 1;
    if (v == 0 || v == bottom) return (u >= 2 && u <= last - 2) ? 0 : kWhite;  // rounded corners
    if (v == 1 || v == bottom - 1) return (u >= 1 && u <= last - 1) ? 0 : kWhite;
    if (v <= 2 || v >= bottom - 2 || u <= 2 || u >= last - 2) return 0;
    if ((u == 3 || u == last - 3) && (v == 3 || v == bottom - 3)) return 0;  // inner corners
    if (u == last - 3 || v == bottom - 3) return kInsetLineLevel;
    if ((u == 4 && v == 3) || (u == 3 && v == 4)) return kInsetCornerLevel;
    const bool topBand = v <= 5, leftBand = u <= 5;
    if (topBand && leftBand) return kInsetLevels[v - 3] * kInsetLevels[u - 3] / kWhite;
    if (topBand) return kInsetLevels[v - 3];
    if (leftBand) return kInsetLevels[u - 3];
    return kWhite;
}

// ---- pixel font ------------------------------------------------------------------------------

constexpr std::array<const char*, 5> kLevelStrip = {
    ".#....####.#...#.####.#.....................................",
    ".#....#....#...#.#....#.....................................",
    ".#....###..#...#.###..#.....................................",
    ".#....#.....#.#..#....#.....................................",
    ".####.####...#...####.####..................................",
};

constexpr std::array<std::array<const char*, 5>, 10> kDigits = {{
    {".####", ".#..#", ".#..#", ".#..#", ".####"},
    {"..#..", "..#..", "..#..", "..#..", "..#.."},
    {".####", "....#", ".####", ".#...", ".####"},
    {".####", "....#", "..###", "....#", ".####"},
    {".#..#", ".#..#", ".#..#", ".####", "....#"},
    {".####", ".#...", ".####", "....#", ".####"},
    {".####", ".#...", ".####", ".#..#", ".####"},
    {".####", "....#", "....#", "....#", "....#"},
    {".####", ".#..#", ".####", ".#..#", ".####"},
    {".####", ".#..#", ".####", "....#", ".####"},
}};

// ---- mode labels -----------------------------------------------------------------------------

const std::array<QString, 6> kModeLabels = {
    QStringLiteral("レベル選択"),   QStringLiteral("壁設置"),     QStringLiteral("壁サイズ変更"),
    QStringLiteral("穴設置"),       QStringLiteral("アイテム削除"), QStringLiteral("グリッド変更"),
};
const std::array<QString, 6> kEnglishModeLabels = {
    QStringLiteral("Level Select"), QStringLiteral("Place Wall"),  QStringLiteral("Resize Wall"),
    QStringLiteral("Place Hole"),   QStringLiteral("Delete Item"), QStringLiteral("Grid Change"),
};
constexpr int kGlyphTop = 4, kGlyphHeight = 12;  // ink rows 4..15 of the cell
constexpr int kOversample = 8;
// Extra stroke around each glyph outline, in output pixels: turns the book weight into a heavy one.
constexpr double kEmbolden = 0.55;
// The English face is bold already; a thinner extra stroke keeps its counters open at 12 pixels.
constexpr double kEnglishEmbolden = 0.15;
// Coverage from this fraction up is solid black: keeps 12-pixel strokes black, not dark grey.
constexpr double kSolidInk = 0.8;
constexpr int kGlowRadius = 6;
constexpr double kGlowStrength = 0.42;

// ---- check boxes -----------------------------------------------------------------------------

constexpr int kBoxLeft = 5, kBoxTop = 6, kBoxSize = 10;  // outline at (5..14, 6..15) of the cell
const QColor kTickColour(47, 91, 121);
constexpr double kTickWidth = 2.1, kTickMinCoverage = 0.12;

class Sheet {
public:
    Sheet()
        : grey_(kSpriteSheetWidth * kSpriteSheetHeight, kWhite),
          image_(kSpriteSheetWidth, kSpriteSheetHeight, QImage::Format_RGB888)
    {
    }

    void setGrey(int x, int y, int g) { grey_[index(x, y)] = g; }
    int grey(int x, int y) const { return grey_[index(x, y)]; }

    // Colour artwork (the tick) goes straight into the final image after the grey pass.
    QImage& finish()
    {
        for (int y = 0; y < kSpriteSheetHeight; ++y)
            for (int x = 0; x < kSpriteSheetWidth; ++x) {
                const int g = grey(x, y);
                image_.setPixel(x, y, qRgb(g, g, g));
            }
        return image_;
    }

private:
    static int index(int x, int y) { return y * kSpriteSheetWidth + x; }
    std::vector<int> grey_;
    QImage image_;
};

void drawFrame(Sheet& sheet, int x0, int y0)
{
    for (int v = 0; v < kFrameHeight; ++v)
        for (int u = 0; u < kFrameWidth; ++u) sheet.setGrey(x0 + u, y0 + v, frameGrey(u, v));
}

// Three lines to the right and three below, offset three pixels from the frame's top-left.
void drawFrameShadow(Sheet& sheet, int x0, int y0)
{
    const int right = x0 + kFrameWidth, below = y0 + kFrameHeight;
    for (int i = 0; i < 3; ++i) {
        for (int y = y0 + 3; y < below; ++y) sheet.setGrey(right + i, y, kShadowLevels[i]);
        for (int x = x0 + 3; x < right; ++x) sheet.setGrey(x, below + i, kShadowLevels[i]);
        for (int j = 0; j < 3; ++j) sheet.setGrey(right + i, below + j, kShadowLevels[std::max(i, j)]);
    }
}

void drawPattern(Sheet& sheet, int x0, int y0, const char* const* rows, int height)
{
    for (int r = 0; r < height; ++r)
        for (int c = 0; rows[r][c] != '\0'; ++c) sheet.setGrey(x0 + c, y0 + r, rows[r][c] == '#' ? 0 : kWhite);
}

void drawCheckBox(Sheet& sheet, int x0, int y0)
{
    constexpr int right = kBoxLeft + kBoxSize - 1, bottom = kBoxTop + kBoxSize - 1;
    constexpr std::array<int, 2> inset = {176, 222};     // inside the top and left edges
    constexpr std::array<int, 3> shadow = {150, 196, 232};  // right and below, outward
    constexpr int softCorner = 120;
    for (int y = 0; y < kCheckBoxCellSize; ++y)
        for (int x = 0; x < kCheckBoxCellSize; ++x) {
            int g = kWhite;
            const bool onX = x == kBoxLeft || x == right, onY = y == kBoxTop || y == bottom;
            const bool inX = x >= kBoxLeft && x <= right, inY = y >= kBoxTop && y <= bottom;
            if (onX && onY) {
                g = softCorner;
            } else if ((onX && inY) || (onY && inX)) {
                g = 0;
            } else if (inX && inY) {
                const int dx = x - kBoxLeft - 1, dy = y - kBoxTop - 1;
                const int d = std::min(dx, dy);
                if (d < 2) g = inset[d];
            } else if (x > right && y >= kBoxTop + 2) {
                const int dx = x - right - 1, dy = std::max(0, y - bottom - 1);
                const int d = std::max(dx, dy);
                if (d < 3) g = shadow[d];
            } else if (y > bottom && x >= kBoxLeft + 2) {
                const int d = y - bottom - 1;
                if (d < 3) g = shadow[d];
            }
            sheet.setGrey(x0 + x, y0 + y, g);
        }
}

// Anti-aliased, but composited here so that faint coverage is left out rather than leaving
// near-black grey specks on the box's outline: every pixel the tick changes is blue-grey.
void drawTick(QImage& image, int x0, int y0)
{
    QImage mask(kCheckBoxCellSize, kCheckBoxCellSize, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0.5, 0.5);  // through pixel centres
        painter.setPen(QPen(Qt::white, kTickWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF stroke[] = {{6, 9}, {9, 13}, {17, 4}};
        painter.drawPolyline(stroke, 3);
    }
    for (int y = 0; y < kCheckBoxCellSize; ++y)
        for (int x = 0; x < kCheckBoxCellSize; ++x) {
            const double a = mask.constScanLine(y)[x] / 255.0;
            if (a < kTickMinCoverage) continue;
            const QRgb under = image.pixel(x0 + x, y0 + y);
            auto mix = [a](int over, int below) { return int(std::lround(over * a + below * (1 - a))); };
            image.setPixel(x0 + x, y0 + y,
                           qRgb(mix(kTickColour.red(), qRed(under)), mix(kTickColour.green(), qGreen(under)),
                                mix(kTickColour.blue(), qBlue(under))));
        }
}

constexpr int kMaskWidth = kModeLabelWidth * kOversample, kMaskHeight = kModeLabelHeight * kOversample;
using LabelCoverage = std::vector<double>;  // kModeLabelWidth x kModeLabelHeight, 0..1

// The outline under `t`, filled and stroked `embolden` output pixels wide, as an oversampled mask.
QImage renderMask(const QPainterPath& path, const QTransform& t, double embolden)
{
    QImage mask(kMaskWidth, kMaskHeight, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(t);
    const double penWidth = embolden * kOversample / t.m22();
    p.setPen(QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(path);
    return mask;
}

QRectF inkBox(const QImage& mask)
{
    int top = kMaskHeight, bottom = -1, left = kMaskWidth, right = -1;
    for (int y = 0; y < kMaskHeight; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < kMaskWidth; ++x)
            if (line[x] != 0) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    }
    return QRectF(left, top, right - left + 1, bottom - top + 1);
}

LabelCoverage coverageOf(const QImage& mask)
{
    LabelCoverage coverage(kModeLabelWidth * kModeLabelHeight, 0.0);
    for (int y = kGlyphTop; y < kGlyphTop + kGlyphHeight; ++y)  // nothing outside the ink rows
        for (int x = 0; x < kModeLabelWidth; ++x) {
            int sum = 0;
            for (int sy = 0; sy < kOversample; ++sy) {
                const uchar* line = mask.constScanLine(y * kOversample + sy);
                for (int sx = 0; sx < kOversample; ++sx) sum += line[x * kOversample + sx];
            }
            coverage[y * kModeLabelWidth + x] = std::min(1.0, sum / (255.0 * kOversample * kOversample) / kSolidInk);
        }
    return coverage;
}

// Ink coverage of one Japanese label, with the ink's bounding box exactly rows
// kGlyphTop..kGlyphTop+kGlyphHeight-1 and centred in the cell.
LabelCoverage labelCoverage(const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    auto render = [&](const QTransform& t) { return renderMask(path, t, kEmbolden); };

    // First guess from the outline, then correct it from what was really inked (the pen adds).
    const QRectF outline = path.boundingRect();
    const double targetH = kGlyphHeight * kOversample, targetTop = kGlyphTop * kOversample;
    const double centreX = kMaskWidth / 2.0;
    double scale = targetH / outline.height();
    QTransform t = QTransform::fromTranslate(centreX - outline.center().x() * scale, targetTop - outline.top() * scale)
                       .scale(scale, scale);
    for (int pass = 0; pass < 3; ++pass) {
        const QRectF ink = inkBox(render(t));
        const double k = targetH / ink.height();
        // Map the inked box onto the target box: scale about its top-left, then move.
        const QTransform fix = QTransform::fromTranslate(-ink.left(), -ink.top()) * QTransform::fromScale(k, k) *
              QTransform::fromTranslate(centreX - ink.width() * k / 2, targetTop);
        t = t * fix;
    }
    return coverageOf(render(t));
}

// The English labels share one scale and one baseline, so capitals, ascenders and the one
// descender line up from mode to mode: together their ink fills rows kGlyphTop..kGlyphTop +
// kGlyphHeight - 1, and each label is centred across its cell as the Japanese ones are.
std::array<LabelCoverage, 6> englishLabelCoverage(const QFont& font)
{
    std::array<QPainterPath, 6> paths;
    QRectF outline;
    for (size_t m = 0; m < paths.size(); ++m) {
        paths[m].addText(0, 0, font, kEnglishModeLabels[m]);  // baseline at y = 0
        outline |= paths[m].boundingRect();
    }
    const double targetH = kGlyphHeight * kOversample, targetTop = kGlyphTop * kOversample;
    const double centreX = kMaskWidth / 2.0;
    // Each label is drawn scaled by `scale` about its origin, placed at (originX[m], baseline).
    double scale = targetH / outline.height();
    double baseline = targetTop - outline.top() * scale;
    std::array<double, 6> originX;
    for (size_t m = 0; m < paths.size(); ++m)
        originX[m] = centreX - paths[m].boundingRect().center().x() * scale;
    auto transform = [&](size_t m) { return QTransform::fromTranslate(originX[m], baseline).scale(scale, scale); };

    // The pen adds a fixed width whatever the scale, so correct from what was really inked.
    for (int pass = 0; pass < 3; ++pass) {
        std::array<QRectF, 6> ink;
        double top = kMaskHeight, bottom = 0;
        for (size_t m = 0; m < paths.size(); ++m) {
            ink[m] = inkBox(renderMask(paths[m], transform(m), kEnglishEmbolden));
            top = std::min(top, ink[m].top()), bottom = std::max(bottom, ink[m].bottom());
        }
        const double k = targetH / (bottom - top);
        baseline = targetTop - (top - baseline) * k;
        for (size_t m = 0; m < paths.size(); ++m)
            originX[m] = centreX - (ink[m].center().x() - originX[m]) * k;
        scale *= k;
    }
    std::array<LabelCoverage, 6> coverage;
    for (size_t m = 0; m < paths.size(); ++m)
        coverage[m] = coverageOf(renderMask(paths[m], transform(m), kEnglishEmbolden));
    return coverage;
}

// Black ink over a grey glow that fades to nothing kGlowRadius pixels from the nearest ink.
void drawLabels(Sheet& sheet, const std::array<LabelCoverage, 6>& labels)
{
    const int cellsTop = kSheetModeLabelY, cellsHeight = kModeLabelHeight * int(labels.size());
    const int top = cellsTop - kGlowRadius, height = cellsHeight + 2 * kGlowRadius;
    const int left = kSheetModeLabelX, width = kModeLabelWidth;
    std::vector<double> ink(size_t(width) * height, 0.0);
    for (size_t m = 0; m < labels.size(); ++m) {
        const LabelCoverage& c = labels[m];
        for (int y = 0; y < kModeLabelHeight; ++y)
            for (int x = 0; x < width; ++x)
                ink[size_t(kGlowRadius + int(m) * kModeLabelHeight + y) * width + x] = c[y * width + x];
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double glow = 0;
            for (int dy = -kGlowRadius; dy <= kGlowRadius; ++dy)
                for (int dx = -kGlowRadius; dx <= kGlowRadius; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const double d = std::hypot(dx, dy), c = ink[size_t(ny) * width + nx];
                    if (c == 0 || d > kGlowRadius + 0.5) continue;
                    const double fall = 1.0 - d / (kGlowRadius + 1.0);
                    glow = std::max(glow, c * kGlowStrength * fall * fall);
                }
            const double c = ink[size_t(y) * width + x];
            const int g = int(std::lround(kWhite * (1.0 - c) * (1.0 - glow)));
            const int sx = left + x, sy = top + y;
            sheet.setGrey(sx, sy, std::min(sheet.grey(sx, sy), g));
        }
}

// The whole sheet around the given mode labels.
QImage drawSheet(const std::array<LabelCoverage, 6>& labels)
{
    Sheet sheet;
    drawLabels(sheet, labels);
    for (int t = 0; t < 2; ++t) drawCheckBox(sheet, kSheetCheckBoxX, t == 0 ? kSheetUncheckedY : kSheetCheckedY);
    drawFrame(sheet, kSheetFrameX, kSheetFrameY);
    drawFrameShadow(sheet, kSheetFrameX, kSheetFrameY);
    drawFrame(sheet, kSheetPanelScratchX, kSheetPanelScratchY);  // last: the top label's glow reaches it
    drawPattern(sheet, kSheetLevelStripX, kSheetLevelStripY, kLevelStrip.data(), kLevelStripHeight);
    for (int d = 0; d < 10; ++d)
        drawPattern(sheet, kSheetDigitX + kDigitCellSize * d, kSheetDigitY, kDigits[d].data(), kDigitCellSize);
    QImage image = sheet.finish();
    drawTick(image, kSheetCheckBoxX, kSheetCheckedY);
    return image;
}

QFont loadFont(const QString& path, QTextStream& err)
{
    const int fontId = QFontDatabase::addApplicationFont(path);
    if (fontId < 0) {
        err << "cannot load the font " << path << "\n";
        return QFont();
    }
    QFont font(QFontDatabase::applicationFontFamilies(fontId).value(0));
    font.setPixelSize(96);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// Uncompressed 24-bit bottom-up BMP with a 40-byte info header: the surface's own row format.
QByteArray toBmp(const QImage& image)
{
    const int w = image.width(), h = image.height();
    const int stride = DibSurface::strideFor(w);
    const uint32_t dataSize = uint32_t(stride) * h, offset = 14 + 40;
    QByteArray out;
    auto u16 = [&](uint16_t v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(uint16_t(v & 0xFFFF)), u16(uint16_t(v >> 16)); };
    out.append("BM");
    u32(offset + dataSize), u32(0), u32(offset);
    u32(40), u32(uint32_t(w)), u32(uint32_t(h)), u16(1), u16(24), u32(0), u32(dataSize), u32(0), u32(0), u32(0), u32(0);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            row[3 * x] = char(qBlue(p)), row[3 * x + 1] = char(qGreen(p)), row[3 * x + 2] = char(qRed(p));
        }
        out.append(row);
    }
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

bool writeSheet(const QDir& dir, const QString& name, const QImage& image, QTextStream& err)
{
    const QString bmp = dir.filePath(name + QStringLiteral(".bmp"));
    const QString png = dir.filePath(name + QStringLiteral(".png"));
    if (!writeFile(bmp, toBmp(image)) || !image.save(png)) {
        err << "cannot write " << bmp << " or " << png << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString fontPath = QString::fromLatin1(kDefaultFont);
    QString englishFontPath = QString::fromLatin1(kDefaultEnglishFont);
    while (args.size() >= 2 && (args[0] == QLatin1String("--font") || args[0] == QLatin1String("--english-font"))) {
        (args[0] == QLatin1String("--font") ? fontPath : englishFontPath) = args[1];
        args = args.mid(2);
    }
    if (args.size() != 1) {
        err << "usage: varnolt-spritesheet [--font FILE] [--english-font FILE] OUTPUT_DIR\n";
        return 2;
    }
    const QFont font = loadFont(fontPath, err), englishFont = loadFont(englishFontPath, err);
    if (font.family().isEmpty() || englishFont.family().isEmpty())
        return 1;

    std::array<LabelCoverage, 6> japanese;
    for (size_t m = 0; m < japanese.size(); ++m) japanese[m] = labelCoverage(kModeLabels[m], font);
    const QImage image = drawSheet(japanese);

    // Outside the label cells the English sheet is the Japanese one, glow spill included.
    QImage english = image.copy();
    {
        const QImage labelled = drawSheet(englishLabelCoverage(englishFont));
        const QRect cells(kSheetModeLabelX, kSheetModeLabelY, kModeLabelWidth, kModeLabelHeight * 6);
        QPainter p(&english);
        p.drawImage(cells.topLeft(), labelled, cells);
    }

    const QDir dir(args[0]);
    return writeSheet(dir, QStringLiteral("spritesheet"), image, err) &&
                   writeSheet(dir, QStringLiteral("spritesheet-en"), english, err)
               ? 0
               : 1;
}
