/*
 * Runs the built program from the command line in fresh temporary folders and checks what it
 * leaves there: worksheets with their key or solution, gradebooks and class overviews, or, when it
 * refuses, one error line and no new file. The test functions go through TestWorksheet::run, which
 * starts the program that initTestCase has found and returns its exit code and standard error.
 * Expected values come from the same StarCode, LessonFigures and ResultCode code the test links,
 * so star codes read from the output can be turned back into stars and compared. Exit code 0 means
 * success and 2 a refusal.
 */
#include "chartpicture.h"
#include "lessonfigures.h"
#include "pdfpages.h"
#include "reachableprogram.h"
#include "resultcode.h"
#include "smalldisk.h"
#include "starcode.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>
#include <set>

#include <grp.h>
#include <unistd.h>

// Worksheets as a teacher makes them: the built program, run without a
// window, and its PDF read back as a printer's software reads it.

namespace {

// The user the program runs as when the test is root: root writes through
// any permission, a teacher does not.
constexpr uid_t Unprivileged = 65534;

// Mean difference of two pictures of one size, in grey levels, each seen
// at a tenth of its size: where the lines run, not how a renderer draws them.
double difference(const QImage &first, const QImage &second)
{
    // Grayscale8 keeps one byte per pixel, which the loop below relies on when it indexes a scan
    // line by x. Smooth scaling averages neighbouring pixels, so differences in antialiasing
    // mostly cancel out.
    const auto coarse = [](const QImage &image) {
        return image.convertToFormat(QImage::Format_Grayscale8)
            .scaled(image.size() / 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // Both pictures must have the same size: the loops run over the first one's width and height
    // and read the second at the same places. A picture of 1000 x 420 pixels becomes 100 x 42,
    // which makes 4200 values to compare.
    const QImage a = coarse(first);
    const QImage b = coarse(second);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    }
    // The result runs from 0 for equal pictures to 255 for black against white.
    return sum / (double(a.width()) * a.height());
}

// The outcome of one program run. The default exit code of -1 marks a run that did not end by
// itself; as the tests expect 0 or 2, such a run fails them.
struct Run
{
    int exitCode = -1;
    QString standardError;
};

} // namespace

class TestWorksheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testSheetAndKey_data();
    void testSheetAndKey();
    void testSolutionShowsEachSheetsStar();
    void testGradingAClass_data();
    void testGradingAClass();
    void testGradingThatCannotFinishWritesNothing_data();
    void testGradingThatCannotFinishWritesNothing();
    void testBadOptions_data();
    void testBadOptions();
    void testFailedSaves_data();
    void testFailedSaves();
    void testSheetAndKeyThatAreOneFileAreRefused_data();
    void testSheetAndKeyThatAreOneFileAreRefused();

private:
    // Starts the program in the given folder, so relative file names in the arguments refer to it,
    // and waits for its end. With unprivileged set, a test running as root hands the child to
    // another user first.
    Run run(const QStringList &arguments, const QString &folder, bool unprivileged = true);

    // A member rather than a local of initTestCase, because the folder is deleted with its object
    // and the program has to stay reachable for every later run.
    QTemporaryDir m_programFolder;
    QString m_program;
};

// Qt Test runs this once before the tests and skips them all if it fails, so run can rely on
// m_program being set.
void TestWorksheet::initTestCase()
{
    m_program = reachableProgram(QStringLiteral(TAVELIN_PROGRAM), m_programFolder);
    QVERIFY(!m_program.isEmpty());
}

Run TestWorksheet::run(const QStringList &arguments, const QString &folder, bool unprivileged)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these the program finds no display, and no inherited locale variable outranks LANG.
    // With LANG=C the tests expect German messages unless the arguments choose a language.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder);
    // The modifier runs in the child between fork and exec, so the test itself stays root. The
    // order matters: once setuid has given up root, the process may no longer change its groups.
    // If a step fails, _exit ends the child with 99 before the program starts, a code no test
    // expects, so no test passes with root's rights by accident.
    if (unprivileged && geteuid() == 0) {
        program.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(Unprivileged) != 0 || setuid(Unprivileged) != 0)
                _exit(99);
        });
    }
    program.start(m_program, arguments);
    if (!program.waitForFinished(60000)) {
        // After a minute the program counts as hung. The second wait collects the killed process,
        // and the default Run returned here fails the caller's exit code check.
        program.kill();
        program.waitForFinished(10000);
        return {};
    }
    // After a crash the exit code has no meaning, so it is replaced by -1 and cannot be mistaken
    // for a proper result.
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardError())};
}

// The rows vary what changes the output's form: the number of pages, the class name and the
// language, which also decides the key's separator, a semicolon in German and a comma in English.
// Temperature and code are not in the rows, as they differ from run to run; the test reads them
// back from the files.
void TestWorksheet::testSheetAndKey_data()
{
    QTest::addColumn<QStringList>("options"); // besides --worksheet and --key
    QTest::addColumn<int>("stars");
    QTest::addColumn<QString>("title");   // of the document
    QTest::addColumn<QString>("star");    // "Stern %1": the code as each page writes it
    QTest::addColumn<QString>("chart");   // the chart's title
    QTest::addColumn<QString>("header");  // the key's first line
    QTest::addColumn<QChar>("separator"); // between the key's fields
    QTest::addColumn<QString>("className");

    QTest::newRow("one star, German") << QStringList{"--stars", "1"} << 1
                                      << QStringLiteral("Tavelin Spektrum – Arbeitsblatt") << QStringLiteral("Stern %1")
                                      << QStringLiteral("UV-Spektrum von Übungsstern %1")
                                      << QStringLiteral("Code;Temperatur (K);Klasse;Datum;Blatt") << QChar(u';')
                                      << QString();
    QTest::newRow("a class of 12, German, with the class written in")
        << QStringList{"--stars", "12", "--class", "7b Physik – Gruppe Süd"} << 12
        << QStringLiteral("Tavelin Spektrum – Arbeitsblatt") << QStringLiteral("Stern %1")
        << QStringLiteral("UV-Spektrum von Übungsstern %1") << QStringLiteral("Code;Temperatur (K);Klasse;Datum;Blatt")
        << QChar(u';') << QStringLiteral("7b Physik – Gruppe Süd");
    // This row also writes the count as --stars=5 in one argument, where the others pass option
    // and value separately.
    QTest::newRow("five stars, English") << QStringList{"--stars=5", "--language", "en", "--class", "Grade 11"} << 5
                                         << QStringLiteral("Tavelin Spektrum – Worksheet") << QStringLiteral("Star %1")
                                         << QStringLiteral("UV spectrum of Practice Star %1")
                                         << QStringLiteral("Code,Temperature (K),Class,Date,Sheet") << QChar(u',')
                                         << QStringLiteral("Grade 11");
}

// Checks sheet and key against each other: each line of the key has to match the page of the same
// number, and the first page's drawn curve has to belong to the star whose code is printed there.
void TestWorksheet::testSheetAndKey()
{
    QFETCH(QStringList, options);
    QFETCH(int, stars);
    QFETCH(QString, title);
    QFETCH(QString, star);
    QFETCH(QString, chart);
    QFETCH(QString, header);
    QFETCH(QChar, separator);
    QFETCH(QString, className);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The hex digits stand for owner, user, group and others, so everyone may read, write and
    // enter. QTemporaryDir lets only its creator in, and under root the program runs as a
    // different user who could otherwise save nothing.
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    const Run result = run(QStringList{"--worksheet", "blatt.pdf", "--key", "schluessel.csv"} + options, folder.path());
    QCOMPARE(result.standardError, QString());
    QCOMPARE(result.exitCode, 0);
    const QString sheet = folder.filePath(QStringLiteral("blatt.pdf"));

    // A4 portrait, a page per star, lines and text only: no picture that
    // could hide a curve.
    QCOMPARE(PdfPages::summary(sheet),
             QStringList({QStringLiteral("pages %1").arg(stars), QStringLiteral("size 595 x 842 pts (A4)"),
                          QStringLiteral("title ") + title}));

    // The key: its header, then a line per star in the pages' order.
    QFile keyFile(folder.filePath(QStringLiteral("schluessel.csv")));
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(keyFile.readAll()).split(QLatin1Char('\n'));
    // One entry for the header, one per star and one empty: a class of 12 gives 14.
    QCOMPARE(lines.size(), stars + 2); // and the empty one after the last line break
    QCOMPARE(lines.constFirst(), header);
    QCOMPARE(lines.constLast(), QString());
    // Code, temperature, class, date, page; the class as typed, with no
    // separator or comma in it to be quoted.
    static const QRegularExpression row(QStringLiteral(
        "^([2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{4})(.)([0-9]{5})\\2([^;,\"]*)\\2(\\d{4}-\\d\\d-\\d\\d)\\2(\\d+)$"));
    // A set drops duplicates, so comparing its size with the number of stars at the end finds a
    // code given out twice.
    std::set<QString> codes;
    // lines[0] is the header, so the page number, counted from 1, is also the index of that page's
    // line.
    for (int page = 1; page <= stars; ++page) {
        // Group 2 takes whatever character follows the code, and \2 demands the same one between
        // all other fields; whether it is the language's separator is checked below. The letters
        // and digits allowed in a code leave out 0, 1, I, L and O.
        const QRegularExpressionMatch fields = row.match(lines[page]);
        QVERIFY2(fields.hasMatch(), qPrintable(lines[page]));
        const QString code = fields.captured(1);
        QCOMPARE(fields.captured(2), QString(separator));
        QCOMPARE(fields.captured(4), className);
        QCOMPARE(fields.captured(5), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(fields.captured(6).toInt(), page);
        codes.insert(code);

        // The key is the colour temperature the star's slope gives, in whole
        // kelvin: the one the answer check judges by, a little below the
        // black body's.
        const ParsedStarCode parsed = StarCode::parse(code.toStdString());
        // The code is dereferenced in the next line, so a text that does not parse has to end the
        // test here.
        QVERIFY(parsed.code);
        const Star keyed = parsed.code->star();
        const int key = fields.captured(3).toInt();
        QCOMPARE(key, LessonFigures::of(keyed).key);
        // For a star of 20000 K this takes keys from 19601 to 19999.
        QVERIFY2(key < keyed.temperature && key > keyed.temperature - 400.0, qPrintable(lines[page]));

        // The page names its star, as text, in the title of its chart too,
        // and says nothing of the temperature.
        const QString text = PdfPages::run(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                            QString::number(page), sheet, QStringLiteral("-")});
        // The test looks for the code in the page's own text, which pdftotext extracts for this
        // page alone because first and last page are the same number.
        QVERIFY2(text.contains(star.arg(code)), qPrintable(text));
        // The chart's title may be broken over lines or spaced unevenly in the extracted text;
        // simplified turns every run of white space into one space before the comparison.
        QVERIFY2(text.simplified().contains(chart.arg(code)), qPrintable(text));
        QVERIFY2(text.contains(className), qPrintable(text));
        static const QRegularExpression anyCode(QStringLiteral("[2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{4}"));
        // Each code found has to be this page's own, so no page carries a neighbour's star.
        for (const QRegularExpressionMatch &other : anyCode.globalMatch(text))
            QCOMPARE(other.captured(), code);
        // Finds any number of five digits, whether written 25000, 25.000, 25,000 or with a space,
        // so a temperature printed in another grouping than the key's would be noticed too. The
        // word boundaries keep it from matching inside a longer number.
        static const QRegularExpression kelvin(QStringLiteral("\\b\\d{2}[ .,\u00a0\u202f]?\\d{3}\\b"));
        QVERIFY2(!kelvin.match(text).hasMatch(), qPrintable(kelvin.match(text).captured()));
        // Looks for the key's digits without word boundaries, so it also finds them where they
        // touch other letters or digits.
        QVERIFY(!text.contains(fields.captured(3)));
    }
    // Every student a star of their own.
    QCOMPARE(int(codes.size()), stars);

    // The first page's chart is its star's, across the page between 15 mm
    // margins: 510.24 points wide from 42.52 points in, 132 points below the
    // top margin, 301.98 points high; 2 pixels a point at 144 dots per inch.
    const QImage chartOnPage = PdfPages::page(sheet, 144).copy(85, 349, 1020, 604);
    // The spectrum's part, between the chart's title and its axis, inside
    // the frame the page draws around it.
    const QRect data(10, 70, 1000, 420);
    // The part cut from the page follows from the points above at 2 pixels each: 42.52 gives 85
    // from the left, 42.52 + 132 gives 349 from the top, 510.24 gives a width of 1020 and 301.98 a
    // height of 604. The freshly drawn chart is scaled to that size before the same rectangle is
    // taken, so both pictures cover the same part of the chart pixel by pixel.
    const auto chartOf = [&chartOnPage, &data](const Star &star) {
        return ChartPicture::render(star.spectrum(), 2)
            .scaled(chartOnPage.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy(data);
    };
    // Two groups of four characters and the hyphen make nine. The line has already matched the
    // pattern in the loop, so the code can be dereferenced without another check.
    const QString firstCode = lines[1].left(9);
    const Star own = StarCode::parse(firstCode.toStdString()).code->star();
    // Drawn by two renderers, the star's own chart came out within 0.3 grey
    // levels of the page's; Tavelin's, another star's, 2.8 off.
    const double toOwn = difference(chartOnPage.copy(data), chartOf(own));
    // The limit is twice the distance measured for the right star and less than a quarter of that
    // for the wrong one. The message gives the value, which shows how close a failure was.
    QVERIFY2(toOwn < 0.6, qPrintable(QString::number(toOwn)));
}

namespace {

// Gives a text file's lines without the empty entry a final line break leaves, so "a\nb\n" and
// "a\nb" both give two. A file that cannot be opened gives an empty list, which the callers' size
// checks then report.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Splitting gives at least one entry, even for an empty file, so constLast has something to
    // read; an empty file ends as an empty list.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The text of one page, counted from 1, with every run of white space made a single plain space.
// This also replaces no-break spaces, so expected texts can be written with ordinary ones.
QString text(const QString &pdf, int page)
{
    return PdfPages::run(QStringLiteral("pdftotext"),
                         {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                          QStringLiteral("-")})
        .simplified();
}

} // namespace

// With a key name ending in .pdf the program draws a solution instead of writing a table. The test
// takes the stars from the worksheet's pages and looks for each on the solution's page of the same
// number, so a solution in another order fails.
void TestWorksheet::testSolutionShowsEachSheetsStar()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    const Run result = run({"--worksheet", "blatt.pdf", "--stars", "3", "--key", "loesung.pdf"}, folder.path());
    QCOMPARE(result.standardError, QString());
    QCOMPARE(result.exitCode, 0);
    const QString solution = folder.filePath(QStringLiteral("loesung.pdf"));
    // Each chart as the saved chart carries it, one picture a page.
    QCOMPARE(PdfPages::summary(solution).first(3),
             QStringList({"pages 3", "size 842 x 595 pts (A4)", "title Tavelin Spektrum – Lösung"}));
    static const QRegularExpression stern(QStringLiteral("Stern ([2-9A-HJKMNP-Z]{4}-[2-9A-HJKMNP-Z]{4})"));
    for (int page = 1; page <= 3; ++page) {
        // The sheet's page and the solution's name the same star, which the
        // solution gives with its temperature and its curve's.
        const QString code = stern.match(text(folder.filePath(QStringLiteral("blatt.pdf")), page)).captured(1);
        // A page without a code gives an empty capture, which must not reach the parsing below,
        // where the result is dereferenced unchecked.
        QVERIFY(!code.isEmpty());
        // Worked out from the code printed on the sheet, so the expected temperature does not
        // depend on what the solution says.
        const int kelvin = LessonFigures::of(StarCode::parse(code.toStdString()).code->star()).key;
        // The thousands, a space and the rest filled up to three digits: 17260 becomes "17 260"
        // and 20050 becomes "20 050", which without the filling would read "20 50".
        const QString grouped = QStringLiteral("%1 %2").arg(kelvin / 1000).arg(kelvin % 1000, 3, 10, QLatin1Char('0'));
        const QString solved = text(solution, page);
        QVERIFY2(solved.contains(QStringLiteral("Stern %1: %2 K").arg(code, grouped)), qPrintable(solved));
        QVERIFY2(solved.contains(QStringLiteral("Planck-Kurve %1 K").arg(grouped)), qPrintable(solved));
        // Each page of the solution also names the sheet page it belongs to.
        QVERIFY2(solved.contains(QStringLiteral("Blatt %1 von 3").arg(page)), qPrintable(solved));
    }
}

// The rows differ only in language, which changes the header, the separator, the verdicts and the
// overview's sentence but not the results that are graded.
void TestWorksheet::testGradingAClass_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("summary");

    // The test hands in five results. One has a code that does not fit its star and one a star the
    // key lacks, which leaves three counted: two are consistent and the third is the comparison of
    // the maxima.
    QTest::newRow("German") << "de"
                            << "Name;Stern;T (K);ΔT (K);Schlüssel (K);Urteil;Prüfungen;Hinweis;Quelle"
                            << "2 von 3 Ergebnissen verträglich, nicht gezählt: 1 ungültig, 1 nicht im Schlüssel.";
    QTest::newRow("English") << "en"
                             << "Name,Star,T (K),ΔT (K),Key (K),Verdict,Checks,Note,Source"
                             << "2 of 3 results consistent, not counted: 1 invalid, 1 not in the key.";
}

// Plays a whole class through: makes a sheet with its key, builds result codes from the key as the
// students would hand them in, grades them in a second run and reads the gradebook and the
// overview. The stars are new in each run, so the expected lines are put together from the key
// that was just written.
void TestWorksheet::testGradingAClass()
{
    QFETCH(QString, language);
    QFETCH(QString, header);
    QFETCH(QString, summary);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    Run result = run({"--worksheet", "blatt.pdf", "--stars", "3", "--key", "schluessel.csv", "--class", "7b",
                      "--language", language},
                     folder.path());
    QCOMPARE(result.exitCode, 0);
    const QStringList key = linesOf(folder.filePath(QStringLiteral("schluessel.csv")));
    // The header and three stars; the loop below indexes the lines without further checks.
    QCOMPARE(key.size(), 4);
    const QChar separator = language == QLatin1String("de") ? QLatin1Char(';') : QLatin1Char(',');
    std::vector<StarCode> stars;
    std::vector<int> kelvins;
    for (int i = 1; i <= 3; ++i) {
        const QStringList fields = key[i].split(separator);
        // The first two fields of a line are the star's code and its key in kelvin. Both lists
        // keep the key's order, so one index means the same star in each.
        stars.push_back(*StarCode::parse(fields[0].toStdString()).code);
        kelvins.push_back(fields[1].toInt());
    }
    // Makes the result code for an answer to a given star. The star goes into the code, so the
    // same code listed beside another star does not fit.
    const auto code
        = [](int temperature, int uncertainty, AnswerCheck::Verdict verdict, int checks, const StarCode &star) {
              return QString::fromStdString(ResultCode::text({temperature, uncertainty, verdict, checks}, star));
          };
    const QString star0 = QString::fromStdString(stars[0].text());
    const QString star1 = QString::fromStdString(stars[1].text());
    const QString star2 = QString::fromStdString(stars[2].text());
    // Typed by the teacher, with a heading and a name with a comma; a
    // the maxima's answer; a neighbour's code; a star of another class.
    const StarCode other = *StarCode::parse("K7QF-2MXT").code;
    // This answer is looked up rather than made from the key by an offset, since Ben's entry has
    // to be the one that belongs to the maxima of his star.
    const int maxima = LessonFigures::of(stars[1].star()).maximaAnswer;
    const QStringList typed{
        "Name;Stern;Code",
        QStringLiteral("\"Muster, Anna\";%1;%2")
            .arg(star0, code(kelvins[0] + 200, 800, AnswerCheck::Verdict::Consistent, 2, stars[0])),
        QStringLiteral("Ben;%1;%2").arg(star1, code(maxima, 700, AnswerCheck::Verdict::MaximaCompared, 3, stars[1])),
        QStringLiteral("Cem;%1;%2")
            .arg(star2, code(kelvins[0] + 200, 800, AnswerCheck::Verdict::Consistent, 2, stars[0])),
        QStringLiteral("Dora;K7QF-2MXT;%1").arg(code(25000, 800, AnswerCheck::Verdict::Close, 1, other)),
    };
    QFile list(folder.filePath(QStringLiteral("klasse.csv")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write(typed.join(QLatin1Char('\n')).toUtf8());
    // Closing writes out what QFile still buffers; the program is another process and would
    // otherwise find the list incomplete.
    list.close();
    // A result file as the check dialog saves it, without a name.
    QFile handedIn(folder.filePath(QStringLiteral("ergebnis.txt")));
    QVERIFY(handedIn.open(QIODevice::WriteOnly));
    handedIn.write(QStringLiteral(";%1;%2\n")
                       .arg(star2, code(kelvins[2] - 300, 600, AnswerCheck::Verdict::Consistent, 6, stars[2]))
                       .toUtf8());
    handedIn.close();

    // The results stand between the options, first a list and then a single result, and both go
    // into one gradebook.
    result = run({"--grade", "schluessel.csv", "klasse.csv", "ergebnis.txt", "--gradebook", "noten.csv", "--overview",
                  "uebersicht.pdf", "--language", language},
                 folder.path());
    QCOMPARE(result.standardError, QString());
    QCOMPARE(result.exitCode, 0);

    const QStringList gradebook = linesOf(folder.filePath(QStringLiteral("noten.csv")));
    // The header and five entries, in the order of the files and of the lines within them.
    QCOMPARE(gradebook.size(), 6);
    QCOMPARE(gradebook[0], header);
    const QString s(separator);
    const bool german = language == QLatin1String("de");
    // The name keeps its quotes in both languages, although its comma is the separator only in the
    // English gradebook.
    QCOMPARE(gradebook[1],
             QStringList({"\"Muster, Anna\"", star0, QString::number(kelvins[0] + 200), "800",
                          QString::number(kelvins[0]), german ? "verträglich" : "consistent", "2", "", "klasse.csv:2"})
                 .join(s));
    QCOMPARE(gradebook[2],
             QStringList({"Ben", star1, QString::number(maxima), "700", QString::number(kelvins[1]),
                          german ? "Maxima verglichen" : "maxima compared", "3", "", "klasse.csv:3"})
                 .join(s));
    // A code that does not fit gives no values, so temperature, uncertainty and key stay empty.
    // Only the beginning up to the separator after the verdict is compared; the rest of the line
    // is left open.
    QVERIFY2(
        gradebook[3].startsWith(QStringList({"Cem", star2, "", "", "", german ? "ungültig" : "invalid", ""}).join(s)),
        qPrintable(gradebook[3]));
    // This code is valid for its star, so its values are shown; only the key's field stays empty
    // because there is nothing to compare them with.
    QCOMPARE(gradebook[4],
             QStringList({"Dora", "K7QF-2MXT", "25000", "800", "", german ? "nicht im Schlüssel" : "not in the key",
                          "1", "", "klasse.csv:5"})
                 .join(s));
    // A result without a name is kept with an empty first field, and its source tells which file
    // it came from.
    QCOMPARE(gradebook[5],
             QStringList({"", star2, QString::number(kelvins[2] - 300), "600", QString::number(kelvins[2]),
                          german ? "verträglich" : "consistent", "6", "", "ergebnis.txt:1"})
                 .join(s));

    const QString overview = folder.filePath(QStringLiteral("uebersicht.pdf"));
    QCOMPARE(PdfPages::summary(overview),
             QStringList(
                 {"pages 1", "size 595 x 842 pts (A4)",
                  german ? "title Tavelin Spektrum – Klassenübersicht" : "title Tavelin Spektrum – Class Overview"}));
    const QString page = text(overview, 1);
    QVERIFY2(page.contains(summary), qPrintable(page));
    // The grading run is given no --class, so the class can only come from the files, where the
    // key's class column holds it.
    QVERIFY2(page.contains(german ? "Klasse 7b" : "Class 7b"), qPrintable(page));
    // The quotes belong to the CSV form and not to the name, so the overview's text has to contain
    // the name as it is.
    QVERIFY2(page.contains(QStringLiteral("Muster, Anna")), qPrintable(page));
}

// The cases fail at different stages: reading a result, saving the second output, comparing the
// two output names and reading the key. The gradebook's name is usable in each, so a gradebook
// left behind would show that writing began too early.
void TestWorksheet::testGradingThatCannotFinishWritesNothing_data()
{
    QTest::addColumn<QStringList>("arguments"); // with schluessel.csv and klasse.csv in the folder
    QTest::addColumn<QString>("error");

    QTest::newRow("a result that is a folder")
        << QStringList{"--grade", "schluessel.csv", "ordner", "--gradebook", "noten.csv"}
        << QStringLiteral("„ordner“ ist keine gewöhnliche Datei.");
    // Reading this device never reaches an end, so it has to be refused by its kind before its
    // content is read.
    QTest::newRow("a result that is a device")
        << QStringList{"--grade", "schluessel.csv", "/dev/zero", "--gradebook", "noten.csv"}
        << QStringLiteral("„/dev/zero“ ist keine gewöhnliche Datei.");
    // The missing folder concerns the overview alone; the gradebook could be saved but must not
    // be, or a failed run would leave half its output.
    QTest::newRow("the overview cannot be written: neither is")
        << QStringList{"--grade",   "schluessel.csv", "klasse.csv",          "--gradebook",
                       "noten.csv", "--overview",     "fehlt/uebersicht.pdf"}
        << QStringLiteral("„fehlt/uebersicht.pdf“ konnte nicht gespeichert werden. Den Ordner „fehlt“ gibt es nicht.");
    // verweis.pdf is a symbolic link to noten.csv, which is not there yet.
    QTest::newRow("gradebook and overview one file by two names")
        << QStringList{"--grade",   "schluessel.csv", "klasse.csv", "--gradebook",
                       "noten.csv", "--overview",     "verweis.pdf"}
        << QStringLiteral("„verweis.pdf“ konnte nicht gespeichert werden. Das ist dieselbe Datei wie „noten.csv“.");
    // The list of results is passed as the key too. Its first field is a name, so the message
    // reports the 4 characters of "Anna" where a star code has 8, the hyphen not counted.
    QTest::newRow("a key without stars")
        << QStringList{"--grade", "klasse.csv", "klasse.csv", "--gradebook", "noten.csv"}
        << QStringLiteral("Der Schlüssel „klasse.csv“, Zeile 1 („Anna;X2WX-FTJ2;3RGF-7ABS-47WE“): „Anna“ ist kein "
                          "Sterncode: Er hat 4 Zeichen statt 8.");
}

// Sets up the same folder for each row, runs the program once and compares the folder's whole
// content afterwards, so that an output or a forgotten temporary file is found whatever its name.
void TestWorksheet::testGradingThatCannotFinishWritesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("ordner")));
    // Each file object ends with its pass of the loop, which closes the file, so both are complete
    // on disk before the program starts.
    for (const auto &[name, content] : {std::pair{"schluessel.csv", "Code;Temperatur (K)\nX2WX-FTJ2;17260\n"},
                                        std::pair{"klasse.csv", "Anna;X2WX-FTJ2;3RGF-7ABS-47WE\n"}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The target is relative and is looked up from the link's own folder. It does not exist, so
    // writing through the link would create noten.csv.
    QVERIFY(QFile::link(QStringLiteral("noten.csv"), folder.filePath(QStringLiteral("verweis.pdf"))));
    const Run result = run(arguments, folder.path());
    QCOMPARE(result.standardError, QStringLiteral("tavelin: ") + error + QLatin1Char('\n'));
    QCOMPARE(result.exitCode, 2);
    // Hidden brings up files beginning with a dot, and System is needed for the link, which points
    // to nothing and would otherwise not be listed. The list is sorted by name, so the order can
    // be fixed here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList({"klasse.csv", "ordner", "schluessel.csv", "verweis.pdf"}));
}

// Each row gives a complete command line and the one line it must be answered with. Where a row is
// about a limit, the value lies just outside it, such as 0 and 41 stars or a name of 61
// characters.
void TestWorksheet::testBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // the one line, without the program's name

    const QStringList sheet{"--worksheet", "blatt.pdf"};
    QTest::newRow("no number of stars") << sheet
                                        << QStringLiteral(
                                               "Mit --worksheet fehlt --stars, die Zahl der Sterne von 1 bis 40.");
    QTest::newRow("no stars") << sheet + QStringList{"--stars", "0"}
                              << QStringLiteral("Die Zahl der Sterne „0“ liegt nicht zwischen 1 und 40.");
    QTest::newRow("one star too many") << sheet + QStringList{"--stars", "41"}
                                       << QStringLiteral("Die Zahl der Sterne „41“ liegt nicht zwischen 1 und 40.");
    QTest::newRow("negative") << sheet + QStringList{"--stars=-3"}
                              << QStringLiteral("Die Zahl der Sterne „-3“ liegt nicht zwischen 1 und 40.");
    // Too large for any 64-bit integer, but still a whole number, so it has to be reported as out
    // of range and not as something that is no number.
    QTest::newRow("huge") << sheet + QStringList{"--stars", "99999999999999999999"}
                          << QStringLiteral(
                                 "Die Zahl der Sterne „99999999999999999999“ liegt nicht zwischen 1 und 40.");
    QTest::newRow("a fraction") << sheet + QStringList{"--stars", "2.5"}
                                << QStringLiteral("Die Zahl der Sterne „2.5“ ist keine ganze Zahl von 1 bis 40.");
    QTest::newRow("a word") << sheet + QStringList{"--stars", "zehn"}
                            << QStringLiteral("Die Zahl der Sterne „zehn“ ist keine ganze Zahl von 1 bis 40.");
    QTest::newRow("empty number") << sheet + QStringList{"--stars="}
                                  << QStringLiteral("Die Zahl der Sterne „“ ist keine ganze Zahl von 1 bis 40.");
    QTest::newRow("not a PDF") << QStringList{"--worksheet", "blatt.png", "--stars", "3"}
                               << QStringLiteral("Die Datei „blatt.png“ muss auf .pdf enden.");
    QTest::newRow("key neither CSV nor PDF")
        << sheet + QStringList{"--stars", "3", "--key", "schluessel.txt"}
        << QStringLiteral("Die Datei „schluessel.txt“ für den Schlüssel muss auf .csv oder .pdf enden.");
    // The message writes the line break as \n, since printed raw it would split the error into two
    // lines.
    QTest::newRow("class with a line break")
        << sheet + QStringList{"--stars", "3", "--class", "7b\nrm -rf"}
        << QStringLiteral("Der Klassenname „7b\\nrm -rf“ enthält das Steuerzeichen U+000A LINE FEED.");
    // Printed raw, this character would start a colour command in the terminal; the message shows
    // it as \x1b. In the literal the hex escape ends at the bracket, which is no hex digit.
    QTest::newRow("class with an escape character")
        << sheet + QStringList{"--stars", "3", "--class", "7b\x1b[31m"}
        << QStringLiteral("Der Klassenname „7b\\x1b[31m“ enthält das Steuerzeichen U+001B ESCAPE.");
    QTest::newRow("class of spaces") << sheet + QStringList{"--stars", "3", "--class", "   "}
                                     << QStringLiteral("Der Klassenname „   “ ist leer.");
    // One character over the limit of 60; the row with 60 wide letters further down passes this
    // check and fails on its width instead.
    const QString longName(61, QLatin1Char('x'));
    QTest::newRow("class of 61 characters")
        << sheet + QStringList{"--stars", "3", "--class", longName}
        << QStringLiteral("Der Klassenname „%1“ ist länger als 60 Zeichen.").arg(longName);
    // From here on the rows are about options that do not go together. The message names the
    // option that is out of place and, where it needs another, the ones it belongs to.
    QTest::newRow("stars without a worksheet")
        << QStringList{"--stars", "3"} << QStringLiteral("Die Option --stars gilt nur zusammen mit --worksheet.");
    QTest::newRow("key without a worksheet") << QStringList{"--key", "schluessel.csv"}
                                             << QStringLiteral("Die Option --key gilt nur zusammen mit --worksheet.");
    QTest::newRow("class with an export") << QStringList{"--export", "bild.png", "--class", "7b"}
                                          << QStringLiteral("Die Option --class gilt nur zusammen mit --worksheet.");
    QTest::newRow("worksheet and export") << sheet + QStringList{"--stars", "3", "--export", "bild.png"}
                                          << QStringLiteral("Die Option --worksheet gilt nicht zusammen mit --export.");
    QTest::newRow("a curve on the worksheet")
        << sheet + QStringList{"--stars", "3", "--temperature", "20000"}
        << QStringLiteral("Die Option --temperature gilt nur zusammen mit --export, --table oder --sound.");
    QTest::newRow("worksheet and table") << sheet + QStringList{"--stars", "3", "--table", "werte.csv"}
                                         << QStringLiteral("Die Option --worksheet gilt nicht zusammen mit --table.");
    QTest::newRow("worksheet twice")
        << sheet + QStringList{"--worksheet", "b.pdf", "--stars", "3"}
        << QStringLiteral("Die Option „--worksheet“ steht mehrfach; nur --pin darf sich wiederholen.");
    // None of the files named in the grading rows exists in the folder. A message about a suffix
    // or an option therefore also shows that the command line is checked before any file is
    // opened.
    QTest::newRow("grading against a key not in CSV")
        << QStringList{"--grade", "schluessel.txt", "--gradebook", "noten.csv", "klasse.csv"}
        << QStringLiteral("Der Schlüssel „schluessel.txt“ muss auf .csv enden.");
    QTest::newRow("grading without an output") << QStringList{"--grade", "schluessel.csv", "klasse.csv"}
                                               << QStringLiteral("Mit --grade fehlt --gradebook oder --overview: "
                                                                 "wohin die Bewertung geschrieben wird.");
    QTest::newRow("grading without results")
        << QStringList{"--grade", "schluessel.csv", "--overview", "klasse.pdf"}
        << QStringLiteral("Mit --grade fehlen die Ergebnisse: Ergebnisdateien oder Listen davon.");
    QTest::newRow("a gradebook not in CSV")
        << QStringList{"--grade", "schluessel.csv", "--gradebook", "noten.pdf", "klasse.csv"}
        << QStringLiteral("Die Datei „noten.pdf“ muss auf .csv enden.");
    QTest::newRow("an overview not in PDF")
        << QStringList{"--grade", "schluessel.csv", "--overview", "klasse.png", "klasse.csv"}
        << QStringLiteral("Die Datei „klasse.png“ muss auf .pdf enden.");
    QTest::newRow("a gradebook without grading") << QStringList{"--gradebook", "noten.csv"}
                                                 << QStringLiteral("Die Option --gradebook gilt nur zusammen mit "
                                                                   "--grade.");
    QTest::newRow("grading with a worksheet")
        << QStringList{"--grade", "schluessel.csv", "--gradebook", "noten.csv", "--worksheet", "b.pdf", "k.csv"}
        << QStringLiteral("Die Option --grade gilt nicht zusammen mit --worksheet.");
    // Here the command line is in order, so the missing key is reached; klasse.csv is missing as
    // well, and the key is the one reported.
    QTest::newRow("a key that is not there")
        << QStringList{"--grade", "fehlt.csv", "--gradebook", "noten.csv", "klasse.csv"}
        << QStringLiteral("Die Datei „fehlt.csv“ gibt es nicht.");
    QTest::newRow("English") << sheet + QStringList{"--language", "en", "--stars", "vierzig"}
                             << QStringLiteral("The number of stars “vierzig” is not a whole number from 1 to 40.");
    // U+E000 lies in Unicode's private use area. It is no control character, so the message shows
    // it as it is instead of writing it as an escape.
    QTest::newRow("class with a character no font has")
        << sheet + QStringList{"--stars", "3", "--class", "7b \ue000"}
        << QStringLiteral("Der Klassenname „7b \ue000“ enthält „\ue000“, wofür die Schrift des Arbeitsblatts kein "
                          "Zeichen hat.");
    // Exactly at the limit of 60 characters, so only the drawn width can be the reason to refuse
    // it.
    const QString wide(60, QLatin1Char('W'));
    QTest::newRow("class of 60 wide letters")
        << sheet + QStringList{"--stars", "3", "--class", wide}
        << QStringLiteral("Der Klassenname „%1“ ist zu breit für das Feld „Klasse“.").arg(wide);
    // This character is invisible and would turn the direction of the text after it, the rest of
    // the message included, so it is written out as an escape.
    QTest::newRow("class that turns the writing, English")
        << sheet + QStringList{"--stars", "3", "--class", "7b\u202e", "--language", "en"}
        << QStringLiteral("The class name “7b\\u202e” contains the control character U+202E RIGHT-TO-LEFT OVERRIDE.");
    // The typed text looks like a placeholder of QString::arg. If the message were filled in by
    // several arg calls in a row, a later one could replace the %1 inside the quoted text.
    QTest::newRow("stars with a placeholder")
        << QStringList{"--worksheet", "blatt.pdf", "--stars", "40%1"}
        << QStringLiteral("Die Zahl der Sterne „40%1“ ist keine ganze Zahl von 1 bis 40.");
    // The name ends in .pdf and so passes the check of the suffix, but it has nothing before the
    // dot.
    QTest::newRow("a hidden sheet") << QStringList{"--worksheet", ".pdf", "--stars", "3"}
                                    << QStringLiteral(
                                           "Der Name „.pdf“ beginnt mit einem Punkt: Die Datei wäre versteckt.");
    QTest::newRow("English class")
        << sheet + QStringList{"--stars", "2", "--class", "a\tb", "--language=en"}
        << QStringLiteral("The class name “a\\tb” contains the control character U+0009 CHARACTER TABULATION.");
}

// The whole of standard error is compared, final line break included, so a second message or a
// warning from a library fails the row as well.
void TestWorksheet::testBadOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    const Run result = run(arguments, folder.path());
    QCOMPARE(result.standardError, QStringLiteral("tavelin: ") + error + QLatin1Char('\n'));
    QCOMPARE(result.exitCode, 2);
    // The folder was empty before the run and has to be empty after it, hidden files included.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Covers saves that fail on either file, and one that succeeds to show that the small disk itself
// is not the cause. Sheet and key are written both or not at all, so each failure with a key says
// what became of the other file.
void TestWorksheet::testFailedSaves_data()
{
    QTest::addColumn<QStringList>("arguments"); // in the test's folder; voll/ is the small disk
    QTest::addColumn<int>("freeKiB");           // left on the small disk, or -1 for none
    QTest::addColumn<QString>("error");         // "" for success
    QTest::addColumn<QStringList>("old");       // files holding "old" before, and after a failure

    // One page takes about 100 KiB; a disk of 1 MiB has room for it when
    // it is not full, so that the failures are the full disk's.
    QTest::newRow("sheet and key on a disk with room")
        << QStringList{"--worksheet", "voll/blatt.pdf", "--stars", "1", "--key", "voll/schluessel.csv"} << 600
        << QString() << QStringList{"voll/blatt.pdf", "voll/schluessel.csv"};
    // 40 KiB are free where a page needs about 100, and both files already exist on the disk, so
    // this row also shows that a failed save leaves earlier versions whole.
    QTest::newRow("the sheet does not fit: neither is written")
        << QStringList{"--worksheet", "voll/blatt.pdf", "--stars", "1", "--key", "voll/schluessel.csv"} << 40
        << QStringLiteral("Das Arbeitsblatt konnte nicht als „voll/blatt.pdf“ gespeichert werden. Auf dem Datenträger "
                          "ist kein Platz mehr. Der Schlüssel ist darum auch nicht geschrieben.")
        << QStringList{"voll/blatt.pdf", "voll/schluessel.csv"};
    // The sheet goes to the ordinary folder, where there is room for it; only the key meets the
    // full disk, and the sheet must still not appear.
    QTest::newRow("the key does not fit: neither is written")
        << QStringList{"--worksheet", "blatt.pdf", "--stars", "2", "--key", "voll/schluessel.csv"} << 0
        << QStringLiteral("Der Schlüssel konnte nicht als „voll/schluessel.csv“ gespeichert werden. Auf dem "
                          "Datenträger ist kein Platz mehr. Das Arbeitsblatt ist darum nicht geschrieben.")
        << QStringList{"voll/schluessel.csv"};
    // With -1 no small disk is set up, so this row also runs where such a disk cannot be had.
    QTest::newRow("no key folder")
        << QStringList{"--worksheet", "blatt.pdf", "--stars", "2", "--key", "fehlt/schluessel.csv"} << -1
        << QStringLiteral("Der Schlüssel konnte nicht als „fehlt/schluessel.csv“ gespeichert werden. Den Ordner "
                          "„fehlt“ gibt es nicht. Das Arbeitsblatt ist darum nicht geschrieben.")
        << QStringList();
    QTest::newRow("sheet onto a folder, English")
        << QStringList{"--worksheet", "ordner.pdf", "--stars", "2", "--language", "en"} << -1
        << QStringLiteral("The worksheet could not be saved as “ordner.pdf”. It is a folder.") << QStringList();
}

// Prepares the folder and, if the row asks for it, the small disk with its old files, runs the
// program and then looks at three things: the old files' content, the sheet's absence after a
// failure and any stray file.
void TestWorksheet::testFailedSaves()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, freeKiB);
    QFETCH(QString, error);
    QFETCH(QStringList, old);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    const QDir dir(folder.path());
    // Made for every row, though only the last one aims at it: a folder whose name has the suffix
    // a sheet needs, so the check of the name passes and the save itself has to fail.
    QVERIFY(dir.mkdir(QStringLiteral("ordner.pdf")));
    // Declared after the temporary folder and so destroyed before it: the disk inside the folder
    // is gone by the time the folder is deleted.
    std::optional<SmallDisk> disk;
    if (freeKiB >= 0) {
        QVERIFY(dir.mkdir(QStringLiteral("voll")));
        QStringList oldPaths;
        for (const QString &name : old)
            oldPaths << folder.filePath(name);
        // Nothing in this function writes the old files; their paths go to the disk, and the
        // checks after the run expect each to hold "old".
        disk.emplace(folder.filePath(QStringLiteral("voll")), freeKiB, oldPaths, 1024);
        // A machine that cannot provide such a disk skips the row, while any other trouble in
        // setting it up counts as a failure.
        if (disk->unavailableHere())
            QSKIP(qPrintable(disk->whyNot()));
        QVERIFY2(disk->whyNot().isEmpty(), qPrintable(disk->whyNot()));
        // Read and write for everyone, so that under root the program's other user may replace
        // these files, and a failure is due to the lack of space and not to missing rights.
        for (const QString &path : oldPaths)
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
    }
    const Run result = run(arguments, folder.path());
    QCOMPARE(result.standardError,
             error.isEmpty() ? QString() : QStringLiteral("tavelin: ") + error + QLatin1Char('\n'));
    // The error column decides both: an empty text expects silence and 0, any other text that one
    // line and 2.
    QCOMPARE(result.exitCode, error.isEmpty() ? 0 : 2);

    // On failure the old files as they were, and nothing else written.
    const QString sheet = arguments[1];
    // In a row without --key the search gives -1, and adding 1 makes this the first argument. That
    // does no harm, as the name is used only after a success, and the row that succeeds has a key.
    const QString key = arguments.value(arguments.indexOf(QStringLiteral("--key")) + 1);
    for (const QString &name : old) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After a success the content has to differ from "old", which shows that the existing
        // files were really replaced.
        if (error.isEmpty())
            QVERIFY(file.readAll() != "old");
        else
            QCOMPARE(file.readAll(), QByteArray("old"));
    }
    // A sheet that was not there before must not be there after a failure. The folder ordner.pdf
    // is left out because the test itself made it.
    if (!error.isEmpty() && !old.contains(sheet) && sheet != QLatin1String("ordner.pdf"))
        QVERIFY(!QFile::exists(folder.filePath(sheet)));
    // Looks through the folder and the small disk for files, hidden ones included, so a temporary
    // file left by a broken save is found. Allowed are "filler", the old files by their bare names
    // and, after a success, the sheet and the key. If there is no folder voll, its list is simply
    // empty.
    for (const QString &sub : {QStringLiteral("."), QStringLiteral("voll")}) {
        for (const QString &name : QDir(folder.filePath(sub)).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(
                name == QLatin1String("filler")
                    || QStringList(old).replaceInStrings(QStringLiteral("voll/"), QString()).contains(name)
                    || (error.isEmpty() && (name == QFileInfo(sheet).fileName() || name == QFileInfo(key).fileName())),
                qPrintable(name));
    }
}

// Sheet and key have to be compared by the file they lead to and not by their spelling. Otherwise
// the second save would overwrite the first through the link, and the program would still report
// success.
void TestWorksheet::testSheetAndKeyThatAreOneFileAreRefused_data()
{
    QTest::addColumn<QStringList>("links");     // symbolic links made first, "link>target"
    QTest::addColumn<QStringList>("arguments"); // in the test's folder
    QTest::addColumn<QString>("error");

    // The link's target does not exist before the run, so the two names have to be recognised as
    // one file although there is no file yet to compare.
    QTest::newRow("the key a link to the sheet")
        << QStringList{"k.csv>w.pdf"} << QStringList{"--worksheet", "w.pdf", "--stars", "3", "--key", "k.csv"}
        << QStringLiteral("Das Arbeitsblatt konnte nicht als „w.pdf“ gespeichert werden. Das ist dieselbe Datei wie "
                          "„k.csv“. Der Schlüssel ist darum auch nicht geschrieben.");
    // The target is relative to the folder the link lies in: from sub, ../w.pdf leads to the sheet
    // in the folder above.
    QTest::newRow("the key in a subfolder a link to the sheet")
        << QStringList{"sub/k.csv>../w.pdf"}
        << QStringList{"--worksheet", "w.pdf", "--stars", "1", "--key", "sub/k.csv"}
        << QStringLiteral("Das Arbeitsblatt konnte nicht als „w.pdf“ gespeichert werden. Das ist dieselbe Datei wie "
                          "„sub/k.csv“. Der Schlüssel ist darum auch nicht geschrieben.");
    QTest::newRow("the sheet a link to the key")
        << QStringList{"w.pdf>k.csv"} << QStringList{"--worksheet", "w.pdf", "--stars", "2", "--key", "k.csv"}
        << QStringLiteral("Das Arbeitsblatt konnte nicht als „w.pdf“ gespeichert werden. Das ist dieselbe Datei wie "
                          "„k.csv“. Der Schlüssel ist darum auch nicht geschrieben.");
    // w.csv.pdf and ./w.csv are two different files however alike they look, so this row expects
    // the run to succeed without a message.
    QTest::newRow("one file by two spellings")
        << QStringList{} << QStringList{"--worksheet", "w.csv.pdf", "--stars", "1", "--key", "./w.csv"} << QString();
}

// Makes the row's links, runs the program and, where it has to refuse, checks that no link's
// target has come into being.
void TestWorksheet::testSheetAndKeyThatAreOneFileAreRefused()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    const QDir dir(folder.path());
    QVERIFY(dir.mkdir(QStringLiteral("sub")));
    // Open to everyone like the folder above it, so that under root a refusal cannot come from
    // missing rights in sub.
    QFile::setPermissions(dir.filePath(QStringLiteral("sub")), QFileDevice::Permissions(0x7777));
    for (const QString &link : links) {
        const QStringList parts = link.split(QLatin1Char('>'));
        // QFile::link takes the target first and the link's name second, the reverse of the
        // "link>target" notation. The target is passed on as written, so it stays relative.
        QVERIFY(QFile::link(parts[1], dir.filePath(parts[0])));
    }
    const Run result = run(arguments, folder.path());
    QCOMPARE(result.standardError,
             error.isEmpty() ? QString() : QStringLiteral("tavelin: ") + error + QLatin1Char('\n'));
    QCOMPARE(result.exitCode, error.isEmpty() ? 0 : 2);
    // Refused, nothing is written: the links are all there is.
    if (!error.isEmpty()) {
        // The links still point to nothing after a refusal; System makes QDir list them all the
        // same, and isSymLink holds for them. A regular file in either folder would be an output
        // and fails the check.
        for (const QString &sub : {QStringLiteral("."), QStringLiteral("sub")}) {
            for (const QFileInfo &entry :
                 QDir(dir.filePath(sub))
                     .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                QVERIFY2(entry.isSymLink() || entry.fileName() == QLatin1String("sub"), qPrintable(entry.fileName()));
        }
    }
}

// Unlike a test that only starts programs, this one draws charts itself for the comparison with
// the page, so it gets an application object with more than the core.
QTEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
