#pragma once

#include <QString>

// How many answers have been checked for each star, counted across runs of
// the program, so that a teacher sees all the tries a student made, also
// after a restart. Kept in the user's settings under the star's name
// ("Tavelin", or a practice star's code); QStandardPaths' test mode gives
// tests a settings file of their own.
class CheckCount
{
public:
    static int of(const QString &starName);
    // Counts one more check of the star; the new count.
    static int add(const QString &starName);
    // Where the counts are kept: checks.ini in the user's configuration
    // folder for this program (~/.config/tavelin/checks.ini).
    static QString settingsPath();
};
