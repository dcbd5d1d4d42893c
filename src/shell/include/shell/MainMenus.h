#pragma once
// The main window's menu bar, status bar and title, and the right-click menu on an item. Every
// command runs the editor's own command inside a handler of the view, as the phone's inputs do.
// The bars show in a window and hide in full screen; the shortcuts work in both.

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "scene/Language.h"
#include "editor/LevelItems.h"

class QAction;
class QActionGroup;
class QMenu;
class QTimer;

namespace varnolt {

class ActionTexts;
class CMainFrame;
class CVarnoltView;
class EditorSettings;
class Editor;
class QtPlatform;

class MainMenus : public QObject {
    Q_OBJECT
public:
    // `setLanguage` is View → Language's command: the application's change of language, false
    // when it could not be made.
    MainMenus(CMainFrame& frame, QtPlatform& platform, EditorSettings& settings,
              std::function<bool(Language)> setLanguage);

    // The title, the checks and enabled states, and the status bar, after the editor changed.
    void refresh();

    // Open Game Directory…'s chooser; an empty result is a cancel. Replaceable for tests.
    std::function<QString()> chooseDirectory;

    // Coordinates… for `item`: the dialog, then the editor's command with what was typed.
    void editCoordinates(ItemRef item);

    // Commands made elsewhere (the clipboard's) in the Edit menu, after Undo and Redo.
    void addEditCommands(const QList<QAction*>& actions);
    // Commands made elsewhere (the playtests') in the View menu, before the language.
    void addViewCommands(const QList<QAction*>& actions);
    // More for the status bar after the pointer's text (the playtests' counts); empty for none.
    std::function<QString(std::optional<QPoint>)> statusAddition;
    // A note in the status bar, kept for a few seconds before the pointer's text comes back.
    void showNote(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menus in the order they appear.
    void buildMenus();
    void addFileMenu();
    void addEditMenu();
    void addModeMenu();
    void addLevelMenu();
    void addViewMenu();
    void addZoomMenu(QMenu* view);
    void addLanguageMenu(QMenu* view);
    void addPlayMenu();
    void addHelpMenu();

    // An action of `menu` (and of the window, so its shortcut works with the bars hidden).
    // `text` is the source text, translated now and again at every change of language.
    QAction* addCommand(QMenu* menu, const char* text, const QString& name, std::function<void()> command,
                        const QList<QKeySequence>& keys = {});
    // A menu of the menu bar (`parent` null) or a submenu.
    QMenu* addMenu(QMenu* parent, const char* title);
    // Runs `command` as one handler of the view.
    void run(const std::function<void(Editor&)>& command);

    void openGameDirectory();
    void toggleFullScreen(bool on);
    void showItemMenu(QPoint at, QPoint global);
    void showAbout();
    void showBars();
    void showPointer();
    void showPlayState();

    CMainFrame& frame_;
    CVarnoltView& view_;
    QtPlatform& platform_;
    EditorSettings& settings_;
    ActionTexts* texts_ = nullptr;  // owned by the frame
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* coordinates_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* deselect_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* fullScreen_ = nullptr;
    QAction* viewEnd_ = nullptr;  // the separator before the language
    std::vector<QAction*> modes_;
    std::function<bool(Language)> setLanguage_;
    std::vector<std::pair<Language, QAction*>> languages_;
    std::optional<QPoint> pointer_;
    QMenu* edit_ = nullptr;
    bool noteShown_ = false;
    QTimer* noteTimer_ = nullptr;
    QTimer* playStatus_ = nullptr;
};

}  // namespace varnolt
