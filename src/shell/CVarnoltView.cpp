#include "shell/CVarnoltView.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "dialogs/CHelpDlg.h"
#include "devices/DeviceServices.h"
#include "platform/Platform.h"
#include "raster/DibSurface.h"
#include "shell/PlayHint.h"
#include "shell/PlayMode.h"
#include "shell/WindowPicture.h"

namespace varnolt {

namespace {
// One notch of a common mouse wheel; finer wheels and touchpads add up to it.
constexpr int kWheelNotch = QWheelEvent::DefaultDeltasPerStep;
}  // namespace

CVarnoltView::CVarnoltView(AskingPlatform& platform, std::string directory, DeviceServices& services, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      editor_(platform, std::move(directory)),
      services_(services),
      screen_(kScreenWidth, kScreenHeight, QImage::Format_RGB32)
{
    session_ = std::make_unique<DeviceServiceSession>(services_, platform_, [this] { platform_.requestClose(); });
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Any size fits the screen in it; below a quarter there is nothing left to edit with.
    setMinimumSize(kScreenWidth / 4, kScreenHeight / 4);
    setMouseTracking(true);  // the status bar follows the pointer with the buttons up
    screen_.fill(Qt::white);
}

CVarnoltView::~CVarnoltView() = default;

void CVarnoltView::leaveHandler()
{
    if (--handlerDepth_ != 0)
        return;
    followOutline();
    emit handled();
    if (handlersDone_)
        handlersDone_();
}

uintptr_t CVarnoltView::windowId() const
{
    // The stand-in services only need something that names this window.
    return reinterpret_cast<uintptr_t>(this);
}

void CVarnoltView::create(int32_t firstLevel)
{
    handle([this, firstLevel] { editor_.create(firstLevel); });
}

void CVarnoltView::initialUpdate()
{
    handle([this] {
        session_->open(windowId());
        platform_.leaveFullScreen();
        {
            CHelpDlg help;
            help.exec();
        }
        platform_.enterFullScreen();
    });
}

void CVarnoltView::present(const DibSurface& surface)
{
    // While playing, an editor redraw (a reload, say) waits: leaving play shows its surface.
    if (!surface.isCreated() || (play_ && &surface == &editor_.surface()))
        return;
    const DibSurface* shown = &surface;
    if (overlay_ && &surface == &editor_.surface()) {
        if (!overlaid_)
            overlaid_ = std::make_unique<DibSurface>();
        if (!overlaid_->isCreated())
            overlaid_->create(kScreenWidth, kScreenHeight);
        if (overlaid_->isCreated()) {
            for (int32_t y = 0; y < kScreenHeight; ++y)
                std::memcpy(overlaid_->pixels + overlaid_->offsetOf(0, y), surface.row(y), size_t{3} * kScreenWidth);
            overlay_(*overlaid_);
            shown = overlaid_.get();
        }
    }
    const QRect changed = copyScreenArea(*shown, screen_);
    if (changed.isEmpty() && !blackPainted_)
        return;
    const ViewScale s = viewScale();
    if (s.sharp && s.whole > 1 && picture_.size() == s.device.size())
        enlargeByWhole(screen_, s.whole, picture_, changed);
    else
        picture_ = QImage();  // made again at the next paint
    // Only what changed goes to the window system; the black border stays as it was painted.
    // A window painted black before the editor was ready gets the whole picture once.
    update(blackPainted_ ? s.logical().toAlignedRect() : s.logicalCover(changed));
    blackPainted_ = false;
    followOutline();
}

void CVarnoltView::setOverlay(std::function<void(DibSurface&)> overlay)
{
    overlay_ = std::move(overlay);
    if (!play_ && editor_.isReady())
        present(editor_.surface());
}

QSize CVarnoltView::sizeHint() const
{
    return {kScreenWidth, kScreenHeight};
}

ViewScale CVarnoltView::viewScale() const
{
    return ViewScale::of(size(), devicePixelRatioF(), zoom_);
}

void CVarnoltView::setZoom(Zoom zoom)
{
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    picture_ = QImage();
    outlineShown_ = outline();  // the whole view is painted again
    update();
}

void CVarnoltView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    outlineShown_ = outline();  // a resized widget is painted whole
}

std::optional<SelectionOutline> CVarnoltView::outline() const
{
    if (play_ || !editor_.isReady())
        return std::nullopt;
    return outlineOf(editor_.level(), editor_.lastPicked());
}

void CVarnoltView::followOutline()
{
    const std::optional<SelectionOutline> now = outline();
    if (now == outlineShown_)
        return;
    const ViewScale s = viewScale();
    if (outlineShown_)
        update(outlineBounds(*outlineShown_, s));
    if (now)
        update(outlineBounds(*now, s));
    outlineShown_ = now;
}

void CVarnoltView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const ViewScale s = viewScale();
    const QRectF target = s.logical();
    // Outside the screen area the window is black, as around a phone's display.
    const QRectF all = rect();
    painter.fillRect(QRectF(all.left(), all.top(), all.width(), target.top() - all.top()), Qt::black);
    painter.fillRect(QRectF(all.left(), target.bottom(), all.width(), all.bottom() + 1 - target.bottom()), Qt::black);
    painter.fillRect(QRectF(all.left(), target.top(), target.left() - all.left(), target.height()), Qt::black);
    painter.fillRect(QRectF(target.right(), target.top(), all.right() + 1 - target.right(), target.height()), Qt::black);
    // Before the editor is ready there is nothing to show yet.
    if (!editor_.isReady()) {
        painter.fillRect(target, Qt::black);
        blackPainted_ = true;
        return;
    }
    painter.setClipRegion(event->region());
    if (s.sharp) {
        // Enlarged here, by whole numbers of device pixels, so the window system only copies
        // pixels, and only those that need painting.
        if (s.whole == 1) {
            picture_ = QImage();
            // The screen's own pixels, one device pixel each.
            if (screen_.devicePixelRatio() != s.dpr)
                screen_.setDevicePixelRatio(s.dpr);
            painter.drawImage(target.topLeft(), screen_);
        } else {
            if (picture_.size() != s.device.size())
                enlargeByWhole(screen_, s.whole, picture_);
            picture_.setDevicePixelRatio(s.dpr);
            painter.drawImage(target.topLeft(), picture_);
        }
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, screen_);
    }
    // The pick is the view's, drawn over the picture; it is never part of the picture.
    if (const std::optional<SelectionOutline> shown = outline())
        drawOutline(painter, *shown, s);
    if (play_ && play_->hintShown()) {
        const play::ScreenRect b = play_->hintBox();
        const QRectF box(s.toLogical(QPointF(b.x, b.y)), s.toLogical(QPointF(b.x + b.w, b.y + b.h)));
        paintPlayHint(painter, box, s.factorX() / s.dpr, play_->hintText());
    }
    emit painted();
}

void CVarnoltView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && !stylusDown_) {
        emit itemMenuRequested(toScreen(event->position()), event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    stylusDown_ = true;
    const QPoint p = toScreen(event->position());
    handle([&] { editor_.onStylusPress(p.x(), p.y()); });
}

void CVarnoltView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void CVarnoltView::mouseMoveEvent(QMouseEvent* event)
{
    if (editor_.isReady())
        emit pointerMoved(toScreen(event->position()));
    if (!stylusDown_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = toScreen(event->position());
    handle([&] { editor_.onStylusMove(p.x(), p.y()); });
}

void CVarnoltView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !stylusDown_)
        return;
    stylusDown_ = false;
    const QPoint p = toScreen(event->position());
    handle([&] { editor_.onStylusRelease(p.x(), p.y()); });
}

namespace {

int virtualKeyOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    default:
        return 0;
    }
}

}  // namespace

// Ctrl+arrows move the last picked item; a held key repeats the move, and the whole hold is
// one undo step, taken when the key goes up.
bool CVarnoltView::nudgeKey(const QKeyEvent& event, bool pressed)
{
    int dx = 0, dy = 0;
    switch (event.key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: return false;
    }
    if (!pressed) {
        // Ctrl may go up first; an arrow that went down with it still ends the step.
        if (!nudging_.count(event.key()))
            return false;
        if (!event.isAutoRepeat()) {
            nudging_.erase(event.key());
            handle([this] { editor_.commitEdit(); });
        }
        return true;
    }
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    if (!event.isAutoRepeat())
        nudging_.insert(event.key());
    handle([&] { editor_.nudge(dx, dy); });
    return true;
}

void CVarnoltView::keyPressEvent(QKeyEvent* event)
{
    if (nudgeKey(*event, true))
        return;
    const int key = virtualKeyOf(*event);
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        pressedKeys_.insert(key);
}

void CVarnoltView::keyReleaseEvent(QKeyEvent* event)
{
    if (nudgeKey(*event, false))
        return;
    const int key = virtualKeyOf(*event);
    if (!key || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Only a key pressed here counts: the Enter that closed a dialog is released over the view.
    if (pressedKeys_.erase(key) == 0)
        return;
    handle([&] { editor_.onKeyRelease(key); });
}

void CVarnoltView::wheelEvent(QWheelEvent* event)
{
    if (!services_.navWheelOpen()) {
        event->ignore();
        return;
    }
    wheelRemainder_ += event->angleDelta().y();
    while (std::abs(wheelRemainder_) >= kWheelNotch) {
        // A positive delta is the wheel turned away from the user.
        const bool away = wheelRemainder_ > 0;
        wheelRemainder_ -= away ? kWheelNotch : -kWheelNotch;
        handle([&] { editor_.onNavMessage(kNavWheelMessage, away ? kNavGesturePrevious : kNavGestureNext); });
    }
}

void CVarnoltView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    handle([this] {
        platform_.enterFullScreen();
        session_->open(windowId());
    });
}

void CVarnoltView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    pressedKeys_.clear();
    if (!nudging_.empty()) {
        nudging_.clear();
        handle([this] { editor_.commitEdit(); });
    }
    handle([this] {
        platform_.leaveFullScreen();
        session_->close();
    });
}

void CVarnoltView::startPlay(bool fromPointer)
{
    if (play_ || handlerRunning() || stylusDown_ || !editor_.isReady())
        return;
    LevelPoint start = editor_.level().ballStart;
    if (fromPointer) {
        const QPoint p = toScreen(mapFromGlobal(QCursor::pos()));
        start = {p.x(), p.y()};
    }
    // Canvas point (x, y) is the centre of screen pixel (x, y).
    play_ = std::make_unique<PlayMode>(
        *this, editor_.level(), start, [this](const DibSurface& surface) { present(surface); },
        [this](QPointF p) { return viewScale().toCanvasPoint(p) - QPointF(0.5, 0.5); });
    connect(play_.get(), &PlayMode::leaveRequested, this, &CVarnoltView::stopPlay, Qt::QueuedConnection);
    connect(this, &CVarnoltView::painted, play_.get(), &PlayMode::notePainted);
    connect(play_.get(), &PlayMode::hintChanged, this, qOverload<>(&QWidget::update));
    // Play's keys arrive through the view, wherever in the window the keyboard was.
    setFocus(Qt::OtherFocusReason);
    followOutline();
    emit playingChanged(true);
}

void CVarnoltView::stopPlay()
{
    if (!play_)
        return;
    play_.reset();
    // Play drew into a surface of its own: the editor's is as it was left, and so is the pick.
    present(editor_.surface());
    followOutline();
    emit playingChanged(false);
}

void CVarnoltView::undo()
{
    handle([this] { editor_.undo(); });
}

void CVarnoltView::redo()
{
    handle([this] { editor_.redo(); });
}

}  // namespace varnolt
