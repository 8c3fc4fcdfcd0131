/*
 * Saves pairs of small files through GroupSave in temporary folders, then compares the outcome and
 * what lies on disk. The steps run in a fixed order: check, write each file, commit, stopping at
 * the first failure. A hook called before a step can turn it into a failure by returning an error
 * number, or hold it up, and in this way the tests reach states a healthy disk would not show.
 * Folder listings taken afterwards reveal temporary files left behind. The last test goes through
 * Worksheet::save instead, to check the sentence the user gets to read.
 */
#include "groupsave.h"
#include "worksheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utime.h>

// Files written as a group: refused where two are one file, every failure
// leaving all old files or saying which is which, and two groups at once
// never mixed.

Q_DECLARE_METATYPE(GroupSave::Step)

namespace {

// The state of both target files at the start: there with old contents, or not there.
enum class Before { Old, None };

// A file that cannot be opened reads as "(none)", which keeps a missing file apart from an empty
// one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The checks return from this helper only: a failure marks the test as failed, but the calling
// test runs on.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden and system entries are included so that temporary files and links without a target show
// up as well; sorting by name makes two listings comparable.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// check(), write() of each file and commit(), up to the first failure.
GroupSave::Outcome saveAll(GroupSave &group, const QList<QByteArray> &bytes)
{
    // A refusal by check() skips the loop, so nothing is written, and commit() is reached only
    // when no write failed.
    GroupSave::Outcome outcome = group.check();
    for (int i = 0; i < bytes.size() && !outcome.failed(); ++i)
        outcome = group.write(i, bytes[i]);
    return outcome.failed() ? outcome : group.commit();
}

} // namespace

class TestGroupSave : public QObject
{
    Q_OBJECT

private slots:
    void testAFailureAtAnyStepLeavesAllOldOrSaysWhichIsWhich_data();
    void testAFailureAtAnyStepLeavesAllOldOrSaysWhichIsWhich();
    void testFilesThatAreOneFileByAnyPathAreRefused_data();
    void testFilesThatAreOneFileByAnyPathAreRefused();
    void testTwoGroupsAtOnceNeverLeaveOnesFileBesideTheOthers();
    void testFilesLeftBehindByAKilledSaveGoAtTheNextSave();
    void testWorksheetSaysWhichFileIsWhich_data();
    void testWorksheetSaysWhichFileIsWhich();
};

void TestGroupSave::testAFailureAtAnyStepLeavesAllOldOrSaysWhichIsWhich_data()
{
    using Step = GroupSave::Step;
    QTest::addColumn<Before>("before");     // both files there with "old a", "old b", or neither
    QTest::addColumn<Step>("failing");      // the step that fails with EIO
    QTest::addColumn<int>("failingFile");   // for this file
    QTest::addColumn<bool>("restoreFails"); // putting the old files back fails as well
    QTest::addColumn<QByteArray>("a");      // a.txt after
    QTest::addColumn<QByteArray>("b");      // b.txt after
    QTest::addColumn<QString>("mixed");     // the sentence on which is which, with %1 for the folder
    QTest::addColumn<int>("keptBeside");    // files named *.tavelin-* left in the folder

    const QByteArray none("(none)");
    const struct
    {
        const char *name;
        Step step;
    } steps[] = {{"create", Step::Create},
                 {"write", Step::Write},
                 {"sync", Step::Sync},
                 {"keep", Step::Keep},
                 {"replace", Step::Replace}};
    // Five steps for two files give ten rows with one expectation. In "replace of file 1" the
    // first file already has its new contents and must be put back.
    for (const auto &step : steps) {
        for (int file : {0, 1}) {
            QTest::addRow("%s of file %d fails: both old", step.name, file)
                << Before::Old << step.step << file << false << QByteArray("old a") << QByteArray("old b") << QString()
                << 0;
        }
    }
    // The lock is taken for the folder rather than for a file; the hook gets file 0 for it.
    QTest::newRow("the folder's lock fails: both old")
        << Before::Old << Step::Lock << 0 << false << QByteArray("old a") << QByteArray("old b") << QString() << 0;
    // With no old files, undoing means that the new a.txt has to go again.
    QTest::newRow("replace of the second fails, new files: neither there")
        << Before::None << Step::Replace << 1 << false << none << none << QString() << 0;
    // Here a.txt stays new and b.txt old, so the outcome has to name both. One .tavelin- file
    // remains beside them because the old contents could not be put back.
    QTest::newRow("replace of the second and putting back the first fail: said")
        << Before::Old << Step::Replace << 1 << true << QByteArray("new a") << QByteArray("old b")
        << QStringLiteral("Schon neu geschrieben: „%1/a.txt“. Noch wie vorher: „%1/b.txt“.") << 1;
    // There was no old file to keep, so nothing remains beside. "As before" means for b.txt that
    // it does not exist.
    QTest::newRow("the same, new files: said")
        << Before::None << Step::Replace << 1 << true << QByteArray("new a") << none
        << QStringLiteral("Schon neu geschrieben: „%1/a.txt“. Noch wie vorher: „%1/b.txt“.") << 0;
}

void TestGroupSave::testAFailureAtAnyStepLeavesAllOldOrSaysWhichIsWhich()
{
    QFETCH(Before, before);
    QFETCH(GroupSave::Step, failing);
    QFETCH(int, failingFile);
    QFETCH(bool, restoreFails);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QString, mixed);
    QFETCH(int, keptBeside);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pathA = folder.filePath(QStringLiteral("a.txt"));
    const QString pathB = folder.filePath(QStringLiteral("b.txt"));
    if (before == Before::Old) {
        put(pathA, "old a");
        put(pathB, "old b");
    }
    QList<GroupSave::Step> taken;
    // EIO makes the step fail, 0 lets it go ahead. Restore fails for whichever file it is tried
    // on, because the condition does not look at the index.
    GroupSave group({pathA, pathB}, [&](GroupSave::Step step, int file) {
        taken << step;
        return (step == failing && file == failingFile) || (restoreFails && step == GroupSave::Step::Restore) ? EIO : 0;
    });
    const GroupSave::Outcome outcome = saveAll(group, {"new a", "new b"});

    // Without this, a row whose step is no longer taken would fail with a misleading comparison
    // further down.
    QVERIFY2(taken.contains(failing), "the step was never taken");
    QCOMPARE(outcome.file, failingFile);
    QCOMPARE(outcome.why, QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler."));
    // arg() fills both places of %1 with the folder at once. An empty expectation is kept away
    // from it, as arg() warns when there is no place to fill.
    QCOMPARE(outcome.mixed, mixed.isEmpty() ? QString() : mixed.arg(folder.path()));
    QCOMPARE(contents(pathA), a);
    QCOMPARE(contents(pathB), b);
    // The group still exists at this point, so the clean-up may not be left to its destructor.
    QCOMPARE(entries(folder.path()).filter(QStringLiteral(".tavelin-")).size(), keptBeside);
}

void TestGroupSave::testFilesThatAreOneFileByAnyPathAreRefused_data()
{
    // A third form, "-name", removes a file. Entries are carried out in order, which is how a link
    // to w.pdf can outlive its target.
    QTest::addColumn<QStringList>("links"); // "link>target" symbolic, "link=target" hard, in the folder
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("refusal"); // "" where the two are written; %1 the folder

    const QString same = QStringLiteral("Das ist dieselbe Datei wie „%1/w.pdf“.");
    QTest::newRow("a symbolic link to the first") << QStringList{"k.csv>w.pdf"} << "w.pdf"
                                                  << "k.csv" << same;
    QTest::newRow("a symbolic link to a first not there yet") << QStringList{"k.csv>w.pdf", "-w.pdf"} << "w.pdf"
                                                              << "k.csv" << same;
    // The target is relative to the folder the link is in, so ../w.pdf from sub is the w.pdf of
    // the first file.
    QTest::newRow("a link in a subfolder to a first not there yet")
        << QStringList{"sub/k.csv>../w.pdf", "-w.pdf"} << "w.pdf"
        << "sub/k.csv" << same;
    // w.pdf is removed first, since symlink() fails where the name is taken. The second file is
    // still the one refused, although the link is the first.
    QTest::newRow("the first a link to the second, not there yet")
        << QStringList{"-w.pdf", "w.pdf>k.csv"} << "w.pdf"
        << "k.csv" << QStringLiteral("Das ist dieselbe Datei wie „%1/w.pdf“.");
    // Both names are equal in rank, and resolving paths would not show that they lead to one file.
    QTest::newRow("a hard link") << QStringList{"k.csv=w.pdf"} << "w.pdf"
                                 << "k.csv" << same;
    QTest::newRow("one name spelt two ways, not there yet") << QStringList{"-w.pdf"} << "w.pdf"
                                                            << "sub/../w.pdf" << same;
    QTest::newRow("two files") << QStringList{} << "w.pdf"
                               << "k.csv" << QString();
    // other.csv does not exist, so a link without a target is in itself no reason to refuse.
    QTest::newRow("a link to another file") << QStringList{"k.csv>other.csv"} << "w.pdf"
                                            << "k.csv" << QString();
}

void TestGroupSave::testFilesThatAreOneFileByAnyPathAreRefused()
{
    QFETCH(QStringList, links);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, refusal);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    // The row with sub/../w.pdf needs a real folder here, or the path would lead nowhere.
    QVERIFY(dir.mkdir(QStringLiteral("sub")));
    put(dir.filePath(QStringLiteral("w.pdf")), "old sheet");
    for (const QString &link : links) {
        if (link.startsWith(QLatin1Char('-'))) {
            QVERIFY(QFile::remove(dir.filePath(link.mid(1))));
            continue;
        }
        const bool hard = link.contains(QLatin1Char('='));
        const QStringList parts = link.split(hard ? QLatin1Char('=') : QLatin1Char('>'));
        const QByteArray path = QFile::encodeName(dir.filePath(parts[0]));
        // A hard link needs the full path of an existing file. A symbolic link stores its target
        // as written, hence no dir.filePath() for it.
        if (hard)
            QCOMPARE(::link(QFile::encodeName(dir.filePath(parts[1])).constData(), path.constData()), 0);
        else
            QCOMPARE(::symlink(QFile::encodeName(parts[1]).constData(), path.constData()), 0);
    }
    // Taken after the links are set up, so that a refusal can be shown to add and remove no entry.
    const QStringList before = entries(folder.path());

    GroupSave group({dir.filePath(first), dir.filePath(second)});
    const GroupSave::Outcome outcome = saveAll(group, {"sheet", "key"});

    if (refusal.isEmpty()) {
        QCOMPARE(outcome.why, QString());
        QCOMPARE(contents(dir.filePath(first)), QByteArray("sheet"));
        QCOMPARE(contents(dir.filePath(second)), QByteArray("key"));
        return;
    }
    QCOMPARE(outcome.file, 1);
    QCOMPARE(outcome.why, refusal.arg(folder.path()));
    QCOMPARE(entries(folder.path()), before);
}

void TestGroupSave::testTwoGroupsAtOnceNeverLeaveOnesFileBesideTheOthers()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sheet = folder.filePath(QStringLiteral("w.pdf"));
    const QString key = folder.filePath(QStringLiteral("k.csv"));

    // The first group is held up, as on a slow network folder, after its
    // key took its place; the second starts and ends meanwhile.
    std::atomic<bool> firstHeld = false;
    // Set by the thread and read only after join(), so it needs no lock of its own.
    GroupSave::Outcome firstOutcome;
    std::thread first([&] {
        GroupSave group({key, sheet}, [&](GroupSave::Step step, int file) {
            // File 1 is the sheet: by now the key is new and the sheet still old, the moment at
            // which a second group could mix the two.
            if (step == GroupSave::Step::Replace && file == 1) {
                firstHeld = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            }
            return 0;
        });
        firstOutcome = saveAll(group, {"key 1", "sheet 1"});
    });
    // The second group starts only once the first is in the middle of its commit; otherwise the
    // two might merely run one after the other.
    QTRY_VERIFY_WITH_TIMEOUT(firstHeld.load(), 10000);
    // The key is spelt with "/./" on purpose: the two groups must keep out of each other's way
    // even when their paths differ as text.
    GroupSave second({QStringLiteral("%1/./k.csv").arg(folder.path()), sheet});
    const GroupSave::Outcome secondOutcome = saveAll(second, {"key 2", "sheet 2"});
    first.join();

    QCOMPARE(firstOutcome.why, QString());
    QCOMPARE(secondOutcome.why, QString());
    // Either group may come last. If the key reads "key 2", run is "2" and the sheet must read
    // "sheet 2".
    const QByteArray run = contents(key).right(1);
    QCOMPARE(contents(key), "key " + run);
    QCOMPARE(contents(sheet), "sheet " + run);
    // Neither temporary files nor a lock file may remain in the folder.
    QCOMPARE(entries(folder.path()), (QStringList{"k.csv", "w.pdf"}));
}

void TestGroupSave::testFilesLeftBehindByAKilledSaveGoAtTheNextSave()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    // An old file gets access and modification times one hour back; the others keep the present
    // time.
    const auto leave = [&dir](const QString &name, bool old) {
        put(dir.filePath(name), "left");
        if (old) {
            const utimbuf longAgo{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
            QCOMPARE(::utime(QFile::encodeName(dir.filePath(name)).constData(), &longAgo), 0);
        }
    };
    // Five leftovers, of which just this one may be removed: it is old, unlocked, belongs to w.pdf
    // and has the usual six characters at the end. Each of the others misses one of these
    // conditions; "notours" has seven characters.
    leave(QStringLiteral("w.pdf.tavelin-Ab12Cd"), true);  // left by a killed save
    leave(QStringLiteral("w.pdf.tavelin-Ef34Gh"), true);  // being written: locked
    leave(QStringLiteral("w.pdf.tavelin-Ij56Kl"), false); // just made, not yet locked
    leave(QStringLiteral("w.pdf.tavelin-notours"), true); // named otherwise
    leave(QStringLiteral("k.csv.tavelin-Mn78Op"), true);  // another file's
    const int writing
        = ::open(QFile::encodeName(dir.filePath(QStringLiteral("w.pdf.tavelin-Ef34Gh"))).constData(), O_RDONLY);
    QVERIFY(writing >= 0);
    // flock() belongs to the opened file, not to the process, so the lock also holds against
    // GroupSave opening the same file anew in this test. It is kept until the save is over.
    QCOMPARE(::flock(writing, LOCK_EX), 0);

    GroupSave group({dir.filePath(QStringLiteral("w.pdf"))});
    QCOMPARE(saveAll(group, {"sheet"}).why, QString());
    ::close(writing);

    QCOMPARE(entries(folder.path()),
             (QStringList{"k.csv.tavelin-Mn78Op", "w.pdf", "w.pdf.tavelin-Ef34Gh", "w.pdf.tavelin-Ij56Kl",
                          "w.pdf.tavelin-notours"}));
}

void TestGroupSave::testWorksheetSaysWhichFileIsWhich_data()
{
    using Step = GroupSave::Step;
    QTest::addColumn<Step>("failing");    // with EIO
    QTest::addColumn<int>("failingFile"); // 0 the key, 1 the sheet
    QTest::addColumn<bool>("restoreFails");
    QTest::addColumn<QString>("message"); // %1 the folder
    QTest::addColumn<bool>("keyIsNew");

    // arg() with two arguments fills %1 and %2 in one pass. Giving "%1" for %1 leaves that place
    // open for the folder, which is not known until the test runs; arg(io) alone would have put
    // the error there.
    const QString io = QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler.");
    QTest::newRow("the key's write")
        << Step::Write << 0 << false
        << QStringLiteral("Der Schlüssel konnte nicht als „%1/k.csv“ gespeichert werden. %2 Das Arbeitsblatt ist darum "
                          "nicht geschrieben.")
               .arg(QStringLiteral("%1"), io)
        << false;
    // The key is replaced before the sheet, so it was new for a moment and has to be put back
    // before the message may call it not written.
    QTest::newRow("the sheet's place, after the key's")
        << Step::Replace << 1 << false
        << QStringLiteral("Das Arbeitsblatt konnte nicht als „%1/w.pdf“ gespeichert werden. %2 Der Schlüssel ist "
                          "darum auch nicht geschrieben.")
               .arg(QStringLiteral("%1"), io)
        << false;
    // The key stays new, so the message must not say that it was not written and names the state
    // of both files instead.
    QTest::newRow("the sheet's place, and the old key not put back")
        << Step::Replace << 1 << true
        << QStringLiteral("Das Arbeitsblatt konnte nicht als „%1/w.pdf“ gespeichert werden. %2 Schon neu geschrieben: "
                          "„%1/k.csv“. Noch wie vorher: „%1/w.pdf“.")
               .arg(QStringLiteral("%1"), io)
        << true;
}

void TestGroupSave::testWorksheetSaysWhichFileIsWhich()
{
    QFETCH(GroupSave::Step, failing);
    QFETCH(int, failingFile);
    QFETCH(bool, restoreFails);
    QFETCH(QString, message);
    QFETCH(bool, keyIsNew);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Worksheet::Request request;
    request.file = folder.filePath(QStringLiteral("w.pdf"));
    request.keyFile = folder.filePath(QStringLiteral("k.csv"));
    put(request.file, "old sheet");
    put(request.keyFile, "old key");
    const std::vector<StarCode> codes{StarCode::generate(1)};

    // The hook is handed on to the group inside, where file 0 is the key and file 1 the sheet.
    const QString said = Worksheet::save(request, codes, [&](GroupSave::Step step, int file) {
        return (step == failing && file == failingFile) || (restoreFails && step == GroupSave::Step::Restore) ? EIO : 0;
    });

    QCOMPARE(said, message.arg(folder.path()));
    // In none of the rows does the sheet get its new contents, so it is old throughout; the key
    // alone varies.
    QCOMPARE(contents(request.file), QByteArray("old sheet"));
    QCOMPARE(contents(request.keyFile),
             keyIsNew ? Worksheet::key(codes, request.className, request.date) : QByteArray("old key"));
}

QTEST_MAIN(TestGroupSave)
#include "tst_groupsave.moc"
