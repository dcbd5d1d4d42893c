#pragma once
// One result of `check`: where (file, level, line), how bad, a stable code and an English text.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

enum class Severity { Warning, Error };

struct Finding {
    std::string file;
    int level = 0;  // 1..32 when known, else 0
    int line = 0;   // 1-based, 0 where no line applies
    Severity severity = Severity::Warning;
    std::string code;
    std::string message;
};

const char* severityName(Severity severity);

bool anyErrors(const std::vector<Finding>& findings);

// `text` with %1, %2, ... replaced by the arguments in order.
std::string fillIn(std::string_view text, std::initializer_list<std::string> args);

}  // namespace varnolt
