/*
 * Starts the built program with lists of arguments and checks what a caller can observe: the exit
 * code, the text on both output streams and the files left in a temporary folder. The argument
 * table runs through testArguments, where a written PNG is compared with a picture rendered inside
 * the test process; the PDF test reads the exported page back through external tools. The
 * typed-temperature test starts no process and calls CommandLine::parse directly. It therefore
 * switches the language of the test process itself and has to put back the German that
 * initTestCase installs.
 */
#include "commandline.h"
#include "language.h"
#include "pdfpages.h"
#include "resultpicture.h"
#include "typedtemperatures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <unistd.h>

// The command line as a teacher uses it: the built program, run without a
// window, once on Qt's offscreen platform and once with no display at all.

enum class Output { None, Png, Pdf };
// Lets Output be a column type: addColumn and QFETCH pass the values of a row through Qt's
// metatype system.
Q_DECLARE_METATYPE(Output)

namespace {

// The user the program runs as when the test runs as root: root writes
// through any permission, a teacher does not.
constexpr uid_t Unprivileged = 65534;

} // namespace

// Qt Test runs initTestCase once before the test functions, and pairs a function with its rows by
// name: testX runs once for each row that testX_data adds.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testArguments_data();
    void testArguments();
    void testExportedPdfIsAnA4PageWithLinesAndText_data();
    void testExportedPdfIsAnA4PageWithLinesAndText();
    void testTypedTemperatureFollowsTheProgramsLanguage_data();
    void testTypedTemperatureFollowsTheProgramsLanguage();

private:
    // Holds the copy of the program when the test runs as root. As a member it outlives the single
    // test functions, so the copy is there for each run and goes away with the test object.
    QTemporaryDir m_programFolder;
    QString m_program;
};

// Settles which executable the later tests start: the build's own, or, under root, a copy in
// m_programFolder. A QVERIFY that fails here makes Qt Test skip the test functions.
void TestCommandLine::initTestCase()
{
    ProgramLanguage::install(Language::German);
    // TAVELIN_PROGRAM has to be defined by the build as a string literal, since QStringLiteral
    // accepts nothing else.
    m_program = QStringLiteral(TAVELIN_PROGRAM);
    if (geteuid() == 0) {
        // A copy the unprivileged user can reach, wherever the build lies.
        QVERIFY(m_programFolder.isValid());
        // A temporary folder starts out open to its owner alone. Another user needs the execute
        // bit on the folder to reach a file inside it.
        QFile::setPermissions(m_programFolder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                  | QFile::ExeOther);
        const QString copy = m_programFolder.filePath(QStringLiteral("tavelin"));
        QVERIFY(QFile::copy(m_program, copy));
        m_program = copy;
    }
}

// A refused row expects exit code 2, one message and no file; an accepted row expects 0 and an
// empty error. DIR stands for the temporary folder, and FILE for the path DIR/bild without an
// ending, so FILE.png becomes DIR/bild.png.
void TestCommandLine::testArguments_data()
{
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the file to write
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");  // the one line on standard error
    QTest::addColumn<QString>("output"); // what standard output starts with
    QTest::addColumn<Output>("written");

    const QString file = QStringLiteral("FILE.png");
    // Puts the program's name before a message. The line break at the end is not part of the
    // column; testArguments adds it when it compares.
    const auto refused = [](const QString &message) { return QStringLiteral("tavelin: ") + message; };
    // The gaps inside the two numbers are non-breaking spaces. The message is compared exactly, so
    // ordinary spaces there would fail the rows that use it.
    const QString range = QStringLiteral("10\u00a0000 bis 40\u00a0000 K");

    QTest::newRow("the start positions") << QStringList{"--export", file} << 0 << QString() << QString() << Output::Png;
    // The settings here are repeated by hand in the scene that testArguments builds for rows with
    // --pin. Change both together.
    QTest::newRow("temperature, zoom, comparison curves and marks")
        << QStringList{"--export", file,    "--temperature", "25000",     "--zoom", "281",
                       "--pin",    "20000", "--pin",         "30000@300", "--mark", "wien,lyman"}
        << 0 << QString() << QString() << Output::Png;
    // Also covers the form with an equals sign, and a temperature typed with a space between the
    // digits and a unit.
    QTest::newRow("PDF by the file's ending")
        << QStringList{"--export", QStringLiteral("FILE.pdf"), "--temperature=25 000 K"} << 0 << QString() << QString()
        << Output::Pdf;
    QTest::newRow("help") << QStringList{"--help"} << 0 << QString() << QStringLiteral("Aufruf: ") << Output::None;
    QTest::newRow("version") << QStringList{"--version"} << 0 << QString()
                             << QStringLiteral("tavelin " TAVELIN_VERSION "\n") << Output::None;
    QTest::newRow("temperature not a number")
        << QStringList{"--export", file, "--temperature", "warm"} << 2
        << refused(QStringLiteral("Die Temperatur „warm“ ist keine ganze Zahl von %1.").arg(range)) << QString()
        << Output::None;
    // Just outside the limit: 40010 against a highest value of 40000.
    QTest::newRow("temperature above the range")
        << QStringList{"--export", file, "--temperature", "40010"} << 2
        << refused(QStringLiteral("Die Temperatur „40010“ ist keine ganze Zahl von %1.").arg(range)) << QString()
        << Output::None;
    // The first whole number past the upper end, 1200.
    QTest::newRow("zoom above the range")
        << QStringList{"--export", file, "--zoom", "1201"} << 2
        << refused(QStringLiteral("Der Zoom „1201“ ist keine ganze Zahl von 0 bis 1200.")) << QString() << Output::None;
    // The first whole number below the lower end. The value begins with a dash and still has to be
    // read as the zoom, not as another option.
    QTest::newRow("zoom below the range")
        << QStringList{"--export", file, "--zoom", "-1"} << 2
        << refused(QStringLiteral("Der Zoom „-1“ ist keine ganze Zahl von 0 bis 1200.")) << QString() << Output::None;
    // The text after the @ is the curve's own zoom. The message quotes the whole argument first
    // and then the part that was wrong.
    QTest::newRow("comparison curve's zoom not a number")
        << QStringList{"--export", file, "--pin", "20000@hoch"} << 2
        << refused(QStringLiteral("Vergleichskurve „20000@hoch“: Der Zoom „hoch“ ist keine ganze Zahl von 0 bis 1200."))
        << QString() << Output::None;
    QTest::newRow("four comparison curves")
        << QStringList{"--export", file, "--pin", "15000", "--pin", "20000", "--pin", "25000", "--pin", "30000"} << 2
        << refused(QStringLiteral("Höchstens 3 Vergleichskurven.")) << QString() << Output::None;
    // The marks are a list separated by commas; one bad entry refuses the whole call, and the
    // message names that entry, not the list.
    QTest::newRow("unknown mark") << QStringList{"--export", file, "--mark", "wien,sonne"} << 2
                                  << refused(
                                         QStringLiteral("Unbekannte Markierung „sonne“; möglich sind wien und lyman."))
                                  << QString() << Output::None;
    QTest::newRow("unknown option") << QStringList{"--export", file, "--farbe", "rot"} << 2
                                    << refused(QStringLiteral("Unbekannte Option 'farbe'.")) << QString()
                                    << Output::None;
    QTest::newRow("option without --export")
        << QStringList{"--temperature", "20000"} << 2
        << refused(QStringLiteral("Die Option --temperature gilt nur zusammen mit --export.")) << QString()
        << Output::None;
    QTest::newRow("unknown language") << QStringList{"--language", "fr"} << 2
                                      << refused(QStringLiteral("Unbekannte Sprache „fr“; möglich sind de und en."))
                                      << QString() << Output::None;
    QTest::newRow("neither PNG nor PDF") << QStringList{"--export", QStringLiteral("FILE.jpg")} << 2
                                         << refused(
                                                QStringLiteral("Die Datei „FILE.jpg“ muss auf .png oder .pdf enden."))
                                         << QString() << Output::None;
    // The message names both the file and the missing folder, so DIR has to be replaced in two
    // places in the expected text.
    QTest::newRow("folder that does not exist")
        << QStringList{"--export", QStringLiteral("DIR/fehlt/bild.png")} << 2
        << refused(QStringLiteral("Das Bild konnte nicht als „DIR/fehlt/bild.png“ gespeichert werden. Den Ordner "
                                  "„DIR/fehlt“ gibt es nicht."))
        << QString() << Output::None;
    // Aims at the read-only file that testArguments puts in the folder before the program starts.
    QTest::newRow("file that cannot be written")
        << QStringList{"--export", QStringLiteral("DIR/gesperrt.png")} << 2
        << refused(QStringLiteral("Das Bild konnte nicht als „DIR/gesperrt.png“ gespeichert werden. Keine "
                                  "Berechtigung, dort zu schreiben."))
        << QString() << Output::None;
}

// Runs one row twice, each time in a new folder: it prepares the folder, fills in the
// placeholders, starts the program with a controlled environment, then checks streams, folder
// content and picture in turn.
void TestCommandLine::testArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(QString, output);
    QFETCH(Output, written);

    for (const bool offscreen : {true, false}) {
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
        // Readable by others but writable by nobody, so the program can neither overwrite it as
        // the owner nor as the unprivileged user.
        QVERIFY(locked.setPermissions(QFile::ReadOwner | QFile::ReadOther));
        QStringList expanded;
        // The loop variable is a copy because replace changes the string in place; the row's own
        // list has to stay intact for the second pass.
        for (QString argument : arguments)
            expanded << argument.replace(QLatin1String("FILE"), target).replace(QLatin1String("DIR"), folder.path());
        // The same replacement as for the arguments, since the program repeats the path it was
        // given in its message.
        const QString expectedError
            = QString(error).replace(QLatin1String("FILE"), target).replace(QLatin1String("DIR"), folder.path());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A display, platform or language set on the machine running the test would otherwise
        // decide how the program starts and which language its messages are in.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        if (offscreen)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        if (geteuid() == 0) {
            // Runs in the child process before the program is loaded, so the test itself stays
            // root. The user is changed last, because after setuid the process may no longer
            // change its groups. A failed step ends the child with 99, a code no row expects.
            program.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(Unprivileged) != 0 || setuid(Unprivileged) != 0)
                    _exit(99);
            });
        }
        program.start(m_program, expanded);
        // False when the program could not be started as well as when it has not ended after 30
        // seconds.
        QVERIFY(program.waitForFinished(30000));

        const QString standardError = QString::fromUtf8(program.readAllStandardError());
        // Comes before the exit code, which has a meaning only if the program did not crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // An exact comparison: a successful run has to leave standard error empty, so even a stray
        // library warning fails the row.
        QCOMPARE(standardError, expectedError.isEmpty() ? QString() : expectedError + QLatin1Char('\n'));
        QVERIFY(QString::fromUtf8(program.readAllStandardOutput()).startsWith(output));

        // Nothing but what was asked for: the locked file as it was, and at
        // most the picture.
        QVERIFY(locked.open(QIODevice::ReadOnly));
        QCOMPARE(locked.readAll(), QByteArray("old"));
        locked.close();
        QStringList expectedFiles{QStringLiteral("gesperrt.png")};
        if (written == Output::Png)
            expectedFiles << QStringLiteral("bild.png");
        if (written == Output::Pdf)
            expectedFiles << QStringLiteral("bild.pdf");
        // QDir lists names in sorted order, so the expected list needs the same: bild.png comes
        // before gesperrt.png although it was added second.
        expectedFiles.sort();
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), expectedFiles);

        if (written == Output::Png) {
            QImage picture;
            QVERIFY(picture.load(target + QStringLiteral(".png")));
            QCOMPARE(picture.size(), QSize(980, 608));
            // The chart, the same as the window's picture of these settings
            // (the caption's date is left out: a run may cross midnight).
            ResultScene scene;
            // Tells the two PNG rows apart; without --pin the scene keeps its default values. The
            // first curve was given as 20000 without a zoom and takes the 281 of the settings, the
            // second brings its own 300.
            if (expanded.contains(QStringLiteral("--pin"))) {
                scene.settings = {25000, 281};
                scene.pins = {{{20000, 281}, 0}, {{30000, 300}, 1}};
                scene.wienMark = scene.lymanMarks = true;
            }
            // The picture is 608 pixels high and the top 580 are compared, which leaves out the
            // lowest 28. QImage treats pictures of different pixel formats as unequal, hence the
            // conversion of the loaded file.
            QCOMPARE(picture.convertToFormat(QImage::Format_RGB32).copy(0, 0, 980, 580),
                     ResultPicture::render(scene).copy(0, 0, 980, 580));
        }
        if (written == Output::Pdf) {
            QFile pdf(target + QStringLiteral(".pdf"));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        }
    }
}

void TestCommandLine::testExportedPdfIsAnA4PageWithLinesAndText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");

    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("Tavelin – UV-Spektrum");
    QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("Tavelin – UV Spectrum");
}

// Exports one sheet per language, on the offscreen platform only, and compares what the PDF tools
// report. A tool that fails puts its message into the compared list, so the test fails with the
// reason visible.
void TestCommandLine::testExportedPdfIsAnA4PageWithLinesAndText()
{
    QFETCH(QString, language);
    QFETCH(QString, title);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("blatt.pdf"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
    // The list follows the order of the paths in the page, so swapping the two curves' drawing
    // order would fail here. The limit of 500 pieces keeps short strokes out.
    QCOMPARE(PdfPages::longLines(path, 500), (QStringList{QStringLiteral("#d55e00"), QStringLiteral("#0000ff")}));
}

void TestCommandLine::testTypedTemperatureFollowsTheProgramsLanguage_data()
{
    addTypedTemperatureRows();
}

// The parse as the program runs it, after the language is set, for the
// temperature and for a comparison curve.
void TestCommandLine::testTypedTemperatureFollowsTheProgramsLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, typed);
    QFETCH(int, kelvin);

    ProgramLanguage::install(language);
    const QString file = QStringLiteral("bild.png");
    const CommandLine temperature = CommandLine::parse({"tavelin", "--export", file, "--temperature", typed});
    const CommandLine pin = CommandLine::parse({"tavelin", "--export", file, "--pin", typed});
    // Put back before the first check, because a failing QCOMPARE leaves the function at once and
    // would pass the row's language on to the next one.
    ProgramLanguage::install(Language::German);

    // A row with kelvin 0 marks typed text that has to be refused; any other number is the
    // temperature that both options must yield.
    if (kelvin) {
        QCOMPARE(temperature.error, QString());
        QCOMPARE(temperature.scene.settings.kelvin, kelvin);
        QCOMPARE(pin.error, QString());
        QCOMPARE(pin.scene.pins.size(), std::size_t(1));
        QCOMPARE(pin.scene.pins.front().settings.kelvin, kelvin);
    } else {
        // Refused, repeating the text as typed.
        QVERIFY2(temperature.error.contains(typed), qPrintable(temperature.error));
        QVERIFY2(pin.error.contains(typed), qPrintable(pin.error));
    }
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
