#include "dialogs/KeyboardOrder.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace varnolt {

void orderTabsByLayout(QWidget& dialog)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->focusPolicy() & Qt::TabFocus)
            controls.push_back(w);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->geometry().topLeft(), pb = b->geometry().topLeft();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    // The chain is a ring through the dialog itself, and Qt leaves a ring that already reads in
    // this order as it is, starting wherever it started (at the first control made). The first
    // control by layout is where the focus is when the dialog opens.
    if (!controls.empty())
        controls.front()->setFocus(Qt::OtherFocusReason);
}

}  // namespace varnolt
