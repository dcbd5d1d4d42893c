#pragma once
// What the editor remembers between runs (QSettings, organisation and application "Varnolt"):
// the game directory last opened with Open Game Directory…, the window geometry, and whether
// the user left full screen with F11.

#include <QByteArray>
#include <optional>
#include <string>

#include "shell/ShellOptions.h"

namespace varnolt {

class EditorSettings {
public:
    // The remembered game directory (ending with a separator) while it still exists.
    std::optional<std::string> gameDirectory() const;
    void setGameDirectory(const std::string& directory);

    QByteArray geometry() const;
    void setGeometry(const QByteArray& geometry);

    // True unless the user chose a window with F11.
    bool fullScreen() const;
    void setFullScreen(bool on);
};

// The options as the editor starts with them: without a directory on the command line the
// remembered one, else the default game directory (made and seeded when missing); without
// --windowed a window when the user chose one last time.
ShellOptions withSettings(ShellOptions options, const EditorSettings& settings);

}  // namespace varnolt
