/*
 * Mounts a tmpfs, writes the old files, then fills the rest with one file of zeros. Every failure
 * comes back as a text, and an empty text means success. SmallDisk keeps that text, and its
 * destructor unmounts only when it is empty.
 */
#include "smalldisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const QString NotRoot = QStringLiteral("a full disk needs a tmpfs of its own, which only root may mount");
const QString MountFailed = QStringLiteral("mounting a tmpfs failed: ");

QString fill(const QString &folder, int freeKiB, const QStringList &oldFiles)
{
    for (const QString &name : oldFiles) {
        QFile old(name);
        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
            return QStringLiteral("could not write %1").arg(name);
    }
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return QStringLiteral("statvfs failed on %1").arg(folder);
    // The old files are closed by now, so their blocks are already missing from f_bavail. With 15
    // blocks of 4096 bytes available and freeKiB 8, filling is 61440 - 8192 = 53248 bytes. Zero or
    // less writes nothing.
    const qint64 filling = qint64(disk.f_bavail) * qint64(disk.f_frsize) - qint64(freeKiB) * 1024;
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly) || (filling > 0 && filler.write(QByteArray(filling, '\0')) != filling))
        return QStringLiteral("could not fill %1").arg(folder);
    return {};
}

} // namespace

QString mountSmallDisk(const QString &folder, int freeKiB, const QStringList &oldFiles, int sizeKiB)
{
    if (geteuid() != 0)
        return NotRoot;
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0777";
    if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
        return MountFailed + QString::fromLocal8Bit(std::strerror(errno));
    QString why = fill(folder, freeKiB, oldFiles);
    // A failed fill undoes the mount here, because SmallDisk's destructor skips unmounting when
    // there is a reason.
    if (!why.isEmpty())
        ::umount2(path.constData(), MNT_DETACH);
    return why;
}

SmallDisk::SmallDisk(const QString &folder, int freeKiB, const QStringList &oldFiles, int sizeKiB)
    : m_folder(folder)
    , m_whyNot(mountSmallDisk(folder, freeKiB, oldFiles, sizeKiB))
{ }

SmallDisk::~SmallDisk()
{
    if (m_whyNot.isEmpty())
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool SmallDisk::unavailableHere() const
{
    // The texts from fill match neither, so they count as the test's fault.
    return m_whyNot == NotRoot || m_whyNot.startsWith(MountFailed);
}
