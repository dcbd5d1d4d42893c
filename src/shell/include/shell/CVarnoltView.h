#pragma once
// The editor view: owns the Editor (and with it the level, the editing state and the surface),
// turns mouse, key, wheel and focus events into the editor's stylus, key, wheel and focus
// handling, and paints the last presented screen, scaled to fit (ViewScale) and centred, with
// the picked item outlined over it.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "editor/Editor.h"
#include "shell/SelectionOutline.h"
#include "shell/ViewScale.h"

namespace varnolt {

class DeviceServiceSession;
class DeviceServices;
class AskingPlatform;
class PlayMode;

class CVarnoltView : public QWidget {
    Q_OBJECT
public:
    CVarnoltView(AskingPlatform& platform, std::string directory, DeviceServices& services, QWidget* parent = nullptr);
    ~CVarnoltView() override;

    Editor& editor() { return editor_; }
    // The phone's screen at one logical pixel per canvas pixel.
    QSize sizeHint() const override;

    // The view's creation: the editor creates its surface, loads level `firstLevel` (1 unless
    // the command line named a level file) and draws it.
    void create(int32_t firstLevel = 1);
    // Once, after creation and before the main window first shows: the device services, then
    // the help text with the window given back, then full screen again.
    void initialUpdate();

    // Copies the surface's screen area into the window's picture and asks for a paint.
    void present(const DibSurface& surface);
    const QImage& screen() const { return screen_; }
    // Drawn over a copy of the editor's screen area before it reaches the window's picture, so
    // the editor's own surface stays exactly as the editor drew it; none when empty. Not drawn
    // over play.
    void setOverlay(std::function<void(DibSurface&)> overlay);

    // Where the 480 x 640 screen lies in the widget, for its size and device-pixel ratio.
    ViewScale viewScale() const;
    Zoom zoom() const { return zoom_; }
    void setZoom(Zoom zoom);
    // The screen in the widget's logical coordinates.
    QRectF screenRect() const { return viewScale().logical(); }
    // A widget position as a screen pixel, held to the screen as the stylus is.
    QPoint toScreen(QPointF widgetPos) const { return viewScale().toCanvas(widgetPos); }
    // A canvas point as a widget position (pixel x covers x..x+1).
    QPointF toWidget(QPointF canvas) const { return viewScale().toLogical(canvas); }
    // The outline the view shows around the picked item, none while nothing is picked or
    // while playing.
    std::optional<SelectionOutline> outline() const;

    // True while one of the view's handlers runs, including while it waits in a box or dialog.
    bool handlerRunning() const { return handlerDepth_ > 0; }
    // Called when the outermost handler has returned.
    void setHandlersDone(std::function<void()> done) { handlersDone_ = std::move(done); }

    // Runs `f` as one handler of the view.
    template <class F>
    void handle(F&& f)
    {
        ++handlerDepth_;
        struct Leave {
            CVarnoltView* v;
            ~Leave() { v->leaveHandler(); }
        } leave{this};
        f();
    }

    void undo();
    void redo();

    // Plays the level as it is now, unsaved edits included, from its ball start or, for this
    // run only, from the pointer. Nothing of the editor changes; leaving (Esc or F5) shows its
    // picture again. Does nothing while a handler or a stylus gesture runs.
    void startPlay(bool fromPointer);
    // Back to editing as it was; Esc and F5 in play come here.
    void stopPlay();
    bool playing() const { return play_ != nullptr; }
    PlayMode* playMode() { return play_.get(); }

signals:
    // A paint that showed the editor's screen has finished.
    void painted();
    // The outermost handler has returned: what the window shows of the editor may have changed.
    void handled();
    // The pointer is over screen pixel `at` (buttons up or down).
    void pointerMoved(QPoint at);
    // A right click on screen pixel `at`, at `global` on the desktop.
    void itemMenuRequested(QPoint at, QPoint global);
    // Play began (true) or ended (false): editing commands wait meanwhile.
    void playingChanged(bool playing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void leaveHandler();
    // Repaints where the outline was and where it is now, when it moved.
    void followOutline();
    // Ctrl+arrow presses and releases; false for any other key.
    bool nudgeKey(const QKeyEvent& event, bool pressed);
    uintptr_t windowId() const;

    AskingPlatform& platform_;
    Editor editor_;
    DeviceServices& services_;
    std::unique_ptr<DeviceServiceSession> session_;
    QImage screen_;   // the screen area, 480 x 640, in the window's 32-bit format
    QImage picture_;  // screen_ enlarged by the whole scale it was last painted at
    Zoom zoom_ = Zoom::Fit;
    std::optional<SelectionOutline> outlineShown_;  // what the window shows, or is about to
    std::function<void(DibSurface&)> overlay_;
    std::unique_ptr<DibSurface> overlaid_;  // the editor's screen area with the overlay over it
    bool blackPainted_ = false;  // a paint before the editor was ready left the picture black
    bool stylusDown_ = false;
    std::set<int> pressedKeys_;
    std::set<int> nudging_;  // arrows pressed with Ctrl and not yet released
    int wheelRemainder_ = 0;
    int handlerDepth_ = 0;
    std::function<void()> handlersDone_;
    std::unique_ptr<PlayMode> play_;
};

}  // namespace varnolt
