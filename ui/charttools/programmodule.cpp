/*
 * Finds a function by name in a library located from the program's own folder, whatever the
 * working directory.
 */
#include "programmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

QFunctionPointer ProgramModule::resolve(const char *relativePath, const char *symbol, QString *failure)
{
    // Destroying a QLibrary does not unload it, so the pointer returned outlives this local.
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(relativePath)));
    const QFunctionPointer found = module.resolve(symbol);
    if (!found)
        *failure = module.errorString();
    return found;
}
