#pragma once

#include <QString>

#include <optional>

// The language the program speaks. Its texts are written in German; English
// comes from the translation carried in the program.
enum class Language { German, English };

namespace ProgramLanguage {

// English when the user's interface language, from the first of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG that is set, starts with "en"; German in every
// other case, C and POSIX included.
Language fromEnvironment();

// "de" or "en", as the command line names a language; nothing for others.
std::optional<Language> fromCode(const QString &code);

// Makes language the one of every text from now on: the program's own, those
// of Qt's standard controls (context menus, dialogs, message boxes), and the
// number and date formats (QLocale's default). Call after the application
// object exists; a later call replaces an earlier one.
void install(Language language);

// A text of the program in language, before the application object exists
// (and so before install() can work): for what must be said when the
// application cannot start. source is the German text as marked for
// translation with QT_TRANSLATE_NOOP(context, ...).
QString translate(Language language, const char *context, const char *source);

// What the user typed, as a message repeats it: literally, but on one line,
// so control characters are written as escapes ("\n" for a line break) and
// nothing in it is read as a placeholder.
QString literal(const QString &typed);

} // namespace ProgramLanguage
