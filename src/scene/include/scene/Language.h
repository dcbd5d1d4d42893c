#pragma once
// The language the editor speaks: its texts and the status panel's mode labels. Japanese, the
// language of the source texts, is the default; "ja" and "en" name them on command lines and in
// the settings.

#include <optional>
#include <string_view>

namespace varnolt {

enum class Language { Japanese, English };

inline std::optional<Language> languageFromCode(std::string_view code)
{
    if (code == "ja")
        return Language::Japanese;
    if (code == "en")
        return Language::English;
    return std::nullopt;
}

inline const char* languageCode(Language language)
{
    return language == Language::English ? "en" : "ja";
}

}  // namespace varnolt
