/*
 * Checks the way from a teacher's CSV text to a graded class: the key is read, the handed-in lines
 * are parsed into a list, the list is graded against the key, and the rows are summed up. The
 * result codes in those lines are made on the spot by a helper, so that a row can spoil one chosen
 * thing and leave the rest valid. Page counts and CSV writing are tested apart, with rows and
 * fields built by hand. Except for the summary, each test has a table: the slot ending in _data
 * fills named rows, and Qt Test runs its partner once per row. The expected sentences are German
 * and depend on the language installed before the first test.
 */
#include "classoverview.h"
#include "csvtext.h"
#include "gradebook.h"
#include "language.h"
#include "resultcode.h"

#include <QTest>

// Grading a class in-process: the key and the lines handed in, read as a
// teacher writes them, and the rows that follow; and the CSV writer that the
// gradebook, the key and the table share.

namespace {

using Verdict = AnswerCheck::Verdict;

// Keys 25,830 and 32,510 K; the maxima give 21,990 and 22,330 K.
const StarCode Cool = *StarCode::parse("X2WX-FTJ2").code;
const StarCode Hot = *StarCode::parse("8TF4-Q97H").code;
// Parses as a star code but has no line in KeyCsv, so a result for it can be read and yet not be
// graded.
const StarCode Missing = *StarCode::parse("K7QF-2MXT").code;

// The star goes into the code as well as the result: the same numbers filed under another star are
// refused, which the row "a neighbour's code" relies on.
QString code(int temperature, int uncertainty, Verdict verdict, int checks, const StarCode &star)
{
    return QString::fromStdString(ResultCode::text({temperature, uncertainty, verdict, checks}, star));
}

QString text(const StarCode &star)
{
    return QString::fromStdString(star.text());
}

// The key as --worksheet --key writes it in German.
const QByteArray KeyCsv = "Code;Temperatur (K);Klasse;Datum;Blatt\n"
                          "X2WX-FTJ2;25830;7b;2026-12-18;1\n"
                          "8TF4-Q97H;32510;7b;2026-12-18;2\n";

} // namespace

Q_DECLARE_METATYPE(Gradebook::Status)

class TestGradebook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testGradingAClass_data();
    void testGradingAClass();
    void testTheSummaryCountsOnlyWhatHolds();
    void testTheOverviewContinuesOnFurtherPages_data();
    void testTheOverviewContinuesOnFurtherPages();
    void testABadKeyIsRefused_data();
    void testABadKeyIsRefused();
    void testCsvFields_data();
    void testCsvFields();
};

// Qt Test calls this once, before the first test. Without it the German verdicts, notes and error
// sentences compared below would depend on the default language.
void TestGradebook::initTestCase()
{
    ProgramLanguage::install(Language::German);
}

void TestGradebook::testGradingAClass_data()
{
    QTest::addColumn<QStringList>("lines"); // handed in, one file
    // Can be smaller than the number of lines, since a heading gives no row and a repeated result
    // is folded into the first.
    QTest::addColumn<int>("rows");
    // The last row's verdict, T and note (a part of it), and whether it
    // shares a name with another result.
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<int>("temperature"); // 0 for none
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("conflicting");

    // 25900 is 70 K from the key's 25830, well within the uncertainty of 800.
    const QString cool = code(25900, 800, Verdict::Consistent, 2, Cool);
    QTest::newRow("consistent") << QStringList{"Anna;X2WX-FTJ2;" + cool} << 1 << "verträglich" << 25900 << "" << false;
    // 26900 is 1070 K from 25830, more than the uncertainty of 600 but less than twice it. The
    // star in small letters must come out in its usual spelling, because the test picks the
    // expected key by comparing row.star with text(Cool).
    QTest::newRow("close, by tabs, star in small letters")
        << QStringList{"Ben\tx2wx-ftj2\t" + code(26900, 600, Verdict::Close, 4, Cool)} << 1 << "knapp daneben" << 26900
        << "" << false;
    // The maxima's answer, far below the slope's.
    QTest::newRow("maxima compared, by commas, with a heading")
        << QStringList{"Name,Stern,Ergebnis-Code", "Cem,8TF4-Q97H," + code(22330, 700, Verdict::MaximaCompared, 3, Hot)}
        << 1 << "Maxima verglichen" << 22330 << "" << false;
    QTest::newRow("a name with a comma, quoted")
        << QStringList{"\"Muster, Dora\";X2WX-FTJ2;" + cool} << 1 << "verträglich" << 25900 << "" << false;
    // Quotes inside a field are the name's own.
    QTest::newRow("a name like a formula")
        << QStringList{"=HYPERLINK(\"x\");X2WX-FTJ2;" + cool} << 1 << "verträglich" << 25900 << "" << false;
    // Keeps the first 13 characters and puts a Z at index 13, or a Y where a Z stands already, so
    // the result differs from cool whatever the code is.
    QTest::newRow("mistyped code") << QStringList{"Eda;X2WX-FTJ2;" + cool.left(13) + (cool[13] == 'Z' ? "Y" : "Z")} << 1
                                   << "ungültig" << 0 << "gehört nicht zu Stern X2WX-FTJ2" << false;
    // The code is intact but was made for X2WX-FTJ2. An invalid line yields no temperature, hence
    // the 0.
    QTest::newRow("a neighbour's code") << QStringList{"Finn;8TF4-Q97H;" + cool} << 1 << "ungültig" << 0
                                        << "gehört nicht zu Stern 8TF4-Q97H" << false;
    // The star is wrong in its last character, and the note has to blame the star, not the result
    // code that fails to match it.
    QTest::newRow("a star code that is none")
        << QStringList{"Gül;X2WX-FTJ3;" + cool} << 1 << "ungültig" << 0 << "„X2WX-FTJ3“ ist kein Sterncode" << false;
    // The code fits its star, so 25000 is still read and shown although there is no key
    // temperature to compare it with.
    QTest::newRow("unknown star") << QStringList{"Hana;K7QF-2MXT;" + code(25000, 800, Verdict::Close, 1, Missing)} << 1
                                  << "nicht im Schlüssel" << 25000 << "" << false;
    QTest::newRow("two fields") << QStringList{"Ida;X2WX-FTJ2"} << 1 << "ungültig" << 0 << "2 Felder statt drei"
                                << false;
    // 30000 is 4170 K from 25830, over five times the uncertainty. The row keeps the verdict its
    // code carries, and the note reports the contradiction.
    QTest::newRow("a verdict the key does not give")
        << QStringList{"Jan;X2WX-FTJ2;" + code(30000, 800, Verdict::Consistent, 1, Cool)} << 1 << "verträglich" << 30000
        << "passt nicht zum Schlüssel" << false;
    QTest::newRow("the same result twice: one row")
        << QStringList{"Kai;X2WX-FTJ2;" + cool, " kai ;X2WX-FTJ2;" + cool} << 1 << "verträglich" << 25900
        << "Auch in klasse.csv:2 abgegeben." << false;
    // Different results under one name are not merged: both rows stay, in the order handed in, so
    // the last one is the 32510 K result.
    QTest::newRow("two results under one name: neither counts")
        << QStringList{"Lea;X2WX-FTJ2;" + cool, "Lea;8TF4-Q97H;" + code(32510, 900, Verdict::Consistent, 5, Hot)} << 2
        << "verträglich" << 32510 << "mehr als ein Ergebnis" << true;
}

void TestGradebook::testGradingAClass()
{
    QFETCH(QStringList, lines);
    QFETCH(int, rows);
    QFETCH(QString, verdict);
    QFETCH(int, temperature);
    QFETCH(QString, note);
    QFETCH(bool, conflicting);

    Gradebook::Key key;
    QCOMPARE(Gradebook::readKey(KeyCsv, QStringLiteral("schluessel.csv"), key), QString());
    std::vector<Gradebook::Submission> submissions;
    Gradebook::readSubmissions((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                               QStringLiteral("klasse.csv"), submissions);
    const std::vector<Gradebook::Row> graded = Gradebook::grade(key, submissions);
    // Must come before back(): a failed QCOMPARE leaves the function, so an empty vector is never
    // asked for its last row.
    QCOMPARE(int(graded.size()), rows);
    const Gradebook::Row &row = graded.back();
    QCOMPARE(Gradebook::verdictText(row), verdict);
    QCOMPARE(row.result ? row.result->temperature : 0, temperature);
    // An expected empty note needs its own branch, since contains() is true for an empty string
    // and would let an unwanted note pass.
    QVERIFY2(note.isEmpty() ? row.note.isEmpty() : row.note.contains(note), qPrintable(row.note));
    QCOMPARE(row.conflicting, conflicting);
    // A key temperature belongs to graded rows alone; with the other statuses it has to be empty.
    if (row.status == Gradebook::Status::Graded)
        QCOMPARE(*row.key, row.star == text(Cool) ? 25830 : 32510);
    else
        QVERIFY(!row.key);
    // With two rows this checks that the earlier result is flagged too; with one row it is the
    // same row again.
    QCOMPARE(graded.front().conflicting, conflicting);
    // The name as typed, without the quotes that only enclose it.
    if (QTest::currentDataTag() == QByteArrayLiteral("a name with a comma, quoted"))
        QCOMPARE(row.name, QStringLiteral("Muster, Dora"));
    if (QTest::currentDataTag() == QByteArrayLiteral("a name like a formula"))
        QCOMPARE(row.name, QStringLiteral("=HYPERLINK(\"x\")"));
}

// Seven rows: Anna, Ben and Cem count, and of these Anna and Cem are consistent. Dora's code
// belongs to the other star, Eda's star is not in the key, and Finn has two results, so 3 + 1 + 1
// + 2 = 7.
void TestGradebook::testTheSummaryCountsOnlyWhatHolds()
{
    Gradebook::Key key;
    QCOMPARE(Gradebook::readKey(KeyCsv, QStringLiteral("schluessel.csv"), key), QString());
    const QString cool = code(25900, 800, Verdict::Consistent, 2, Cool);
    const QStringList lines{
        "Anna;X2WX-FTJ2;" + cool,
        "Ben;8TF4-Q97H;" + code(22330, 700, Verdict::MaximaCompared, 3, Hot),
        "Cem;8TF4-Q97H;" + code(32600, 800, Verdict::Consistent, 1, Hot),
        "Dora;8TF4-Q97H;" + cool,
        "Eda;K7QF-2MXT;" + code(25000, 800, Verdict::Close, 1, Missing),
        "Finn;X2WX-FTJ2;" + cool,
        "Finn;8TF4-Q97H;" + code(32510, 900, Verdict::Consistent, 5, Hot),
    };
    std::vector<Gradebook::Submission> submissions;
    // No newline ends the last line here, so Finn's second result is found only if an unfinished
    // line is read as well.
    Gradebook::readSubmissions(lines.join(QLatin1Char('\n')).toUtf8(), QStringLiteral("klasse.txt"), submissions);
    const Gradebook::Summary summary = Gradebook::summarize(Gradebook::grade(key, submissions));
    QCOMPARE(summary.rows, 7);
    QCOMPARE(summary.counted, 3);
    QCOMPARE(summary.consistent, 2);
    QCOMPARE(Gradebook::summaryText(summary),
             QStringLiteral("2 von 3 Ergebnissen verträglich, nicht gezählt: 1 ungültig, 1 nicht im Schlüssel, "
                            "2 mehrfach unter einem Namen."));
}

// The limits put 22 rows on the first page and 46 on the second, 68 together. No rows still give
// one page.
void TestGradebook::testTheOverviewContinuesOnFurtherPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");

    QTest::newRow("no rows: the count and an empty plot") << 0 << 1;
    QTest::newRow("the first page full") << 22 << 1;
    QTest::newRow("one row more") << 23 << 2;
    QTest::newRow("a class of 40") << 40 << 2;
    QTest::newRow("the second page full") << 68 << 2;
    QTest::newRow("one row more again") << 69 << 3;
}

void TestGradebook::testTheOverviewContinuesOnFurtherPages()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QCOMPARE(ClassOverview::pages(std::size_t(rows)), pages);
    // The PDF has as many pages: each begins with its own page object.
    Gradebook::Row row;
    row.name = QStringLiteral("Anna");
    row.star = text(Cool);
    row.status = Gradebook::Status::Graded;
    row.result = ResultCode::Result{25900, 800, Verdict::Consistent, 2};
    row.key = 25830;
    const QByteArray pdf = ClassOverview::pdf(std::vector<Gradebook::Row>(std::size_t(rows), row), {});
    // The character after "/Type /Page" is part of the search so that "/Type /Pages", the node of
    // the page tree, is not counted as a page.
    QCOMPARE(int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page\r")) + int(pdf.count("/Type /Page ")), pages);
}

void TestGradebook::testABadKeyIsRefused_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("error");

    // A heading alone is skipped without complaint, and the key is then refused for holding no
    // star.
    QTest::newRow("empty") << QByteArray("Code;Temperatur (K)\n") << "Im Schlüssel „k.csv“ steht kein Stern.";
    QTest::newRow("a code that is none")
        << QByteArray("X2WX-FTJ3;17260\n")
        << "Der Schlüssel „k.csv“, Zeile 1 („X2WX-FTJ3;17260“): „X2WX-FTJ3“ ist kein Sterncode: Die Prüfung stimmt "
           "nicht; ein Zeichen ist vertippt, oder zwei sind vertauscht.";
    QTest::newRow("no temperature") << QByteArray("Code;Temperatur (K)\nX2WX-FTJ2;warm\n")
                                    << "Der Schlüssel „k.csv“, Zeile 2 („X2WX-FTJ2;warm“): Es fehlt die Temperatur in "
                                       "ganzen Kelvin.";
    // 10 K between the two entries are enough for a refusal.
    QTest::newRow("a star twice, apart")
        << QByteArray("X2WX-FTJ2;17260\nX2WX-FTJ2;17270\n")
        << "Der Schlüssel „k.csv“, Zeile 2 („X2WX-FTJ2;17270“): Stern X2WX-FTJ2 steht schon mit einer anderen "
           "Temperatur im Schlüssel.";
}

void TestGradebook::testABadKeyIsRefused()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, error);
    Gradebook::Key read;
    QCOMPARE(Gradebook::readKey(key, QStringLiteral("k.csv"), read), error);
}

// A comma or a semicolon gets a field quoted in both languages, whichever of them separates. Text
// starting with =, +, -, @, a tab or a carriage return gets an apostrophe in front, because
// spreadsheets may run it as a formula; numbers such as -0.5 get none.
void TestGradebook::testCsvFields_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name"); // a text field
    QTest::addColumn<double>("value"); // a number with one decimal
    QTest::addColumn<QString>("line");

    QTest::newRow("German: the decimal comma quoted") << "de"
                                                      << "Anna" << 93.1 << R"(Anna;"93,1";17260)";
    QTest::newRow("English: the point needs nothing") << "en"
                                                      << "Anna" << 93.1 << "Anna,93.1,17260";
    QTest::newRow("German: a comma in a name") << "de"
                                               << "Muster, Anna" << -0.5 << R"("Muster, Anna";"-0,5";17260)";
    QTest::newRow("English: a semicolon in a name") << "en"
                                                    << "A; B" << -0.5 << R"("A; B",-0.5,17260)";
    QTest::newRow("a quote in a name") << "en"
                                       << "Anna \"Ann\" M" << 1.0 << R"("Anna ""Ann"" M",1.0,17260)";
    // The raw string needs the delimiter csv, since the text itself contains a bracket followed by
    // a quote, which would end a plain one.
    QTest::newRow("a formula") << "de"
                               << "=HYPERLINK(\"x\")" << 1.0 << R"csv("'=HYPERLINK(""x"")";"1,0";17260)csv";
    QTest::newRow("plus") << "en"
                          << "+49 30" << 1.0 << "'+49 30,1.0,17260";
    QTest::newRow("minus") << "en"
                           << "-1+2" << 1.0 << "'-1+2,1.0,17260";
    QTest::newRow("at") << "en"
                        << "@SUM(A1)" << 1.0 << "'@SUM(A1),1.0,17260";
    QTest::newRow("a tab in front") << "en"
                                    << "\t=1" << 1.0 << "\"'\t=1\",1.0,17260";
    QTest::newRow("a carriage return in front") << "en"
                                                << "\r=1" << 1.0 << "\"'\r=1\",1.0,17260";
    QTest::newRow("a hyphen inside is no formula") << "de"
                                                   << "Anna-Lena" << 1.0 << R"(Anna-Lena;"1,0";17260)";
}

void TestGradebook::testCsvFields()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(QString, line);

    // The language is passed in, so the German installed for the other tests has no influence
    // here.
    CsvText csv{Language(language)};
    csv.text(name).number(value, 1).number(17260).endLine();
    QCOMPARE(csv.lines(), line + QLatin1Char('\n'));
    // And read back as the grading reads a list.
    const QStringList fields = CsvText::split(line);
    QCOMPARE(fields.size(), 3);
    // Reading back undoes the quoting but not the apostrophe, which has become part of the field.
    // front() needs a name that is not empty, as in each row of the table.
    QCOMPARE(fields[0],
             (name.front() == u'=' || name.front() == u'+' || name.front() == u'-' || name.front() == u'@'
              || name.front() == u'\t' || name.front() == u'\r')
                 ? QLatin1Char('\'') + name
                 : name);
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// after it.
QTEST_MAIN(TestGradebook)
#include "tst_gradebook.moc"
