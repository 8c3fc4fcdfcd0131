#pragma once

#include <QString>

#include <optional>

// What a user may type for a temperature: a whole number of kelvin from
// ChartSettings' minimum to its maximum, with thousands optionally grouped as
// the program's language groups them (a dot in German, a comma in English) or
// by a space (also a no-break or narrow one), and an optional "K".
namespace TemperatureInput {

// The typed number of kelvin as it stands, in any range and unrounded, or
// nothing when the text is no whole number written so: decimal fractions and
// wrongly grouped digits are refused rather than guessed at.
std::optional<int> wholeKelvin(const QString &typed);

// The typed temperature rounded to the nearest step of the temperature bar,
// or nothing when the text is not such a temperature in the program's
// language (QLocale's default, which the language sets).
std::optional<int> parse(const QString &typed);

// The message for typed text that parse() refuses, repeating it: a whole
// number out of range is told apart from text that is no whole number.
QString refusal(const QString &typed);

} // namespace TemperatureInput
