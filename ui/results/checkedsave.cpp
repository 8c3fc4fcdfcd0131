#include "checkedsave.h"

#include "language.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all of bytes to the file descriptor; the error number where that
// fails, else 0. QSaveFile's own buffered writes lose a short write at the
// last flush and commit a truncated file.
int writeAll(int descriptor, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        left -= written;
    }
    return 0;
}

} // namespace

void CheckedSave::setUpDialog(QFileDialog &dialog, QStandardPaths::StandardLocation location, const QString &name)
{
    QString folder = QStandardPaths::writableLocation(location);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
}

QString CheckedSave::reason(int error)
{
    switch (error) {
    case ENOSPC:
        return tr("Auf dem Datenträger ist kein Platz mehr.");
    case EDQUOT:
        return tr("Der zugeteilte Speicherplatz ist aufgebraucht.");
    case EACCES:
    case EPERM:
        return tr("Keine Berechtigung, dort zu schreiben.");
    case EROFS:
        return tr("Der Datenträger ist schreibgeschützt.");
    case EIO:
        return tr("Der Datenträger meldet einen Ein-/Ausgabefehler.");
    case EFBIG:
        return tr("Die Datei wird zu groß für den Datenträger.");
    case ENAMETOOLONG:
        return tr("Der Name ist zu lang.");
    case ELOOP:
        return tr("Zu viele symbolische Verknüpfungen hintereinander.");
    case EPIPE:
        return tr("Der Empfänger hat die Verbindung geschlossen.");
    default:
        return tr("Dort lässt sich keine Datei schreiben.");
    }
}

QString CheckedSave::write(const QString &path, const Content &content, const QString &unmade)
{
    // The folder and the file as the user wrote them: cleaning the path
    // ("missing/../a.png") would name, and write, another one.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    struct stat status = {};
    const bool folderSeen = ::stat(QFile::encodeName(folder).constData(), &status) == 0;
    if (!folderSeen && errno == EACCES)
        return reason(EACCES);
    if (!folderSeen || !S_ISDIR(status.st_mode))
        return tr("Den Ordner „%1“ gibt es nicht.").arg(ProgramLanguage::literal(QDir::toNativeSeparators(folder)));
    // stat() follows a symbolic link to what it names, which is what is
    // written; it never opens it, so a pipe cannot block here.
    const QByteArray target = QFile::encodeName(path);
    struct stat old = {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return tr("Dort steht ein Ordner.");
    if (replacing && !S_ISREG(old.st_mode))
        return tr("Dort steht keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket.");
    if (replacing && ::access(target.constData(), W_OK) != 0)
        return reason(errno);

    // The whole content first, so that writing it is one checked step.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!content(&buffer))
        return unmade;
    buffer.close();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return reason(errno);
    const int descriptor = file.handle();
    if (replacing) {
        // Owner before mode: a change of owner clears the set-ID bits. Only
        // root may give a file to another user; anyone else's copy is theirs.
        [[maybe_unused]] const bool owned
            = ::fchown(descriptor, old.st_uid, old.st_gid) == 0 || ::fchown(descriptor, uid_t(-1), old.st_gid) == 0;
        [[maybe_unused]] const bool moded = ::fchmod(descriptor, old.st_mode & 07777) == 0;
    }
    int error = writeAll(descriptor, bytes);
    // Some file systems report a full disk or a failing device only here.
    if (error == 0 && ::fsync(descriptor) != 0 && errno != EINVAL)
        error = errno;
    if (error != 0) {
        file.cancelWriting();
        return reason(error);
    }
    if (!file.commit())
        return reason(errno);
    return {};
}
