/*
 * Writes three kinds of CSV file in German and English, has real spreadsheet programs convert
 * them, and compares the cells those programs understood. initTestCase() does all the slow work
 * once: it writes the files, runs the converters and reads their output into m_sheets, keyed by
 * program, language and file. Each data row then looks up one sheet and compares one line of it.
 * LibreOffice's and Gnumeric's formats are read by separate functions that return the same kind of
 * sheet, so a single test serves both.
 */
#include "gradebook.h"
#include "language.h"
#include "spectrumtable.h"
#include "star.h"
#include "worksheet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

// The CSV files the program writes, opened as a teacher opens them: by
// Debian's LibreOffice Calc, headless, with the separators its import dialog
// proposes (comma, semicolon and tab together) in German and in English, and
// by Gnumeric's ssconvert for the English ones. Each cell is checked for its
// column, its type and its value.

namespace {

enum class Program { LibreOffice, Gnumeric };
// fileName() uses these values as indexes into its list of names, so a new value needs a name at
// the same place there.
enum class File { Gradebook, Key, Table };

// What a program made of one field. Empty cells are not stored, so a position missing from the
// sheet means an empty cell.
struct Cell
{
    QString type; // "string", "float" or "date"
    QString value;
};

using Sheet = std::map<std::pair<int, int>, Cell>; // by row and column, from 0

// Returns an empty string on success and otherwise a reason that can be shown as the test's
// failure. Standard output goes to the caller only if it asks for it; standard error stays
// separate and ends up in the message.
QString run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // The limit is three minutes for each process. A program that could not be started at all also
    // ends up here, since waitForFinished() then returns false.
    if (!process.waitForFinished(180000)) {
        process.kill();
        // Waits for the killed process to end, because a QProcess should not be destroyed while
        // its process runs.
        process.waitForFinished();
        return QStringLiteral("%1 did not finish").arg(program);
    }
    if (output)
        *output = process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so a crash is checked for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return {};
}

// LibreOffice's flat XML: rows and cells, with repeated empty cells.
Sheet readFods(const QString &path)
{
    // A file that cannot be opened gives an empty sheet rather than an error; the test itself
    // checks that its sheet is not empty.
    Sheet sheet;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sheet;
    QXmlStreamReader xml(&file);
    // Starts before the first row, since each row element raises it on entry.
    int row = -1;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("table-row")) {
            ++row;
            column = 0;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("table-cell")) {
            // Copied now, because readElementText() below moves the reader past this element.
            // Elements are compared by local name, attributes are looked up with their prefix.
            const QXmlStreamAttributes attributes = xml.attributes();
            // Without the attribute toInt() gives 0, which is raised to 1 so that a plain cell
            // still moves on by one column.
            const int repeated = std::max(1, attributes.value(QStringLiteral("table:number-columns-repeated")).toInt());
            const QString type = attributes.value(QStringLiteral("office:value-type")).toString();
            const QString value = type == QLatin1String("float")
                ? attributes.value(QStringLiteral("office:value")).toString()
                : type == QLatin1String("date") ? attributes.value(QStringLiteral("office:date-value")).toString()
                                                : QString();
            // The text sits in child elements, which readElementText() would treat as an error
            // unless told to include them. It reads up to the cell's end tag.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            if (!type.isEmpty())
                sheet[{row, column}] = {type, type == QLatin1String("string") ? text : value};
            // Moves on for empty cells too: one that stands for three columns from column 2 leads
            // to column 5. The content of a cell is stored at its first column only.
            column += repeated;
        }
    }
    return sheet;
}

// Gnumeric's own file, gzipped XML: a cell's type 40 is a number (a date
// where its format says so, counted in days from 1899-12-30), 60 a text.
Sheet readGnumeric(const QString &path)
{
    // As with the other reader, a failure gives an empty sheet that the test notices.
    Sheet sheet;
    QByteArray xml;
    if (!run(QStringLiteral("gzip"), {QStringLiteral("-dc"), path}, &xml).isEmpty())
        return sheet;
    // Matches the attributes in the order written here, with the format optional. It is static so
    // that the pattern is compiled only once.
    static const QRegularExpression cell(QStringLiteral(
        "<gnm:Cell Row=\"(\\d+)\" Col=\"(\\d+)\" ValueType=\"(\\d+)\"( ValueFormat=\"([^\"]*)\")?>([^<]*)</gnm:Cell>"));
    for (const QRegularExpressionMatch &match : cell.globalMatch(QString::fromUtf8(xml))) {
        QString value = match.captured(6);
        value.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&lt;"), QLatin1String("<"));
        // The ampersand comes last: &amp;lt; stands for the text &lt; and would otherwise be
        // decoded twice, into <.
        value.replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        QString type = match.captured(3) == QLatin1String("40") ? QStringLiteral("float") : QStringLiteral("string");
        // Without a format the fifth capture is empty, and the cell stays a number.
        if (type == QLatin1String("float") && match.captured(5).contains(QLatin1String("yy"))) {
            type = QStringLiteral("date");
            // Day 46374, for example, becomes 2026-12-18, the form in which LibreOffice's file
            // gives its dates.
            value = QDate(1899, 12, 30).addDays(value.toLongLong()).toString(Qt::ISODate);
        } else if (type == QLatin1String("float")) {
            // Ten significant digits drop the tail of binary fractions: 93.099999999999994 becomes
            // 93.1.
            value = QString::number(value.toDouble(), 'g', 10);
        }
        sheet[{match.captured(1).toInt(), match.captured(2).toInt()}] = {type, value};
    }
    return sheet;
}

} // namespace

// Placed after the unnamed namespace, because the macro works only at global scope, and needed for
// the data columns of these types.
Q_DECLARE_METATYPE(Program)
Q_DECLARE_METATYPE(File)

class TestSpreadsheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testSpreadsheetsReadTheColumnsAndNumbers_data();
    void testSpreadsheetsReadTheColumnsAndNumbers();

private:
    QString fileName(const QString &language, File file) const;

    QTemporaryDir m_folder;
    // Filled by initTestCase() and looked up by the test. The QString is the language's code, "de"
    // or "en".
    std::map<std::tuple<Program, QString, File>, Sheet> m_sheets;
};

// Gives the name without a suffix, such as "noten-de", so that the CSV file and its converted
// forms differ only in their ending.
QString TestSpreadsheets::fileName(const QString &language, File file) const
{
    const char *names[] = {"noten", "schluessel", "tabelle"};
    return QStringLiteral("%1-%2").arg(QLatin1String(names[int(file)]), language);
}

void TestSpreadsheets::initTestCase()
{
    QVERIFY(m_folder.isValid());
    const StarCode cool = *StarCode::parse("X2WX-FTJ2").code;
    const StarCode other = *StarCode::parse("K7QF-2MXT").code;
    for (const Language &language : {Language::German, Language::English}) {
        // Has to come before the files are made, since their headings and verdicts are written in
        // the installed language.
        ProgramLanguage::install(language);
        Gradebook::Row consistent;
        // The comma in the name is also a separator for the import, so this field stays in one
        // column only if it is quoted.
        consistent.name = QStringLiteral("Muster, Anna");
        consistent.star = QStringLiteral("X2WX-FTJ2");
        consistent.status = Gradebook::Status::Graded;
        consistent.result = ResultCode::Result{17300, 800, AnswerCheck::Verdict::Consistent, 2};
        consistent.key = 17260;
        consistent.source = QStringLiteral("klasse.csv:2");
        // The name begins with = and the note with a minus sign, either of which a spreadsheet
        // could take for a formula, and the note holds a semicolon as well. The status is left at
        // its default and appears as invalid in the sheet.
        Gradebook::Row formula;
        formula.name = QStringLiteral("=HYPERLINK(\"x\")");
        formula.star = QStringLiteral("K7QF-2MXT");
        formula.note = QStringLiteral("-1; +2");
        formula.source = QStringLiteral("klasse.csv:3");
        const std::map<File, QByteArray> files{
            {File::Gradebook, Gradebook::csv({consistent, formula})},
            {File::Key, Worksheet::key({cool, other}, QStringLiteral("=7b, Süd"), QDate(2026, 12, 18))},
            {File::Table,
             [] {
                 // Uses the same curve as the table's own tests, so that the expected numbers
                 // agree: 0 - 247.14 = -247.14 in the first bin.
                 SpectrumTableModel table(Star::tavelin().spectrum());
                 table.setCurve(ChartSettings{25000, 281});
                 return table.csv(SpectrumTableModel::shownLanguage()).toUtf8();
             }()},
        };
        QStringList paths;
        // Each QFile is closed at the end of its turn, which flushes it to disk before a converter
        // opens it.
        for (const auto &[file, bytes] : files) {
            QFile csv(m_folder.filePath(fileName(language.code(), file) + QStringLiteral(".csv")));
            QVERIFY(csv.open(QIODevice::WriteOnly));
            QCOMPARE(csv.write(bytes), bytes.size());
            paths << csv.fileName();
        }

        // As Calc's import dialog proposes: comma, semicolon and tab, quotes
        // around text, UTF-8, from the first line, in the language's locale.
        const QString filter
            = QStringLiteral("CSV:44/59/9,34,76,1,,%1").arg(language == Language::German ? 1031 : 1033);
        // A profile of its own keeps the user's settings out of the result and lets the conversion
        // run while another LibreOffice is open. It lies in the temporary folder and goes with it.
        const QString profile = QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("profile"))).toString();
        QString failed
            = run(QStringLiteral("soffice"),
                  QStringList{QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                              QStringLiteral("--infilter=") + filter, QStringLiteral("--convert-to"),
                              QStringLiteral("fods"), QStringLiteral("--outdir"), m_folder.path()}
                      + paths);
        // A failure here returns from initTestCase(), and Qt Test then runs none of the test's
        // rows.
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        for (const auto &[file, bytes] : files) {
            m_sheets[{Program::LibreOffice, language.code(), file}]
                = readFods(m_folder.filePath(fileName(language.code(), file) + QStringLiteral(".fods")));
        }
        // German files go through LibreOffice only, and the data rows ask for no German sheet from
        // Gnumeric.
        if (language != Language::English)
            continue;
        for (const auto &[file, bytes] : files) {
            const QString name = m_folder.filePath(fileName(language.code(), file));
            // ssconvert takes the output format from the file's ending, and it gets one file per
            // call, while LibreOffice was given all three at once.
            failed
                = run(QStringLiteral("ssconvert"), {name + QStringLiteral(".csv"), name + QStringLiteral(".gnumeric")});
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
            m_sheets[{Program::Gnumeric, language.code(), file}] = readGnumeric(name + QStringLiteral(".gnumeric"));
        }
    }
}

void TestSpreadsheets::testSpreadsheetsReadTheColumnsAndNumbers_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<QString>("language");
    QTest::addColumn<File>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells"); // type:value, from the first column on, and no cell after them

    const QStringList gradebookGerman{"string:Muster, Anna", "string:X2WX-FTJ2",   "float:17300", "float:800",
                                      "float:17260",         "string:verträglich", "float:2",     "",
                                      "string:klasse.csv:2"};
    // The two lists differ only in the verdict at index 5; names, codes and numbers have to be
    // read the same in both languages.
    QStringList gradebookEnglish = gradebookGerman;
    gradebookEnglish[5] = QStringLiteral("string:consistent");
    // A text that would be a formula stays text: Calc shows the apostrophe
    // in front of it, Gnumeric takes it as the mark of a text.
    const QStringList formulaGerman{
        "string:'=HYPERLINK(\"x\")", "string:K7QF-2MXT", "", "", "", "string:ungültig", "", "string:'-1; +2",
        "string:klasse.csv:3"};
    QStringList formulaEnglish = formulaGerman;
    formulaEnglish[5] = QStringLiteral("string:invalid");
    // Built from the English list, as Gnumeric reads only English files. Just the two texts with
    // an apostrophe differ.
    QStringList formulaGnumeric = formulaEnglish;
    formulaGnumeric[0] = QStringLiteral("string:=HYPERLINK(\"x\")");
    formulaGnumeric[7] = QStringLiteral("string:-1; +2");
    // Serves both languages in LibreOffice, because the row holds no translated word and a date is
    // compared in its ISO form.
    const QStringList keyGerman{"string:X2WX-FTJ2", "float:25830", "string:'=7b, Süd", "date:2026-12-18", "float:1"};
    QStringList keyGnumeric = keyGerman;
    keyGnumeric[2] = QStringLiteral("string:=7b, Süd");
    // The bin at 93.1 nm and the one at 150.1 nm, with the curve.
    const QStringList firstBin{"float:93.1", "float:0", "float:1.5", "float:247.14", "float:-247.14"};
    const QStringList binAt150{"float:150.1", "float:242.27", "float:2.4", "float:243.16", "float:-0.89"};

    for (const auto &[program, language, name] : {std::tuple{Program::LibreOffice, "de", "LibreOffice, German"},
                                                  std::tuple{Program::LibreOffice, "en", "LibreOffice, English"},
                                                  std::tuple{Program::Gnumeric, "en", "Gnumeric, English"}}) {
        const bool german = QLatin1String(language) == QLatin1String("de");
        // A copy: clang 14 cannot capture a structured binding.
        const QByteArray reader(name);
        // newRow() copies its tag, so the temporary string built here may go away right after the
        // call.
        const auto row = [&reader](const char *what) { return reader + ", " + what; };
        QTest::newRow(row("gradebook heading")) << program << QString::fromLatin1(language) << File::Gradebook << 0
                                                << QStringList{"string:Name",
                                                               german ? "string:Stern" : "string:Star",
                                                               "string:T (K)",
                                                               "string:ΔT (K)",
                                                               german ? "string:Schlüssel (K)" : "string:Key (K)",
                                                               german ? "string:Urteil" : "string:Verdict",
                                                               german ? "string:Prüfungen" : "string:Checks",
                                                               german ? "string:Hinweis" : "string:Note",
                                                               german ? "string:Quelle" : "string:Source"};
        QTest::newRow(row("a graded student")) << program << QString::fromLatin1(language) << File::Gradebook << 1
                                               << (german ? gradebookGerman : gradebookEnglish);
        QTest::newRow(row("a name like a formula")) << program << QString::fromLatin1(language) << File::Gradebook << 2
                                                    << (program == Program::Gnumeric ? formulaGnumeric
                                                            : german                 ? formulaGerman
                                                                                     : formulaEnglish);
        QTest::newRow(row("a star of the key")) << program << QString::fromLatin1(language) << File::Key << 1
                                                << (program == Program::Gnumeric ? keyGnumeric : keyGerman);
        QTest::newRow(row("the table's first bin"))
            << program << QString::fromLatin1(language) << File::Table << 1 << firstBin;
        QTest::newRow(row("the table at 150.1 nm"))
            << program << QString::fromLatin1(language) << File::Table << 261 << binAt150;
    }
}

// Turns one row of a sheet into a list of "type:value" texts and compares it as a whole, so a
// shifted column, a number read as text and an extra cell at the end all make it fail.
void TestSpreadsheets::testSpreadsheetsReadTheColumnsAndNumbers()
{
    QFETCH(Program, program);
    QFETCH(QString, language);
    QFETCH(File, file);
    QFETCH(int, row);
    QFETCH(QStringList, cells);

    // The index operator adds an empty sheet for a key that is not there, so the check below
    // covers both a missing sheet and one that could not be read.
    const Sheet &sheet = m_sheets[{program, language, file}];
    QVERIFY(!sheet.empty());
    QStringList read;
    // The map is ordered by row and then column, so the cells of a row follow each other, starting
    // at the first key not below (row, 0).
    for (auto cell = sheet.lower_bound({row, 0}); cell != sheet.end() && cell->first.first == row; ++cell) {
        // Fills the gaps left by empty cells. In the formula row, after columns 0 and 1 comes
        // column 5, so three empty texts are added first.
        while (read.size() < cell->first.second)
            read << QString();
        QString value = cell->second.value;
        // Brings both programs' numbers to one form, so that 2.40 and 2.4 compare equal.
        if (cell->second.type == QLatin1String("float"))
            value = QString::number(value.toDouble(), 'g', 10);
        read << cell->second.type + QLatin1Char(':') + value;
    }
    QCOMPARE(read, cells);
}

QTEST_MAIN(TestSpreadsheets)
#include "tst_spreadsheets.moc"
