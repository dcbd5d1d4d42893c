#pragma once
// The editor's language on the desktop: the Qt translation of its texts, and where the choice is
// remembered. It comes from --language, else from the settings (organisation and application
// "Varnolt", key "language", "ja" or "en"), else from the locale.

#include <optional>

#include <QString>
#include <QTranslator>

#include "scene/Language.h"

class QSettings;

namespace varnolt {

inline constexpr const char* kLanguageSettingKey = "language";

// The language stored in `settings`, if it names one.
std::optional<Language> storedLanguage(const QSettings& settings);
void storeLanguage(QSettings& settings, Language language);
// The language for a locale name as the environment gives it ("ja_JP.UTF-8", "en_GB", "C.UTF-8"):
// Japanese for ja and for the C or POSIX locale (the phone's language, and what a system without
// a locale set gets), English for any other.
Language languageOfLocale(const QString& localeName);
// The locale that names the language of messages: LC_ALL, else LC_MESSAGES, else LANG, the first
// one set; none set is the C locale.
QString messagesLocaleName();
// The language the editor starts in: --language when given, else the stored language, else the
// locale's. Every start goes through here, so a caller that must follow the same choice (Qt's
// own translations, say) asks this.
Language startLanguage(std::optional<Language> fromCommandLine, const QSettings& settings,
                       const QString& localeName = messagesLocaleName());

// The application's translator. Installing one makes Qt send every widget a LanguageChange;
// boxes and dialogs look their texts up when they open, so they follow at once.
class Translation {
public:
    Translation() = default;
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;
    ~Translation();

    // The texts of the sources are Japanese (the phone's) and English (the desktop's); each
    // language has its embedded translation of the others. Japanese also loads Qt's own texts
    // (Yes, No, Cancel, the file dialog) from the system's Qt translations, when they are there:
    // without them Qt's buttons stay English and everything else is still Japanese. False, with
    // nothing changed, when the embedded translation cannot be loaded.
    bool install(Language language);

private:
    void removeAll();

    QTranslator texts_;
    QTranslator qt_;
    bool textsInstalled_ = false;
    bool qtInstalled_ = false;
    std::optional<Language> language_;
};

}  // namespace varnolt
