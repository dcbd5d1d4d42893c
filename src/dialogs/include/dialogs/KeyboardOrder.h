#pragma once
// Dialogs placed by hand from their templates get their tab order from where the controls lie:
// top to bottom, then left to right, so Tab walks the dialog as it reads and the first control
// in that order has the focus when the dialog opens.

class QWidget;

namespace varnolt {

void orderTabsByLayout(QWidget& dialog);

}  // namespace varnolt
