#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <sys/stat.h>

// Files that belong together, written as one: a worksheet and its key, and
// any other group whose files are read side by side. Files of a group that
// are one file by any path (a hard or symbolic link, "./", a link that
// names a file not yet there) are refused before anything is written. Each
// file is checked and written in full beside its place before any takes
// its place; then all take their places while the group holds a lock on
// their folders that every group writing there takes, so that two programs
// at once cannot leave one's file beside the other's. Where one file cannot
// take its place, those that already did get their old files back; where
// even that fails, the message says which files are new and which old.
//
// The file written beside its place is named after it, "<name>.tavelin-
// XXXXXX", so that a user who finds one left by a program that was killed
// sees where it comes from; the next save of that file removes those that
// no running program is writing. A file already there keeps its
// permissions (and owner, where the user may give it), a symbolic link
// stays one and its file is written, and what is no regular file (a
// device, a pipe) is refused.
//
// A single file is a group of one; CheckedSave is that group.
class GroupSave
{
    Q_DECLARE_TR_FUNCTIONS(GroupSave)

public:
    // The steps on the file system, in the order a save takes them.
    enum class Step {
        Create,  // the file beside its place
        Write,   // its bytes
        Sync,    // made sure to be on the disk
        Lock,    // the lock on a folder of the group
        Keep,    // the old file kept beside its place, for putting back
        Replace, // the written file in its place
        Restore, // the old file put back, or a new one taken away, after a failure
    };
    // For tests: asked before each step with the index of the file it is for,
    // it returns an error number to fail that step with, or 0 to let it go
    // ahead; it may also hold the step up.
    using Fault = std::function<int(Step step, int file)>;

    // What a step came to: nothing where it worked; else the file it failed
    // for, the reason as one sentence in the program's language, and where
    // some files of the group are new and others old, a sentence naming
    // which.
    struct Outcome
    {
        int file = -1;
        QString why;
        QString mixed;

        bool failed() const { return !why.isEmpty(); }
    };

    explicit GroupSave(const QStringList &paths, Fault fault = {});
    ~GroupSave();
    GroupSave(const GroupSave &) = delete;
    GroupSave &operator=(const GroupSave &) = delete;

    // Whether each file can stand at its path: its folder is there, what
    // stands there already is a regular file the user may write, and no two
    // are the same file.
    Outcome check();
    // The bytes of file into its temporary file beside its path (after
    // check()).
    Outcome write(int file, const QByteArray &bytes);
    // Every written file in its place, or none (see the class comment).
    Outcome commit();

private:
    struct Member
    {
        QString path;         // as the user gave it
        QByteArray target;    // what is written: the path with its links followed
        QByteArray temporary; // beside target, while written
        int descriptor = -1;
        struct stat old = {};
        bool replacing = false;
        QByteArray kept; // the old file beside target, during commit()
        int keptDescriptor = -1;
    };

    int step(Step what, int file, const std::function<int()> &action) const;
    QString checkOne(Member &member);
    void discard(Member &member);
    QString keep(int file);
    QString mixed(const std::vector<bool> &isNew) const;

    std::vector<Member> m_members;
    Fault m_fault;
};
