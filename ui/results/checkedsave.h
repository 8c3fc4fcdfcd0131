#pragma once

#include <QCoreApplication>
#include <QStandardPaths>
#include <QString>

#include <functional>

class QFileDialog;
class QIODevice;

// How every file the program writes is saved: only whole, atomically, with a
// checked write. The picture of a result and the table of the spectrum both
// go through it, from the window and from the command line.
class CheckedSave
{
    Q_DECLARE_TR_FUNCTIONS(CheckedSave)

public:
    // Writes the file's bytes to the device; false where it cannot make them.
    using Content = std::function<bool(QIODevice *)>;

    // Writes what content makes to path, atomically: on failure nothing is
    // left behind and an old file stays as it was; a replaced file keeps its
    // permissions (and owner, where the user may give it), a symbolic link
    // stays one and its file is written, and what is no regular file (a
    // device, a pipe) is refused. The content is made in memory first, after
    // the target was checked. Returns an empty string on success, else the
    // reason as one sentence, for the caller to put after the file's name;
    // unmade is the reason where content fails.
    static QString write(const QString &path, const Content &content, const QString &unmade);

    // Sets up Qt's own file dialog, which speaks the program's language
    // whatever the desktop's, for saving: in the folder of location (the home
    // folder where there is none), with name suggested.
    static void setUpDialog(QFileDialog &dialog, QStandardPaths::StandardLocation location, const QString &name);

    // Why a write failed, for the system's error number, as one sentence in
    // the program's language.
    static QString reason(int error);
};
