/*
 * Carries single items and whole levels through the system clipboard as plain text, driven by
 * three shortcuts of the main window. Copying reads the view's editor directly, while pasting
 * changes the level inside the view's handler. The paste lands at the pointer, or at the canvas
 * centre when the pointer is off the picture. Every outcome but Busy is reported, by a status
 * message or, for a level that is too full, by a box.
 */
#include "shell/ClipboardActions.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

#include "editor/ItemClipboard.h"
#include "level/LevelData.h"
#include "platform/Platform.h"
#include "raster/DibSurface.h"
#include "shell/ActionTexts.h"
#include "shell/CMainFrame.h"
#include "shell/CVarnoltView.h"

namespace varnolt {

namespace {

constexpr QPoint kCanvasCentre{kScreenWidth / 2, kScreenHeight / 2};

QAction* addAction(CMainFrame& frame, ActionTexts& texts, const char* text, const QKeySequence& key)
{
    auto* action = new QAction(&frame);
    texts.keep(action, "varnolt::ClipboardActions", text);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window itself lets its shortcut fire even when no menu holds it.
    frame.addAction(action);
    return action;
}

}  // namespace

// Members are initialised in the order the class declares them, so texts_ must be declared before
// the three actions, whose initialisers dereference it.
ClipboardActions::ClipboardActions(CMainFrame& frame, Platform& platform)
    : QObject(&frame),
      view_(frame.view()),
      platform_(platform),
      texts_(new ActionTexts(frame)),
      copy_(addAction(frame, *texts_, QT_TR_NOOP("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C))),
      copyLevel_(addAction(frame, *texts_, QT_TR_NOOP("Copy &Level"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C))),
      paste_(addAction(frame, *texts_, QT_TR_NOOP("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V)))
{
    connect(&view_, &CVarnoltView::handled, this,
            [this] { copy_->setEnabled(static_cast<bool>(view_.editor().lastPicked())); });
    connect(copy_, &QAction::triggered, this, &ClipboardActions::copyItem);
    connect(copyLevel_, &QAction::triggered, this, &ClipboardActions::copyLevel);
    connect(paste_, &QAction::triggered, this, &ClipboardActions::paste);
}

void ClipboardActions::copyItem()
{
    const ItemRef item = view_.editor().lastPicked();
    const std::string text = itemText(view_.editor().level(), item.kind, item.index);
    // Returning before the clipboard is touched keeps whatever it held.
    if (text.empty()) {
        emit statusMessage(tr("Nothing to copy: pick an item first."));
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    emit statusMessage(tr("Copied %1").arg(QString::fromStdString(text)));
}

void ClipboardActions::copyLevel()
{
    const LevelData& level = view_.editor().level();
    QGuiApplication::clipboard()->setText(QString::fromStdString(levelText(level)));
    emit statusMessage(tr("Copied level %1: ball start, goal, %2 walls, %3 holes")
                           .arg(level.currentLevel)
                           .arg(level.wallCount)
                           .arg(level.holeCount));
}

void ClipboardActions::paste()
{
    pasteAt(pastePoint());
}

void ClipboardActions::pasteAt(QPoint canvasPoint)
{
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // Filled in by the lambda through its reference and read once handle has returned.
    PasteResult result;
    view_.handle([&] { result = view_.editor().paste(text, canvasPoint.x(), canvasPoint.y()); });
    switch (result.outcome) {
    case PasteOutcome::Pasted:
        emit statusMessage(tr("Pasted at (%1, %2)").arg(canvasPoint.x()).arg(canvasPoint.y()));
        break;
    case PasteOutcome::NoItems:
        emit statusMessage(tr("Nothing pasted: the clipboard holds no item line such as W 100 200 140 216."));
        break;
    case PasteOutcome::TooManyWalls:
        // The box runs in a second handler, started after the paste's own has ended.
        view_.handle([&] {
            platform_.showMessage(tr("Nothing pasted: the level would hold %1 walls, and it holds at most %2.")
                                      .arg(result.walls)
                                      .arg(kMaxWalls)
                                      .toStdString());
        });
        break;
    case PasteOutcome::TooManyHoles:
        view_.handle([&] {
            platform_.showMessage(tr("Nothing pasted: the level would hold %1 holes, and it holds at most %2.")
                                      .arg(result.holes)
                                      .arg(kMaxHoles)
                                      .toStdString());
        });
        break;
    case PasteOutcome::OutOfRange:
        emit statusMessage(tr("Nothing pasted: moved to the pointer, the items' numbers would not fit."));
        break;
    case PasteOutcome::Busy:
        break;
    }
}

QPoint ClipboardActions::pastePoint() const
{
    // The cursor position goes from global to view coordinates, is tested against the picture's
    // rectangle there, and only then becomes a canvas point.
    const QPoint local = view_.mapFromGlobal(QCursor::pos());
    if (!view_.screenRect().contains(QPointF(local)))
        return kCanvasCentre;
    return view_.toScreen(local);
}

}  // namespace varnolt
