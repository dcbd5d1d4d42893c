#include "dialogs/ValidationMessages.h"

#include <QMessageBox>

#include "dialogs/ApplicationName.h"

namespace varnolt {

void showValidationMessage(QWidget& dialog, const QString& text)
{
    QMessageBox::warning(&dialog, QString::fromLatin1(kApplicationName), text);
}

}  // namespace varnolt
