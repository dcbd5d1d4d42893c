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

Language languageOfLocale(const QString& localeName)
{
    // The language is what comes before the territory, the codeset and the modifier.
    const QString language = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0)
                                 .section(QLatin1Char('_'), 0, 0);
    if (language.isEmpty() || language == QLatin1String("C") || language == QLatin1String("POSIX")
        || language.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0)
        return Language::Japanese;
    return Language::English;
}

QString messagesLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return QString::fromLocal8Bit(value);
    }
    return QStringLiteral("C");
}

Language startLanguage(std::optional<Language> fromCommandLine, const QSettings& settings,
                       const QString& localeName)
{
    if (fromCommandLine)
        return *fromCommandLine;
    return storedLanguage(settings).value_or(languageOfLocale(localeName));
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
