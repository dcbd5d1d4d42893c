/*
 * Chooses the language of the texts and installs the Qt translators for it. startLanguage()
 * prefers the command line, then the stored setting, then a locale name such as
 * messagesLocaleName() reads from the environment. Translation holds one translator for the
 * program's texts and one for Qt's own, with flags that tell removeAll() which of them to take
 * off.
 */
#include "shell/Translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>

namespace varnolt {

namespace {
// lrelease's output, embedded by the build under :/i18n.
QString embeddedTranslation(Language language)
{
    return QStringLiteral(":/i18n/varnolt_%1.qm").arg(QLatin1String(languageCode(language)));
}
// Qt's own texts in Japanese, from the system's Qt translation package.
constexpr const char* kQtJapanese = "qtbase_ja";
}  // namespace

std::optional<Language> storedLanguage(const QSettings& settings)
{
    return languageFromCode(settings.value(QLatin1String(kLanguageSettingKey)).toString().toStdString());
}

void storeLanguage(QSettings& settings, Language language)
{
    settings.setValue(QLatin1String(kLanguageSettingKey), QString::fromLatin1(languageCode(language)));
}

// "ja_JP.UTF-8" is cut to "ja_JP" and then to "ja", which gives Japanese; "de_DE@euro" is cut to
// "de" and gives English.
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
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. A variable set to nothing counts as not
    // set, and the next one is tried.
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
    removeAll();
}

void Translation::removeAll()
{
    if (textsInstalled_)
        QCoreApplication::removeTranslator(&texts_);
    if (qtInstalled_)
        QCoreApplication::removeTranslator(&qt_);
    textsInstalled_ = qtInstalled_ = false;
}

bool Translation::install(Language language)
{
    if (language_ == language)
        return true;
    // Tested before anything is removed, so a missing translation leaves the present language in
    // place.
    if (!QFile::exists(embeddedTranslation(language)))
        return false;
    removeAll();
    if (!texts_.load(embeddedTranslation(language)))
        return false;
    textsInstalled_ = QCoreApplication::installTranslator(&texts_);
    // Qt's own Japanese texts are optional: without that package the result is unaffected, and
    // only Qt's built-in texts stay untranslated.
    if (language == Language::Japanese &&
        qt_.load(QString::fromLatin1(kQtJapanese), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtInstalled_ = QCoreApplication::installTranslator(&qt_);
    language_ = language;
    return textsInstalled_;
}

}  // namespace varnolt
