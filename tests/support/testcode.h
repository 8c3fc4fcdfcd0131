#pragma once

#include "starcode.h"

#include <QString>
#include <QtGlobal>

// A star code a test names, which must be valid: a typing error in a test
// stops it at once rather than testing Tavelin in its place.
inline StarCode testCode(const QString &text)
{
    const ParsedStarCode parsed = StarCode::parse(text.toStdString());
    if (!parsed.code)
        qFatal("no code: %s", qPrintable(text));
    return *parsed.code;
}
