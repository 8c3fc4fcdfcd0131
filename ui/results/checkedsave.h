#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>

class QFileDialog;

// A file written as a whole or not at all: checked before anything is
// written, written beside its place and made sure to be on the disk, and only
// then put in its place. On failure nothing is left behind and an old file
// stays as it was; a replaced file keeps its permissions (and owner, where
// the user may give it), a symbolic link stays one and its file is written,
// and what is no regular file (a device, a pipe) is refused. Writing and
// putting in place are apart, so that several files can all be written
// before any of them replaces what was there.
//
// Each step returns an empty string on success, else the reason as one
// sentence in the program's language, for a message that names the file.
class CheckedSave
{
public:
    explicit CheckedSave(const QString &path);

    // Whether a file can stand at the path: its folder is there, and what
    // stands there already is a regular file the user may write.
    QString check();
    // The bytes into a temporary file beside the path (check() first).
    QString write(const QByteArray &bytes);
    // The written file in the path's place.
    QString commit();

    // check(), write() and commit() in one: for a single file.
    QString save(const QByteArray &bytes);

    // Sets up Qt's own file dialog, which speaks the program's language
    // whatever the desktop's, for saving: in the folder of location (the home
    // folder where there is none), with name suggested.
    static void setUpDialog(QFileDialog &dialog, QStandardPaths::StandardLocation location, const QString &name);

private:
    QString m_path;
    QSaveFile m_file;
    struct stat m_old = {};
    bool m_replacing = false;
    bool m_checked = false;
};
