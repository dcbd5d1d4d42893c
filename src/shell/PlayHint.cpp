/*
 * Supplies the controls hint shown over a playtest: its text, the band of canvas it goes in, and
 * the painting of its rounded panel. Placing measures the text at scale 1, in canvas pixels, while
 * painting takes a box and multiplies font, padding and corner radius by the caller's scale. The
 * two fit together only as long as both use the same constants.
 */
#include "shell/PlayHint.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace varnolt {

namespace {

// Canvas pixels: the text's size and the room round it.
constexpr int kHintPixelSize = 15;
constexpr int kHintPadding = 10;
constexpr int kHintCornerRadius = 8;
const QColor kHintBacking(20, 20, 24, 200);
const QColor kHintText(250, 246, 236);

QFont hintFont(double scale)
{
    QFont font;
    // At scale 0.5 the size is 7.5, rounded to 8. The floor of 1 is there because Qt refuses a
    // pixel size of zero or less.
    font.setPixelSize(std::max(1, qRound(kHintPixelSize * scale)));
    return font;
}

}  // namespace

QString playHintText()
{
    // The phone's own texts are Japanese; the English ones come from the translation.
    return QCoreApplication::translate("varnolt::PlayHint",
                                       "矢印キー / W A S D：傾ける\n"
                                       "Shift を押したまま：小さく傾ける\n"
                                       "マウスボタンを押したまま：ポインターの方へ転がす\n"
                                       "P：一時停止　R：やり直し　Esc / F5：編集に戻る");
}

play::ScreenRect placePlayHint(const QString& text, const play::KeepClear& keep)
{
    const QFontMetrics metrics(hintFont(1));
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, text);
    // A text 200 wide asks for 220, the padding counted on both sides, unless the cap is lower.
    const int w = std::min(bounds.width() + 2 * kHintPadding, 480 - 2 * play::kTextMargin);
    const int h = bounds.height() + 2 * kHintPadding;
    return play::placeBand(w, h, keep);
}

void paintPlayHint(QPainter& painter, const QRectF& box, double scale, const QString& text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHintBacking);
    painter.drawRoundedRect(box, kHintCornerRadius * scale, kHintCornerRadius * scale);
    painter.setPen(kHintText);
    painter.setFont(hintFont(scale));
    painter.drawText(box.adjusted(kHintPadding * scale, kHintPadding * scale, -kHintPadding * scale,
                                  -kHintPadding * scale),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
    painter.restore();
}

}  // namespace varnolt
