#pragma once
// The application: creates the main window with the view and takes the program to its first
// painted editor screen, in the order the editor relies on: the view's creation (surface, level
// 1 drawn), its initial update (device services, the help text), then the window shown.

#include <memory>

#include "platform/ApplicationName.h"
#include "devices/DeviceServices.h"
#include "shell/EditorSettings.h"
#include "shell/Translation.h"
#include "shell/QtPlatform.h"
#include "shell/ShellOptions.h"

namespace varnolt {

class CMainFrame;
class LevelFileWatcher;
class MainMenus;
class PlaytestOverlay;

class CVarnoltApp {
public:
    explicit CVarnoltApp(ShellOptions options, DeviceLibraries libraries = DeviceLibraries::builtIn());
    ~CVarnoltApp();

    // Returns false when the program cannot go on; the event loop runs after a true.
    bool initInstance();

    // The editor's language from now on: the texts (boxes and dialogs that open later, widgets
    // through Qt's LanguageChange) and the panel's mode labels at once, nothing needing a
    // restart; remembered in the settings for the next start. False when the translation cannot
    // be loaded: then nothing changes and nothing is remembered.
    bool setLanguage(Language language);
    Language language() const { return language_; }

    CMainFrame* mainFrame() { return frame_.get(); }
    MainMenus* menus() { return menus_; }
    PlaytestOverlay* playtests() { return playtests_; }
    LevelFileWatcher* watcher() { return watcher_; }
    QtPlatform& platform() { return platform_; }
    DeviceServices& services() { return services_; }

private:
    EditorSettings settings_;
    ShellOptions options_;
    QtPlatform platform_;
    DeviceServices services_;
    Translation translation_;
    Language language_ = Language::Japanese;
    std::unique_ptr<CMainFrame> frame_;
    MainMenus* menus_ = nullptr;           // owned by the frame
    PlaytestOverlay* playtests_ = nullptr;  // owned by the frame
    LevelFileWatcher* watcher_ = nullptr;  // owned by the frame
};

}  // namespace varnolt
