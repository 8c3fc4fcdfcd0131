/*
 * Under any user but root the given path comes back unchanged; root gets a copy in a folder whose
 * permissions are widened first.
 */
#include "reachableprogram.h"

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

QString reachableProgram(const QString &program, const QTemporaryDir &folder)
{
    if (geteuid() != 0)
        return program;
    if (!folder.isValid())
        return {};
    QFile::setPermissions(folder.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString copy = folder.filePath(QStringLiteral("tavelin"));
    // QFile::copy does not overwrite, so a second call with the same folder returns an empty
    // string.
    return QFile::copy(program, copy) ? copy : QString();
}
