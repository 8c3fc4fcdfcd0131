/*
 * Puts one file in place through a GroupSave that holds a single path, and hands on the reason
 * text of each step, empty for success. The steps share that one group, so they belong on the same
 * object in the order check, write, commit, which save() keeps. The static functions need no
 * object: they judge a name and prepare the dialog that asks for one.
 */
#include "checkedsave.h"

#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// Where the dialog starts without a folder of its own: the home folder, also
// where HOME is not set, in which case Qt would start at the root (Qt 6.4.2's
// QDir::homePath() falls back to it; documented, so no version to wait for).
QString homeFolder()
{
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return QDir::homePath();
    // getpwuid() returns null for a user without an entry, and its result lies in static storage,
    // so the folder is decoded at once.
    if (const passwd *user = ::getpwuid(::getuid());
        user && user->pw_dir && QDir(QFile::decodeName(user->pw_dir)).exists())
        return QFile::decodeName(user->pw_dir);
    return QDir::currentPath();
}

} // namespace

CheckedSave::CheckedSave(const QString &path)
    : m_group({path})
{ }

QString CheckedSave::check()
{
    return m_group.check().why;
}

QString CheckedSave::write(const QByteArray &bytes)
{
    return m_group.write(0, bytes).why;
}

QString CheckedSave::commit()
{
    return m_group.commit().why;
}

QString CheckedSave::save(const QByteArray &bytes)
{
    QString why = check();
    // A reason from one step skips the rest, so commit() is not reached after a failed write().
    if (why.isEmpty())
        why = write(bytes);
    if (why.isEmpty())
        why = commit();
    return why;
}

QString CheckedSave::nameRefusal(const QString &path, const QStringList &suffixes)
{
    const QFileInfo file(path);
    const QString shown = ProgramLanguage::literal(path);
    // Needs at least one suffix. The case is levelled first: "Blatt.PDF" passes for "pdf".
    if (!suffixes.contains(file.suffix().toLower())) {
        if (suffixes.size() == 1)
            return QCoreApplication::translate("CheckedSave", "Die Datei „%1“ muss auf .%2 enden.")
                .arg(shown, suffixes.constFirst());
        return QCoreApplication::translate("CheckedSave", "Die Datei „%1“ muss auf .%2 oder .%3 enden.")
            .arg(shown, suffixes.first(suffixes.size() - 1).join(QStringLiteral(", .")), suffixes.constLast());
    }
    // A bare ".pdf" gets this far, as its suffix is "pdf".
    if (file.fileName().startsWith(QLatin1Char('.')))
        return QCoreApplication::translate("CheckedSave",
                                           "Der Name „%1“ beginnt mit einem Punkt: Die Datei wäre versteckt.")
            .arg(shown);
    return {};
}

void CheckedSave::setUpDialog(QFileDialog &dialog, QStandardPaths::StandardLocation location, const QString &name)
{
    QString folder = QStandardPaths::writableLocation(location);
    // writableLocation() can name a folder that was never created.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = homeFolder();
    dialog.setDirectory(folder);
    dialog.selectFile(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
}
