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

constexpr std::array<const char*, kEditModeCount> kModeNames = {
    "LevelSelect", "PlaceWall", "ResizeWall", "PlaceHole", "DeleteItem", "GridChange",
};
constexpr int kMaxScale = 16;
constexpr double kPathSeconds = 60.0;

std::optional<int32_t> modeNamed(const QString& name)
{
    for (int m = 0; m < kEditModeCount; ++m)
        if (name.compare(QLatin1String(kModeNames[m]), Qt::CaseInsensitive) == 0)
            return m;
    return std::nullopt;
}

}  // namespace

int runRender(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("render"),
                      QStringLiteral("Draw the editor's screen for a level (480 x 640, pixel for "
                                     "pixel as the editor draws it) into a PNG file."));
    QCommandLineParser& options = cli.options();
    const QCommandLineOption outOption({QStringLiteral("o"), QStringLiteral("output")},
                                       QStringLiteral("The PNG file to write; - for standard output."),
                                       QStringLiteral("OUT.png"));
    const QCommandLineOption levelOption(
        QStringLiteral("level"),
        QStringLiteral("The level number shown in the panel, 1..32 (default: N of a file N.txt, "
                       "else 1)."),
        QStringLiteral("N"));
    const QCommandLineOption modeOption(
        QStringLiteral("mode"),
        QStringLiteral("The mode shown in the panel: LevelSelect (default), PlaceWall, ResizeWall, "
                       "PlaceHole, DeleteItem or GridChange."),
        QStringLiteral("NAME"));
    const QCommandLineOption gridOption(QStringLiteral("grid"),
                                        QStringLiteral("Show the grid with this spacing, 3..100."),
                                        QStringLiteral("SPACING"));
    const QCommandLineOption panelOption(
        QStringLiteral("panel"),
        QStringLiteral("Where the status panel stands (default 0,0), held to 0..360 and 0..600 as "
                       "the editor holds it."),
        QStringLiteral("X,Y"));
    const QCommandLineOption noPanelOption(QStringLiteral("no-panel"),
                                           QStringLiteral("Leave out the status panel."));
    const QCommandLineOption scaleOption(
        QStringLiteral("scale"), QStringLiteral("Enlarge by a whole factor K, 1..16, nearest neighbour."),
        QStringLiteral("K"));
    const QCommandLineOption pathOption(
        QStringLiteral("path"),
        QStringLiteral("Draw the ball's path under this tilt script (as 'play' runs it, at most 60 s) "
                       "over the picture: a 1-pixel magenta line of its centre."),
        QStringLiteral("SCRIPT"));
    const QCommandLineOption languageOption = CommandParser::languageOption();
    options.addOptions({outOption, levelOption, modeOption, gridOption, panelOption, noPanelOption,
                        scaleOption, languageOption, pathOption});
    options.addPositionalArgument(QStringLiteral("LEVEL.txt"), QStringLiteral("The level file."));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    if (!options.isSet(outOption))
        return cli.usageError(QString::fromLatin1(messages::kOutputRequired));

    const QString name = cli.positional().front();
    LevelData level;
    level.currentLevel = std::max(1, levelNumberOf(name));
    EditorState state;
    state.reset();
    int scale = 1;
    if (!cli.readInt(levelOption, 1, kLevelCount, level.currentLevel)
        || !cli.readInt(scaleOption, 1, kMaxScale, scale))
        return kExitUsage;
    const auto language = cli.readLanguage(languageOption);
    if (!language)
        return kExitUsage;
    if (options.isSet(modeOption)) {
        const auto mode = modeNamed(options.value(modeOption));
        if (!mode)
            return cli.usageError(QString::fromLatin1(messages::kBadMode).arg(options.value(modeOption)));
        state.editMode = *mode;
    }
    if (options.isSet(gridOption)) {
        if (!cli.readInt(gridOption, kMinGridSpacing, kMaxGridSpacing, state.gridSpacing))
            return kExitUsage;
        state.useGrid = 1;
    }
    if (options.isSet(panelOption)) {
        const QStringList xy = options.value(panelOption).split(',');
        bool okX = false, okY = false;
        const int x = xy.size() == 2 ? xy[0].trimmed().toInt(&okX) : 0;
        const int y = xy.size() == 2 ? xy[1].trimmed().toInt(&okY) : 0;
        if (!okX || !okY)
            return cli.usageError(QString::fromLatin1(messages::kBadPanel).arg(options.value(panelOption)));
        state.panelX = std::clamp(x, 0, kPanelMaxX);
        state.panelY = std::clamp(y, 0, kPanelMaxY);
    }

    const auto file = readUserLevelFile(context, name);
    if (!file)
        return kExitFailure;
    readLevelText(file->bytes, level);
    std::optional<play::TiltScript> script;
    if (options.isSet(pathOption) && !(script = readUserScript(context, options.value(pathOption))))
        return kExitFailure;
    EditorScreen screen(*language);
    QImage picture = screen.render(level, state, !options.isSet(noPanelOption));
    if (script && !picture.isNull())
        drawPath(picture, ballPath(level, *script, stepsFor(kPathSeconds)));
    const QImage image = scaledByWhole(picture, scale);
    const QString out = options.value(outOption);
    if (image.isNull() || !saveUserPng(image, context, out)) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
        return kExitFailure;
    }
    if (!isStandardStream(out))  // the image itself went there
        printOut(QString::fromLatin1(messages::kRendered).arg(out).arg(image.width()).arg(image.height()));
    return kExitOk;
}

}  // namespace varnolt
