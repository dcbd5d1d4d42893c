#pragma once
// A pack's comment as the tool prints it.

#include <QString>

#include <string>

namespace varnolt {

QString fromComment(const std::u16string& comment);

// A pack comes from someone else: its comment must not reach the terminal as control codes (an
// escape sequence could rewrite the screen), which show as U+FFFD, nor as format characters and
// line or paragraph separators (bidirectional overrides and isolates reorder what the terminal
// shows, invisible ones hide text), which show as visible escapes <U+XXXX>. Line breaks (CR LF
// becomes LF) and tabs stay.
QString forTerminal(const std::u16string& comment);

}  // namespace varnolt
