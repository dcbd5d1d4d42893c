#pragma once
// The editor's language on the desktop: the Qt translation of its texts, and where the choice is
// remembered. It comes from --language, else from the settings (organisation and application
// "Varnolt", key "language", "ja" or "en"), else it is Japanese.

#include <optional>

#include <QString>
#include <QTranslator>

#include "editor/Language.h"

class QSettings;

namespace varnolt {

inline constexpr const char* kLanguageSettingKey = "language";

// The language stored in `settings`, if it names one.
std::optional<Language> storedLanguage(const QSettings& settings);
void storeLanguage(QSettings& settings, Language language);
// --language when given, else the stored language, else Japanese.
Language startLanguage(std::optional<Language> fromCommandLine, const QSettings& settings);

// The application's translator. Installing one makes Qt send every widget a LanguageChange;
// boxes and dialogs look their texts up when they open, so they follow at once.
class Translation {
public:
    Translation() = default;
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;
    ~Translation();

    // Japanese removes the translator (the source texts are Japanese); English loads the
    // embedded translation. False, with nothing changed, when it cannot be loaded.
    bool install(Language language);

private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace varnolt
