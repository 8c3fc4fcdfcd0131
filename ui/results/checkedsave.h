#pragma once

#include "groupsave.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

class QFileDialog;

// A file written as a whole or not at all: checked before anything is
// written, written beside its place and made sure to be on the disk, and only
// then put in its place; a group of one file (GroupSave says the rest).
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

    // Why path is no name for a file of one of suffixes (in lower case,
    // "pdf"): it ends in none of them, or its name starts with a dot and the
    // file would be hidden. One sentence that names it, or nothing.
    static QString nameRefusal(const QString &path, const QStringList &suffixes);

    // Sets up Qt's own file dialog, which speaks the program's language
    // whatever the desktop's, for saving: in the folder of location (the home
    // folder where there is none), with name suggested.
    static void setUpDialog(QFileDialog &dialog, QStandardPaths::StandardLocation location, const QString &name);

private:
    GroupSave m_group;
};
