/*
 * Turns one code point into the text a message uses for it. shown() tries four answers in turn: a
 * row of the sorted Names table, the fullwidth digits and Latin letters, whose names are computed
 * from their offset, the bare code point for other characters that show nothing, and last the
 * character itself in quotes. The order matters, since the table's invisible characters would
 * otherwise lose their names to the bare code point.
 */
#include "characternames.h"

#include "language.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace CharacterNames {

namespace {

// One row of Names. code is the key that shown() searches by, so the rows have to stay in strictly
// rising order of it.
struct Named
{
    char32_t code;
    const char *name;
    char looksLike; // the code's letter or digit it passes for, or 0
};

// Kept to the characters a message has to name: those that show nothing or
// turn the text, and those a keyboard of another script types for a
// letter or digit of the code alphabet. The fullwidth forms are named by
// rule below. Sorted by code point.
constexpr Named Names[] = {
    {0x0000, "NULL", 0},
    {0x0009, "CHARACTER TABULATION", 0},
    {0x000A, "LINE FEED", 0},
    {0x000B, "LINE TABULATION", 0},
    {0x000C, "FORM FEED", 0},
    {0x000D, "CARRIAGE RETURN", 0},
    {0x001B, "ESCAPE", 0},
    {0x007F, "DELETE", 0},
    {0x0085, "NEXT LINE", 0},
    {0x00A0, "NO-BREAK SPACE", 0},
    {0x00AD, "SOFT HYPHEN", 0},
    {0x034F, "COMBINING GRAPHEME JOINER", 0},
    {0x0391, "GREEK CAPITAL LETTER ALPHA", 'A'},
    {0x0392, "GREEK CAPITAL LETTER BETA", 'B'},
    {0x0395, "GREEK CAPITAL LETTER EPSILON", 'E'},
    {0x0396, "GREEK CAPITAL LETTER ZETA", 'Z'},
    {0x0397, "GREEK CAPITAL LETTER ETA", 'H'},
    {0x039A, "GREEK CAPITAL LETTER KAPPA", 'K'},
    {0x039C, "GREEK CAPITAL LETTER MU", 'M'},
    {0x039D, "GREEK CAPITAL LETTER NU", 'N'},
    {0x03A1, "GREEK CAPITAL LETTER RHO", 'P'},
    {0x03A4, "GREEK CAPITAL LETTER TAU", 'T'},
    {0x03A5, "GREEK CAPITAL LETTER UPSILON", 'Y'},
    {0x03A7, "GREEK CAPITAL LETTER CHI", 'X'},
    {0x03BA, "GREEK SMALL LETTER KAPPA", 'k'},
    {0x03BD, "GREEK SMALL LETTER NU", 'v'},
    {0x0405, "CYRILLIC CAPITAL LETTER DZE", 'S'},
    {0x0408, "CYRILLIC CAPITAL LETTER JE", 'J'},
    {0x0410, "CYRILLIC CAPITAL LETTER A", 'A'},
    {0x0412, "CYRILLIC CAPITAL LETTER VE", 'B'},
    {0x0415, "CYRILLIC CAPITAL LETTER IE", 'E'},
    {0x0417, "CYRILLIC CAPITAL LETTER ZE", '3'},
    {0x041A, "CYRILLIC CAPITAL LETTER KA", 'K'},
    {0x041C, "CYRILLIC CAPITAL LETTER EM", 'M'},
    {0x041D, "CYRILLIC CAPITAL LETTER EN", 'H'},
    {0x0420, "CYRILLIC CAPITAL LETTER ER", 'P'},
    {0x0421, "CYRILLIC CAPITAL LETTER ES", 'C'},
    {0x0422, "CYRILLIC CAPITAL LETTER TE", 'T'},
    {0x0423, "CYRILLIC CAPITAL LETTER U", 'Y'},
    {0x0425, "CYRILLIC CAPITAL LETTER HA", 'X'},
    {0x0430, "CYRILLIC SMALL LETTER A", 'a'},
    {0x0435, "CYRILLIC SMALL LETTER IE", 'e'},
    {0x043A, "CYRILLIC SMALL LETTER KA", 'k'},
    {0x0440, "CYRILLIC SMALL LETTER ER", 'p'},
    {0x0441, "CYRILLIC SMALL LETTER ES", 'c'},
    {0x0443, "CYRILLIC SMALL LETTER U", 'y'},
    {0x0445, "CYRILLIC SMALL LETTER HA", 'x'},
    {0x0455, "CYRILLIC SMALL LETTER DZE", 's'},
    {0x0458, "CYRILLIC SMALL LETTER JE", 'j'},
    {0x061C, "ARABIC LETTER MARK", 0},
    {0x180E, "MONGOLIAN VOWEL SEPARATOR", 0},
    {0x2002, "EN SPACE", 0},
    {0x2003, "EM SPACE", 0},
    {0x2007, "FIGURE SPACE", 0},
    {0x2009, "THIN SPACE", 0},
    {0x200A, "HAIR SPACE", 0},
    {0x200B, "ZERO WIDTH SPACE", 0},
    {0x200C, "ZERO WIDTH NON-JOINER", 0},
    {0x200D, "ZERO WIDTH JOINER", 0},
    {0x200E, "LEFT-TO-RIGHT MARK", 0},
    {0x200F, "RIGHT-TO-LEFT MARK", 0},
    {0x2028, "LINE SEPARATOR", 0},
    {0x2029, "PARAGRAPH SEPARATOR", 0},
    {0x202A, "LEFT-TO-RIGHT EMBEDDING", 0},
    {0x202B, "RIGHT-TO-LEFT EMBEDDING", 0},
    {0x202C, "POP DIRECTIONAL FORMATTING", 0},
    {0x202D, "LEFT-TO-RIGHT OVERRIDE", 0},
    {0x202E, "RIGHT-TO-LEFT OVERRIDE", 0},
    {0x202F, "NARROW NO-BREAK SPACE", 0},
    {0x205F, "MEDIUM MATHEMATICAL SPACE", 0},
    {0x2060, "WORD JOINER", 0},
    {0x2066, "LEFT-TO-RIGHT ISOLATE", 0},
    {0x2067, "RIGHT-TO-LEFT ISOLATE", 0},
    {0x2068, "FIRST STRONG ISOLATE", 0},
    {0x2069, "POP DIRECTIONAL ISOLATE", 0},
    {0x212A, "KELVIN SIGN", 'K'},
    {0x3000, "IDEOGRAPHIC SPACE", 0},
    {0xFEFF, "ZERO WIDTH NO-BREAK SPACE", 0},
    {0xFFFD, "REPLACEMENT CHARACTER", 0},
};

// Indexed by the digit's value: U+FF15 minus 0xFF10 is 5, which gives „FIVE“.
constexpr const char *DigitNames[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};

QString codePoint(char32_t character)
{
    // At least four hex digits, padded with zeros: 9 gives U+0009, 0x1F600 gives U+1F600.
    // toUpper() is needed because arg() writes the digits a to f small.
    return QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
}

// A look-alike named with what it passes for.
QString looking(char32_t character, const QString &name, char32_t looksLike)
{
    return QCoreApplication::translate("CharacterNames", "%1 %2 (sieht aus wie %3)")
        .arg(codePoint(character), name, QString::fromUcs4(&looksLike, 1));
}

} // namespace

// An explicit list, since the Unicode category of these characters, Other_Format, also holds some
// that leave the direction alone, such as U+200B. Each one listed has a row in Names, so shown()
// gives its full name.
bool isDirectionControl(char32_t character)
{
    return character == 0x061C || character == 0x200E || character == 0x200F
        || (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

bool isInvisible(char32_t character)
{
    // The plain space counts as invisible too, by Separator_Space; shown() makes its own exception
    // for it.
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        // U+034F is a combining mark by category, so the cases above miss it.
        return character == 0x034F || character == 0x180E;
    }
}

QString shown(char32_t character)
{
    // lower_bound() stops at the first row whose code is not smaller, which may be the end or a
    // different character, hence both tests below.
    const auto named = std::lower_bound(std::begin(Names), std::end(Names), character,
                                        [](const Named &entry, char32_t code) { return entry.code < code; });
    if (named != std::end(Names) && named->code == character) {
        const QString name = QLatin1String(named->name);
        // U+0417 gives „U+0417 CYRILLIC CAPITAL LETTER ZE (sieht aus wie 3)“; where looksLike is
        // 0, the part in brackets is left out.
        return named->looksLike ? looking(character, name, char32_t(named->looksLike))
                                : codePoint(character) + QLatin1Char(' ') + name;
    }
    // The fullwidth digits and Latin letters of East Asian keyboards.
    if (character >= 0xFF10 && character <= 0xFF19)
        return looking(character, QStringLiteral("FULLWIDTH DIGIT ") + QLatin1String(DigitNames[character - 0xFF10]),
                       U'0' + (character - 0xFF10));
    if (character >= 0xFF21 && character <= 0xFF3A)
        return looking(character,
                       QStringLiteral("FULLWIDTH LATIN CAPITAL LETTER %1").arg(QChar(u'A' + (character - 0xFF21))),
                       U'A' + (character - 0xFF21));
    // The name takes the capital letter, as Unicode names do, and the look-alike the small one:
    // U+FF4B is 10 past U+FF41, so its name ends in K and it looks like k.
    if (character >= 0xFF41 && character <= 0xFF5A)
        return looking(character,
                       QStringLiteral("FULLWIDTH LATIN SMALL LETTER %1").arg(QChar(u'A' + (character - 0xFF41))),
                       U'a' + (character - 0xFF41));
    // For instance U+2004, a space with no row in Names: quotes around it would show nothing.
    if (isInvisible(character) && character != U' ')
        return codePoint(character);
    // Visible characters of other scripts arrive here as well when, like U+042F, they have no row
    // in Names.
    return QCoreApplication::translate("CharacterNames", "„%1“")
        .arg(ProgramLanguage::literal(QString::fromUcs4(&character, 1)));
}

} // namespace CharacterNames
