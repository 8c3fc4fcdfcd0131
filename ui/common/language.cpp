#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <vector>

namespace ProgramLanguage {

namespace {

// Where the program carries its translations, one per language but German.
constexpr QLatin1String TranslationFolder(":/translations");

QString translationFile(const Language &language)
{
    return TranslationFolder + QStringLiteral("/tavelin_%1.qm").arg(language.code());
}

} // namespace

QStringList codesIn(const QStringList &files)
{
    // tavelin_<code>.qm, the code of word characters. Read without a regular
    // expression: this runs at every start, and the first match of one
    // compiles it to machine code, bringing 0.5 MB of PCRE2's compiler into
    // memory for the rest of the run.
    const QLatin1String prefix("tavelin_");
    const QLatin1String suffix(".qm");
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QStringList found;
    for (const QString &file : files) {
        if (!file.startsWith(prefix) || !file.endsWith(suffix))
            continue;
        const QString code = file.sliced(prefix.size(), file.size() - prefix.size() - suffix.size());
        if (!code.isEmpty() && std::all_of(code.cbegin(), code.cend(), isWordCharacter)
            && code != Language::German.code())
            found << code;
    }
    found.sort();
    found.removeDuplicates();
    found.prepend(Language::German.code());
    return found;
}

QStringList codes()
{
    return codesIn(QDir(TranslationFolder).entryList(QDir::Files));
}

Language fromLocaleName(const QString &value, const QStringList &codes)
{
    const QString *best = nullptr;
    for (const QString &code : codes) {
        if (value.startsWith(code) && (!best || code.size() > best->size()))
            best = &code;
    }
    return best ? Language(*best) : Language::German;
}

Language fromEnvironment()
{
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return fromLocaleName(value, codes());
    }
    return Language::German;
}

std::optional<Language> fromCode(const QString &code)
{
    if (codes().contains(code))
        return Language(code);
    return std::nullopt;
}

QString translate(const Language &language, const char *context, const char *source)
{
    if (language == Language::German)
        return QString::fromUtf8(source);
    QTranslator translator;
    const QString translated
        = translator.load(translationFile(language)) ? translator.translate(context, source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

QString literal(const QString &typed)
{
    QString shown;
    shown.reserve(typed.size());
    for (const char32_t code : typed.toUcs4()) {
        if (code == U'\n')
            shown += QLatin1String("\\n");
        else if (code == U'\r')
            shown += QLatin1String("\\r");
        else if (code == U'\t')
            shown += QLatin1String("\\t");
        // Other control characters, the line and paragraph separators that
        // some terminals and viewers break at, and the format characters:
        // those that turn the writing direction would reorder the message
        // around them, the others show nothing.
        else if (const QChar::Category category = QChar::category(code); category == QChar::Other_Control
                 || category == QChar::Other_Format || code == 0x2028 || code == 0x2029)
            shown += code < 0x100 ? QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'))
                : code < 0x10000  ? QStringLiteral("\\u%1").arg(uint(code), 4, 16, QLatin1Char('0'))
                                  : QStringLiteral("\\U%1").arg(uint(code), 8, 16, QLatin1Char('0'));
        else
            shown += QString::fromUcs4(&code, 1);
    }
    return shown;
}

void install(const Language &language)
{
    // Owned by the application, which keeps using them until it ends or the
    // language changes.
    static std::vector<QTranslator *> installed;
    for (QTranslator *translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed.clear();
    // The program's texts are German in its code, Qt's own (context menus,
    // dialogs, message boxes) English in Qt's: each language but these needs
    // its translation. The program carries its own; Qt's come with Qt
    // (Debian's qt6-translations-l10n).
    QStringList files;
    if (language != Language::German)
        files << translationFile(language);
    if (language != Language::English)
        files << QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                + QStringLiteral("/qtbase_%1.qm").arg(language.code());
    for (const QString &file : files) {
        auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
        if (translator->load(file)) {
            QCoreApplication::installTranslator(translator.get());
            installed.push_back(translator.release());
        }
    }
    installFormats(language);
}

void installFormats(const Language &language)
{
    QLocale::setDefault(QLocale(language.code()));
}

} // namespace ProgramLanguage
