#pragma once
// The dialog framework's own messages for a refused OK. They belong to the framework, not to
// any one dialog, so every dialog shows them alike.

#include <QString>

class QWidget;

namespace varnolt {

inline constexpr const char* kValidationContext = "varnolt::ValidationMessages";
inline constexpr const char* kEnterIntegerMessage = QT_TRANSLATE_NOOP("varnolt::ValidationMessages", "Please enter an integer.");
inline constexpr const char* kEnterIntegerInRangeMessage =
    QT_TRANSLATE_NOOP("varnolt::ValidationMessages", "Please enter an integer between %1 and %2.");
inline constexpr const char* kTooManyCharactersMessage =
    QT_TRANSLATE_NOOP("varnolt::ValidationMessages", "Please enter no more than %1 characters.");

// One of the messages above in the language installed.
QString validationText(const char* message);

// A warning box captioned with the application's name, modal over `dialog`.
void showValidationMessage(QWidget& dialog, const QString& text);

}  // namespace varnolt
