#include "dialogs/ValidationMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace varnolt {

void showValidationMessage(QWidget& dialog, const QString& text)
{
    QMessageBox::warning(&dialog, QApplication::applicationName(), text);
}

}  // namespace varnolt
