#include "shell/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>

#include "dialogs/ApplicationName.h"
#include "raster/DibSurface.h"
#include "shell/CVarnoltView.h"

namespace varnolt {

namespace {

// Every binding the desktop knows for the action, and the extra ones, each once: a key
// sequence bound twice would make both bindings ambiguous and neither would fire.
QList<QKeySequence> bindings(QKeySequence::StandardKey standard, std::initializer_list<QKeySequence> extra)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    for (const QKeySequence& k : extra)
        if (!keys.contains(k))
            keys.append(k);
    return keys;
}

}  // namespace

CMainFrame::CMainFrame(CVarnoltView* view) : view_(view)
{
    setWindowTitle(QString::fromLatin1(kApplicationName));
    QIcon icon(QStringLiteral(":/varnolt/varnolt.png"));
    icon.addFile(QStringLiteral(":/varnolt/varnolt-16.png"));
    setWindowIcon(icon);
    setCentralWidget(view_);
    resize(kScreenWidth, kScreenHeight);
    view_->setHandlersDone([this] {
        if (closePending_)
            closeWhenIdle();
    });

    // Undo and redo work wherever the window has the keyboard, full screen or not.
    auto* undo = new QAction(this);
    undo->setShortcuts(bindings(QKeySequence::Undo, {QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
    connect(undo, &QAction::triggered, this, [this] { view_->undo(); });
    auto* redo = new QAction(this);
    redo->setShortcuts(bindings(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    connect(redo, &QAction::triggered, this, [this] { view_->redo(); });
    addAction(undo);
    addAction(redo);

    auto* play = new QAction(this);
    play->setShortcut(QKeySequence(Qt::Key_F5));
    connect(play, &QAction::triggered, this, [this] { view_->startPlay(false); });
    auto* playFromPointer = new QAction(this);
    playFromPointer->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    connect(playFromPointer, &QAction::triggered, this, [this] { view_->startPlay(true); });
    addAction(play);
    addAction(playFromPointer);
}

CMainFrame::~CMainFrame()
{
    // Qt deletes the view only after this destructor, and hiding the window on the way there
    // still runs the view's focus handler: it must not call back into a frame that is gone.
    view_->setHandlersDone({});
}

void CMainFrame::requestClose()
{
    closePending_ = true;
    closeWhenIdle();
}

void CMainFrame::closeWhenIdle()
{
    // Queued even when no handler runs: the request may come from code that goes on after it.
    if (view_->handlerRunning() || closeQueued_)
        return;
    closeQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            closeQueued_ = false;
            if (view_->handlerRunning())
                return;  // handlersDone queues it again
            closePending_ = false;
            close();
        },
        Qt::QueuedConnection);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    bool mayClose = true;
    view_->handle([&] { mayClose = view_->editor().confirmClose(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

}  // namespace varnolt
