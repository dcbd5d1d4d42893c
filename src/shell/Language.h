#pragma once
// The language the editor speaks: its texts (Qt translations of the Japanese source texts) and
// the status panel's mode labels (the sprite sheet of that language). Japanese is the default.
// The choice comes from --language, else from the settings (organisation and application
// "Varnolt", key "language"), and a change from the window is remembered there.

#include <optional>

#include <QString>
#include <QTranslator>

#include "editor/SpriteSheet.h"

class QSettings;

namespace varnolt {

inline constexpr const char* kLanguageSettingKey = "language";

// "ja" and "en", the values of --language and of the setting.
std::optional<Language> languageFromCode(const QString& code);
QString languageCode(Language language);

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
