#pragma once

#include <QFunctionPointer>
#include <QString>

// The program's modules lie in a folder tavelin of the library folder, found
// from the program's own folder by a relative path the build gives each
// (TAVELIN_SOUND_MODULE, TAVELIN_PRINT_MODULE): the same in the build tree,
// where programs, tests and benchmarks lie one folder deep, as installed.
namespace ProgramModule {

// The function `symbol` of the module at relativePath, loaded once and kept
// loaded; null where it cannot be, with Qt's reason in *failure.
QFunctionPointer resolve(const char *relativePath, const char *symbol, QString *failure);

} // namespace ProgramModule
