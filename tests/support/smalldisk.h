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
