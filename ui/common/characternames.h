#pragma once

#include <QString>

// How a message names one character of what the user typed. A visible
// character is shown in quotes („x“); one that shows nothing, that turns the
// writing direction, or that looks like a letter or digit of a star code
// without being one is named by its code point and Unicode name, so that
// "U+200B ZERO WIDTH SPACE" says what „“ cannot, and "U+041A CYRILLIC
// CAPITAL LETTER KA (sieht aus wie K)" tells a student on a Cyrillic
// keyboard which K is meant. The names stay as Unicode gives them, in
// English; what is said around them is translated.
namespace CharacterNames {

// Whether character turns or embeds the writing direction (the marks,
// embeddings, overrides and isolates of the bidirectional algorithm).
bool isDirectionControl(char32_t character);

// Whether character shows nothing on its own: white space, control and
// format characters, and the combining grapheme joiner.
bool isInvisible(char32_t character);

// The character as a message names it, as the class comment says.
QString shown(char32_t character);

} // namespace CharacterNames
