// diff A B [-o DIFF.png] [--json]: what changed between two level files, or between the levels
// of two directories or packs (one of each will do), item by item.

#include <QJsonValue>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "scene/ContactSheet.h"
#include "scene/DiffLegend.h"
#include "scene/DiffPicture.h"
#include "level/FileHead.h"
#include "level/LevelDiff.h"
#include "level/LevelFile.h"
#include "level/LevelPack.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/CommentText.h"
#include "tool/JsonText.h"
#include "tool/ScreenImage.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

// As diff has them: no difference, a difference, trouble.
constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;

// The contact sheet of changed levels: half-size tiles, so the outlines stay visible.
constexpr int kTileColumns = 4;
constexpr int kTileWidth = kScreenWidth / 2;

// The null device stands for a side that is not there, as git hands it to a difftool for a file
// added or deleted: nothing of the other side's kind.
constexpr char kNullDevice[] = "/dev/null";

// One side of the comparison: a single level file, or the 32 levels of a directory or pack.
struct Side {
    bool nothing = false;  // the null device
    bool levelFile = false;
    std::optional<LevelData> level;  // a level file's level; nothing for an empty file
    LevelSet set;
};

// A directory's level files: a missing one is no level; one that is there but cannot be read is
// trouble, since reporting it as removed would be a wrong answer.
std::optional<LevelSet> readDirectory(const QString& name, const std::string& dir)
{
    const auto texts = readUserDirectoryLevels(name, dir);
    if (!texts)
        return std::nullopt;
    LevelSet set;
    for (int i = 0; i < kLevelCount; ++i)
        if (const auto& text = (*texts)[size_t(i)])
            set.put(i + 1, *text);
    return set;
}

LevelSet setOfPack(const LevelPack& pack)
{
    LevelSet set;
    for (int i = 0; i < kLevelCount; ++i)
        if (pack.header.levelSizes[size_t(i)] > 0)
            set.put(i + 1, pack.levels[size_t(i)]);
    set.comment = packComment(pack.header);
    return set;
}

std::optional<Side> readSide(const ToolContext& context, const QString& name)
{
    Side side;
    if (context.resolve(name) == kNullDevice) {
        side.nothing = true;
        return side;
    }
    if (pathKind(context.resolve(name)) == PathKind::Directory) {
        auto set = readDirectory(name, context.resolveDirectory(name));
        if (!set)
            return std::nullopt;
        side.set = std::move(*set);
        return side;
    }
    const auto head = readUserLevelFile(context, name);
    if (!head)
        return std::nullopt;
    if (isPackFile(name, head->bytes)) {
        const auto pack = readUserPack(context, name);
        if (!pack)
            return std::nullopt;
        side.set = setOfPack(*pack);
        return side;
    }
    side.levelFile = true;
    side.level = levelFromBytes(head->bytes);
    return side;
}

const LevelData* levelOf(const std::optional<LevelData>& level)
{
    return level ? &*level : nullptr;
}

QString withSign(char sign, const QString& text)
{
    return QString(QLatin1Char(sign)) + QLatin1Char(' ') + text;
}

void appendLevelLines(QStringList& out, const LevelDiff& diff)
{
    for (const DiffLine& line : diffLines(diff))
        out.append(withSign(line.sign == DiffSign::Removed ? '-' : '+', QString::fromStdString(line.text)));
}

void appendCommentLines(QStringList& out, char sign, const std::u16string& comment)
{
    if (comment.empty())
        return;
    for (const QString& line : forTerminal(comment).split('\n'))
        out.append(withSign(sign, line));
}

// The whole difference: a level file's is one entry numbered 0.
struct Difference {
    std::vector<LevelMove> moved;
    std::vector<NumberedLevelDiff> levels;
    std::optional<CommentChange> comment;
};

QString diffText(const QString& nameA, const QString& nameB, const Difference& difference)
{
    const auto& [moved, levels, comment] = difference;
    QStringList out{QStringLiteral("--- ") + nameA, QStringLiteral("+++ ") + nameB};
    if (comment) {
        out.append(QStringLiteral("@@ comment @@"));
        appendCommentLines(out, '-', comment->before);
        appendCommentLines(out, '+', comment->after);
    }
    // A moved level is unchanged where it now lies: its heading alone.
    for (const LevelMove& move : moved)
        out.append(QStringLiteral("@@ level %1 -> %2 @@").arg(move.from).arg(move.to));
    for (const NumberedLevelDiff& level : levels) {
        // Two level files are one level without a number: no heading.
        if (level.level > 0)
            out.append(QStringLiteral("@@ level %1 @@").arg(level.level));
        appendLevelLines(out, level.diff);
    }
    return out.join('\n');
}

QString diffJson(const Difference& difference)
{
    const auto& [moved, levels, comment] = difference;
    QStringList moves;
    for (const LevelMove& move : moved)
        moves.append(jsonObject({{QStringLiteral("from"), jsonText(QJsonValue(move.from))},
                                 {QStringLiteral("to"), jsonText(QJsonValue(move.to))}}));
    QStringList entries;
    for (const NumberedLevelDiff& level : levels) {
        QStringList added, removed;
        for (const DiffLine& line : diffLines(level.diff))
            (line.sign == DiffSign::Added ? added : removed).append(jsonText(QString::fromStdString(line.text)));
        entries.append(jsonObject(
            {{QStringLiteral("level"), jsonText(level.level > 0 ? QJsonValue(level.level) : QJsonValue())},
             {QStringLiteral("added"), jsonArray(added)},
             {QStringLiteral("removed"), jsonArray(removed)}}));
    }
    const QString commentJson =
        comment ? jsonObject({{QStringLiteral("old"), jsonText(fromComment(comment->before))},
                              {QStringLiteral("new"), jsonText(fromComment(comment->after))}})
                : jsonText(QJsonValue());
    return jsonObject({{QStringLiteral("levels"), jsonArray(entries)},
                       {QStringLiteral("moved"), jsonArray(moves)},
                       {QStringLiteral("comment"), commentJson}});
}

RgbImage diffPicture(EditorScreen& screen, const LevelData* after, const LevelDiff& diff)
{
    DibSurface& surface = screen.surface();
    renderLevelDiff(after, diff, surface);
    return rgbImageOf(surface, kScreenWidth, kScreenHeight);
}

// The changed levels' pictures as labelled half-size tiles, in level order.
RgbImage diffSheet(EditorScreen& screen, const LevelSet& after, const std::vector<NumberedLevelDiff>& levels)
{
    const int count = int(levels.size());
    const SheetLayout layout = sheetLayout(std::min(count, kTileColumns), kTileWidth, false);
    RgbImage sheet = blankSheet(layout, count);
    for (int i = 0; i < count; ++i) {
        const NumberedLevelDiff& level = levels[size_t(i)];
        renderLevelDiff(levelOf(after.levels[size_t(level.level - 1)]), level.diff, screen.surface());
        const RgbImage tile = thumbnailOf(screenImage(screen.surface()), layout.thumbWidth, layout.thumbHeight);
        drawTile(sheet, layout, i, level.level, &tile, nullptr, screen.surface());
    }
    return sheet;
}

// Writes the picture; false (after the message) on failure.
bool writePicture(const ToolContext& context, const QString& out, const Side& b,
                  const std::vector<NumberedLevelDiff>& levels)
{
    EditorScreen screen;
    if (!screen.isReady()) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
        return false;
    }
    RgbImage image;
    if (b.levelFile)
        image = diffPicture(screen, levelOf(b.level), levels.front().diff);
    else if (!levels.empty())
        image = diffSheet(screen, b.set, levels);
    if (image.isNull()) {
        printErr(QString::fromLatin1(messages::kDiffNothingDrawn).arg(out));
        return true;
    }
    image = withDiffLegend(image);
    if (image.isNull() || !savePng(qImageOf(image), context.resolve(out))) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(out));
        return false;
    }
    printErr(QString::fromLatin1(messages::kRendered).arg(out).arg(image.width).arg(image.height));
    return true;
}

}  // namespace

int runDiff(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(
        QStringLiteral("diff"),
        QStringLiteral(
            "Show what changed from A to B: two level files, or two directories of level files "
            "(1.txt .. 32.txt) or packs, in any mix. Items equal in all their numbers are "
            "unchanged wherever they stand in the file; a moved item is one line removed and one "
            "added, in the level file's own form. Directories and packs are compared level by "
            "level, packs' comments too; a level whose bytes now lie in exactly one other place, "
            "and lay in no other before, is one move (\"@@ level 3 -> 1 @@\"), not a change at "
            "either place.\n"
            "Exit codes: 0 no difference, 1 a difference, 2 trouble."));
    QCommandLineParser& options = cli.options();
    const QCommandLineOption outOption(
        {QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Also draw B with removed items outlined in red and added ones in green, the "
                       "rest dimmed, and a legend of the two colours beneath, into this PNG file "
                       "(for directories and packs, a sheet of the levels changed in place)."),
        QStringLiteral("DIFF.png"));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print {\"levels\":[{\"level\":N,\"added\":[...],\"removed\":[...]}],"
                       "\"moved\":[{\"from\":N,\"to\":N}],\"comment\":null or {\"old\":...,"
                       "\"new\":...}} instead (\"level\":null for two level files)."));
    options.addOptions({outOption, jsonOption});
    options.addPositionalArgument(QStringLiteral("A"), QStringLiteral("The old version."));
    options.addPositionalArgument(QStringLiteral("B"), QStringLiteral("The new version."));
    if (auto done = cli.parse(arguments, 2, 2))
        return *done;  // --help is 0, a usage error 2: trouble either way for diff's callers

    const QString nameA = cli.positional()[0];
    const QString nameB = cli.positional()[1];
    auto a = readSide(context, nameA);
    if (!a)
        return kExitTrouble;
    auto b = readSide(context, nameB);
    if (!b)
        return kExitTrouble;
    if (a->nothing)
        a->levelFile = b->levelFile;
    if (b->nothing)
        b->levelFile = a->levelFile;
    if (a->levelFile != b->levelFile) {
        const QString& file = a->levelFile ? nameA : nameB;
        const QString& other = a->levelFile ? nameB : nameA;
        return cli.usageError(QString::fromLatin1(messages::kDiffKindsDiffer).arg(file, other));
    }

    Difference difference;
    bool same = false;
    if (a->levelFile) {
        LevelDiff diff = diffLevels(levelOf(a->level), levelOf(b->level));
        same = diff.empty();
        difference.levels.push_back({0, std::move(diff)});
    } else {
        LevelSetDiff diff = diffLevelSets(a->set, b->set);
        same = diff.empty();
        difference = {std::move(diff.moved), std::move(diff.levels), std::move(diff.comment)};
    }

    if (options.isSet(jsonOption))
        printOut(diffJson(difference));
    else if (!same)
        printOut(diffText(nameA, nameB, difference));
    if (options.isSet(outOption) && !writePicture(context, options.value(outOption), *b, difference.levels))
        return kExitTrouble;
    return same ? kExitSame : kExitDifferent;
}

}  // namespace varnolt
