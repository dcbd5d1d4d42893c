#include "shell/Translation.h"

#include <QCoreApplication>
#include <QSettings>

namespace varnolt {

namespace {
// lrelease's output, embedded by the build under :/i18n.
constexpr const char* kEnglishTranslation = ":/i18n/varnolt_en.qm";
}  // namespace

std::optional<Language> storedLanguage(const QSettings& settings)
{
    return languageFromCode(settings.value(QLatin1String(kLanguageSettingKey)).toString().toStdString());
}

void storeLanguage(QSettings& settings, Language language)
{
    settings.setValue(QLatin1String(kLanguageSettingKey), QString::fromLatin1(languageCode(language)));
}

Language startLanguage(std::optional<Language> fromCommandLine, const QSettings& settings)
{
    if (fromCommandLine)
        return *fromCommandLine;
    return storedLanguage(settings).value_or(Language::Japanese);
}

Translation::~Translation()
{
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

bool Translation::install(Language language)
{
    if (language == Language::Japanese) {
        if (installed_)
            QCoreApplication::removeTranslator(&translator_);
        installed_ = false;
        return true;
    }
    if (installed_)
        return true;
    if (!translator_.load(QString::fromLatin1(kEnglishTranslation)))
        return false;
    installed_ = QCoreApplication::installTranslator(&translator_);
    return installed_;
}

}  // namespace varnolt
