#include "shell/CMainFrame.h"

#include <QCloseEvent>
#include <QIcon>
#include <QScreen>

#include "platform/ApplicationName.h"
#include "raster/DibSurface.h"
#include "shell/CVarnoltView.h"

namespace varnolt {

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

}

CMainFrame::~CMainFrame()
{
    // Qt deletes the view only after this destructor, and hiding the window on the way there
    // still runs the view's focus handler: it must not call back into a frame that is gone.
    view_->setHandlersDone({});
}

void CMainFrame::fitToScreen()
{
    // The view at its size hint with the bars around it, but on a small screen, or at a large
    // scale factor, no larger than the screen offers: the view fits the canvas into what it gets.
    QSize size = sizeHint();
    if (const QScreen* s = screen())
        size = size.boundedTo(s->availableGeometry().size());
    resize(size);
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
