// sheet DIR|PACK.teeter -o OUT.png: all 32 levels as labelled thumbnails on one image.

#include <array>
#include <optional>
#include <string>

#include "scene/ContactSheet.h"
#include "scene/EditorState.h"
#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "level/LevelOrder.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/DifficultyText.h"
#include "tool/ParallelJobs.h"
#include "tool/ScreenImage.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

// The help texts of --columns and --width repeat these defaults and the smallest width, so a
// change here needs one there too.
constexpr int kDefaultColumns = 8;
constexpr int kDefaultThumbWidth = 120;
constexpr int kMinThumbWidth = 24;

// What the path is on disk decides how it is read, not its ending. Anything that is not a
// directory, a missing path included, goes to the pack reader. Nothing is returned when the levels
// cannot be read.
std::optional<LevelTexts> levelsOf(const ToolContext& context, const QString& name)
{
    if (pathKind(context.resolve(name)) == PathKind::Directory)
        return readUserDirectoryLevels(name, context.resolveDirectory(name));
    const auto pack = readUserPack(context, name);
    if (!pack)
        return std::nullopt;
    return levelTextsOf(*pack);
}

// An unsolved level has both flags false, which keeps it apart from an impossible one. The sheet
// shows the first with hollow pips and the second with filled ones.
TileRating tileRating(const play::Difficulty& difficulty)
{
    return {difficulty.solved, difficulty.status == play::DifficultyStatus::Impossible, difficulty.rating};
}

// Level `index` (0-based) in its tile: an empty frame when there is no level.
void drawLevelTile(RgbImage& sheet, const SheetLayout& layout, int index, const std::optional<std::string>& text,
                   const std::optional<play::Difficulty>& difficulty, EditorScreen& screen, const EditorState& state)
{
    // The tile still carries its number, so a gap in the set can be seen: index 4 with no text
    // gives an empty frame labelled 5. The null pointers stand for no picture and no rating.
    if (!text) {
        drawTile(sheet, layout, index, index + 1, nullptr, nullptr, screen.surface());
        return;
    }
    LevelData level;
    level.currentLevel = index + 1;
    readLevelText(*text, level);
    // The level is drawn at full screen size without the panel and then shrunk to the tile. The
    // thumbnail is a copy, so it holds even though the screen's surface is drawn over for the next
    // level and is also handed to drawTile for the digits.
    const RgbImage thumbnail =
        thumbnailOf(screen.render(level, state, false), layout.thumbWidth, layout.thumbHeight);
    const TileRating rating = difficulty ? tileRating(*difficulty) : TileRating{};
    // A null rating means none was measured, which differs from a rating that says unsolved. The
    // pointers are to local variables and are good only during this call.
    drawTile(sheet, layout, index, index + 1, &thumbnail, difficulty ? &rating : nullptr, screen.surface());
}

}  // namespace

// Checks all options first, then reads the levels, prepares the sheet and the screen, solves the
// levels if ratings are wanted, and draws the tiles one after another. The file is written only
// once the whole sheet is complete, so a failure on the way leaves no partial picture.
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
    // A thumbnail may be at most as wide as the screen itself, so a tile never enlarges the
    // drawing.
    if (!cli.readInt(columnsOption, 1, kLevelCount, columns)
        || !cli.readInt(widthOption, kMinThumbWidth, kScreenWidth, thumbWidth))
        return kExitUsage;
    // The solver's options are checked even without --difficulty, so a bad value is a usage error
    // whether or not it would be used.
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
    // The layout has to know about the ratings from the start, because the sheet is sized from it
    // and each tile is later placed by it.
    const SheetLayout layout = sheetLayout(columns, thumbWidth, rated);
    // Sized for all the levels, missing ones included: 8 columns give 4 rows however many levels
    // are present.
    RgbImage sheet = blankSheet(layout, kLevelCount);
    const QString out = options.value(outOption);
    // The digits come from the screen's sprite sheet: nothing is drawn without it.
    EditorScreen screen(*language);
    // Tested before the solving, which can take long, so an unusable screen is reported without
    // that wait.
    if (!screen.isReady()) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
        return kExitFailure;
    }
    // Every level solved first, side by side.
    const auto measured = rated ? measureLevelTexts(*source, *limits, *jobs)
                                : std::array<std::optional<play::Difficulty>, kLevelCount>{};
    // One state serves every tile, so all thumbnails are drawn with the same default settings.
    EditorState state;
    state.reset();
    for (int i = 0; i < kLevelCount; ++i)
        drawLevelTile(sheet, layout, i, (*source)[size_t(i)], measured[size_t(i)], screen, state);

    // A sheet that could not be turned into an image or encoded ends here too, with the same
    // message as a failed write.
    if (!saveUserPng(qImageOf(sheet), context, out)) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
        return kExitFailure;
    }
    if (!isStandardStream(out))  // the image itself went there
        printOut(QString::fromLatin1(messages::kRendered).arg(out).arg(sheet.width).arg(sheet.height));
    return kExitOk;
}

}  // namespace varnolt
