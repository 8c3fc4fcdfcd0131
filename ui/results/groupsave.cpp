#include "groupsave.h"

#include "language.h"
#include "resultpicture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <optional>
#include <tuple>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// As the kernel's own limit on a chain of links.
constexpr int MostLinks = 40;
// What a file beside its place is named after its file: "<name>.tavelin-"
// and six random letters and digits.
constexpr char Tag[] = ".tavelin-";
constexpr int TagRandom = 6;
// How long ago a file beside its place must have been written before the
// next save takes it for one left behind: its writer locks it at once, this
// covers the moment between the two.
constexpr std::time_t LeftBehindSeconds = 60;
// A folder where a lock on the folder itself is not to be had (a network
// file system that takes locks only on files opened for writing) is locked
// through this file in it, which stays.
constexpr char LockFile[] = "/.tavelin-spektrum.lock";

QString named(const QString &path)
{
    return ProgramLanguage::literal(QDir::toNativeSeparators(path));
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The path with its symbolic links followed to what a write replaces, also
// where that is not there yet, as QSaveFile follows them; the path as it is
// where the chain is too long, which stat() then reports.
QByteArray followLinks(QByteArray path)
{
    for (int i = 0; i < MostLinks; ++i) {
        struct stat status = {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer);
        if (length < 0 || std::size_t(length) == sizeof buffer)
            return path;
        const QByteArray link(buffer, length);
        path = link.startsWith('/') ? link : folderOf(path) + '/' + link;
    }
    return path;
}

// What makes two paths one file: the file's device and inode where it is
// there, else its folder's and its name.
using Identity = std::tuple<dev_t, ino_t, QByteArray>;

std::optional<Identity> identityOf(const QByteArray &target)
{
    struct stat status = {};
    if (::stat(target.constData(), &status) == 0)
        return Identity{status.st_dev, status.st_ino, {}};
    if (::stat(folderOf(target).constData(), &status) == 0)
        return Identity{status.st_dev, status.st_ino, nameOf(target)};
    return std::nullopt;
}

// Writes all of bytes to the file descriptor; the error number where that
// fails, else 0. A short write is carried on, not taken for the whole.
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

// A new file beside target, named after it; its descriptor, or -1 with errno.
int createBeside(const QByteArray &target, QByteArray &made)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = target + Tag;
        for (int i = 0; i < TagRandom; ++i)
            made += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)];
        const int descriptor = ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    errno = EEXIST;
    return -1;
}

// Removes what a killed program left beside target: files named as this
// program names them, made long enough ago, that no program holds.
void removeLeftBehind(const QByteArray &target)
{
    const QByteArray folder = folderOf(target);
    DIR *entries = ::opendir(folder.constData());
    if (!entries)
        return;
    const QByteArray prefix = nameOf(target) + Tag;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + TagRandom || !name.startsWith(prefix))
            continue;
        const QByteArray path = folder + '/' + name;
        const int descriptor = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status = {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
            && std::time(nullptr) - status.st_mtime > LeftBehindSeconds && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(descriptor);
    }
    ::closedir(entries);
}

int lockWaiting(int descriptor)
{
    while (::flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// A folder of a group's files: locked while they take their places where
// there are several, and synced after, so that their renames last.
struct LockedFolder
{
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray path;
    int file = 0; // the first of the group's files in it
    int descriptor = -1;
    int lockDescriptor = -1;
};

int lockFolder(LockedFolder &folder)
{
    const int error = lockWaiting(folder.descriptor);
    if (error != EBADF && error != ENOLCK && error != EOPNOTSUPP && error != EINVAL)
        return error;
    folder.lockDescriptor = ::open((folder.path + LockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    return folder.lockDescriptor < 0 ? errno : lockWaiting(folder.lockDescriptor);
}

void unlock(std::vector<LockedFolder> &folders)
{
    for (LockedFolder &folder : folders) {
        // Renames are on the disk only once their folder is.
        ::fsync(folder.descriptor);
        if (folder.lockDescriptor >= 0)
            ::close(folder.lockDescriptor);
        ::close(folder.descriptor);
    }
    folders.clear();
}

// A copy of the file at from into the open descriptor, on the disk: for a
// file system without hard links.
int copyInto(const QByteArray &from, int descriptor)
{
    const int source = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return errno;
    QByteArray bytes;
    char buffer[65536];
    int error = 0;
    for (;;) {
        const ssize_t read = ::read(source, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            error = read < 0 ? errno : 0;
            break;
        }
        bytes.append(buffer, read);
    }
    ::close(source);
    if (error == 0)
        error = writeAll(descriptor, bytes);
    if (error == 0 && ::fsync(descriptor) != 0 && errno != EINVAL)
        error = errno;
    return error;
}

} // namespace

GroupSave::GroupSave(const QStringList &paths, Fault fault)
    : m_fault(std::move(fault))
{
    for (const QString &path : paths) {
        Member member;
        member.path = path;
        member.target = QFile::encodeName(path);
        m_members.push_back(member);
    }
}

GroupSave::~GroupSave()
{
    for (Member &member : m_members)
        discard(member);
}

int GroupSave::step(Step what, int file, const std::function<int()> &action) const
{
    if (m_fault) {
        if (const int error = m_fault(what, file))
            return error;
    }
    return action();
}

// The reasons keep the context of the picture's messages, where they were
// first written, and so their translations.
QString GroupSave::checkOne(Member &member)
{
    // The folder and the file as the user wrote them: cleaning the path
    // ("missing/../a.png") would name, and write, another one.
    const auto folderMissing = [](const QByteArray &path) -> QString {
        const QByteArray folder = folderOf(path);
        struct stat status = {};
        const bool seen = ::stat(folder.constData(), &status) == 0;
        if (!seen && errno == EACCES)
            return ResultPicture::reason(EACCES);
        if (seen && S_ISDIR(status.st_mode))
            return {};
        return QCoreApplication::translate("ResultPicture", "Den Ordner „%1“ gibt es nicht.")
            .arg(named(QFile::decodeName(folder)));
    };
    if (QString why = folderMissing(member.target); !why.isEmpty())
        return why;
    member.target = followLinks(member.target);
    if (QString why = folderMissing(member.target); !why.isEmpty())
        return why;
    // stat() never opens what it looks at, so a pipe cannot block here.
    member.replacing = ::stat(member.target.constData(), &member.old) == 0;
    if (!member.replacing && errno != ENOENT)
        return ResultPicture::reason(errno);
    if (member.replacing && S_ISDIR(member.old.st_mode))
        return QCoreApplication::translate("ResultPicture", "Dort steht ein Ordner.");
    if (member.replacing && !S_ISREG(member.old.st_mode))
        return QCoreApplication::translate(
            "ResultPicture", "Dort steht keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket.");
    if (member.replacing && ::access(member.target.constData(), W_OK) != 0)
        return ResultPicture::reason(errno);
    // A new file needs a folder the user may write in.
    if (!member.replacing && ::access(folderOf(member.target).constData(), W_OK) != 0)
        return ResultPicture::reason(errno);
    return {};
}

GroupSave::Outcome GroupSave::check()
{
    std::vector<std::optional<Identity>> identities;
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (const QString why = checkOne(m_members[i]); !why.isEmpty())
            return {int(i), why, {}};
        identities.push_back(identityOf(m_members[i].target));
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (identities[i] && identities[i] == identities[earlier])
                return {int(i), tr("Das ist dieselbe Datei wie „%1“.").arg(named(m_members[earlier].path)), {}};
        }
    }
    for (const Member &member : m_members)
        removeLeftBehind(member.target);
    return {};
}

GroupSave::Outcome GroupSave::write(int file, const QByteArray &bytes)
{
    Member &member = m_members[std::size_t(file)];
    discard(member);
    int error = step(Step::Create, file, [&member] {
        member.descriptor = createBeside(member.target, member.temporary);
        return member.descriptor < 0 ? errno : 0;
    });
    if (error == 0) {
        // The mark of a file being written, which removeLeftBehind() leaves.
        ::flock(member.descriptor, LOCK_EX | LOCK_NB);
        if (member.replacing) {
            // Owner before mode: a change of owner clears the set-ID bits.
            // Only root may give a file to another user; anyone else's copy
            // is theirs.
            [[maybe_unused]] const bool owned = ::fchown(member.descriptor, member.old.st_uid, member.old.st_gid) == 0
                || ::fchown(member.descriptor, uid_t(-1), member.old.st_gid) == 0;
            [[maybe_unused]] const bool moded = ::fchmod(member.descriptor, member.old.st_mode & 07777) == 0;
        }
        error = step(Step::Write, file, [&] { return writeAll(member.descriptor, bytes); });
    }
    // Some file systems report a full disk or a failing device only here.
    if (error == 0)
        error = step(Step::Sync, file,
                     [&member] { return ::fsync(member.descriptor) != 0 && errno != EINVAL ? errno : 0; });
    if (error != 0) {
        // The group fails as a whole: nothing of it stays behind.
        for (Member &each : m_members)
            discard(each);
        return {file, ResultPicture::reason(error), {}};
    }
    return {};
}

void GroupSave::discard(Member &member)
{
    if (member.descriptor >= 0)
        ::close(member.descriptor);
    member.descriptor = -1;
    if (!member.temporary.isEmpty())
        ::unlink(member.temporary.constData());
    member.temporary.clear();
    if (!member.kept.isEmpty())
        ::unlink(member.kept.constData());
    member.kept.clear();
    if (member.keptDescriptor >= 0)
        ::close(member.keptDescriptor);
    member.keptDescriptor = -1;
}

// A hard link to the old file beside it, or where the file system has none
// a copy: a name that keeps it once the new file has taken its place.
QString GroupSave::keep(int file)
{
    Member &member = m_members[std::size_t(file)];
    const int error = step(Step::Keep, file, [&member] {
        int descriptor = createBeside(member.target, member.kept);
        if (descriptor < 0)
            return errno;
        // Made for its name; the link takes the name's place.
        ::close(descriptor);
        ::unlink(member.kept.constData());
        if (::link(member.target.constData(), member.kept.constData()) == 0) {
            // Held as a file being written is, as old as the file it keeps.
            member.keptDescriptor = ::open(member.kept.constData(), O_RDONLY | O_CLOEXEC);
            if (member.keptDescriptor >= 0)
                ::flock(member.keptDescriptor, LOCK_EX | LOCK_NB);
            return 0;
        }
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV && errno != ENOSYS) {
            const int failure = errno;
            member.kept.clear();
            return failure;
        }
        descriptor = ::open(member.kept.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            const int failure = errno;
            member.kept.clear();
            return failure;
        }
        ::flock(descriptor, LOCK_EX | LOCK_NB);
        member.keptDescriptor = descriptor;
        return copyInto(member.target, descriptor);
    });
    return error == 0 ? QString() : ResultPicture::reason(error);
}

GroupSave::Outcome GroupSave::commit()
{
    const auto failed = [this](int file, const QString &why, const QString &mixed = {}) {
        for (Member &member : m_members)
            discard(member);
        return Outcome{file, why, mixed};
    };

    // Every group locks its folders in one order, so that two never wait
    // for each other.
    std::vector<LockedFolder> folders;
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        LockedFolder folder;
        folder.path = folderOf(m_members[i].target);
        folder.file = int(i);
        folder.descriptor = ::open(folder.path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat status = {};
        if (folder.descriptor < 0 || ::fstat(folder.descriptor, &status) != 0) {
            const int error = errno;
            if (folder.descriptor >= 0)
                ::close(folder.descriptor);
            unlock(folders);
            return failed(int(i), ResultPicture::reason(error));
        }
        folder.device = status.st_dev;
        folder.inode = status.st_ino;
        const bool seen = std::any_of(folders.begin(), folders.end(), [&folder](const LockedFolder &other) {
            return other.device == folder.device && other.inode == folder.inode;
        });
        if (seen)
            ::close(folder.descriptor);
        else
            folders.push_back(folder);
    }
    std::sort(folders.begin(), folders.end(), [](const LockedFolder &a, const LockedFolder &b) {
        return std::tie(a.device, a.inode) < std::tie(b.device, b.inode);
    });
    // A file alone has no other to be paired with, and nothing to be put
    // back for; its folder is kept only for making its rename last.
    const bool together = m_members.size() > 1;
    for (LockedFolder &folder : folders) {
        if (!together)
            break;
        if (const int error = step(Step::Lock, folder.file, [&folder] { return lockFolder(folder); })) {
            unlock(folders);
            return failed(folder.file, ResultPicture::reason(error));
        }
    }
    for (std::size_t i = 0; together && i < m_members.size(); ++i) {
        if (!m_members[i].replacing)
            continue;
        if (const QString why = keep(int(i)); !why.isEmpty()) {
            unlock(folders);
            return failed(int(i), why);
        }
    }
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        Member &member = m_members[i];
        const int error = step(Step::Replace, int(i), [&member] {
            return ::rename(member.temporary.constData(), member.target.constData()) == 0 ? 0 : errno;
        });
        if (error == 0) {
            member.temporary.clear();
            continue;
        }
        // Those replaced before get their old files back, or go where
        // there were none.
        std::vector<bool> isNew(m_members.size(), false);
        for (std::size_t j = 0; j < i; ++j) {
            Member &done = m_members[j];
            isNew[j] = step(Step::Restore, int(j),
                            [&done] {
                                const int restored = done.replacing
                                    ? ::rename(done.kept.constData(), done.target.constData())
                                    : ::unlink(done.target.constData());
                                return restored == 0 ? 0 : errno;
                            })
                != 0;
            // Put back, the old file has its name again; not put back, it
            // stays beside the new one, named after it.
            done.kept.clear();
        }
        const bool anyNew = std::find(isNew.begin(), isNew.end(), true) != isNew.end();
        unlock(folders);
        return failed(int(i), ResultPicture::reason(error), anyNew ? mixed(isNew) : QString());
    }
    unlock(folders);
    for (Member &member : m_members)
        discard(member);
    return {};
}

QString GroupSave::mixed(const std::vector<bool> &isNew) const
{
    QStringList fresh;
    QStringList old;
    for (std::size_t i = 0; i < m_members.size(); ++i)
        (isNew[i] ? fresh : old) << tr("„%1“").arg(named(m_members[i].path));
    return tr("Schon neu geschrieben: %1. Noch wie vorher: %2.")
        .arg(fresh.join(QStringLiteral(", ")), old.join(QStringLiteral(", ")));
}
