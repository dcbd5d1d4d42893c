// pack export | import | info: the level pack, exactly as the editor's Export Level and Import
// Level build and unpack it, without the dialogs.

#include <QJsonValue>
#include <QStringDecoder>

#include <algorithm>
#include <string>
#include <tuple>

#include "level/LevelFile.h"
#include "level/LevelPack.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/CommentText.h"
#include "tool/JsonText.h"
#include "level/DirectoryLock.h"
#include "tool/LevelsCommand.h"
#include "tool/PendingOperations.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

// A comment file is far below this; a larger one cannot fit 250 units anyway.
constexpr size_t kMaxCommentFileBytes = 4096;
constexpr char kPackUsage[] =
    "Work with level packs (*.teeter). Subcommands:\n"
    "  export DIR OUT.teeter   gather the level files 1.txt..32.txt of DIR into a pack\n"
    "  import PACK.teeter DIR  write the levels of a pack into DIR\n"
    "  info PACK.teeter        the comment and, per level, its size and item counts";

// Line breaks in a pack comment are CR LF, as the editor's comment edit makes them.
std::u16string toComment(QString text)
{
    // The order matters: all three kinds of line break become LF first, and only then does LF
    // become CR LF. Replacing LF at once would turn an existing CR LF into CR CR LF. "a\r\nb\rc"
    // becomes "a\nb\nc" and then "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdU16String();
}

// The level with its walls and holes in the order of their numbers.
LevelData sortedItems(LevelData level)
{
    // Only the first wallCount entries are sorted; the unused slots behind them must not move in
    // among the walls. Walls compare by left, then top, right and bottom, so two levels with the
    // same walls in another order give the same text.
    std::sort(level.walls.begin(), level.walls.begin() + level.wallCount, [](const Wall& a, const Wall& b) {
        return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
    });
    // Holes go by x first and by y where x is equal: (5, 90) comes before (7, 10).
    std::sort(level.holes.begin(), level.holes.begin() + level.holeCount,
              [](const Hole& a, const Hole& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    return level;
}

// The comment given on the command line, if any; sets `failed` (after the message) when the
// comment file cannot be used.
std::optional<std::u16string> givenComment(const ToolContext& context, const CommandParser& cli,
                                           const QCommandLineOption& text,
                                           const QCommandLineOption& file, bool& failed)
{
    // An empty TEXT still counts as given and replaces the old comment with an empty one, while
    // nullopt makes runExport keep the old comment.
    if (cli.options().isSet(text))
        return toComment(cli.options().value(text));
    // nullopt with failed untouched means that no comment was asked for, which is no error.
    if (!cli.options().isSet(file))
        return std::nullopt;
    const QString name = cli.options().value(file);
    // One byte more than the limit is asked for, and fileSize, not the length of the head, decides
    // below whether the file is too long.
    const auto head = readUserFile(context, name, kMaxCommentFileBytes + 1);
    if (!head) {
        failed = true;
        return std::nullopt;
    }
    // Only the file's head is read, so its units cannot be counted; a UTF-8 character of up to
    // three bytes is one unit, so more bytes than this are far beyond the limit in any case.
    if (head->fileSize > int64_t(kMaxCommentFileBytes)) {
        printErr(QString::fromLatin1(messages::kCommentFileTooLong).arg(name).arg(head->fileSize));
        failed = true;
        return std::nullopt;
    }
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    // The result must be a QString here: the decoder works only when its result is converted, so
    // with auto the error test below would run before anything was decoded.
    QString comment = decode(QByteArrayView(head->bytes.data(), qsizetype(head->bytes.size())));
    if (decode.hasError()) {
        printErr(QString::fromLatin1(messages::kCommentFileNotUtf8).arg(name));
        failed = true;
        return std::nullopt;
    }
    // A text file's last line end closes the comment's last line; it is not a line of its own.
    if (comment.endsWith('\n'))
        comment.chop(1);
    // Together with the step above this removes one CR LF, one LF or one CR. A file ending in two
    // line ends keeps the first of them: "a\n\n" gives "a\n".
    if (comment.endsWith('\r'))
        comment.chop(1);
    return toComment(comment);
}

int runExport(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("pack export"),
                      QStringLiteral("Gather the level files 1.txt..32.txt of DIR, as they lie on "
                                     "disk, into the pack OUT.teeter, as the editor's Export Level "
                                     "does: at most 4096 bytes of each, a missing or empty file as "
                                     "size 0. A level file that exists but cannot be read stops "
                                     "the export before anything is written. Without a comment, "
                                     "the comment of the pack being replaced is kept."));
    const QCommandLineOption commentOption(
        QStringLiteral("comment"), QStringLiteral("The pack's comment, at most 250 UTF-16 units."),
        QStringLiteral("TEXT"));
    const QCommandLineOption commentFileOption(
        QStringLiteral("comment-file"), QStringLiteral("Take the comment from a UTF-8 text file."),
        QStringLiteral("FILE"));
    cli.options().addOptions({commentOption, commentFileOption});
    cli.options().addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The level files."));
    cli.options().addPositionalArgument(QStringLiteral("OUT.teeter"), QStringLiteral("The pack to write."));
    if (auto done = cli.parse(arguments, 2, 2))
        return *done;
    // Refused here because givenComment would take the text and silently pass over the file.
    if (cli.options().isSet(commentOption) && cli.options().isSet(commentFileOption))
        return cli.usageError(QString::fromLatin1(messages::kCommentTwice));

    const QString dirName = cli.positional()[0];
    const QString outName = cli.positional()[1];
    const auto dir = userDirectory(context, dirName);
    if (!dir)
        return kExitFailure;
    const std::string outPath = context.resolve(outName);
    // A directory or special file is refused before any level is read. A path where nothing lies
    // yet goes on, since the pack is then created.
    if (const PathKind kind = pathKind(outPath); kind == PathKind::Directory || kind == PathKind::Special) {
        const char* message = kind == PathKind::Directory ? messages::kIsDirectory : messages::kNotRegular;
        printErr(QString::fromLatin1(message).arg(outName));
        return kExitFailure;
    }
    // A separate flag is needed because an empty optional also means that no comment was given.
    bool failed = false;
    const auto comment = givenComment(context, cli, commentOption, commentFileOption, failed);
    if (failed)
        return kExitFailure;

    LevelPack pack;
    // The header of the pack about to be replaced is read first, as it holds the comment to keep.
    // The version is then set to kPackVersion, whatever the old header held.
    pack.header = readExportTargetHeader(outPath);
    pack.header.version = kPackVersion;
    // The editor's comment edit refuses more than 250 units; here that is an error, never a cut.
    const std::u16string text = comment ? *comment : packComment(pack.header);
    // The units are counted after toComment, so each line break takes two: 249 letters and one
    // line break make 251 units and are refused.
    if (text.size() > size_t(kPackCommentMaxLength)) {
        // The second message is for a comment that came from the old pack, which the user did not
        // type in this call.
        const char* message = comment ? messages::kCommentTooLong : messages::kOldCommentTooLong;
        // Names the comment file if there is one, and otherwise the pack, also for a text given
        // with --comment.
        const QString named = cli.options().isSet(commentFileOption)
            ? cli.options().value(commentFileOption)
            : outName;
        printErr(QString::fromLatin1(message).arg(named).arg(text.size()));
        return kExitFailure;
    }
    setPackComment(pack.header, text);
    // A shared lock is enough, as the level files are only read. It is held while they are
    // gathered, so that a program changing them under the exclusive lock cannot leave the pack
    // with levels from before and after its change.
    DirectoryLock lock(*dir, LockMode::Shared, kToolLockWait);
    // Only Busy stops the export; with another lock fault it goes on.
    if (lock.fault() == LockFault::Busy) {
        reportBusyDirectory(dirName, lock.holder());
        return kExitFailure;
    }
    const LevelFileFault fault = gatherLevelFiles(*dir, pack);
    // The levels are in memory now, so the directory is given back before the pack is written and
    // others need not wait for that.
    lock.release();
    // Level 0 means that no file failed. Otherwise the export ends here, and a pack already at
    // outPath stays as it is.
    if (fault.level != 0) {
        const char* message = fault.fault == FileFault::NotRegular ? messages::kExportLevelNotRegular
                                                                   : messages::kExportLevelUnreadable;
        printErr(QString::fromLatin1(message).arg(userLevelFileName(dirName, fault.level)));
        return kExitFailure;
    }
    if (!writePackFile(outPath, pack)) {
        printErr(QString::fromLatin1(messages::kCannotWrite).arg(outName));
        return kExitFailure;
    }
    int levels = 0;
    // The size reported is the header plus the level bytes: sizes of 100, 0 and 50 give 2 levels
    // and kPackHeaderSize + 150 bytes.
    size_t bytes = kPackHeaderSize;
    for (int32_t size : pack.header.levelSizes) {
        // The comparison adds 1 for a level with content and 0 for an empty one.
        levels += size > 0;
        bytes += size_t(size);
    }
    printOut(QString::fromLatin1(messages::kExported).arg(outName).arg(levels).arg(bytes));
    return kExitOk;
}

int runImport(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("pack import"),
                      QStringLiteral("Write the levels of PACK.teeter into DIR as the editor's "
                                     "Import Level does: the whole pack is checked before anything "
                                     "is written, and levels of size 0 leave their files as they "
                                     "are. Prints the pack's comment first."));
    cli.options().addPositionalArgument(QStringLiteral("PACK.teeter"), QStringLiteral("The pack to read."));
    cli.options().addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("Where the level files go."));
    if (auto done = cli.parse(arguments, 2, 2))
        return *done;
    const QString packName = cli.positional()[0];
    const QString dirName = cli.positional()[1];
    // The pack is read before DIR is looked up, so a pack that cannot be used ends the command
    // without touching the directory.
    const auto pack = readUserPack(context, packName);
    if (!pack)
        return kExitFailure;
    const auto dir = userDirectory(context, dirName);
    if (!dir)
        return kExitFailure;

    const std::u16string comment = packComment(pack->header);
    // Printed before the levels are written, so the comment appears even when the import then
    // fails.
    if (!comment.empty())
        printOut(forTerminal(comment));
    // All the pack's levels or none, through the journal, as a reorder.
    if (!reportLevelOrderResult(dirName, writePackLevels(*pack, *dir)))
        return kExitFailure;
    noteLevelFilesChanged(dirName);
    int levels = 0;
    // Counts the levels the pack carries, not the files whose bytes came out different.
    for (int32_t size : pack->header.levelSizes)
        levels += size > 0;
    printOut(QString::fromLatin1(messages::kImported).arg(dirName).arg(levels));
    return kExitOk;
}

int runInfo(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("pack info"),
                      QStringLiteral("Print the comment of a level pack and, per level, its size in "
                                     "bytes and the walls and holes the editor reads from it."));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("Print {\"version\":1,\"comment\":...,\"levels\":[{\"level\":1,\"size\":N,"
                       "\"walls\":W,\"holes\":H},...]} instead."));
    const QCommandLineOption linesOption(
        QStringLiteral("lines"),
        QStringLiteral("Then each level's lines in the editor's own form, its walls and holes "
                       "sorted by their numbers: a text to compare (git's textconv) in which "
                       "reordered items make no difference."));
    cli.options().addOptions({jsonOption, linesOption});
    cli.options().addPositionalArgument(QStringLiteral("PACK.teeter"), QStringLiteral("The pack."));
    if (auto done = cli.parse(arguments, 1, 1))
        return *done;
    const auto pack = readUserPack(context, cli.positional().front());
    if (!pack)
        return kExitFailure;

    const std::u16string comment = packComment(pack->header);
    // One loop builds the JSON entries, the table rows and the text lines side by side; the
    // options decide at the end which of them are printed.
    QStringList levels;
    QStringList table{QStringLiteral("level   size  walls  holes")};
    QStringList lines;
    for (int i = 0; i < kLevelCount; ++i) {
        // A new LevelData for each level: one of size 0 is not read, and must not show the counts
        // of the level before it.
        LevelData level;
        const int32_t size = pack->header.levelSizes[i];
        // An empty level still gets its table row and JSON entry, which keeps the numbering
        // complete, but no heading among the lines.
        if (size > 0) {
            readLevelText(pack->levels[i], level);
            lines.append(QStringLiteral("level %1:").arg(i + 1));
            // trimmed takes off the last CR LF, which split would otherwise turn into an empty
            // last entry.
            lines.append(QString::fromStdString(formatLevelText(sortedItems(level)))
                             .trimmed()
                             .split(QStringLiteral("\r\n")));
        }
        levels.append(jsonObject({{QStringLiteral("level"), jsonText(i + 1)},
                                  {QStringLiteral("size"), jsonText(size)},
                                  {QStringLiteral("walls"), jsonText(level.wallCount)},
                                  {QStringLiteral("holes"), jsonText(level.holeCount)}}));
        // The widths 5, 6, 6 and 6 with a space between them right-align the numbers under the
        // words of the heading row.
        table.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(i + 1, 5)
                         .arg(size, 6)
                         .arg(level.wallCount, 6)
                         .arg(level.holeCount, 6));
    }
    // JSON stands alone: the return here means that --lines has no effect beside --json.
    if (cli.options().isSet(jsonOption)) {
        printOut(jsonObject({{QStringLiteral("version"), jsonText(pack->header.version)},
                             {QStringLiteral("comment"), jsonText(fromComment(comment))},
                             {QStringLiteral("levels"), jsonArray(levels)}}));
        return kExitOk;
    }
    // Further lines of the comment are indented by nine spaces, the width of "comment: ", so they
    // line up under the first.
    printOut(QStringLiteral("comment: ")
             + forTerminal(comment).replace('\n', QStringLiteral("\n         ")));
    printOut(table.join('\n'));
    if (cli.options().isSet(linesOption))
        printOut(lines.join('\n'));
    return kExitOk;
}

}  // namespace

int runPack(const ToolContext& context, const QStringList& arguments)
{
    // Empty when there are no arguments; no comparison matches then, and the parser below answers.
    const QString sub = arguments.value(0);
    if (sub == QLatin1String("export"))
        return runExport(context, arguments.mid(1));
    if (sub == QLatin1String("import"))
        return runImport(context, arguments.mid(1));
    if (sub == QLatin1String("info"))
        return runInfo(context, arguments.mid(1));
    CommandParser cli(QStringLiteral("pack"), QString::fromLatin1(kPackUsage));
    cli.options().addPositionalArgument(QStringLiteral("SUBCOMMAND"),
                                        QStringLiteral("export, import or info."));
    // Reached without a known subcommand. A result here is the exit status of a help request or a
    // failed parse; without one, the first argument is an unknown subcommand.
    if (auto done = cli.parse(arguments, 1, -1)) {
        // The three functions share one signature, so a loop can run each with --help to print its
        // own text. Their exit codes are dropped in favour of the outer one.
        if (*done == kExitOk && isHelpAll(arguments))
            for (auto* run : {runExport, runImport, runInfo}) {
                printOut(QString());
                run(context, {QStringLiteral("--help")});
            }
        return *done;
    }
    return cli.usageError(QString::fromLatin1(messages::kUnknownCommand).arg(sub));
}

}  // namespace varnolt
