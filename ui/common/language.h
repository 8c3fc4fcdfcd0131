#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The language the program speaks, by its code ("de", "en"). Its texts are
// written in German; every other language is a translation carried in the
// program (":/translations/tavelin_<code>.qm"), so the languages there are
// are found from those files rather than listed here.
class Language
{
public:
    static const Language German;
    static const Language English;

    // German, the language of the program's own texts.
    Language() = default;
    // A language by its code; ProgramLanguage::fromCode() says whether the
    // program carries it.
    explicit Language(QString code)
        : m_code(std::move(code))
    { }

    const QString &code() const { return m_code; }

    friend bool operator==(const Language &, const Language &) = default;

private:
    QString m_code = QStringLiteral("de");
};

inline const Language Language::German{QStringLiteral("de")};
// Qt's own texts are written in English: it needs no translation of them.
inline const Language Language::English{QStringLiteral("en")};

namespace ProgramLanguage {

// The codes of the languages among files, the names of the translations the
// program carries: "de" first, then the <code> of each tavelin_<code>.qm in
// alphabetical order.
QStringList codesIn(const QStringList &files);

// The codes of the languages the program speaks, as codesIn() finds them in
// the translations it carries.
QStringList codes();

// The language that a locale setting's value (as in LANG: "en_US.UTF-8")
// names among codes: the one whose code the value starts with, the longest
// where several do; German where none does, C and POSIX included.
Language fromLocaleName(const QString &value, const QStringList &codes);

// The language of the user's interface language, the first of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG that is set, among those the program speaks
// (fromLocaleName()).
Language fromEnvironment();

// The language of a code as the command line names it ("de", "en"), if the
// program speaks it; nothing for others.
std::optional<Language> fromCode(const QString &code);

// Makes language the one of every text from now on: the program's own, those
// of Qt's standard controls (context menus, dialogs, message boxes), and the
// number and date formats (QLocale's default). Call after the application
// object exists; a later call replaces an earlier one.
void install(const Language &language);

// Makes language's number and date formats QLocale's default, as install()
// does; unlike install() it works before the application object exists, so
// that what the command line reads is read as the program's language writes
// it.
void installFormats(const Language &language);

// A text of the program in language, before the application object exists
// (and so before install() can work): for what must be said when the
// application cannot start. source is the German text as marked for
// translation with QT_TRANSLATE_NOOP(context, ...).
QString translate(const Language &language, const char *context, const char *source);

// What the user typed, as a message repeats it: literally, but on one line,
// so control characters are written as escapes ("\n" for a line break), as
// are the format characters that show nothing or turn the writing direction
// ("\u202e"), and nothing in it is read as a placeholder.
QString literal(const QString &typed);

} // namespace ProgramLanguage
