#pragma once

#include <QString>

#include <optional>

// What a user may type for a temperature: a whole number of kelvin from
// ChartSettings' minimum to its maximum, with thousands optionally grouped by
// a space (also a no-break or narrow one) or a dot, and an optional "K".
namespace TemperatureInput {

// The typed temperature rounded to the nearest step of the temperature bar,
// or nothing when the text is not such a temperature.
std::optional<int> parse(const QString &typed);

// The message for text that parse() refuses.
QString refusal();

} // namespace TemperatureInput
