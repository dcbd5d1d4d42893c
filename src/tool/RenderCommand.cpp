// render LEVEL.txt -o OUT.png: the editor's screen for a level, pixel for pixel.

#include <algorithm>
#include <array>

#include "scene/EditorState.h"
#include "level/LevelFile.h"
#include "tool/CommandLine.h"
#include "tool/PlayInput.h"
#include "tool/PlayPath.h"
#include "tool/Commands.h"
#include "tool/ScreenImage.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

// A name's position is the number of its mode, since modeNamed returns the index it finds. The
// order here must therefore follow the numbering of the edit modes.
constexpr std::array<const char*, kEditModeCount> kModeNames = {
    "LevelSelect", "PlaceWall", "ResizeWall", "PlaceHole", "DeleteItem", "GridChange",
};
// The help text of --scale spells this limit out, so the two have to change together.
constexpr int kMaxScale = 16;
// The longest stretch of play that --path draws, in seconds; the option's help text states the
// same limit.
constexpr double kPathSeconds = 60.0;

// Case is ignored, so "placewall" gives 1 just as "PlaceWall" does. An unknown name gives nothing,
// which is kept apart from mode 0.
std::optional<int32_t> modeNamed(const QString& name)
{
    for (int m = 0; m < kEditModeCount; ++m)
        if (name.compare(QLatin1String(kModeNames[m]), Qt::CaseInsensitive) == 0)
            return m;
    return std::nullopt;
}

// The options are kept together so that the same objects register them with the parser and later
// look up their values. Their texts repeat defaults and limits that are held elsewhere as
// constants.
struct RenderOptions {
    QCommandLineOption out{{QStringLiteral("o"), QStringLiteral("output")},
                           QStringLiteral("The PNG file to write; - for standard output."),
                           QStringLiteral("OUT.png")};
    QCommandLineOption level{
        QStringLiteral("level"),
        QStringLiteral("The level number shown in the panel, 1..32 (default: N of a file N.txt, "
                       "else 1)."),
        QStringLiteral("N")};
    QCommandLineOption mode{
        QStringLiteral("mode"),
        QStringLiteral("The mode shown in the panel: LevelSelect (default), PlaceWall, ResizeWall, "
                       "PlaceHole, DeleteItem or GridChange."),
        QStringLiteral("NAME")};
    QCommandLineOption grid{QStringLiteral("grid"), QStringLiteral("Show the grid with this spacing, 3..100."),
                            QStringLiteral("SPACING")};
    QCommandLineOption panel{
        QStringLiteral("panel"),
        QStringLiteral("Where the status panel stands (default 0,0), held to 0..360 and 0..600 as "
                       "the editor holds it."),
        QStringLiteral("X,Y")};
    QCommandLineOption noPanel{QStringLiteral("no-panel"), QStringLiteral("Leave out the status panel.")};
    QCommandLineOption scale{QStringLiteral("scale"),
                             QStringLiteral("Enlarge by a whole factor K, 1..16, nearest neighbour."),
                             QStringLiteral("K")};
    QCommandLineOption path{
        QStringLiteral("path"),
        QStringLiteral("Draw the ball's path under this tilt script (as 'play' runs it, at most 60 s) "
                       "over the picture: a 1-pixel magenta line of its centre."),
        QStringLiteral("SCRIPT")};
    QCommandLineOption language = CommandParser::languageOption();

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOptions({out, level, mode, grid, panel, noPanel, scale, language, path});
    }
};

// The editor's state the panel shows: mode, grid and where the panel stands. False after a
// usage error (printed).
bool readPanelState(const CommandParser& cli, const RenderOptions& o, EditorState& state)
{
    const QCommandLineParser& options = cli.options();
    // Without --mode the state keeps the mode that reset() gave it.
    if (options.isSet(o.mode)) {
        const auto mode = modeNamed(options.value(o.mode));
        if (!mode) {
            cli.usageError(QString::fromLatin1(messages::kBadMode).arg(options.value(o.mode)));
            return false;
        }
        state.editMode = *mode;
    }
    if (options.isSet(o.grid)) {
        if (!cli.readInt(o.grid, kMinGridSpacing, kMaxGridSpacing, state.gridSpacing))
            return false;
        // Giving a spacing is also what switches the grid on; there is no separate option for it.
        state.useGrid = 1;
    }
    if (options.isSet(o.panel)) {
        const std::optional<LevelPoint> at = parsePoint(options.value(o.panel));
        if (!at) {
            cli.usageError(QString::fromLatin1(messages::kBadPanel).arg(options.value(o.panel)));
            return false;
        }
        // A panel position outside the range is moved to the nearest edge and is not an error:
        // 500,-20 becomes 360,0. Only text that is not a point is refused.
        state.panelX = std::clamp(at->x, 0, kPanelMaxX);
        state.panelY = std::clamp(at->y, 0, kPanelMaxY);
    }
    return true;
}

}  // namespace

// Checks every option before it opens any file, so a usage error is reported without touching the
// disk. After that it reads the level and the script, draws the screen, lays the path over it,
// enlarges the result and saves it. Usage errors return kExitUsage, and anything that fails while
// reading, drawing or writing returns kExitFailure.
int runRender(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("render"),
                      QStringLiteral("Draw the editor's screen for a level (480 x 640, pixel for "
                                     "pixel as the editor draws it) into a PNG file."));
    QCommandLineParser& options = cli.options();
    const RenderOptions o;
    o.addTo(options);
    options.addPositionalArgument(QStringLiteral("LEVEL.txt"), QStringLiteral("The level file."));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    if (!options.isSet(o.out))
        return cli.usageError(QString::fromLatin1(messages::kOutputRequired));

    const QString name = cli.positional().front();
    LevelData level;
    // Set before --level is read, so it serves as the default: 7.txt shows 7, and a name that
    // yields no number from 1 up shows 1.
    level.currentLevel = std::max(1, levelNumberOf(name));
    EditorState state;
    state.reset();
    int scale = 1;
    // The second option is not looked at once the first has failed, so one bad command line does
    // not produce two messages.
    if (!cli.readInt(o.level, 1, kLevelCount, level.currentLevel) || !cli.readInt(o.scale, 1, kMaxScale, scale))
        return kExitUsage;
    const auto language = cli.readLanguage(o.language);
    if (!language || !readPanelState(cli, o, state))
        return kExitUsage;

    const auto file = readUserLevelFile(context, name);
    if (!file)
        return kExitFailure;
    // The text is read into the level that already carries the number chosen above.
    readLevelText(file->bytes, level);
    std::optional<play::TiltScript> script;
    // The script is read only when --path is given. Otherwise it stays empty, and that is what
    // later tells the drawing step to leave the picture alone.
    if (options.isSet(o.path) && !(script = readUserScript(context, options.value(o.path))))
        return kExitFailure;
    EditorScreen screen(*language);
    QImage picture = screen.render(level, state, !options.isSet(o.noPanel));
    // The path goes on before the enlargement, so it grows with the picture: at scale 4 the
    // 1-pixel line becomes 4 pixels wide. A null picture, which render returns when the screen
    // could not be set up, is not drawn on.
    if (script && !picture.isNull())
        drawPath(picture, ballPath(level, *script, stepsFor(kPathSeconds)));
    const QImage image = scaledByWhole(picture, scale);
    const QString out = options.value(o.out);
    // A null picture stays null through the scaling and is caught here before anything is written,
    // so a failed drawing and a failed save end in the same message.
    if (image.isNull() || !saveUserPng(image, context, out)) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
        return kExitFailure;
    }
    if (!isStandardStream(out))  // the image itself went there
        printOut(QString::fromLatin1(messages::kRendered).arg(out).arg(image.width()).arg(image.height()));
    return kExitOk;
}

}  // namespace varnolt
