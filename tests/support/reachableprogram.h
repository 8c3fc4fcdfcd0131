#pragma once

#include <QString>

class QTemporaryDir;

// The built program where the user the tests run it as can start it: where
// the test is root and runs it as an unprivileged user, a copy in folder
// (opened to every user), wherever the build lies; else program itself.
// Empty where the copy fails.
QString reachableProgram(const QString &program, const QTemporaryDir &folder);
