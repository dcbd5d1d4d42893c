#pragma once
// The dialog framework's own messages for a refused OK. They belong to the framework, not to
// any one dialog, so every dialog shows them alike.

#include <QString>

class QWidget;

namespace varnolt {

inline constexpr const char* kEnterIntegerMessage = "Please enter an integer.";
inline constexpr const char* kEnterIntegerInRangeMessage = "Please enter an integer between %1 and %2.";
inline constexpr const char* kTooManyCharactersMessage = "Please enter no more than %1 characters.";

// A warning box captioned with the application's name, modal over `dialog`.
void showValidationMessage(QWidget& dialog, const QString& text);

}  // namespace varnolt
