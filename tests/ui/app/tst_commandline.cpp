/*
 * Starts the built program as a child process and judges it by what it leaves behind: standard
 * error, exit code and the files in a fresh temporary folder. initTestCase must run first, because
 * it finds the program's path that the tests share. Rows in the _data functions hold placeholders
 * such as FILE and DIR, which the matching test function replaces with real paths in both the
 * arguments and the expected error. Exported pictures are compared with a drawing made in this
 * process, PDF pages are measured through PdfPages, and tables are read line by line. Where the
 * test runs as root, runs without a window drop to an ordinary user in testArguments and
 * testHostileCommandLines, so that file permissions count.
 */
#include "commandline.h"
#include "language.h"
#include "pdfpages.h"
#include "reachableprogram.h"
#include "resultpicture.h"
#include "smalldisk.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// The command line as a teacher uses it: the built program, run without a
// window, once on Qt's offscreen platform and once with no display at all.

enum class Output { None, Png, Pdf, Csv };
// Lets QTest carry the enum as a column type, from addColumn in the _data function to QFETCH in
// the test.
Q_DECLARE_METATYPE(Output)

// What stands in the test's folder before the program runs.
enum class Fixture {
    // The folder starts empty, so a row with this value and no expected file also ends with an
    // empty folder.
    Nothing,
    Fifo,         // bild.png is a named pipe
    LinkToFifo,   // bild.png links to one
    LinkToDevice, // bild.png links to /dev/null
    LinkToFile,   // bild.png links to echt.png, which holds "old"
    ReadOnlyFile, // bild.png holds "old", mode 0444, the user's own
    GroupFile,    // bild.png holds "old", mode 0640, the user's own
    // How much of the disk is free at the start comes from the row's freeKiB, not from the
    // fixture.
    FullDisk,     // voll/ is a 64 KiB tmpfs, voll/bild.png or .pdf holds "old"
};
// Needed for the fixture column of testHostileCommandLines_data.
Q_DECLARE_METATYPE(Fixture)

// Where the program may show its window: nowhere (DISPLAY unset), or on the
// X server the test runs under.
enum class Screen { None, TestDisplay };
// Needed for the screen column; TestDisplay rows are skipped where DISPLAY is empty or xdotool is
// not installed.
Q_DECLARE_METATYPE(Screen)

namespace {

// The user the program runs as when the test runs as root: root writes
// through any permission, a teacher does not.
constexpr uid_t Unprivileged = 65534;

} // namespace

// QTest calls the private slots in the order of their declaration and feeds each test from the
// slot of the same name with _data added, so the two names of a pair must be changed together.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testArguments_data();
    void testArguments();
    void testHostileCommandLines_data();
    void testHostileCommandLines();
    void testExportedPdfIsAnA4PageWithLinesAndText_data();
    void testExportedPdfIsAnA4PageWithLinesAndText();

private:
    // A member rather than a local of initTestCase, because QTemporaryDir deletes its folder on
    // destruction and this one has to last until the last test has started the program.
    QTemporaryDir m_programFolder;
    // Set once in initTestCase and only read afterwards; an empty string means that no program was
    // found to start.
    QString m_program;
};

// QTest runs this before all other slots and skips them if it fails, so a program that cannot be
// found gives one failure instead of one for each row.
void TestCommandLine::initTestCase()
{
    // Sets the language of this process, which draws the reference pictures in testArguments. A
    // child process does not inherit it: there the language follows from the environment and
    // --language.
    ProgramLanguage::install(Language::German);
    // The program's path is a string literal from the build; the temporary folder goes along for
    // reachableProgram to use.
    m_program = reachableProgram(QStringLiteral(TAVELIN_PROGRAM), m_programFolder);
    QVERIFY(!m_program.isEmpty());
}

// One row is one command line with everything it may cause. The placeholders stay in the rows
// because the folder does not exist yet and is a new one in every run. A refused row expects exit
// code 2, one line of error and no file.
void TestCommandLine::testArguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the file to write
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");  // the one line on standard error
    QTest::addColumn<QString>("output"); // what standard output starts with
    QTest::addColumn<Output>("written");

    const QString file = QStringLiteral("FILE.png");
    // Puts the program's name before a message, as on standard error. The closing line break is
    // missing here on purpose: testArguments adds it when it compares.
    const auto refused = [](const QString &message) { return QStringLiteral("tavelin: ") + message; };
    // The thousands are set apart by a no-break space, U+00A0. The error is compared character by
    // character, so an ordinary space typed here would make the rows fail while looking the same.
    const QString range = QStringLiteral("10\u00a0000 bis 40\u00a0000 K");

    QTest::newRow("the start positions") << QStringList{"--export", file} << 0 << QString() << QString() << Output::Png;
    // A comparison curve takes its zoom after the @ sign: 30000@300 is expected at zoom 300, and
    // the plain 20000 at 281, the value given to --zoom. testArguments has these numbers written
    // out, so a change here needs the same change there.
    QTest::newRow("temperature, zoom, comparison curves and marks")
        << QStringList{"--export", file,    "--temperature", "25000",     "--zoom", "281",
                       "--pin",    "20000", "--pin",         "30000@300", "--mark", "wien,lyman"}
        << 0 << QString() << QString() << Output::Png;
    // Also shows that a temperature may come after an equals sign, with a space between the
    // thousands and the unit behind it.
    QTest::newRow("PDF by the file's ending")
        << QStringList{"--export", QStringLiteral("FILE.pdf"), "--temperature=25 000 K"} << 0 << QString() << QString()
        << Output::Pdf;
    QTest::newRow("without the live curve: comparison curves and Lyman marks")
        << QStringList{"--export", file,    "--no-curve", "--zoom", "281",  "--pin",
                       "20000",    "--pin", "30000@300",  "--mark", "lyman"}
        << 0 << QString() << QString() << Output::Png;
    // Small letters and a space in place of the hyphen must give the same star as K7QF-2MXT, which
    // testArguments draws for the comparison.
    QTest::newRow("a practice star, its code typed in small letters")
        << QStringList{"--export", file, "--star", "k7qf 2mxt", "--temperature", "25000", "--zoom", "281"} << 0
        << QString() << QString() << Output::Png;
    QTest::newRow("a practice star as PDF") << QStringList{"--star=K7QF-2MXT", "--export", QStringLiteral("FILE.pdf")}
                                            << 0 << QString() << QString() << Output::Pdf;
    QTest::newRow("help") << QStringList{"--help"} << 0 << QString() << QStringLiteral("Aufruf: ") << Output::None;
    // The expected text includes the line break, so nothing may stand between the version and the
    // end of its line.
    QTest::newRow("version") << QStringList{"--version"} << 0 << QString()
                             << QStringLiteral("tavelin " TAVELIN_VERSION "\n") << Output::None;
    QTest::newRow("temperature not a number")
        << QStringList{"--export", file, "--temperature", "warm"} << 2
        << refused(QStringLiteral("Die Temperatur „warm“ ist keine ganze Zahl von %1.").arg(range)) << QString()
        << Output::None;
    QTest::newRow("unknown language") << QStringList{"--language", "fr"} << 2
                                      << refused(QStringLiteral("Unbekannte Sprache „fr“; gültig sind: de, en."))
                                      << QString() << Output::None;
    QTest::newRow("neither PNG nor PDF") << QStringList{"--export", QStringLiteral("FILE.jpg")} << 2
                                         << refused(
                                                QStringLiteral("Die Datei „FILE.jpg“ muss auf .png oder .pdf enden."))
                                         << QString() << Output::None;
    // The length would be right, eight characters without the hyphen, so it is the zero alone that
    // has to be found and named.
    QTest::newRow("star code with a zero")
        << QStringList{"--export", file, "--star", "K7QF-20XT"} << 2
        << refused(QStringLiteral("„K7QF-20XT“ ist kein Sterncode: Das Zeichen „0“ kommt darin nicht vor, nur die "
                                  "Ziffern 2 bis 9 und die Buchstaben außer I, L und O."))
        << QString() << Output::None;
    // The child runs with LANG=C, so this row shows that a letter beyond ASCII gets through the
    // argument and back to standard error undamaged even in that locale.
    QTest::newRow("star code with a character outside ASCII, as typed")
        << QStringList{"--export", file, "--star", "K7QF-2MXÖ"} << 2
        << refused(QStringLiteral("„K7QF-2MXÖ“ ist kein Sterncode: Das Zeichen „Ö“ kommt darin nicht vor, nur die "
                                  "Ziffern 2 bis 9 und die Buchstaben außer I, L und O."))
        << QString() << Output::None;
    // The hyphen does not count: K7QF-2MX is eight characters as typed, but the message must say
    // 7.
    QTest::newRow("star code one character short")
        << QStringList{"--export", file, "--star", "K7QF-2MX"} << 2
        << refused(QStringLiteral("„K7QF-2MX“ ist kein Sterncode: Er hat 7 Zeichen statt 8.")) << QString()
        << Output::None;
    // The valid code K7QF-2MXT with its 2 and M exchanged. Each character is allowed and there are
    // eight of them, so only the check can tell that something is wrong.
    QTest::newRow("star code with two characters swapped")
        << QStringList{"--export", file, "--star", "K7QF-M2XT"} << 2
        << refused(QStringLiteral("„K7QF-M2XT“ ist kein Sterncode: Die Prüfung stimmt nicht; ein Zeichen ist "
                                  "vertippt, oder zwei sind vertauscht."))
        << QString() << Output::None;
    // The equals sign with nothing behind it gives the option an empty value. That is a different
    // case from an option whose value is missing, which testHostileCommandLines covers with
    // -style.
    QTest::newRow("empty star code") << QStringList{"--export", file, "--star="} << 2
                                     << refused(QStringLiteral("„“ ist kein Sterncode: Es steht kein Zeichen darin."))
                                     << QString() << Output::None;
    // Neither the hyphen nor the tab counts towards the length, which leaves K, 7, Q, F, 2 and M,
    // so 6. The tab comes back as a backslash and a t, so that the message stays on one line.
    QTest::newRow("star code too short, with a tab shown escaped")
        << QStringList{"--star", "K7Q\tF-2M"} << 2
        << refused(QStringLiteral("„K7Q\\tF-2M“ ist kein Sterncode: Er hat 6 Zeichen statt 8.")) << QString()
        << Output::None;
    QTest::newRow("star code in English")
        << QStringList{"--language", "en", "--star", "K7QF-2MXZ"} << 2
        << refused(QStringLiteral("“K7QF-2MXZ” is no star code: its check fails; a character is mistyped, or two "
                                  "are swapped."))
        << QString() << Output::None;
    // A repeated option is refused as such, rather than the last one winning silently.
    QTest::newRow("two stars") << QStringList{"--export", file, "--star", "K7QF-2MXT", "--star", "X2WX-FTJ2"} << 2
                               << refused(QStringLiteral(
                                      "Die Option „--star“ steht mehrfach; nur --pin darf sich wiederholen."))
                               << QString() << Output::None;
    // The folder fehlt is not created by the test, and the message must name it as well as the
    // whole path. The program must not create it either, since the folder's contents are compared
    // afterwards.
    QTest::newRow("folder that does not exist")
        << QStringList{"--export", QStringLiteral("DIR/fehlt/bild.png")} << 2
        << refused(QStringLiteral("Das Bild konnte nicht als „DIR/fehlt/bild.png“ gespeichert werden. Den Ordner "
                                  "„DIR/fehlt“ gibt es nicht."))
        << QString() << Output::None;
    // testArguments puts this file there, readable but not writable, before each run, and checks
    // afterwards that it still holds its old bytes.
    QTest::newRow("file that cannot be written")
        << QStringList{"--export", QStringLiteral("DIR/gesperrt.png")} << 2
        << refused(QStringLiteral("Das Bild konnte nicht als „DIR/gesperrt.png“ gespeichert werden. Keine "
                                  "Berechtigung, dort zu schreiben."))
        << QString() << Output::None;

    // The spectrum's table: the curve's options as for the picture, nothing
    // of the picture's own.
    const QString table = QStringLiteral("FILE.csv");
    // testArguments compares one line of numbers from this table, which holds for 25,000 K and
    // zoom 281; other values here need other numbers there.
    QTest::newRow("table with the curve") << QStringList{"--table", table, "--temperature", "25 000 K", "--zoom", "281"}
                                          << 0 << QString() << QString() << Output::Csv;
    QTest::newRow("table in English") << QStringList{"--table",    table, "--temperature", "25000", "--zoom=281",
                                                     "--language", "en"}
                                      << 0 << QString() << QString() << Output::Csv;
    // Only 10 K below the lower end. The message differs from that for a word: this is a whole
    // number, but out of range.
    QTest::newRow("table: temperature below the range")
        << QStringList{"--table", table, "--temperature", "9990"} << 2
        << refused(QStringLiteral("Die Temperatur „9990“ liegt nicht zwischen 10\u00a0000 und 40\u00a0000 K."))
        << QString() << Output::None;
    // --language comes after the wrong temperature, yet the message must be in English, so the
    // language has to be settled before the first error is reported. The line break in the value
    // must come out escaped.
    QTest::newRow("table: temperature not a number, in English")
        << QStringList{"--table", table, "--temperature", "heiß\n", "--language", "en"} << 2
        << refused(QStringLiteral("The temperature “heiß\\n” is not a whole number from 10,000 to 40,000 K."))
        << QString() << Output::None;
    // A decimal comma must not be read as 2 or as 25; the value is refused and shown as typed.
    QTest::newRow("table: zoom not a number")
        << QStringList{"--table", table, "--zoom", "2,5"} << 2
        << refused(QStringLiteral("Der Zoom „2,5“ ist keine ganze Zahl von 0 bis 1200.")) << QString() << Output::None;
    QTest::newRow("table: not a CSV file")
        << QStringList{"--table", QStringLiteral("FILE.txt")} << 2
        << refused(QStringLiteral("Die Datei „FILE.txt“ muss auf .csv enden.")) << QString() << Output::None;
    QTest::newRow("table: folder that does not exist")
        << QStringList{"--table", QStringLiteral("DIR/fehlt/werte.csv")} << 2
        << refused(QStringLiteral("Die Tabelle konnte nicht als „DIR/fehlt/werte.csv“ gespeichert werden. Den "
                                  "Ordner „DIR/fehlt“ gibt es nicht."))
        << QString() << Output::None;
    // Options that belong to the picture alone are refused together with --table instead of being
    // ignored, so that a user does not look for the curve in the table.
    QTest::newRow("table with a comparison curve")
        << QStringList{"--table", table, "--pin", "20000"} << 2
        << refused(QStringLiteral("Die Option --pin gilt nicht zusammen mit --table.")) << QString() << Output::None;
    QTest::newRow("table and picture at once")
        << QStringList{"--table", table, "--export", file} << 2
        << refused(QStringLiteral("Die Optionen --export und --table gelten nicht zusammen.")) << QString()
        << Output::None;
}

// Runs the row twice, and both runs must give the same result. A run prepares a folder with a
// locked file, starts the program in a cleaned environment, compares its words and exit code, then
// the list of files, and last the contents of the file that was written.
void TestCommandLine::testArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(QString, output);
    QFETCH(Output, written);

    for (const bool offscreen : {true, false}) {
        // New for each of the two runs, so that a file from the first cannot pass for the output
        // of the second.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Open to the unprivileged user; a file left in it by root stays
        // read-only for that user.
        QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
        const QString target = folder.filePath(QStringLiteral("bild"));
        QFile locked(folder.filePath(QStringLiteral("gesperrt.png")));
        QVERIFY(locked.open(QIODevice::WriteOnly));
        locked.write("old");
        locked.close();
        // Readable for the owner and for others, writable for nobody. When root has made the file,
        // the child reads it as one of the others; when the test's own user has, the owner's bit
        // counts. Either way the child may not write to it.
        QVERIFY(locked.setPermissions(QFile::ReadOwner | QFile::ReadOther));
        QStringList expanded;
        // The loop takes each argument by value because replace() changes the string in place; the
        // fetched row has to keep its placeholders for the second run. FILE.png becomes the
        // folder's bild.png, and DIR the folder itself.
        for (QString argument : arguments)
            expanded << argument.replace(QLatin1String("FILE"), target).replace(QLatin1String("DIR"), folder.path());
        const QString expectedError
            = QString(error).replace(QLatin1String("FILE"), target).replace(QLatin1String("DIR"), folder.path());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These variables would choose a display, a platform or a language from the surroundings
        // of the test. With them gone and LANG=C, the program speaks German unless the row says
        // otherwise, as the expected messages assume.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        // In the second run neither a platform nor a display is set, so the program has to manage
        // the export without help from the environment.
        if (offscreen)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        // The modifier runs in the child between fork and exec. The order matters: groups and
        // group id have to go first, since after setuid the process no longer has the right to
        // change them. If a step fails, the child ends with 99, a code that no row expects,
        // instead of running on as root; _exit leaves out the parent's exit handlers.
        if (geteuid() == 0) {
            program.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(Unprivileged) != 0 || setuid(Unprivileged) != 0)
                    _exit(99);
            });
        }
        program.start(m_program, expanded);
        // Also false when the program could not be started at all.
        QVERIFY(program.waitForFinished(30000));

        const QString standardError = QString::fromUtf8(program.readAllStandardError());
        // A crash is told apart here, because the exit code of a crashed process means nothing.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        // The program's words first: they say why an exit code is not the one expected.
        QCOMPARE(standardError, expectedError.isEmpty() ? QString() : expectedError + QLatin1Char('\n'));
        QCOMPARE(program.exitCode(), exitCode);
        // A row with an empty output passes here whatever was printed, since every string starts
        // with the empty one.
        QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).startsWith(output));

        // Nothing but what was asked for: the locked file as it was, and at
        // most the picture.
        QVERIFY(locked.open(QIODevice::ReadOnly));
        QCOMPARE(locked.readAll(), QByteArray("old"));
        locked.close();
        // The list is compared as a whole, with hidden files included, so a temporary file left
        // behind fails the row.
        QStringList expectedFiles{QStringLiteral("gesperrt.png")};
        if (written == Output::Png)
            expectedFiles << QStringLiteral("bild.png");
        if (written == Output::Pdf)
            expectedFiles << QStringLiteral("bild.pdf");
        if (written == Output::Csv)
            expectedFiles << QStringLiteral("bild.csv");
        // entryList sorts by name, while gesperrt.png was put in first here; bild.png has to come
        // before it.
        expectedFiles.sort();
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), expectedFiles);

        if (written == Output::Png) {
            QImage picture;
            QVERIFY(picture.load(target + QStringLiteral(".png")));
            QCOMPARE(picture.size(), QSize(980, 608));
            // The chart, the same as the window's picture of these settings
            // (the caption's date is left out: a run may cross midnight).
            ResultScene scene;
            // The scene is not read from the arguments but written out for the rows that exist. A
            // new row with --pin or --star and other values needs its own scene here. The search
            // is for a whole argument, so --pin=20000 in one piece would not be found.
            if (expanded.contains(QStringLiteral("--pin"))) {
                scene.settings = {25000, 281};
                scene.pins = {{{20000, 281}, 0}, {{30000, 300}, 1}};
                scene.lymanMarks = true;
                scene.wienMark = expanded.contains(QStringLiteral("wien,lyman"));
            }
            // Without --pin and --star the scene keeps its default settings, which stand for the
            // start positions.
            scene.curveOn = !expanded.contains(QStringLiteral("--no-curve"));
            if (expanded.contains(QStringLiteral("--star"))) {
                scene.settings = {25000, 281};
                // Parsed from the code in its usual spelling, although the row types it in small
                // letters with a space; equal pictures show that both mean the same star.
                const std::optional<StarCode> code = StarCode::parse("K7QF-2MXT").code;
                QVERIFY(code);
                scene.star = ChartStar(*code);
            }
            // The pixel format of a loaded PNG depends on the file, so the picture is brought to
            // RGB32 first. Compared are the upper 580 of the 608 rows; the 28 below them hold the
            // caption.
            QCOMPARE(picture.convertToFormat(QImage::Format_RGB32).copy(0, 0, 980, 580),
                     ResultPicture::render(scene).copy(0, 0, 980, 580));
        }
        // Only the signature is looked at here; the page itself is measured in
        // testExportedPdfIsAnA4PageWithLinesAndText.
        if (written == Output::Pdf) {
            QFile pdf(target + QStringLiteral(".pdf"));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        }
        if (written == Output::Csv) {
            // The header, then 470 bins; at 150.1 nm the curve of 25,000 K
            // and zoom 281 lies 0.89 pixels above the data.
            QFile csv(target + QStringLiteral(".csv"));
            QVERIFY(csv.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'));
            // The header and 470 bins make 471 lines. The file ends with a line break, and split()
            // returns the empty string behind it as the 472nd piece.
            QCOMPARE(lines.size(), 472);
            // Looks for the argument en standing alone, so a row has to write --language and en as
            // two arguments.
            const bool english = expanded.contains(QStringLiteral("en"));
            // German puts semicolons between the columns, because the comma is its decimal sign.
            // The curve's heading is in quotation marks in both languages, as it contains a comma
            // itself.
            QCOMPARE(lines[0],
                     english ? QStringLiteral("Wavelength (nm),Measured value (pixels),Uncertainty (pixels),"
                                              "\"Curve 25000 K, zoom 281 (pixels)\",Measured − curve (pixels)")
                             : QStringLiteral("Wellenlänge (nm);Messwert (Pixel);Unsicherheit (Pixel);\"Kurve "
                                              "25000 K, Zoom 281 (Pixel)\";Messwert − Kurve (Pixel)"));
            // The header has index 0, so index 261 is the 261st bin. The last column is the
            // measured value less the curve: 242.27 - 243.16 = -0.89. In the German file the
            // quotation marks around the numbers belong to the line, hence the raw string.
            QCOMPARE(lines[261],
                     english ? QStringLiteral("150.1,242.27,2.40,243.16,-0.89")
                             : QStringLiteral(R"("150,1";"242,27";"2,40";"243,16";"-0,89")"));
        }
    }
}

namespace {

// The first visible window of the process, by its title; empty after a
// while without one.
QString windowTitleOf(qint64 pid)
{
    // With --sync xdotool waits until a matching window exists, so without a window it would not
    // end by itself; the limit below ends it.
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid)});
    if (!search.waitForFinished(20000)) {
        // The killed search is waited for, so that no running QProcess is destroyed. The empty
        // title returned then fails the comparison with the expected one.
        search.kill();
        search.waitForFinished();
        return {};
    }
    // split() gives at least one piece even for empty output, so constFirst() has something to
    // return.
    const QString window = QString::fromLatin1(search.readAllStandardOutput()).split(QLatin1Char('\n')).constFirst();
    QProcess name;
    name.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
    if (!name.waitForFinished(10000))
        return {};
    // xdotool ends the title with a line break, which is not part of it.
    return QString::fromUtf8(name.readAllStandardOutput()).trimmed();
}

} // namespace

// A row describes the surroundings as well as the arguments: environment, screen, what lies in the
// folder and where standard output goes. Rows with a window stop at its title, so their exit code
// of -1 is not compared. Rows without a window name either a file that must be there with certain
// bytes, or none, and then the whole folder is compared.
void TestCommandLine::testHostileCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments"); // DIR stands for the test's folder, the working directory
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<int>("freeKiB");      // on the full disk
    QTest::addColumn<bool>("fullOutput");  // standard output is /dev/full
    QTest::addColumn<int>("exitCode");     // -1: a window, closed by the test
    QTest::addColumn<QString>("error");    // the one line; XDISPLAY stands for DISPLAY's value
    QTest::addColumn<QString>("window");   // the title of the window that must appear
    QTest::addColumn<QString>("file");     // below DIR, what is there afterwards
    QTest::addColumn<QByteArray>("bytes"); // its bytes, or how they start for a new picture

    // The program must say what DISPLAY holds, here that it is not set, and name the command that
    // helps without a screen.
    const QString noDisplay = QStringLiteral("tavelin: Keine Anzeige erreichbar (DISPLAY=nicht gesetzt), das Fenster "
                                             "kann nicht erscheinen. Ohne Bildschirm starten mit: xvfb-run -a tavelin");
    // When a platform was asked for by name, the message names it too, whether it came from an
    // option or from QT_QPA_PLATFORM.
    const auto noPlatform = [](const QString &platform, const QString &display) {
        return QStringLiteral("tavelin: Keine Anzeige über die Plattform „%1“ erreichbar (DISPLAY=%2), das Fenster "
                              "kann nicht erscheinen. Ohne Bildschirm starten mit: xvfb-run -a tavelin")
            .arg(platform, display);
    };
    const QString title = QStringLiteral("Tavelin - Spektrum");
    const QString badStar = QStringLiteral("tavelin: „K7QF-2MXZ“ ist kein Sterncode: Die Prüfung stimmt nicht; ein "
                                           "Zeichen ist vertippt, oder zwei sind vertauscht.");
    // %1 is the path as given on the command line, %2 the reason; each row fills in both.
    const QString notSaved = QStringLiteral("tavelin: Das Bild konnte nicht als „%1“ gespeichert werden. %2");
    const QString notRegular
        = QStringLiteral("Dort steht keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket.");
    const QString diskFull = QStringLiteral("Auf dem Datenträger ist kein Platz mehr.");
    const QByteArray old("old");
    // The first six bytes of the PNG signature. The hexadecimal escape ends before the P, which is
    // not a hexadecimal digit.
    const QByteArray png("\x89PNG\r\n");
    const QByteArray pdf("%PDF-");
    const QStringList none;
    // For rows that need neither a fixture nor a special environment nor a file. The empty file
    // name is itself a check: after such a run the folder must be empty.
    const auto row = [&](const char *tag, const QStringList &arguments, Screen screen, int exitCode,
                         const QString &error, const QString &window = QString()) -> QTestData & {
        return QTest::newRow(tag) << arguments << none << screen << Fixture::Nothing << 0 << false << exitCode << error
                                  << window << QString() << QByteArray();
    };

    // Qt's standard options, without a display and with one.
    struct QtOptionCase
    {
        const char *name;
        QStringList arguments;
        QString window;
    };
    // Each entry becomes two rows with the same options: without a display a refusal with exit
    // code 2, with one a window with this title. So an option that Qt understands must neither be
    // refused by the program nor hide the message about the display.
    const QtOptionCase qtOptions[] = {
        {"nothing", {}, title},
        {"--", {"--"}, title},
        {"-style", {"-style", "Fusion"}, title},
        {"-style=", {"-style=Fusion"}, title},
        {"-stylesheet", {"-stylesheet", "DIR/f.qss"}, title},
        {"-qwindowtitle", {"-qwindowtitle", "Fensterprobe"}, "Fensterprobe"},
        {"-qwindowgeometry", {"-qwindowgeometry", "640x480+0+0"}, title},
        {"-session", {"-session", "x"}, title},
        {"-plugin", {"-plugin", "x"}, title},
        {"-platformtheme", {"-platformtheme", "x"}, title},
        {"-reverse", {"-reverse"}, title},
        {"-platform xcb", {"-platform", "xcb"}, title},
        {"--platform xcb", {"--platform", "xcb"}, title},
        {"-display", {"-display", "XDISPLAY"}, title},
        {"-style with --language en", {"--language", "en", "-style", "Fusion"}, "Tavelin - Spectrum"},
    };
    for (const QtOptionCase &option : qtOptions) {
        const QByteArray without = QByteArray("no display, ") + option.name;
        QStringList arguments = option.arguments;
        // Without a display, -display names one that is not there either.
        arguments.replaceInStrings(QStringLiteral("XDISPLAY"), QStringLiteral(":987"));
        // A platform named on the command line changes the expected message. Both spellings, with
        // one hyphen and with two, have xcb as an argument of its own and are found by it.
        const bool platform = arguments.contains(QStringLiteral("xcb"));
        const bool english = arguments.contains(QStringLiteral("en"));
        // With -display :987 the message still says that DISPLAY is not set, since it reports the
        // environment variable and not the option.
        row(without.constData(), arguments, Screen::None, 2,
            platform      ? noPlatform(QStringLiteral("xcb"), QStringLiteral("nicht gesetzt"))
                : english ? QStringLiteral("tavelin: No display reachable (DISPLAY=not set), the window cannot "
                                           "appear. To start without a screen: xvfb-run -a tavelin")
                          : noDisplay);
        const QByteArray with = QByteArray("display, ") + option.name;
        // Here XDISPLAY stays in the arguments; testHostileCommandLines puts in the value of
        // DISPLAY, so that -display names the server that is really there.
        row(with.constData(), option.arguments, Screen::TestDisplay, -1, QString(), option.window);
    }
    row("no display, -platform linuxfb without a framebuffer", {"-platform", "linuxfb", "-qwindowtitle", "x"},
        Screen::None, 2, noPlatform(QStringLiteral("linuxfb"), QStringLiteral("nicht gesetzt")));
    // The same line as for -platform linuxfb: choosing the platform through the environment makes
    // no difference to the message.
    QTest::newRow("no display, QT_QPA_PLATFORM=linuxfb")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=linuxfb"} << Screen::None << Fixture::Nothing << 0 << false
        << 2 << noPlatform(QStringLiteral("linuxfb"), QStringLiteral("nicht gesetzt")) << QString() << QString()
        << QByteArray();
    // The Wayland library's own complaint must not stand beside the line.
    QTest::newRow("no display, QT_QPA_PLATFORM=wayland")
        << QStringList() << QStringList{"QT_QPA_PLATFORM=wayland"} << Screen::None << Fixture::Nothing << 0 << false
        << 2 << noPlatform(QStringLiteral("wayland"), QStringLiteral("nicht gesetzt")) << QString() << QString()
        << QByteArray();
    // No --language is given, so English must come from LANG alone. The row's setting replaces the
    // LANG=C that the test sets for the others.
    QTest::newRow("no display, LANG=en_US.UTF-8")
        << QStringList() << QStringList{"LANG=en_US.UTF-8"} << Screen::None << Fixture::Nothing << 0 << false << 2
        << QStringLiteral("tavelin: No display reachable (DISPLAY=not set), the window cannot appear. To start "
                          "without a screen: xvfb-run -a tavelin")
        << QString() << QString() << QByteArray();
    // The window opens with the practice star; a bad code opens none, and is
    // told before any display is looked for.
    row("display, --star", {"--star", "k7qf 2mxt"}, Screen::TestDisplay, -1, QString(),
        QStringLiteral("Tavelin - Spektrum – Übungsstern K7QF-2MXT"));
    // Together with the next row: the same line and exit code with a display and without one.
    row("display, a bad --star", {"--star", "K7QF-2MXZ"}, Screen::TestDisplay, 2, badStar);
    row("no display, a bad --star", {"--star", "K7QF-2MXZ"}, Screen::None, 2, badStar);
    // A display is there, so the message shows its value, and the platform is the only thing at
    // fault.
    row("display, -platform bogus", {"-platform", "bogus"}, Screen::TestDisplay, 2,
        noPlatform(QStringLiteral("bogus"), QStringLiteral("XDISPLAY")));
    // The display in the environment works, but the option names another. The message still shows
    // the value of DISPLAY.
    row("display, -display naming no server", {"-display", ":987"}, Screen::TestDisplay, 2,
        QStringLiteral("tavelin: Keine Anzeige erreichbar (DISPLAY=XDISPLAY), das Fenster kann nicht erscheinen. "
                       "Ohne Bildschirm starten mit: xvfb-run -a tavelin"));
    row("Qt's option without its value", {"-style"}, Screen::None, 2,
        QStringLiteral("tavelin: Nach „-style“ fehlt der Wert."));
    // An export needs no window, so a platform that could not start without a display must not
    // stop it.
    QTest::newRow("export ignores -platform xcb")
        << QStringList{"--export", "DIR/bild.png", "-platform", "xcb"} << none << Screen::None << Fixture::Nothing << 0
        << false << 0 << QString() << QString() << QStringLiteral("bild.png") << png;

    // The parser's answers are tst_commandlineparser's; these show them
    // reaching standard error, on one line and in the language asked for.
    row("repeated language", {"--language", "de", "--language", "en"}, Screen::None, 2,
        QStringLiteral("tavelin: Die Option „--language“ steht mehrfach; nur --pin darf sich wiederholen."));
    row("line break in the temperature", {"--export", "DIR/bild.png", "--temperature", "25000\nwarm\t"}, Screen::None,
        2,
        QStringLiteral("tavelin: Die Temperatur „25000\\nwarm\\t“ ist keine ganze Zahl von 10\u00a0000 bis "
                       "40\u00a0000 K."));
    // A raw escape character would let a file name steer the terminal that shows the message, so
    // it must be printed as the four characters \x1b.
    row("escape character in the file name", {"--export", "DIR/a\x1b[2Jb.gif"}, Screen::None, 2,
        QStringLiteral("tavelin: Die Datei „DIR/a\\x1b[2Jb.gif“ muss auf .png oder .pdf enden."));
    row("in English", {"--language", "en", "--export", "DIR/bild.png", "--temperature", "45000"}, Screen::None, 2,
        QStringLiteral("tavelin: The temperature “45000” is not between 10,000 and 40,000 K."));
    // Qt's complaint about a runtime folder it cannot make must not stand
    // beside the line, nor say anything where the program says nothing.
    QTest::newRow("a runtime folder Qt cannot make, a refusal")
        << QStringList{"--stars", "2"} << QStringList{"XDG_RUNTIME_DIR=DIR/fehlt/laufzeit"} << Screen::None
        << Fixture::Nothing << 0 << false << 2
        << QStringLiteral("tavelin: Die Option --stars gilt nur zusammen mit --worksheet.") << QString() << QString()
        << QByteArray();
    QTest::newRow("a runtime folder Qt cannot make, an export")
        << QStringList{"--export", "DIR/bild.png"} << QStringList{"XDG_RUNTIME_DIR=DIR/fehlt/laufzeit"} << Screen::None
        << Fixture::Nothing << 0 << false << 0 << QString() << QString() << QStringLiteral("bild.png") << png;
    // U+202E reverses the direction of the text after it. Printed as it is, it would turn the rest
    // of the message around, so it appears as an escape in the code and by number and name in the
    // explanation.
    row("a code that turns the writing", {"--star", "K7QF\u202e2MXT"}, Screen::None, 2,
        QStringLiteral("tavelin: „K7QF\\u202e2MXT“ ist kein Sterncode: Das Zeichen U+202E RIGHT-TO-LEFT OVERRIDE kommt "
                       "darin nicht vor, nur die Ziffern 2 bis 9 und die Buchstaben außer I, L und O."));
    // The first letter looks like a Latin K but is U+041A. Without the number, the name and the
    // hint the user would see a correct code being refused.
    row("a code with a Cyrillic letter", {"--star", "\u041a7QF2MXT", "--language", "en"}, Screen::None, 2,
        QStringLiteral(
            "tavelin: “\u041a7QF2MXT” is no star code: the character U+041A CYRILLIC CAPITAL LETTER KA "
            "(looks like K) does not occur in one, only the digits 2 to 9 and the letters except I, L and O."));
    // The slashes split the name: the folder is DIR/<img src=/dev, the file zero>.png. The message
    // must show the text as it stands and not take it for markup that loads an image.
    row("an image naming a device in a missing folder", {"--export", "DIR/<img src=/dev/zero>.png"}, Screen::None, 2,
        QStringLiteral(
            "tavelin: Das Bild konnte nicht als „DIR/<img src=/dev/zero>.png“ gespeichert werden. Den Ordner "
            "„DIR/<img src=/dev“ gibt es nicht."));

    // Paths as given, and the real reason.
    row("folder through a missing one", {"--export", "fehlt/../bild.png"}, Screen::None, 2,
        notSaved.arg(QStringLiteral("fehlt/../bild.png"), QStringLiteral("Den Ordner „fehlt/..“ gibt es nicht.")));
    row("a folder of the system's", {"--export", "/proc/version.png"}, Screen::None, 2,
        notSaved.arg(QStringLiteral("/proc/version.png"), QStringLiteral("Keine Berechtigung, dort zu schreiben.")));

    // Targets that are not regular files, and those that are.
    const auto target = [&](const char *tag, Fixture fixture, int exitCode, const QString &error, const QString &file,
                            const QByteArray &bytes) {
        // The path is relative and works because the child's working directory is the test's
        // folder; the message has to repeat it as typed, without the folder in front.
        QTest::newRow(tag) << QStringList{"--export", "bild.png"} << none << Screen::None << fixture << 0 << false
                           << exitCode << error << QString() << file << bytes;
    };
    // Opening a pipe for writing blocks until somebody reads from it. The program has to recognise
    // it beforehand, or the run ends in the time limit.
    target("named pipe", Fixture::Fifo, 2, notSaved.arg(QStringLiteral("bild.png"), notRegular), QString(), {});
    target("link to a named pipe", Fixture::LinkToFifo, 2, notSaved.arg(QStringLiteral("bild.png"), notRegular),
           QString(), {});
    target("link to a device", Fixture::LinkToDevice, 2, notSaved.arg(QStringLiteral("bild.png"), notRegular),
           QString(), {});
    // The link has to stay a link: the new picture goes into echt.png, which it points to, and
    // bild.png is not replaced by a regular file.
    target("link to a file writes the file", Fixture::LinkToFile, 0, QString(), QStringLiteral("echt.png"), png);
    // The folder is writable, so the old file could be replaced by renaming another over it. The
    // row demands that its own mode is respected and its content kept.
    target("read-only file", Fixture::ReadOnlyFile, 2,
           notSaved.arg(QStringLiteral("bild.png"), QStringLiteral("Keine Berechtigung, dort zu schreiben.")),
           QStringLiteral("bild.png"), old);
    // The picture is new, but mode 0640 and the owner must be those from before the run.
    target("replaced file keeps its mode", Fixture::GroupFile, 0, QString(), QStringLiteral("bild.png"), png);

    // A full disk at several fill levels: the old file stays.
    for (const int free : {0, 8, 16}) {
        // Gives six rows, each of the two formats at three fill levels. They reach the end of the
        // disk after different amounts of data, and the old file must survive each time.
        for (const char *suffix : {"png", "pdf"}) {
            const QString name = QStringLiteral("voll/bild.") + QLatin1String(suffix);
            QTest::addRow("full disk, %s, %d KiB free", suffix, free)
                << QStringList{"--export", name} << none << Screen::None << Fixture::FullDisk << free << false << 2
                << notSaved.arg(name, diskFull) << QString() << name << old;
        }
    }
    // The counterpart to the rows above: with 56 KiB free the same path is written, so the
    // refusals there come from the lack of room and not from the small disk as such.
    QTest::newRow("small disk with room")
        << QStringList{"--export", "voll/bild.png"} << none << Screen::None << Fixture::FullDisk << 56 << false << 0
        << QString() << QString() << QStringLiteral("voll/bild.png") << png;

    // Standard output into a full device.
    for (const char *option : {"--version", "--help", "--help-all"}) {
        // Each write to /dev/full fails for lack of space. Output often waits in a buffer until it
        // is flushed, so the program has to notice the failure there as well and must not end with
        // 0.
        QTest::newRow(option) << QStringList{QString::fromLatin1(option)} << none << Screen::None << Fixture::Nothing
                              << 0 << true << 2
                              << QStringLiteral("tavelin: Die Ausgabe ließ sich nicht schreiben. Auf dem Datenträger "
                                                "ist kein Platz mehr.")
                              << QString() << QString() << QByteArray();
    }
    // Standard output is not a column here; testHostileCommandLines recognises the option and
    // checks the text itself.
    QTest::newRow("help-all prints and ends") << QStringList{"--help-all"} << none << Screen::None << Fixture::Nothing
                                              << 0 << false << 0 << QString() << QString() << QString() << QByteArray();
}

// Builds the fixture, notes mode and owner of an existing file, runs the program and then takes
// one of two ways. A row with a window compares the title and returns; any other compares standard
// error and exit code and then looks at what lies in the folder.
void TestCommandLine::testHostileCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(Screen, screen);
    QFETCH(Fixture, fixture);
    QFETCH(int, freeKiB);
    QFETCH(bool, fullOutput);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(QString, window);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);

    const QString display = qEnvironmentVariable("DISPLAY");
    if (screen == Screen::TestDisplay && (display.isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty()))
        QSKIP("needs an X server in DISPLAY and xdotool, as scripts/test gives them");
    // Runs as the unprivileged user where the test is root, so that
    // permissions hold; a window needs the X server's key, which only the
    // test's own user has.
    const bool unprivileged = geteuid() == 0 && screen == Screen::None;

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Qt writes permissions as hexadecimal digits for owner, user, group and others, so 0x7777
    // grants reading, writing and entering to everybody. Without it the child under its other user
    // id could not create a file in a folder made by root.
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    const QDir dir(folder.path());
    const QString picture = folder.filePath(QStringLiteral("bild.png"));
    // When the test is root, the file is handed to the user the program will run as. A refusal
    // then comes from the mode of the user's own file, not from a file that belongs to somebody
    // else. False if any step fails, so it has to stand in a QVERIFY.
    const auto writeOld = [](const QString &path, QFileDevice::Permissions permissions) {
        QFile old(path);
        return old.open(QIODevice::WriteOnly) && old.write("old") == 3 && old.setPermissions(permissions)
            && (!(geteuid() == 0) || ::chown(QFile::encodeName(path).constData(), Unprivileged, Unprivileged) == 0);
    };
    switch (fixture) {
    case Fixture::Nothing:
        break;
    case Fixture::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(picture).constData(), 0666), 0);
        break;
    case Fixture::LinkToFifo:
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("rohr"))).constData(), 0666), 0);
        // The target of the link is relative and so is looked up in the link's own folder, not in
        // the working directory of the test.
        QVERIFY(QFile::link(QStringLiteral("rohr"), picture));
        break;
    case Fixture::LinkToDevice:
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), picture));
        break;
    case Fixture::LinkToFile:
        QVERIFY(writeOld(folder.filePath(QStringLiteral("echt.png")), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(QStringLiteral("echt.png"), picture));
        break;
    case Fixture::ReadOnlyFile:
        QVERIFY(writeOld(picture, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        break;
    case Fixture::GroupFile:
        QVERIFY(writeOld(picture, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        break;
    // Prepared after the switch, since the disk has to live until the end of the function and may
    // not be available on this machine.
    case Fixture::FullDisk:
        break;
    }
    // Declared after folder and so destroyed before it: the small disk goes first, then the folder
    // in which it stands.
    std::optional<SmallDisk> disk;
    if (fixture == Fixture::FullDisk) {
        QVERIFY(dir.mkdir(QStringLiteral("voll")));
        // The last argument is the file to write, such as voll/bild.png, so a row for the small
        // disk must have the path at the end.
        const QString old = folder.filePath(arguments.constLast());
        disk.emplace(folder.filePath(QStringLiteral("voll")), freeKiB, QStringList{old});
        // A machine that cannot provide such a disk skips the row; a disk that should have worked
        // but did not is a failure.
        if (disk->unavailableHere())
            QSKIP(qPrintable(disk->whyNot()));
        QVERIFY2(disk->whyNot().isEmpty(), qPrintable(disk->whyNot()));
        // As in writeOld: the old file must belong to the program's user, or the refusal would be
        // about permissions and not about space.
        if (geteuid() == 0)
            QCOMPARE(::chown(QFile::encodeName(old).constData(), Unprivileged, Unprivileged), 0);
    }
    // Taken before the program runs, to compare mode and owner afterwards. Where the row expects a
    // file that does not exist yet, hadFile is false and that comparison is left out.
    struct stat before = {};
    const bool hadFile = !file.isEmpty() && ::stat(QFile::encodeName(folder.filePath(file)).constData(), &before) == 0;
    QStringList expanded;
    for (const QString &argument : arguments)
        expanded << QString(argument)
                        .replace(QLatin1String("DIR"), folder.path())
                        .replace(QLatin1String("XDISPLAY"), display);
    const QString expectedError
        = QString(error).replace(QLatin1String("DIR"), folder.path()).replace(QLatin1String("XDISPLAY"), display);

    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        variables.remove(QString::fromLatin1(name));
    variables.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    // Matters only to a program built with AddressSanitizer and replaces any options inherited
    // from the test's environment.
    variables.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("disable_coredump=1"));
    if (screen == Screen::TestDisplay)
        variables.insert(QStringLiteral("DISPLAY"), display);
    // Inserted last, so that a row can replace the defaults above. The name is what stands before
    // the first equals sign, the value all that follows it, including further equals signs.
    for (const QString &setting : environment)
        variables.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess program;
    program.setProcessEnvironment(variables);
    // Relative paths such as bild.png and fehlt/../bild.png are looked up here.
    program.setWorkingDirectory(folder.path());
    if (fullOutput)
        program.setStandardOutputFile(QStringLiteral("/dev/full"));
    if (unprivileged) {
        program.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(Unprivileged) != 0 || setuid(Unprivileged) != 0)
                _exit(99);
        });
    }
    program.start(m_program, expanded);
    // windowTitleOf needs the process id, which exists only once the program has started.
    QVERIFY(program.waitForStarted(10000));

    // A window stays open until somebody closes it, so the program is killed as soon as the title
    // is read. This happens before QCOMPARE, which leaves the function at once on a failure.
    if (!window.isEmpty()) {
        // The window appears, as in every Qt program with these options.
        const QString shown = windowTitleOf(program.processId());
        program.kill();
        program.waitForFinished(10000);
        QCOMPARE(shown, window);
        QVERIFY2(!program.readAllStandardError().contains("tavelin:"), "the program refused its options");
        return;
    }
    // A hang fails here rather than blocking the run.
    if (!program.waitForFinished(20000)) {
        // QFAIL returns from the function, so the hanging program has to be ended before it.
        program.kill();
        program.waitForFinished(10000);
        QFAIL("the program did not end within 20 s");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString standardError = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(standardError, expectedError.isEmpty() ? QString() : expectedError + QLatin1Char('\n'));
    QCOMPARE(program.exitCode(), exitCode);
    // With standard output sent to /dev/full there is nothing to read back, hence the first
    // condition. Option and value are joined by a no-break space, so the search needs one too.
    if (!fullOutput && arguments.contains(QStringLiteral("--help-all"))) {
        const QString help = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(help.startsWith(QLatin1String("Aufruf: "))
                     && help.contains(QStringLiteral("-platform\u00a0<Plattform>")),
                 qPrintable(help));
    }

    // What the fixture was is what it is, but for the file asked for.
    const QByteArray path = QFile::encodeName(picture);
    // Filled by lstat or stat in the checks below; each sets it anew before it is read.
    struct stat status = {};
    switch (fixture) {
    case Fixture::Fifo:
        // lstat rather than stat, so that a link put in place of the pipe would not pass.
        QVERIFY(::lstat(path.constData(), &status) == 0 && S_ISFIFO(status.st_mode));
        break;
    case Fixture::LinkToFifo:
    case Fixture::LinkToDevice:
    case Fixture::LinkToFile:
        QVERIFY(QFileInfo(picture).isSymLink());
        break;
    default:
        break;
    }
    // The link being intact is not enough: a program that renames its picture over the target
    // would have turned the device into a regular file.
    if (fixture == Fixture::LinkToDevice)
        QVERIFY(::stat("/dev/null", &status) == 0 && S_ISCHR(status.st_mode));
    // No file expected means that the folder holds exactly what the fixture put there.
    if (file.isEmpty()) {
        QStringList expected;
        if (fixture == Fixture::Fifo || fixture == Fixture::LinkToFifo || fixture == Fixture::LinkToDevice)
            expected << QStringLiteral("bild.png");
        if (fixture == Fixture::LinkToFifo)
            expected << QStringLiteral("rohr");
        if (fixture == Fixture::Nothing && exitCode == 0 && arguments.contains(QStringLiteral("DIR/bild.png")))
            expected << QStringLiteral("bild.png");
        // QDir::System is needed for the pipes, which entryList leaves out otherwise. The expected
        // names are already in the order in which it sorts them, bild.png before rohr.
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), expected);
        return;
    }
    QFile written(folder.filePath(file));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    // An old file must be unchanged to the last byte. A new picture has to start with its
    // signature and be longer than 1000 bytes, so that a file cut off after its beginning does not
    // pass; on a failure its first 16 bytes are shown in hexadecimal.
    if (bytes == "old")
        QCOMPARE(content, bytes);
    else
        QVERIFY2(content.startsWith(bytes) && content.size() > 1000, content.left(16).toHex().constData());
    if (hadFile) {
        // Replaced or refused, the file keeps its mode and owner.
        QVERIFY(::stat(QFile::encodeName(written.fileName()).constData(), &status) == 0);
        // The mask drops the bits for the file type and keeps the permissions with the set-user,
        // set-group and sticky bits, so 0640 before must be 0640 after.
        QCOMPARE(status.st_mode & 07777, before.st_mode & 07777);
        QCOMPARE(status.st_uid, before.st_uid);
    }
    // Nothing half-written is left beside it.
    const QDir fileFolder = QFileInfo(written).dir();
    for (const QString &name : fileFolder.entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(!name.contains(QLatin1String(".png.")) && !name.contains(QLatin1String(".pdf.")), qPrintable(name));
}

// The title is the one stored in the document; it has an en dash, where the window's title has a
// hyphen after the program's name.
void TestCommandLine::testExportedPdfIsAnA4PageWithLinesAndText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");

    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("Tavelin – UV-Spektrum");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Tavelin – UV Spectrum");
}

// Exports one page with two curves and both kinds of marks, then takes the file apart with
// PdfPages, because the signature alone does not show whether the curves stayed lines.
void TestCommandLine::testExportedPdfIsAnA4PageWithLinesAndText()
{
    QFETCH(QString, language);
    QFETCH(QString, title);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("blatt.pdf"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is passed on as it is, since --language fixes the language here.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(m_program,
                  {QStringLiteral("--export"), path, QStringLiteral("--temperature"), QStringLiteral("25000"),
                   QStringLiteral("--zoom"), QStringLiteral("281"), QStringLiteral("--pin"), QStringLiteral("20000"),
                   QStringLiteral("--mark"), QStringLiteral("wien,lyman"), QStringLiteral("--language"), language});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);

    // The same page as a save or a print from the window: A4 landscape, the
    // chart as its one picture at twice the screen's resolution, and the
    // live and the comparison curve as lines, not pixels.
    QCOMPARE(PdfPages::summary(path),
             (QStringList{QStringLiteral("pages 1"), QStringLiteral("size 842 x 595 pts (A4)"),
                          QStringLiteral("title ") + title, QStringLiteral("image 1960 x 1160")}));
    // One colour for each curve. Lists are compared in order, so a change in the order of drawing
    // would show here as well as a missing curve.
    QCOMPARE(PdfPages::longLines(path, 500), (QStringList{QStringLiteral("#d55e00"), QStringLiteral("#0000ff")}));
}

// Creates the application object that drawing text and pictures in this process needs, then runs
// the slots. The moc file is included below because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
