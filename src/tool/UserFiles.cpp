/*
 * Turns names typed by the user into file contents, and prints the reason on standard error when
 * that fails. The readers resolve the name, check with pathKind what is there, read it, and return
 * nothing once a message has been printed, so callers just stop. Messages carry the name as typed,
 * not the resolved path. readDirectoryLevels is the silent layer: it records a busy lock or an
 * unreadable file in its result, and readUserDirectoryLevels puts that into words.
 */
#include "tool/UserFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "level/LevelFile.h"
#include "level/DirectoryLock.h"
#include "tool/CommandLine.h"
#include "tool/PendingOperations.h"
#include "tool/ToolMessages.h"

namespace varnolt {

namespace {

constexpr char kPackFileSuffix[] = "teeter";

// The message is a template whose %1 takes the name.
void report(const char* message, const QString& name)
{
    printErr(QString::fromLatin1(message).arg(name));
}

// True when `path` is a file; otherwise says why it is not.
bool namesFile(const std::string& path, const QString& name)
{
    switch (pathKind(path)) {
    case PathKind::Missing:
        report(messages::kNoSuchFile, name);
        return false;
    case PathKind::Directory:
        report(messages::kIsDirectory, name);
        return false;
    case PathKind::Special:
        report(messages::kNotRegular, name);
        return false;
    case PathKind::File:
        break;
    }
    return true;
}

}  // namespace

PathKind pathKind(const std::string& path)
{
    // The error_code overload reports failures without throwing. A path that cannot be examined,
    // for example below a directory without search permission, therefore counts as Missing too.
    // Symbolic links are followed, so a link to a directory is a Directory and a dangling one is
    // Missing.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return PathKind::Missing;
    if (std::filesystem::is_directory(status))
        return PathKind::Directory;
    // Special is what remains, such as a pipe, a socket or a device.
    return std::filesystem::is_regular_file(status) ? PathKind::File : PathKind::Special;
}

void reportFileFault(FileFault fault, const QString& name)
{
    switch (fault) {
    case FileFault::None:
        return;
    case FileFault::Missing:
        report(messages::kNoSuchFile, name);
        return;
    case FileFault::NotRegular:
        report(messages::kNotRegular, name);
        return;
    case FileFault::Unreadable:
        report(messages::kCannotRead, name);
        return;
    }
}

namespace {

// Standard input to its end, the first `maxBytes` kept, `fileSize` all there were.
FileHeadRead readStandardInput(size_t maxBytes)
{
    FileHeadRead read;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A signal came before any data did; nothing was lost, so read again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.fault = FileFault::Unreadable;
            // Drops what was read before the error, so no partial text goes out with the fault.
            read.head = {};
            return read;
        }
        if (n == 0)
            return read;
        // The kept bytes never exceed maxBytes, so this cannot wrap below zero. With maxBytes
        // 20000 and two reads of 16384, the second finds room for 3616; fileSize still grows to
        // 32768, which shows that the input was cut. Reading goes on with no room left, as only
        // the end gives the full size.
        const size_t room = maxBytes - read.head.bytes.size();
        read.head.bytes.append(buffer, std::min(room, size_t(n)));
        read.head.fileSize += n;
    }
}

}  // namespace

std::optional<FileHead> readUserFile(const ToolContext& context, const QString& name, size_t maxBytes)
{
    // Tested before the name is resolved, otherwise "-" would be looked up as a file in the base
    // directory.
    if (isStandardStream(name)) {
        FileHeadRead read = readStandardInput(maxBytes);
        if (read.fault != FileFault::None) {
            reportFileFault(read.fault, name);
            return std::nullopt;
        }
        return std::move(read.head);
    }
    const std::string path = context.resolve(name);
    if (!namesFile(path, name))
        return std::nullopt;
    // Can still fail after namesFile passed: the file may be unreadable, or may have gone since
    // the check.
    FileHeadRead read = tryReadFileHead(path, maxBytes);
    if (read.fault != FileFault::None) {
        reportFileFault(read.fault, name);
        return std::nullopt;
    }
    return std::move(read.head);
}

std::optional<FileHead> readUserLevelFile(const ToolContext& context, const QString& name)
{
    return readUserFile(context, name, kLevelTextBufferSize);
}

QString userLevelFileName(const QString& dirName, int n)
{
    return QDir(dirName).filePath(QString::number(n) + QStringLiteral(".txt"));
}

int levelNumberOf(const QString& name)
{
    // Only the last part of the path counts: DIR/7.txt passes on 7.txt, in the file system's
    // encoding.
    return levelNumberOfFileName(QFile::encodeName(QFileInfo(name).fileName()).toStdString());
}

bool isPackFile(const QString& name, std::string_view head)
{
    // The suffix is compared first, so the header is decoded only for names without it.
    return QFileInfo(name).suffix().compare(QLatin1String(kPackFileSuffix), Qt::CaseInsensitive) == 0
           || decodePackHeader(head).version == kPackVersion;
}

QString packFaultText(const PackReadResult& result)
{
    switch (result.fault) {
    case PackFault::None:
        return {};
    case PackFault::ShortHeader:
        return QString::fromLatin1(messages::kPackShortHeader);
    case PackFault::BadVersion:
        return QString::fromLatin1(messages::kPackBadVersion);
    case PackFault::SizeOutOfRange:
        // The two faults that belong to one level also name that level.
        return QString::fromLatin1(messages::kPackBadSize).arg(result.faultLevel);
    case PackFault::TruncatedData:
        return QString::fromLatin1(messages::kPackTruncated).arg(result.faultLevel);
    }
    return {};
}

std::optional<LevelPack> readUserPack(const ToolContext& context, const QString& name)
{
    const std::string path = context.resolve(name);
    if (!namesFile(path, name))
        return std::nullopt;
    PackReadResult result = readPackFile(path);
    // Both failures are reported here, but only an invalid pack has a fault to explain.
    if (result.status == PackReadStatus::CannotOpen) {
        report(messages::kCannotRead, name);
        return std::nullopt;
    }
    if (result.status == PackReadStatus::Invalid) {
        printErr(QString::fromLatin1(messages::kPackFault).arg(name, packFaultText(result)));
        return std::nullopt;
    }
    return std::move(result.pack);
}

std::optional<std::string> userDirectory(const ToolContext& context, const QString& name)
{
    switch (pathKind(context.resolve(name))) {
    case PathKind::Missing:
        report(messages::kNoSuchDirectory, name);
        return std::nullopt;
    case PathKind::File:
    case PathKind::Special:
        report(messages::kNotDirectory, name);
        return std::nullopt;
    case PathKind::Directory:
        break;
    }
    return context.resolveDirectory(name);
}

DirectoryLevels readDirectoryLevels(const std::string& dir)
{
    DirectoryLevels out;
    // Held until the function returns, so the texts all come from one state of the directory as
    // far as writers take the same lock. Only Busy gives up; after any other lock fault the files
    // are still read.
    const DirectoryLock lock(dir, LockMode::Shared, kToolLockWait);
    if (lock.fault() == LockFault::Busy) {
        out.busy = true;
        out.holder = lock.holder();
        return out;
    }
    for (int n = 1; n <= kLevelCount; ++n) {
        FileHeadRead read = tryReadFileHead(levelFilePath(dir, n), kLevelTextBufferSize);
        // A missing file leaves its text unset, which differs from a file that is there but empty.
        if (read.fault == FileFault::Missing)
            continue;
        if (read.fault != FileFault::None) {
            // Level numbers start at 1, so 0 is free to mean that no file failed. The first
            // failure ends the reading.
            out.unreadable = n;
            out.fault = read.fault;
            return out;
        }
        out.texts[size_t(n - 1)] = std::move(read.head.bytes);
    }
    return out;
}

std::optional<LevelTexts> readUserDirectoryLevels(const QString& name, const std::string& dir)
{
    DirectoryLevels levels = readDirectoryLevels(dir);
    if (levels.busy) {
        reportBusyDirectory(name, levels.holder);
        return std::nullopt;
    }
    if (levels.unreadable != 0) {
        reportFileFault(levels.fault, userLevelFileName(name, levels.unreadable));
        return std::nullopt;
    }
    return std::move(levels.texts);
}

LevelTexts levelTextsOf(const LevelPack& pack)
{
    LevelTexts texts;
    for (int i = 0; i < kLevelCount; ++i)
        if (pack.header.levelSizes[size_t(i)] > 0)
            texts[size_t(i)] = pack.levels[size_t(i)];
    return texts;
}

}  // namespace varnolt
