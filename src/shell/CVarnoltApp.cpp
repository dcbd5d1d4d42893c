#include "shell/CVarnoltApp.h"

#include <QAction>
#include <QSettings>

#include "shell/CMainFrame.h"
#include "shell/ClipboardActions.h"
#include "shell/CVarnoltView.h"
#include "shell/LevelFileWatcher.h"
#include "shell/MainMenus.h"
#include "shell/PlayMode.h"
#include "shell/PlaytestOverlay.h"

namespace varnolt {

CVarnoltApp::CVarnoltApp(ShellOptions options, DeviceLibraries libraries)
    : options_(options.probe ? std::move(options) : withSettings(std::move(options), settings_)),
      platform_(options_.directory, options_.windowed),
      services_(std::move(libraries))
{
}

CVarnoltApp::~CVarnoltApp()
{
    // The view goes before the platform and the services it uses. Its last focus loss closes the
    // services; the platform no longer reaches the window that is going away.
    if (frame_) {
        if (!options_.probe)
            settings_.setGeometry(frame_->saveGeometry());
        // The menus and the watcher go with the frame, after the view's last handlers.
        frame_->view().disconnect(menus_);
        frame_->view().disconnect(watcher_);
        frame_->view().disconnect(playtests_);
    }
    platform_.attach(nullptr);
    platform_.setPlayStarted({});
    platform_.setNoteSink({});
    frame_.reset();
}

namespace {
// The user's settings file (~/.config/Varnolt/Varnolt.conf); tests point XDG_CONFIG_HOME elsewhere.
const QString kSettingsName = QString::fromLatin1(kApplicationName);
}  // namespace

bool CVarnoltApp::setLanguage(Language language)
{
    if (!translation_.install(language))
        return false;
    language_ = language;
    if (frame_)
        frame_->view().editor().setLanguage(language);
    QSettings settings(kSettingsName, kSettingsName);
    storeLanguage(settings, language);
    return true;
}

bool CVarnoltApp::initInstance()
{
    {
        const QSettings settings(kSettingsName, kSettingsName);
        language_ = startLanguage(options_.language, settings);
    }
    // A translation that cannot be loaded leaves the Japanese texts and labels.
    if (!translation_.install(language_))
        language_ = Language::Japanese;
    auto* view = new CVarnoltView(platform_, options_.directory, services_);
    view->editor().setLanguage(language_);
    frame_ = std::make_unique<CMainFrame>(view);
    platform_.attach(frame_.get());
    bool restored = false;
    if (!options_.probe) {
        restored = frame_->restoreGeometry(settings_.geometry());
        // Full screen or not is the editor's own choice, made below.
        frame_->setWindowState(frame_->windowState() & ~Qt::WindowFullScreen);
    }
    menus_ = new MainMenus(*frame_, platform_, settings_, [this](Language language) { return setLanguage(language); });
    platform_.setNoteSink([menus = menus_](const QString& note) { menus->showNote(note); });
    watcher_ = new LevelFileWatcher(*view, frame_.get());
    QObject::connect(view, &CVarnoltView::handled, watcher_, &LevelFileWatcher::follow);
    auto* clipboard = new ClipboardActions(*frame_, platform_);  // owned by the frame
    menus_->addEditCommands({clipboard->copyAction(), clipboard->copyLevelAction(), clipboard->pasteAction()});
    QObject::connect(clipboard, &ClipboardActions::statusMessage, menus_, &MainMenus::showNote);
    playtests_ = new PlaytestOverlay(*frame_, *view);  // owned by the frame
    menus_->addViewCommands({playtests_->showAction(), playtests_->earlierAction()});
    menus_->statusAddition = [this](std::optional<QPoint> pointer) { return playtests_->statusText(pointer); };
    QObject::connect(playtests_, &PlaytestOverlay::statusMessage, menus_, &MainMenus::showNote);
    QObject::connect(playtests_->showAction(), &QAction::toggled, menus_, &MainMenus::refresh);
    platform_.setPlayStarted([this](PlayMode& mode, const std::string& directory) {
        playtests_->attach(mode, directory, mode.session().level().currentLevel);
    });
    if (!restored)
        frame_->fitToScreen();
    view->create(options_.startLevel);
    view->initialUpdate();
    view->setFocus();
    frame_->show();
    // A pack opened with the editor (from a file manager, say): the question of Import Pack…
    if (!options_.packFile.empty())
        view->handle([&] { view->editor().importLevels(options_.packFile); });
    return true;
}

}  // namespace varnolt
