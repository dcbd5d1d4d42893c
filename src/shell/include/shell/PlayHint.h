#pragma once
// The controls shown over the play picture when play starts, in the editor's language: drawn by
// the widget that shows play, not part of the picture, so the tool's pictures never have it.

#include <QRect>
#include <QRectF>
#include <QString>

#include "play/PlayLayout.h"

class QPainter;

namespace varnolt {

// The lines of the hint.
QString playHintText();

// The hint's box in canvas pixels for `text`, kept clear of `keep` (see play::placeBand).
play::ScreenRect placePlayHint(const QString& text, const play::KeepClear& keep);

// Paints the hint into `box`, the widget rectangle the canvas box placePlayHint gave is shown in
// at `scale` widget (logical) pixels per canvas pixel.
void paintPlayHint(QPainter& painter, const QRectF& box, double scale, const QString& text);

}  // namespace varnolt
