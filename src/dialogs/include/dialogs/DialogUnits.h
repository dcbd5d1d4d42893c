#pragma once
// Dialog templates give positions in dialog units: a quarter of the dialog font's average
// character width across, an eighth of its height down. Dialogs are laid out from them by hand,
// so each control keeps the place and size its template gives.

#include <QDialog>
#include <QRect>
#include <QString>
#include <initializer_list>

class QLabel;

namespace varnolt {

// What a modal run of one of our dialogs returns.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int dlu) const { return dlu * averageCharWidth_ / 4; }
    int y(int dlu) const { return dlu * charHeight_ / 8; }
    QRect rect(int x0, int y0, int w, int h) const { return {x(x0), y(y0), x(w), y(h)}; }

private:
    int averageCharWidth_;
    int charHeight_;
};

// Sets the caption, the fixed template size and the frame every template asks for (caption and
// system menu, no resizing), and returns the units for placing the controls.
DialogUnits setUpTemplate(QDialog& dialog, const QString& caption, int width, int height);

// A desktop face may set a label's text taller than its template box. The label grows by what is
// missing, the controls below it move down and the dialog grows with them, so no line is cut
// off and the relative layout stays.
void growToFitText(QDialog& dialog, QLabel& label, std::initializer_list<QWidget*> below);

// Tests and the layout find a control by its template ID.
void setControlId(QWidget& control, int id);

}  // namespace varnolt
