/*
 * Checks TemperatureInput as a table of typed texts: parse gives a temperature in kelvin or
 * nothing, and refusal gives the sentence that tells the user why. Both take only the text and
 * depend on the language installed beforehand through ProgramLanguage, state shared by the whole
 * process. So each test installs its row's language before the call, and cleanup puts German back
 * after the row.
 */
#include "language.h"
#include "temperatureinput.h"
#include "typedtemperatures.h"

#include <QTest>

// The reading of a typed temperature, as the temperature box and the command
// line use it, in each of the program's languages: what is taken, how it is
// rounded, and what is refused rather than guessed at.
class TestTemperatureInput : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void testTyped_data();
    void testTyped();
    void testRefusalNamesTheRange_data();
    void testRefusalNamesTheRange();
};

void TestTemperatureInput::cleanup()
{
    // Qt Test calls this after every data row, so a row run in English or French leaves nothing
    // behind for the next.
    ProgramLanguage::install(Language::German);
}

// The columns language, typed and kelvin are not added here although the rows below fill them, so
// addTypedTemperatureRows has to run first. In the kelvin column 0 stands for a refused text.
void TestTemperatureInput::testTyped_data()
{
    // Each language's own grouping and the other's decimal mark.
    addTypedTemperatureRows();

    const Language de = Language::German;
    const Language en = Language::English;
    // Rounding to the bar's 10 K, ties upwards, and the limits, which apply
    // to the number as typed.
    QTest::newRow("de rounded down to 10 K") << de << "30004" << 30000;
    // A tie goes up: 30005 lies midway between 30000 and 30010 and becomes 30010, while 30004
    // above falls to 30000.
    QTest::newRow("de rounded up to 10 K") << de << "30005" << 30010;
    QTest::newRow("de lowest") << de << "10000" << 10000;
    QTest::newRow("de highest") << de << "40000" << 40000;
    QTest::newRow("de rounded onto the highest") << de << "39996" << 40000;
    // 9996 would round to 10000, which is allowed, but the limits are checked before rounding, so
    // it is refused.
    QTest::newRow("de rounded onto the lowest, but typed below it") << de << "9996" << 0;
    QTest::newRow("de just below the range") << de << "9999" << 0;
    QTest::newRow("de just above the range") << de << "40001" << 0;
    QTest::newRow("de far beyond the range, grouped") << de << "1.000.000" << 0;
    // Fifteen digits exceed a 32-bit int; the text has to be refused, not wrapped round into some
    // number that might lie in the range.
    QTest::newRow("de too long for an int") << de << "123456789012345" << 0;
    QTest::newRow("de negative") << de << "-20000" << 0;
    QTest::newRow("de plus sign") << de << "+20000" << 0;
    QTest::newRow("de leading zero") << de << "025000" << 25000;
    // Spaces of every width between the groups and before the unit.
    QTest::newRow("de narrow no-break space and unit") << de << QStringLiteral("12\u202f340 K") << 12340;
    QTest::newRow("de no-break space and unit") << de << QStringLiteral("12\u00a0340\u00a0K") << 12340;
    QTest::newRow("de thin space") << de << QStringLiteral("12\u2009340") << 12340;
    QTest::newRow("de unit without a space") << de << "12340K" << 12340;
    QTest::newRow("de dot grouping and unit") << de << "25.000 K" << 25000;
    QTest::newRow("de spaces around") << de << "  25000 K  " << 25000;
    // Only a single separator may stand between two groups; the rows after this one ask for
    // exactly three digits behind it and at most three before it.
    QTest::newRow("de two spaces between the groups") << de << "25  000" << 0;
    QTest::newRow("de group of two digits") << de << "25 00" << 0;
    QTest::newRow("de four digits before a group") << de << "2500 000" << 0;
    QTest::newRow("de separator at the end") << de << "25000." << 0;
    // What is no temperature.
    QTest::newRow("de empty") << de << "" << 0;
    QTest::newRow("de spaces only") << de << "   " << 0;
    QTest::newRow("de letters") << de << "heiss" << 0;
    QTest::newRow("de unit alone") << de << "K" << 0;
    QTest::newRow("de small k") << de << "25000 k" << 0;
    QTest::newRow("de Celsius") << de << QStringLiteral("25000 °C") << 0;
    QTest::newRow("de unit twice") << de << "25000 K K" << 0;
    QTest::newRow("de decimal comma") << de << "25000,5" << 0;
    // Read as a floating-point number this would be 25000, well inside the range, yet only plain
    // whole numbers are taken.
    QTest::newRow("de exponent") << de << "2.5e4" << 0;
    // These are the digits of 25000 in Arabic-Indic form. Unicode counts them as decimal digits,
    // so a check by character class alone would let them pass.
    QTest::newRow("de digits of another script") << de << QStringLiteral("\u0662\u0665\u0660\u0660\u0660") << 0;
    QTest::newRow("de full-width digits") << de << QStringLiteral("\uff12\uff15\uff10\uff10\uff10") << 0;
    QTest::newRow("de line break inside") << de << "25\n000" << 0;
    // The comma groups in English, so this is 30005, and the tie rounds up as in German.
    QTest::newRow("en rounded up to 10 K") << en << "30,005" << 30010;
    QTest::newRow("en narrow no-break space") << en << QStringLiteral("25\u202f000 K") << 25000;
    // A language known by its locale alone, as a third one would be: its own
    // grouping (a space), and neither the German nor the English separator.
    const Language fr(QStringLiteral("fr"));
    QTest::newRow("fr narrow no-break space") << fr << QStringLiteral("25\u202f000 K") << 25000;
    QTest::newRow("fr dot") << fr << "25.000" << 0;
    // With the comma as decimal mark this is 25 with three decimals, so it is refused instead of
    // being read as 25000.
    QTest::newRow("fr comma is the decimal mark") << fr << "25,000" << 0;
}

void TestTemperatureInput::testTyped()
{
    QFETCH(Language, language);
    QFETCH(QString, typed);
    QFETCH(int, kelvin);

    ProgramLanguage::install(language);
    // 0 can stand for "nothing" because the lowest temperature parse may return is 10000.
    QCOMPARE(TemperatureInput::parse(typed), kelvin ? std::optional(kelvin) : std::nullopt);
}

// There are two kinds of refusal: a text that is no whole number in the language, and a number
// outside the limits. Both quote the text as typed, unit and separators included, with a line
// break written as \n, and give the limits in the language's own grouping.
void TestTemperatureInput::testRefusalNamesTheRange_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("de letters") << Language::German << "abc"
                                << QStringLiteral("„abc“ ist keine ganze Zahl. Bitte eine Temperatur zwischen "
                                                  "10\u00a0000 und 40\u00a0000 K eingeben.");
    QTest::newRow("de wrongly grouped") << Language::German << "2.5000"
                                        << QStringLiteral("„2.5000“ ist keine ganze Zahl. Bitte eine Temperatur "
                                                          "zwischen 10\u00a0000 und 40\u00a0000 K eingeben.");
    QTest::newRow("de out of range") << Language::German << "5"
                                     << QStringLiteral("„5“ liegt nicht zwischen 10\u00a0000 und 40\u00a0000 K.");
    QTest::newRow("de out of range, grouped") << Language::German << "45.000 K"
                                              << QStringLiteral("„45.000 K“ liegt nicht zwischen 10\u00a0000 und "
                                                                "40\u00a0000 K.");
    QTest::newRow("de a line break written out") << Language::German << "25\n000"
                                                 << QStringLiteral("„25\\n000“ ist keine ganze Zahl. Bitte eine "
                                                                   "Temperatur zwischen 10\u00a0000 und 40\u00a0000 K "
                                                                   "eingeben.");
    // The same text as in the German row above: there the dot is a misplaced group separator, here
    // a decimal mark. Both end in the same kind of refusal.
    QTest::newRow("en decimal") << Language::English << "2.5000"
                                << QStringLiteral("“2.5000” is not a whole number. Please enter a temperature between "
                                                  "10,000 and 40,000 K.");
    QTest::newRow("en out of range") << Language::English << "50,000"
                                     << QStringLiteral("“50,000” is not between 10,000 and 40,000 K.");
}

void TestTemperatureInput::testRefusalNamesTheRange()
{
    QFETCH(Language, language);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);

    ProgramLanguage::install(language);
    QCOMPARE(TemperatureInput::refusal(typed), refusal);
}

QTEST_GUILESS_MAIN(TestTemperatureInput)
#include "tst_temperatureinput.moc"
