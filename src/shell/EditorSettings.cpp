/*
 * Keeps the game directory, the window geometry and the full screen choice between runs, and
 * merges them into the start options. Each access opens the store afresh, so no state is held
 * here.
 */
#include "shell/EditorSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QVariant>

#include "platform/ApplicationName.h"
#include "shell/GameDirectory.h"

namespace varnolt {

namespace {

constexpr char kDirectoryKey[] = "gameDirectory";
constexpr char kGeometryKey[] = "window/geometry";
constexpr char kFullScreenKey[] = "window/fullScreen";

// The temporary QSettings writes its pending changes when it is destroyed, at the end of the
// calling statement.
QSettings store()
{
    const QString name = QString::fromLatin1(kApplicationName);
    return QSettings(name, name);
}

}  // namespace

// A remembered directory that no longer exists counts as none. The result ends in a slash:
// "/home/a/levels" comes back as "/home/a/levels/".
std::optional<std::string> EditorSettings::gameDirectory() const
{
    QString dir = store().value(QLatin1String(kDirectoryKey)).toString();
    if (dir.isEmpty() || !QDir(dir).exists())
        return std::nullopt;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return QFile::encodeName(dir).toStdString();
}

void EditorSettings::setGameDirectory(const std::string& directory)
{
    store().setValue(QLatin1String(kDirectoryKey), QFile::decodeName(directory.c_str()));
}

QByteArray EditorSettings::geometry() const
{
    return store().value(QLatin1String(kGeometryKey)).toByteArray();
}

void EditorSettings::setGeometry(const QByteArray& geometry)
{
    store().setValue(QLatin1String(kGeometryKey), geometry);
}

bool EditorSettings::fullScreen() const
{
    // With nothing stored the answer is true, so a first start is full screen.
    return store().value(QLatin1String(kFullScreenKey), true).toBool();
}

void EditorSettings::setFullScreen(bool on)
{
    store().setValue(QLatin1String(kFullScreenKey), on);
}

ShellOptions withSettings(ShellOptions options, const EditorSettings& settings)
{
    // A directory already in the options wins over the stored one.
    if (options.directory.empty())
    {
        // The default directory is made and seeded only when it is the one used.
        const std::optional<std::string> remembered = settings.gameDirectory();
        options.directory = remembered ? *remembered : defaultGameDirectory();
    }
    // Only ever switches windowed on: a windowed option already set survives a stored full screen
    // choice.
    if (!settings.fullScreen())
        options.windowed = true;
    return options;
}

}  // namespace varnolt
