#pragma once
// A pack's comment as the tool prints it.

#include <QString>

#include <string>

namespace varnolt {

QString fromComment(const std::u16string& comment);

// A pack comes from someone else: its comment must not reach the terminal as control codes
// (an escape sequence could rewrite the screen), so those show as U+FFFD. CR LF becomes LF.
QString forTerminal(const std::u16string& comment);

}  // namespace varnolt
