// sheet DIR|PACK.teeter -o OUT.png: all 32 levels as labelled thumbnails on one image.

#include <array>
#include <optional>
#include <string>

#include "scene/EditorState.h"
#include "scene/SpriteSheet.h"
#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "level/LevelOrder.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/DifficultyText.h"
#include "tool/ParallelJobs.h"
#include "tool/ScreenImage.h"
#include "tool/SheetDrawing.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

constexpr int kDefaultColumns = 8;
constexpr int kDefaultThumbWidth = 120;
constexpr int kMinThumbWidth = 24;
constexpr int kMargin = kSheetMargin;
constexpr int kFrame = kSheetFrame;
constexpr int kLabelHeight = kSheetLabelHeight;
constexpr QRgb kBackground = kSheetBackground;
constexpr QRgb kFrameColour = kSheetFrameColour;
constexpr QRgb kEmptyFrameColour = qRgb(176, 176, 176);
// --difficulty: under each tile its rating as a digit and five pips, as many filled as the
// rating; an unsolved level gets five hollow red pips, an impossible one five filled red pips.
constexpr int kPipCount = 5;
constexpr int kPipSize = kDigitCellSize * kSheetLabelScale;
constexpr int kPipGap = 3;
constexpr QRgb kPipColour = qRgb(0, 0, 0);
constexpr QRgb kUnsolvedColour = qRgb(200, 0, 0);

void drawPip(QImage& image, int x, int y, bool filled, QRgb colour)
{
    fill(image, x, y, kPipSize, kPipSize, colour);
    if (!filled)
        fill(image, x + 1, y + 1, kPipSize - 2, kPipSize - 2, kBackground);
}

// The rating band under a tile: starts at (x, y), kLabelHeight high.
void drawRating(QImage& image, int x, int y, const play::Difficulty& difficulty, const DibSurface& sprites)
{
    int pipX = x;
    if (difficulty.solved) {
        drawNumber(image, x, y + 2, difficulty.rating, sprites);
        pipX += kPipSize + 2 * kPipGap;
    }
    const bool impossible = difficulty.status == play::DifficultyStatus::Impossible;
    for (int i = 0; i < kPipCount; ++i)
        drawPip(image, pipX + i * (kPipSize + kPipGap), y + 2, impossible || (difficulty.solved && i < difficulty.rating),
                difficulty.solved ? kPipColour : kUnsolvedColour);
}

std::optional<LevelTexts> levelsOf(const ToolContext& context, const QString& name)
{
    if (pathKind(context.resolve(name)) == PathKind::Directory)
        return readUserDirectoryLevels(name, context.resolveDirectory(name));
    const auto pack = readUserPack(context, name);
    if (!pack)
        return std::nullopt;
    return levelTextsOf(*pack);
}

// Where the tiles go: `columns` a row, each a label over a framed thumbnail, with a rating band
// under it when the levels are rated.
struct SheetLayout {
    int columns;
    int thumbWidth;
    int thumbHeight;
    int cellWidth;
    int cellHeight;
    int ratingHeight;
};

SheetLayout sheetLayout(int columns, int thumbWidth, bool rated)
{
    SheetLayout layout{columns, thumbWidth, (thumbWidth * kScreenHeight + kScreenWidth / 2) / kScreenWidth,
                       thumbWidth + 2 * kFrame, 0, rated ? kLabelHeight : 0};
    layout.cellHeight = kLabelHeight + layout.thumbHeight + 2 * kFrame + layout.ratingHeight;
    return layout;
}

QImage blankSheet(const SheetLayout& layout)
{
    const int rows = (kLevelCount + layout.columns - 1) / layout.columns;
    QImage sheet(kMargin + layout.columns * (layout.cellWidth + kMargin),
                 kMargin + rows * (layout.cellHeight + kMargin), QImage::Format_RGB888);
    sheet.fill(kBackground);
    return sheet;
}

// Level `index` (0-based) in its tile: its number, then its thumbnail in a frame (an empty frame
// when there is no level), with its rating under it when it has one.
void drawTile(QImage& sheet, const SheetLayout& layout, int index, const std::optional<std::string>& text,
              const std::optional<play::Difficulty>& difficulty, EditorScreen& screen, const EditorState& state)
{
    const int x = kMargin + (index % layout.columns) * (layout.cellWidth + kMargin);
    const int y = kMargin + (index / layout.columns) * (layout.cellHeight + kMargin);
    drawNumber(sheet, x, y, index + 1, screen.surface());
    const int frameY = y + kLabelHeight;
    const int frameHeight = layout.cellHeight - kLabelHeight - layout.ratingHeight;
    if (!text) {
        fill(sheet, x, frameY, layout.cellWidth, frameHeight, kEmptyFrameColour);
        fill(sheet, x + kFrame, frameY + kFrame, layout.thumbWidth, layout.thumbHeight, kBackground);
        return;
    }
    LevelData level;
    level.currentLevel = index + 1;
    readLevelText(*text, level);
    const QImage shot = screen.render(level, state, false);
    fill(sheet, x, frameY, layout.cellWidth, frameHeight, kFrameColour);
    if (difficulty)
        drawRating(sheet, x, frameY + frameHeight, *difficulty, screen.surface());
    place(sheet, x + kFrame, frameY + kFrame,
          shot.scaled(layout.thumbWidth, layout.thumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_RGB888));
}

}  // namespace

int runSheet(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("sheet"),
                      QStringLiteral("Draw a contact sheet of the 32 levels of a directory (1.txt .. "
                                     "32.txt) or a level pack: thumbnails of the editor's screen "
                                     "without the panel, each labelled with its number; missing "
                                     "levels are empty frames."));
    QCommandLineParser& options = cli.options();
    const QCommandLineOption outOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("The PNG file to write; - for standard output."),
                                       QStringLiteral("OUT.png"));
    const QCommandLineOption columnsOption(QStringLiteral("columns"),
                                           QStringLiteral("Thumbnails per row, 1..32 (default 8)."),
                                           QStringLiteral("N"));
    const QCommandLineOption widthOption(
        QStringLiteral("width"), QStringLiteral("Width of one thumbnail, 24..480 (default 120)."),
        QStringLiteral("PX"));
    const QCommandLineOption difficultyOption(
        QStringLiteral("difficulty"),
        QStringLiteral("Under each tile, the level's difficulty rating (as 'check --difficulty' gives it): the rating and "
                       "as many of five pips filled; five hollow red pips for an unsolved level, five "
                       "filled red pips for an impossible one (no way from the start to the goal)."));
    const DifficultyOptions difficulty = difficultyOptions();
    const QCommandLineOption languageOption = CommandParser::languageOption();
    options.addOptions({outOption, columnsOption, widthOption, difficultyOption, difficulty.budget, difficulty.jobs,
                        difficulty.maxStates, languageOption});
    options.addPositionalArgument(QStringLiteral("DIR|PACK.teeter"),
                                  QStringLiteral("A directory of level files, or a level pack."));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    if (!options.isSet(outOption))
        return cli.usageError(QString::fromLatin1(messages::kOutputRequired));
    int columns = kDefaultColumns;
    int thumbWidth = kDefaultThumbWidth;
    if (!cli.readInt(columnsOption, 1, kLevelCount, columns)
        || !cli.readInt(widthOption, kMinThumbWidth, kScreenWidth, thumbWidth))
        return kExitUsage;
    const auto limits = readDifficultyLimits(cli, difficulty);
    if (!limits)
        return kExitUsage;
    const bool rated = options.isSet(difficultyOption);
    const auto jobs = readJobs(cli, difficulty.jobs);
    if (!jobs)
        return kExitUsage;
    const auto language = cli.readLanguage(languageOption);
    if (!language)
        return kExitUsage;

    const auto source = levelsOf(context, cli.positional().front());
    if (!source)
        return kExitFailure;
    const SheetLayout layout = sheetLayout(columns, thumbWidth, rated);
    QImage sheet = blankSheet(layout);
    const QString out = options.value(outOption);
    // The digits come from the screen's sprite sheet: nothing is drawn without it.
    EditorScreen screen(*language);
    if (!screen.isReady()) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
        return kExitFailure;
    }
    // Every level solved first, side by side.
    const auto measured = rated ? measureLevelTexts(*source, *limits, *jobs)
                                : std::array<std::optional<play::Difficulty>, kLevelCount>{};
    EditorState state;
    state.reset();
    for (int i = 0; i < kLevelCount; ++i)
        drawTile(sheet, layout, i, (*source)[size_t(i)], measured[size_t(i)], screen, state);

    if (!saveUserPng(sheet, context, out)) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
        return kExitFailure;
    }
    if (!isStandardStream(out))  // the image itself went there
        printOut(QString::fromLatin1(messages::kRendered).arg(out).arg(sheet.width()).arg(sheet.height()));
    return kExitOk;
}

}  // namespace varnolt
