// dump LEVEL.txt: the level as the editor reads it, one JSON object on stdout.

#include <QJsonArray>

#include "level/LevelFile.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/JsonText.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

QJsonArray pair(int32_t a, int32_t b)
{
    return QJsonArray{a, b};
}

QString levelJson(const LevelData& level)
{
    QJsonArray walls;
    for (int i = 0; i < level.wallCount; ++i) {
        const Wall& w = level.walls[i];
        walls.append(QJsonArray{w.left, w.top, w.right, w.bottom});
    }
    QJsonArray holes;
    for (int i = 0; i < level.holeCount; ++i)
        holes.append(pair(level.holes[i].x, level.holes[i].y));
    return jsonObject({
        {QStringLiteral("ballStart"), jsonText(pair(level.ballStart.x, level.ballStart.y))},
        {QStringLiteral("goal"), jsonText(pair(level.goal.x, level.goal.y))},
        {QStringLiteral("walls"), jsonText(walls)},
        {QStringLiteral("holes"), jsonText(holes)},
        {QStringLiteral("dMarker"), jsonText(level.dMarker)},
    });
}

}  // namespace

int runDump(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("dump"),
                      QStringLiteral("Print the level as the editor reads it, as one JSON object:\n"
                                     "{\"ballStart\":[x,y],\"goal\":[x,y],\"walls\":[[left,top,"
                                     "right,bottom],...],\"holes\":[[x,y],...],\"dMarker\":0|1}"));
    cli.options().addPositionalArgument(QStringLiteral("LEVEL.txt"), QStringLiteral("The level file; - for standard input."));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    const auto file = readUserLevelFile(context, cli.positional().front());
    if (!file)
        return kExitFailure;
    LevelData level;
    readLevelText(file->bytes, level);
    printOut(levelJson(level));
    return kExitOk;
}

}  // namespace varnolt
