/*
 * Plays a level in a dialog of fixed size. The mode's present callback copies each picture into an
 * image and asks for a repaint, and painting draws that image with the hint on top.
 */
#include "shell/PlayWindow.h"

#include <QPainter>
#include <cstring>

#include "raster/DibSurface.h"
#include "shell/PlayHint.h"
#include "shell/PlayMode.h"

namespace varnolt {

namespace {
constexpr const char* kCaption = "Play";
}

PlayWindow::PlayWindow(const LevelData& level, QWidget* parent)
    : QDialog(parent), screen_(kScreenWidth, kScreenHeight, QImage::Format_BGR888)
{
    setWindowTitle(QString::fromLatin1(kCaption) + QStringLiteral(" ") + QString::number(level.currentLevel));
    setFixedSize(kScreenWidth, kScreenHeight);
    // The image covers the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    const auto present = [this](const DibSurface& surface) {
        // Copied row by row, three bytes a pixel, because QImage pads its rows and the surface's
        // rows may be laid out differently.
        for (int y = 0; y < kScreenHeight; ++y)
            std::memcpy(screen_.scanLine(y), surface.row(y), static_cast<size_t>(kScreenWidth) * 3);
        update();
    };
    // At its natural size the window's pixel (x, y) shows canvas point (x, y).
    play_ = std::make_unique<PlayMode>(*this, level, level.ballStart, present,
                                       [](QPointF p) { return p - QPointF(0.5, 0.5); });
    // Queued, so the mode's event handling returns before the dialog closes.
    connect(play_.get(), &PlayMode::leaveRequested, this, &QDialog::accept, Qt::QueuedConnection);
    connect(play_.get(), &PlayMode::hintChanged, this, qOverload<>(&QWidget::update));
}

PlayWindow::~PlayWindow() = default;

void PlayWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, screen_);
    if (play_->hintShown()) {
        const play::ScreenRect b = play_->hintBox();
        paintPlayHint(painter, QRectF(b.x, b.y, b.w, b.h), 1.0, play_->hintText());
    }
    play_->notePainted();
}

}  // namespace varnolt
