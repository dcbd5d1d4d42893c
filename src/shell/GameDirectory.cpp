/*
 * Finds the default game directory, creates it and fills it with the installed example levels.
 * Seeding happens only where no level file exists yet, and each file is put in place by a hard
 * link, which cannot replace one that appears in the meantime.
 */
#include "shell/GameDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/ApplicationName.h"
#include "level/FileHead.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"

namespace varnolt {

namespace {

constexpr char kLevelsSubdirectory[] = "levels";
constexpr char kExamplesPath[] = "/../share/varnolt/examples";

// Links are not followed, so a dangling one counts as a level file. So does a path whose status
// cannot be read, which errs towards not seeding.
bool holdsLevelFile(const std::string& directory)
{
    std::error_code ec;
    for (int n = 1; n <= kLevelCount; ++n)
        if (std::filesystem::symlink_status(levelFilePath(directory, n), ec).type() != std::filesystem::file_type::not_found)
            return true;
    return false;
}

// Writes `bytes` to a new file beside `target`, then links it in under the target's name: the
// link fails when the name is taken, so nothing there is ever replaced, and nobody sees the
// file half written.
bool createNewFile(const std::string& target, const std::string& bytes)
{
    // The temporary file shares the target's directory because a hard link cannot cross file
    // systems.
    std::string temporary = target + ".seed-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part: of 1000 bytes it may accept 600, and the next round offers
        // the remaining 400.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += size_t(n);
    }
    // The data is synced before the link gives it its final name.
    const bool complete = written == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = complete && ::link(temporary.c_str(), target.c_str()) == 0;
    ::unlink(temporary.c_str());
    return linked;
}

}  // namespace

QString exampleLevelsDirectory()
{
    // A program in /usr/bin gives /usr/share/varnolt/examples.
    const QString dir = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1String(kExamplesPath));
    return QFile::exists(dir) ? dir : QString();
}

// The result tells whether the directory exists, not whether any example was copied.
bool seedGameDirectory(const std::string& directory, const QString& examples)
{
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (!std::filesystem::is_directory(directory, ec))
        return false;
    if (examples.isEmpty() || holdsLevelFile(directory))
        return true;
    const std::string from = QFile::encodeName(examples).toStdString() + '/';
    for (int n = 1; n <= kLevelCount; ++n) {
        const FileHeadRead example = readWholeFile(levelFilePath(from, n));
        // An example that cannot be read is skipped and the others are still copied.
        if (example.fault == FileFault::None)
            createNewFile(levelFilePath(directory, n), example.head.bytes);
    }
    return true;
}

std::string defaultGameDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString dir = base + QLatin1Char('/') + QString::fromLatin1(kApplicationName) + QLatin1Char('/')
                        + QLatin1String(kLevelsSubdirectory) + QLatin1Char('/');
    const std::string path = QFile::encodeName(dir).toStdString();
    seedGameDirectory(path, exampleLevelsDirectory());
    return path;
}

}  // namespace varnolt
