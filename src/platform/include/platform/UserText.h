#pragma once
// The core's texts that a user sees (messages, questions, prompts) are marked where they are
// defined with VARNOLT_USER_TEXT. The core shows them as they are, in Japanese; the Qt shell
// looks each up under kUserTextContext when it reaches a box or a dialog. The translation update
// (`make translations`) reads the mark as Qt's QT_TRANSLATE_NOOP, so every marked text lands in
// translations/varnolt_en.ts, and the completeness test fails on one without a translation.

#include <string>
#include <string_view>

// The context is spelt out at every mark because the update step reads the source text, not
// the preprocessed one; it must be kUserTextContext.
#define VARNOLT_USER_TEXT(context, text) text

namespace varnolt {

inline constexpr const char* kUserTextContext = "Varnolt";

// `format` with `path` in place of its one %s; the path is taken as it is, never as a format.
inline std::string withPath(std::string_view format, std::string_view path)
{
    std::string text(format);
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

}  // namespace varnolt
