/*
 * Builds the menu bar and keeps it, the window title and the status bar in step with the editor.
 * Most commands reach the editor through run, which wraps them in the view's handler; the view's
 * handled signal then leads to refresh, which reads the editor's state back into the actions. The
 * status bar has three users: the run while playing, a passing note, and otherwise the text for
 * the pointer. The actions must exist before the first refresh, so the constructor builds the
 * menus first.
 */
#include "shell/MainMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include "platform/ApplicationName.h"
#include "dialogs/CCoordinatesDlg.h"
#include "dialogs/CHelpDlg.h"
#include "dialogs/DialogUnits.h"
#include "shell/ActionTexts.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltView.h"
#include "shell/EditorSettings.h"
#include "shell/PlayMode.h"
#include "shell/QtPlatform.h"
#include "shell/WindowTexts.h"

namespace varnolt {

namespace {

// Every binding the desktop knows for the action, and the extra ones, each once: a key
// sequence bound twice would make both bindings ambiguous and neither would fire.
QList<QKeySequence> bindings(QKeySequence::StandardKey standard, std::initializer_list<QKeySequence> extra)
{
    // The desktop's own bindings come first, and the first shortcut in the list is the one a menu
    // displays. If the desktop already binds Redo to Ctrl+Shift+Z, for instance, the extra
    // Ctrl+Shift+Z is dropped and only Ctrl+Y may be added.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& k : extra)
        if (!keys.contains(k))
            keys.append(k);
    return keys;
}

// The menus' texts are this class's.
constexpr const char* kContext = "varnolt::MainMenus";

// How long a note stays in the status bar before the pointer's text replaces it.
constexpr int kNoteMilliseconds = 4000;
// How often the status bar reads the run while playing: the time in hundredths, readable.
constexpr int kPlayStatusMilliseconds = 100;

// The modes in the editor's order.
const char* const kModeNames[kEditModeCount] = {
    QT_TRANSLATE_NOOP("varnolt::MainMenus", "&Level Select"), QT_TRANSLATE_NOOP("varnolt::MainMenus", "Place &Wall"),
    QT_TRANSLATE_NOOP("varnolt::MainMenus", "&Resize Wall"),  QT_TRANSLATE_NOOP("varnolt::MainMenus", "Place &Hole"),
    QT_TRANSLATE_NOOP("varnolt::MainMenus", "&Delete Item"),  QT_TRANSLATE_NOOP("varnolt::MainMenus", "&Grid Change"),
};

// Each language under its own name, so that a user who cannot read the one in use finds theirs.
struct LanguageEntry {
    Language language;
    const char* name;
};
const LanguageEntry kLanguages[] = {
    //: The language's own name, the same in every translation.
    {Language::Japanese, QT_TRANSLATE_NOOP("varnolt::MainMenus", "日本語")},
    //: The language's own name, the same in every translation.
    {Language::English, QT_TRANSLATE_NOOP("varnolt::MainMenus", "English")},
};

}  // namespace

MainMenus::MainMenus(CMainFrame& frame, QtPlatform& platform, EditorSettings& settings,
                     std::function<bool(Language)> setLanguage)
    : QObject(&frame), frame_(frame), view_(frame.view()), platform_(platform), settings_(settings),
      setLanguage_(std::move(setLanguage))
{
    // An empty string means the chooser was cancelled; openGameDirectory relies on that.
    chooseDirectory = [this] {
        return QFileDialog::getExistingDirectory(&frame_, tr("Open Game Directory"),
                                                 QFile::decodeName(view_.editor().directory().c_str()));
    };
    // Needed before buildMenus, since addMenu and addCommand register their texts with it.
    texts_ = new ActionTexts(frame_);
    buildMenus();
    frame_.statusBar();  // created now, so showBars finds it
    noteTimer_ = new QTimer(this);
    noteTimer_->setSingleShot(true);
    // When a note's time is up the flag is cleared first, as showPointer returns early while it is
    // set.
    connect(noteTimer_, &QTimer::timeout, this, [this] {
        noteShown_ = false;
        showPointer();
    });
    frame_.installEventFilter(this);
    connect(&view_, &CVarnoltView::handled, this, &MainMenus::refresh);
    // The last position is remembered, so the text can be worked out again when the level, the
    // language or a note changes while the pointer rests.
    connect(&view_, &CVarnoltView::pointerMoved, this, [this](QPoint at) {
        pointer_ = at;
        showPointer();
    });
    connect(&view_, &CVarnoltView::itemMenuRequested, this, &MainMenus::showItemMenu);
    showBars();
    refresh();
}

void MainMenus::buildMenus()
{
    // The order of these calls is the order of the menus in the bar.
    addFileMenu();
    addEditMenu();
    addModeMenu();
    addLevelMenu();
    addViewMenu();
    addPlayMenu();
    addHelpMenu();
}

// A null parent puts the menu in the menu bar, any other makes it a submenu. The title starts
// empty and is set through the menu's action, whose text is the menu's title.
QMenu* MainMenus::addMenu(QMenu* parent, const char* title)
{
    QMenu* menu = parent ? parent->addMenu(QString()) : frame_.menuBar()->addMenu(QString());
    texts_->keep(menu->menuAction(), kContext, title);
    return menu;
}

QAction* MainMenus::addCommand(QMenu* menu, const char* text, const QString& name, std::function<void()> command,
                               const QList<QKeySequence>& keys)
{
    QAction* action = menu->addAction(QString());
    texts_->keep(action, kContext, text);
    action->setObjectName(name);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, std::move(command));
    // The window holds the action as well as the menu: in full screen the menu bar is hidden, and
    // a shortcut known only to a hidden menu would not fire.
    frame_.addAction(action);
    return action;
}

void MainMenus::run(const std::function<void(Editor&)>& command)
{
    view_.handle([&] { command(view_.editor()); });
}

void MainMenus::addFileMenu()
{
    QMenu* menu = addMenu(nullptr, QT_TR_NOOP("&File"));
    addCommand(menu, QT_TR_NOOP("&Open Game Directory…"), QStringLiteral("openGameDirectory"), [this] { openGameDirectory(); },
               {QKeySequence(QKeySequence::Open)});
    // The save question's Yes, without the question.
    addCommand(menu, QT_TR_NOOP("&Save"), QStringLiteral("save"), [this] { run([](Editor& e) { e.save(); }); },
               {QKeySequence(QKeySequence::Save)});
    menu->addSeparator();
    addCommand(menu, QT_TR_NOOP("&Import Pack…"), QStringLiteral("importPack"), [this] { run([](Editor& e) { e.importLevels(); }); });
    addCommand(menu, QT_TR_NOOP("&Export Pack…"), QStringLiteral("exportPack"), [this] { run([](Editor& e) { e.exportLevels(); }); });
    menu->addSeparator();
    // The close asks the save question.
    addCommand(menu, QT_TR_NOOP("&Quit"), QStringLiteral("quit"), [this] { frame_.requestClose(); },
               {QKeySequence(Qt::CTRL | Qt::Key_Q)});
}

void MainMenus::addEditMenu()
{
    QMenu* menu = edit_ = addMenu(nullptr, QT_TR_NOOP("&Edit"));
    undo_ = addCommand(menu, QT_TR_NOOP("&Undo"), QStringLiteral("undo"), [this] { view_.undo(); },
                       bindings(QKeySequence::Undo, {QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
    redo_ = addCommand(menu, QT_TR_NOOP("&Redo"), QStringLiteral("redo"), [this] { view_.redo(); },
                       bindings(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    menu->addSeparator();
    coordinates_ = addCommand(menu, QT_TR_NOOP("&Coordinates…"), QStringLiteral("coordinates"),
                              [this] { editCoordinates(view_.editor().lastPicked()); });
    // Delete Item's removal for the picked hole or wall; the ball start and the goal stay.
    delete_ = addCommand(menu, QT_TR_NOOP("&Delete"), QStringLiteral("deletePicked"),
                         [this] { run([](Editor& e) { e.deletePicked(); }); }, {QKeySequence(Qt::Key_Delete)});
    deselect_ = addCommand(menu, QT_TR_NOOP("De&select"), QStringLiteral("deselect"), [this] { run([](Editor& e) { e.clearPick(); }); },
                           {QKeySequence(Qt::Key_Escape)});
}

// Both inserts go directly before Coordinates, so the menu reads Undo, Redo, separator, the given
// actions, separator, Coordinates.
void MainMenus::addEditCommands(const QList<QAction*>& actions)
{
    edit_->insertActions(coordinates_, actions);
    edit_->insertSeparator(coordinates_);
}

void MainMenus::addViewCommands(const QList<QAction*>& actions)
{
    // An action made by QMenu::addAction has that menu as its parent, so Full Screen leads back to
    // the View menu.
    QMenu* view = qobject_cast<QMenu*>(fullScreen_->parent());
    // The separator goes in first and the actions after it, both ahead of viewEnd_. The new group
    // thus stands between Zoom and the language menu, with a separator on each side.
    view->insertSeparator(viewEnd_);
    view->insertActions(viewEnd_, actions);
}

void MainMenus::showNote(const QString& text)
{
    noteShown_ = true;
    frame_.statusBar()->showMessage(text);
    // Starting a running timer restarts it, so a second note gets its full four seconds rather
    // than what the first one left over.
    noteTimer_->start(kNoteMilliseconds);
}

void MainMenus::showPlayState()
{
    // Does nothing when there is no play mode to read.
    if (PlayMode* play = view_.playMode())
        frame_.statusBar()->showMessage(playStatusText(play->session().run(), play->session().paused()));
}

// Gives way to the other users of the status bar: the run while playing, then a note still on
// show. Until the pointer has first moved there is no position and nothing to write.
void MainMenus::showPointer()
{
    if (view_.playing())
        return;
    if (!pointer_ || noteShown_)
        return;
    QString text = statusText(view_.editor().level(), pointer_);
    // The extra text is optional twice over: statusAddition may be unset, and it may return an
    // empty string. In both cases the text stays as it was.
    if (const QString more = statusAddition ? statusAddition(pointer_) : QString(); !more.isEmpty())
        text += QStringLiteral("    ") + more;
    frame_.statusBar()->showMessage(text);
}

void MainMenus::addModeMenu()
{
    QMenu* menu = addMenu(nullptr, QT_TR_NOOP("&Mode"));
    // The group is exclusive, so checking one mode unchecks the one before.
    auto* group = new QActionGroup(this);
    for (int m = 0; m < kEditModeCount; ++m) {
        // The digit keys have consecutive codes, so mode 0 gets key 1 and mode 2, Resize Wall,
        // gets key 3.
        QAction* action = addCommand(menu, kModeNames[m], QStringLiteral("mode%1").arg(m),
                                     [this, m] { run([m](Editor& e) { e.selectMode(m); }); },
                                     {QKeySequence(Qt::Key_1 + m)});
        action->setCheckable(true);
        group->addAction(action);
        // The position in modes_ is the editor's mode number; refresh indexes by it.
        modes_.push_back(action);
    }
}

void MainMenus::addLevelMenu()
{
    QMenu* menu = addMenu(nullptr, QT_TR_NOOP("&Level"));
    addCommand(menu, QT_TR_NOOP("&Choose Level…"), QStringLiteral("chooseLevel"), [this] { run([](Editor& e) { e.chooseLevel(); }); });
    previous_ = addCommand(menu, QT_TR_NOOP("&Previous Level"), QStringLiteral("previousLevel"),
                           [this] { run([](Editor& e) { e.stepLevel(-1); }); }, {QKeySequence(Qt::Key_PageUp)});
    next_ = addCommand(menu, QT_TR_NOOP("&Next Level"), QStringLiteral("nextLevel"),
                       [this] { run([](Editor& e) { e.stepLevel(1); }); }, {QKeySequence(Qt::Key_PageDown)});
    menu->addSeparator();
    addCommand(menu, QT_TR_NOOP("&Move Level To…"), QStringLiteral("moveLevelTo"), [this] { run([](Editor& e) { e.moveLevelTo(); }); });
    addCommand(menu, QT_TR_NOOP("&Swap With…"), QStringLiteral("swapLevelWith"), [this] { run([](Editor& e) { e.swapLevelWith(); }); });
    addCommand(menu, QT_TR_NOOP("&Duplicate To…"), QStringLiteral("duplicateLevelTo"),
               [this] { run([](Editor& e) { e.duplicateLevelTo(); }); });
    addCommand(menu, QT_TR_NOOP("C&lear Level"), QStringLiteral("clearLevel"), [this] { run([](Editor& e) { e.clearLevel(); }); });
}

void MainMenus::addViewMenu()
{
    QMenu* menu = addMenu(nullptr, QT_TR_NOOP("&View"));
    addCommand(menu, QT_TR_NOOP("&Grid…"), QStringLiteral("grid"), [this] { run([](Editor& e) { e.changeGrid(); }); });
    // The command is empty because the work hangs on toggled, which also fires when the check mark
    // is changed from code and not just by a click.
    fullScreen_ = addCommand(menu, QT_TR_NOOP("&Full Screen"), QStringLiteral("fullScreen"), [] {},
                             {QKeySequence(Qt::Key_F11)});
    fullScreen_->setCheckable(true);
    connect(fullScreen_, &QAction::toggled, this, &MainMenus::toggleFullScreen);
    addZoomMenu(menu);
    // Kept as the marker before which addViewCommands inserts.
    viewEnd_ = menu->addSeparator();
    addLanguageMenu(menu);
}

void MainMenus::addZoomMenu(QMenu* view)
{
    QMenu* menu = addMenu(view, QT_TR_NOOP("&Zoom"));
    auto* group = new QActionGroup(this);
    const struct {
        Zoom zoom;
        const char* text;
        const char* name;
    } zooms[] = {
        {Zoom::Fit, QT_TR_NOOP("&Fit (Sharp)"), "zoomFit"},
        {Zoom::Fill, QT_TR_NOOP("F&ill (Smooth)"), "zoomFill"},
    };
    for (const auto& z : zooms) {
        // Copied out of the table for the lambda, which runs long after this local array is gone.
        const Zoom zoom = z.zoom;
        QAction* action = addCommand(menu, z.text, QString::fromLatin1(z.name), [this, zoom] { view_.setZoom(zoom); });
        action->setCheckable(true);
        // The mark is set from the view once, here; later the exclusive group moves it on a click,
        // and refresh leaves it alone.
        action->setChecked(view_.zoom() == zoom);
        group->addAction(action);
    }
}

void MainMenus::addLanguageMenu(QMenu* view)
{
    QMenu* menu = addMenu(view, QT_TR_NOOP("&Language"));
    auto* group = new QActionGroup(this);
    for (const LanguageEntry& entry : kLanguages) {
        const Language language = entry.language;
        // The object name is built from the language code, as in language_en, and so stays the
        // same whatever language the menu is shown in.
        QAction* action = addCommand(menu, entry.name, QStringLiteral("language_%1").arg(QLatin1String(languageCode(language))),
                                     [this, language] { view_.handle([&] { setLanguage_(language); }); });
        action->setCheckable(true);
        group->addAction(action);
        languages_.emplace_back(language, action);
    }
}

void MainMenus::addPlayMenu()
{
    QMenu* menu = addMenu(nullptr, QT_TR_NOOP("&Play"));
    addCommand(menu, QT_TR_NOOP("Pl&ay"), QStringLiteral("play"), [this] { view_.startPlay(false); },
               {QKeySequence(Qt::Key_F5)});
    addCommand(menu, QT_TR_NOOP("Play From &Pointer"), QStringLiteral("playFromPointer"), [this] { view_.startPlay(true); },
               {QKeySequence(Qt::SHIFT | Qt::Key_F5)});
    // While playing, the menus' editing commands would change the level under the ball; the
    // status bar follows the run instead of the pointer.
    playStatus_ = new QTimer(this);
    playStatus_->setInterval(kPlayStatusMilliseconds);
    connect(playStatus_, &QTimer::timeout, this, &MainMenus::showPlayState);
    connect(&view_, &CVarnoltView::playingChanged, this, [this](bool playing) {
        frame_.menuBar()->setEnabled(!playing);
        if (playing) {
            // Shown at once, because the timer's first tick comes only after a full interval.
            showPlayState();
            playStatus_->start();
        } else {
            playStatus_->stop();
            // A note from before or during the run must not hold back the pointer's text now.
            noteShown_ = false;
            // Cleared separately, since showPointer writes nothing if no pointer position is
            // known, and the run's last text would stay.
            frame_.statusBar()->clearMessage();
            showPointer();
        }
    });
}

void MainMenus::addHelpMenu()
{
    QMenu* menu = addMenu(nullptr, QT_TR_NOOP("&Help"));
    addCommand(menu, QT_TR_NOOP("&How to Use"), QStringLiteral("howToUse"), [this] {
        view_.handle([] {
            CHelpDlg help;
            help.exec();
        });
    });
    addCommand(menu, QT_TR_NOOP("&About Varnolt"), QStringLiteral("about"), [this] { showAbout(); });
}

void MainMenus::openGameDirectory()
{
    // The chooser waits in an event loop of its own: it is part of the handler, so a close asked
    // for meanwhile waits for it.
    run([this](Editor& e) {
        QString dir = chooseDirectory();
        if (dir.isEmpty())
            return;
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        const std::string directory = QFile::encodeName(dir).toStdString();
        // The platform and the settings learn of the directory only after the editor has opened
        // it, so a refused one is neither used nor remembered.
        if (!e.openDirectory(directory))
            return;
        platform_.setDirectory(directory);
        settings_.setGameDirectory(directory);
    });
}

void MainMenus::toggleFullScreen(bool on)
{
    // Stops when the platform is already in the wanted state, so nothing is switched or stored
    // again. With a window on show and on true, the comparison is true == false and the switch
    // goes ahead.
    if (on == !platform_.isWindowed())
        return;
    platform_.setWindowed(!on);
    settings_.setFullScreen(on);
}

void MainMenus::editCoordinates(ItemRef item)
{
    Editor& editor = view_.editor();
    const std::vector<int32_t> values = itemValues(editor.level(), item);
    // No values means there is no item to edit, and no dialog opens.
    if (values.empty())
        return;
    view_.handle([&] {
        // The number of values decides which labels the dialog shows, so both must come from the
        // same item.
        CCoordinatesDlg dlg(CCoordinatesDlg::labelsFor(values.size()), values, &frame_);
        if (dlg.exec() == kDialogOk)
            editor.setCoordinates(item, dlg.values);
    });
}

// Picks the item under the canvas point first, in a handler of its own, then opens the menu at the
// global point. Nothing opens where no item lies.
void MainMenus::showItemMenu(QPoint at, QPoint global)
{
    ItemRef item;
    run([&](Editor& e) { item = e.pickAt(at.x(), at.y()); });
    if (!item)
        return;
    QMenu menu(&frame_);
    QAction* coordinates = menu.addAction(tr("&Coordinates…"));
    QAction* remove = menu.addAction(tr("&Delete"));
    // Delete Item removes holes and walls; the ball start and the goal always stay.
    remove->setEnabled(item.kind == HoleItem || item.kind == WallItem);
    // What was triggered, by click, key or otherwise, not only what exec returns.
    QAction* chosen = nullptr;
    connect(&menu, &QMenu::triggered, this, [&chosen](QAction* a) { chosen = a; });
    // The menu's handler ends before the choice is acted on, so the dialog or the removal below
    // starts a handler of its own instead of nesting in this one.
    view_.handle([&] { menu.exec(global); });
    if (chosen == coordinates)
        editCoordinates(item);
    else if (chosen == remove)
        run([&](Editor& e) { e.deleteItem(item); });
}

void MainMenus::showAbout()
{
    const QString text =
        tr("<p><b>Varnolt %1</b></p>"
           "<p>A level editor for a tilt-the-phone ball game.</p>"
           "<p>Copyright (c) 2026 the Varnolt developers. Free software under the MIT licence: see "
           "the files LICENSE and THIRD-PARTY-NOTICES (installed together as share/doc/varnolt/copyright).</p>"
           "<p>The mode labels are drawn with the font Motoya L Maruberi 3, Copyright 2010-2012 "
           "Motoya Co., Ltd., licensed under the Apache License 2.0; in English with DejaVu Sans "
           "Bold, under the Bitstream Vera and DejaVu font licence.</p>")
            .arg(QCoreApplication::applicationVersion());
    view_.handle([&] { QMessageBox::about(&frame_, tr("About Varnolt"), text); });
}

bool MainMenus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &frame_ && event->type() == QEvent::WindowStateChange)
        showBars();
    // The title and the status bar are looked up again; the menus follow by themselves.
    if (watched == &frame_ && event->type() == QEvent::LanguageChange)
        refresh();
    // The events are only observed: passing them on lets the window still handle them itself.
    return QObject::eventFilter(watched, event);
}

void MainMenus::showBars()
{
    // In full screen the canvas has the whole screen, as on the phone.
    const bool window = !frame_.windowState().testFlag(Qt::WindowFullScreen);
    frame_.menuBar()->setVisible(window);
    frame_.statusBar()->setVisible(window);
}

// Sets everything from the editor's and the platform's present state and remembers nothing between
// calls, so it can run after any handler, whether or not that changed something.
void MainMenus::refresh()
{
    const Editor& editor = view_.editor();
    frame_.setWindowTitle(windowTitle(editor.level().currentLevel));
    // Qt shows the modified mark at the [*] placeholder in the title, so windowTitle has to supply
    // one.
    frame_.setWindowModified(editor.state().dirty != 0);
    undo_->setEnabled(editor.canUndo());
    redo_->setEnabled(editor.canRedo());
    coordinates_->setEnabled(static_cast<bool>(editor.lastPicked()));
    const ItemRef picked = editor.lastPicked();
    delete_->setEnabled(picked.kind == HoleItem || picked.kind == WallItem);
    // Levels count from 1: at level 1 there is no previous one, at kLevelCount no next one.
    previous_->setEnabled(editor.level().currentLevel > 1);
    next_->setEnabled(editor.level().currentLevel < kLevelCount);
    const int mode = editor.state().editMode;
    // A mode outside the menu's range leaves the marks as they are and keeps the index within
    // modes_.
    if (mode >= 0 && mode < kEditModeCount)
        modes_[static_cast<size_t>(mode)]->setChecked(true);
    for (const auto& [language, action] : languages_)
        action->setChecked(language == editor.language());  // also after a change that failed
    {
        // Without the blocker, setting the mark would emit toggled and call toggleFullScreen,
        // though the platform is the source here and not the target.
        const QSignalBlocker quiet(fullScreen_);
        fullScreen_->setChecked(!platform_.isWindowed());
    }
    // The level or the language may have changed under a resting pointer, so its text is worked
    // out again.
    showPointer();
}

}  // namespace varnolt
