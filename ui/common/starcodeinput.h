#pragma once

#include "starcode.h"

#include <QString>

#include <optional>

// A star code as a user types it, in the window's dialog or on the command
// line: the code, or one line in the program's language that repeats the text
// as typed and says what is wrong with it.
namespace StarCodeInput {

struct Result
{
    std::optional<StarCode> code;
    QString refusal; // empty where there is a code
};

Result parse(const QString &typed);

} // namespace StarCodeInput
