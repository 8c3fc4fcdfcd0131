#include "checkedsave.h"

#include "language.h"
#include "resultpicture.h"

#include <QDir>
#include <QFileDialog>

#include <cerrno>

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

CheckedSave::CheckedSave(const QString &path)
    : m_path(path)
    , m_file(path)
{ }

// The reasons keep the context of the picture's messages, where they were
// first written, and so their translations.
QString CheckedSave::check()
{
    m_checked = true;
    // The folder and the file as the user wrote them: cleaning the path
    // ("missing/../a.png") would name, and write, another one.
    const qsizetype slash = m_path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : m_path.left(slash);
    struct stat status = {};
    const bool folderSeen = ::stat(QFile::encodeName(folder).constData(), &status) == 0;
    if (!folderSeen && errno == EACCES)
        return ResultPicture::reason(EACCES);
    if (!folderSeen || !S_ISDIR(status.st_mode)) {
        return QCoreApplication::translate("ResultPicture", "Den Ordner „%1“ gibt es nicht.")
            .arg(ProgramLanguage::literal(QDir::toNativeSeparators(folder)));
    }
    // stat() follows a symbolic link to what it names, which is what is
    // written; it never opens it, so a pipe cannot block here.
    const QByteArray target = QFile::encodeName(m_path);
    m_replacing = ::stat(target.constData(), &m_old) == 0;
    if (m_replacing && S_ISDIR(m_old.st_mode))
        return QCoreApplication::translate("ResultPicture", "Dort steht ein Ordner.");
    if (m_replacing && !S_ISREG(m_old.st_mode))
        return QCoreApplication::translate(
            "ResultPicture", "Dort steht keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket.");
    if (m_replacing && ::access(target.constData(), W_OK) != 0)
        return ResultPicture::reason(errno);
    return {};
}

QString CheckedSave::write(const QByteArray &bytes)
{
    Q_ASSERT(m_checked);
    if (!m_file.open(QIODevice::WriteOnly))
        return ResultPicture::reason(errno);
    const int descriptor = m_file.handle();
    if (m_replacing) {
        // Owner before mode: a change of owner clears the set-ID bits. Only
        // root may give a file to another user; anyone else's copy is theirs.
        [[maybe_unused]] const bool owned = ::fchown(descriptor, m_old.st_uid, m_old.st_gid) == 0
            || ::fchown(descriptor, uid_t(-1), m_old.st_gid) == 0;
        [[maybe_unused]] const bool moded = ::fchmod(descriptor, m_old.st_mode & 07777) == 0;
    }
    int error = writeAll(descriptor, bytes);
    // Some file systems report a full disk or a failing device only here.
    if (error == 0 && ::fsync(descriptor) != 0 && errno != EINVAL)
        error = errno;
    if (error != 0) {
        m_file.cancelWriting();
        return ResultPicture::reason(error);
    }
    return {};
}

QString CheckedSave::commit()
{
    if (!m_file.commit())
        return ResultPicture::reason(errno);
    return {};
}

QString CheckedSave::save(const QByteArray &bytes)
{
    QString why = check();
    if (why.isEmpty())
        why = write(bytes);
    if (why.isEmpty())
        why = commit();
    return why;
}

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
