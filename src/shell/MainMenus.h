#pragma once
// The main window's menu bar, status bar and title, and the right-click menu on an item. Every
// command runs the editor's own command inside a handler of the view, as the phone's inputs do.
// The bars show in a window and hide in full screen; the shortcuts work in both.

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "editor/LevelItems.h"

class QAction;
class QActionGroup;
class QMenu;

namespace varnolt {

class CMainFrame;
class CVarnoltView;
class EditorSettings;
class Editor;
class QtPlatform;

class MainMenus : public QObject {
    Q_OBJECT
public:
    MainMenus(CMainFrame& frame, QtPlatform& platform, EditorSettings& settings);

    // The title, the checks and enabled states, and the status bar, after the editor changed.
    void refresh();

    // Open Game Directory…'s chooser; an empty result is a cancel. Replaceable for tests.
    std::function<QString()> chooseDirectory;

    // Coordinates… for `item`: the dialog, then the editor's command with what was typed.
    void editCoordinates(ItemRef item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menus in the order they appear; a Play menu goes between View and Help.
    void buildMenus();
    void addFileMenu();
    void addEditMenu();
    void addModeMenu();
    void addLevelMenu();
    void addViewMenu();
    void addHelpMenu();

    // An action of `menu` (and of the window, so its shortcut works with the bars hidden).
    QAction* addCommand(QMenu* menu, const QString& text, const QString& name, std::function<void()> command,
                        const QList<QKeySequence>& keys = {});
    // Runs `command` as one handler of the view.
    void run(const std::function<void(Editor&)>& command);

    void openGameDirectory();
    void toggleFullScreen(bool on);
    void showItemMenu(QPoint at, QPoint global);
    void showAbout();
    void showBars();

    CMainFrame& frame_;
    CVarnoltView& view_;
    QtPlatform& platform_;
    EditorSettings& settings_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* coordinates_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* fullScreen_ = nullptr;
    std::vector<QAction*> modes_;
    std::optional<QPoint> pointer_;
};

}  // namespace varnolt
