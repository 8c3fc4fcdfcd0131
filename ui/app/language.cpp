#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace ProgramLanguage {

Language fromEnvironment()
{
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value.startsWith(QLatin1String("en")) ? Language::English : Language::German;
    }
    return Language::German;
}

std::optional<Language> fromCode(const QString &code)
{
    if (code == QLatin1String("de"))
        return Language::German;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString translate(Language language, const char *context, const char *source)
{
    if (language == Language::German)
        return QString::fromUtf8(source);
    QTranslator translator;
    const QString translated = translator.load(QStringLiteral(":/translations/tavelin_en.qm"))
        ? translator.translate(context, source)
        : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

QString literal(const QString &typed)
{
    QString shown;
    shown.reserve(typed.size());
    for (const QChar character : typed) {
        const char16_t code = character.unicode();
        if (code == u'\n')
            shown += QLatin1String("\\n");
        else if (code == u'\r')
            shown += QLatin1String("\\r");
        else if (code == u'\t')
            shown += QLatin1String("\\t");
        // Other control characters, and the line and paragraph separators
        // that some terminals and viewers break at.
        else if (character.category() == QChar::Other_Control || code == 0x2028 || code == 0x2029)
            shown += code < 0x100 ? QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'))
                                  : QStringLiteral("\\u%1").arg(uint(code), 4, 16, QLatin1Char('0'));
        else
            shown += character;
    }
    return shown;
}

void install(Language language)
{
    static QTranslator *installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // The program's texts are German in its code, Qt's own (context menus,
    // dialogs, message boxes) English in Qt's: one of the two needs a
    // translation. The program carries its own; Qt's come with Qt
    // (Debian's qt6-translations-l10n).
    const QString file = language == Language::English
        ? QStringLiteral(":/translations/tavelin_en.qm")
        : QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    // Owned by the application, which keeps using it until it ends or the
    // language changes.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (translator->load(file)) {
        QCoreApplication::installTranslator(translator.get());
        installed = translator.release();
    }
    QLocale::setDefault(language == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                      : QLocale(QLocale::German, QLocale::Germany));
}

} // namespace ProgramLanguage
