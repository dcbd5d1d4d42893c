#include "dialogs/DialogUnits.h"

#include <QFontMetrics>
#include <QLabel>

namespace varnolt {

namespace {
// The templates ask for the device's Japanese "System" font, 9 point. On the desktop a Japanese face takes
// its place, so that the units (and with them every control) are measured on the glyphs the
// dialogs mostly show; a Latin-only face would leave the Japanese texts too little room.
constexpr const char* kTemplateFontFamilies[] = {"Noto Sans CJK JP", "Noto Sans JP"};
constexpr int kTemplateFontPoints = 9;
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    QFontMetrics fm(font);
    // The average width of the 52 letters, rounded half up.
    averageCharWidth_ = (fm.horizontalAdvance(QString::fromLatin1(kAlphabet)) / 26 + 1) / 2;
    charHeight_ = fm.height();
}

DialogUnits setUpTemplate(QDialog& dialog, const QString& caption, int width, int height)
{
    QFont font = dialog.font();
    QStringList families;
    for (const char* f : kTemplateFontFamilies)
        families << QString::fromLatin1(f);
    font.setFamilies(families);
    font.setPointSize(kTemplateFontPoints);
    dialog.setFont(font);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    DialogUnits units(dialog.font());
    dialog.setFixedSize(units.x(width), units.y(height));
    return units;
}

void growToFitText(QDialog& dialog, QLabel& label, std::initializer_list<QWidget*> below)
{
    const int missing = label.heightForWidth(label.width()) - label.height();
    if (missing <= 0)
        return;
    label.resize(label.width(), label.height() + missing);
    for (QWidget* w : below)
        w->move(w->x(), w->y() + missing);
    dialog.setFixedSize(dialog.width(), dialog.height() + missing);
}

void setControlId(QWidget& control, int id)
{
    control.setObjectName(QString::number(id));
}

}  // namespace varnolt
