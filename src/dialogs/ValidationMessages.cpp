/*
 * Translates the shared validation messages and shows them in a modal warning box.
 */
#include "dialogs/ValidationMessages.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "platform/ApplicationName.h"

namespace varnolt {

QString validationText(const char* message)
{
    // The context must match the one the messages are marked with, or the English source comes
    // back.
    return QCoreApplication::translate(kValidationContext, message);
}

void showValidationMessage(QWidget& dialog, const QString& text)
{
    QMessageBox::warning(&dialog, QString::fromLatin1(kApplicationName), text);
}

}  // namespace varnolt
