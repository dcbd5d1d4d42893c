#pragma once
// The main window "Varnolt": holds the view, asks before closing over unsaved changes, and
// closes only once the view's handlers have returned, so no handler waiting in a box loses the
// window under it.

#include <QMainWindow>

namespace varnolt {

class CVarnoltView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Takes ownership of the view.
    explicit CMainFrame(CVarnoltView* view);
    ~CMainFrame() override;

    CVarnoltView& view() { return *view_; }

    // The first size of a window with no remembered geometry.
    void fitToScreen();

    // A close asked for by the editor (Exit Editor) or by a failed device service: carried out
    // from the event loop after the running handler, if any, has returned.
    void requestClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void closeWhenIdle();

    CVarnoltView* view_;
    bool closePending_ = false;
    bool closeQueued_ = false;
};

}  // namespace varnolt
