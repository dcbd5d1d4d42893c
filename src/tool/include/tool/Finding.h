#pragma once
// One result of `check`: where (file, level, line), how bad, a stable code and an English text.

#include <initializer_list>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "solve/Difficulty.h"

namespace varnolt {

// Info carries a measure (a level's difficulty), never a fault.
enum class Severity { Warning, Error, Info };

struct Finding {
    std::string file;
    int level = 0;  // 1..32 when known, else 0
    int line = 0;   // 1-based, 0 where no line applies
    Severity severity = Severity::Warning;
    std::string code;
    std::string message;
    std::optional<play::Difficulty> difficulty;  // with the code "difficulty"
};

const char* severityName(Severity severity);

bool anyErrors(const std::vector<Finding>& findings);

// `text` with %1, %2, ... replaced by the arguments in order.
std::string fillIn(std::string_view text, std::initializer_list<std::string> args);

}  // namespace varnolt
