#pragma once

#include <QString>
#include <QStringList>

// A disk that is all but full, for saves that cannot be finished: a tmpfs
// of sizeKiB mounted at folder, with "old" written into each of oldFiles
// (paths in it) and then filled until freeKiB stay free. A disk larger than
// the file shows that the save fails at the full disk, not at its size.
// Only root may mount one; the caller unmounts it. Returns why it could not
// be made, or nothing.
QString mountSmallDisk(const QString &folder, int freeKiB, const QStringList &oldFiles = {}, int sizeKiB = 64);

// That disk for as long as this lives: unmounted with it.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, int freeKiB, const QStringList &oldFiles = {}, int sizeKiB = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Why it could not be made, or nothing.
    QString whyNot() const { return m_whyNot; }
    // Whether that is the machine's (not root, no tmpfs), which skips a
    // test, rather than the test's own fault.
    bool unavailableHere() const;

private:
    QString m_folder;
    QString m_whyNot;
};
