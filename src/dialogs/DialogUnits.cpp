#include "dialogs/DialogUnits.h"

#include <QFontMetrics>

namespace varnolt {

namespace {
// The template font; on a desktop without it the nearest face of that size stands in.
constexpr const char* kTemplateFontFamily = "System";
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
    font.setFamily(QString::fromLatin1(kTemplateFontFamily));
    font.setPointSize(kTemplateFontPoints);
    dialog.setFont(font);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    DialogUnits units(dialog.font());
    dialog.setFixedSize(units.x(width), units.y(height));
    return units;
}

void setControlId(QWidget& control, int id)
{
    control.setObjectName(QString::number(id));
}

}  // namespace varnolt
