/*
 * Drives ResultCode::text and ResultCode::parse against each other: a result goes in with a star's
 * code, comes out as text, and is read back with the same or with another star's code. Parsing
 * answers with a fault and an optional result, so the tests that expect a refusal look for the
 * missing result, and the one about typed input compares the fault. The star codes in Stars are
 * fixed material shared by two of the tests, and the slots keep no state between them, so their
 * order does not matter.
 */
#include "resultcode.h"

#include <QTest>

#include <algorithm>
#include <string>

// Result codes as a student hands them in and a teacher's grading reads them:
// what they hold comes back, and a code that was mistyped, changed or made
// for another star is refused, never read as another result.

namespace {

using Verdict = AnswerCheck::Verdict;

// Takes valid star codes alone, since the parsed optional is dereferenced without a look at
// whether it holds one.
StarCode star(const char *text)
{
    return *StarCode::parse(text).code;
}

// Stars of codes of every kind: the one drawn lowest in the range of the
// codes first handed out and the one drawn highest, and others between.
const char *const Stars[] = {"P27N-DHD9", "X2WX-FTJ2", "2222-2222", "K7QF-2MXT", "8TF4-Q97H"};

} // namespace

// The tables' columns and QFETCH need these enums known to Qt's meta-type system, and the macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(ParsedResultCode::Fault)

class TestResultCode : public QObject
{
    Q_OBJECT

private slots:
    void testACodeGivesBackWhatItHolds_data();
    void testACodeGivesBackWhatItHolds();
    void testACodeIsWrittenAsOnTheWorksheet();
    void testEveryMistypedOrSwappedCharacterIsRefused_data();
    void testEveryMistypedOrSwappedCharacterIsRefused();
    void testACodeOfAnotherStarIsRefused();
    void testReadingWhatWasTyped_data();
    void testReadingWhatWasTyped();
};

void TestResultCode::testACodeGivesBackWhatItHolds_data()
{
    QTest::addColumn<QString>("star");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<int>("uncertainty");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("checks");
    // What the code holds: 10 K steps, halves upwards, within the check's ranges.
    QTest::addColumn<int>("heldTemperature");
    QTest::addColumn<int>("heldUncertainty");
    QTest::addColumn<int>("heldChecks");

    QTest::newRow("consistent, first check")
        << "K7QF-2MXT" << 25040 << 800 << Verdict::Consistent << 1 << 25040 << 800 << 1;
    // 17255 lies half way and goes up to 17260, while 604 goes down to 600.
    QTest::newRow("close, rounded to 10 K") << "X2WX-FTJ2" << 17255 << 604 << Verdict::Close << 3 << 17260 << 600 << 3;
    QTest::newRow("maxima compared, the lowest temperature")
        << "P27N-DHD9" << 1000 << 10 << Verdict::MaximaCompared << 2 << 1000 << 10 << 2;
    QTest::newRow("inconsistent, the highest temperature")
        << "8TF4-Q97H" << 100000 << 50000 << Verdict::Inconsistent << 7 << 100000 << 50000 << 7;
    QTest::newRow("height not fitted again")
        << "2222-2222" << 27000 << 900 << Verdict::HeightNotRefitted << 4 << 27000 << 900 << 4;
    QTest::newRow("too precise") << "K7QF-2MXT" << 31000 << 100 << Verdict::TooPrecise << 12 << 31000 << 100 << 12;
    QTest::newRow("too vague, the most checks")
        << "X2WX-FTJ2" << 20000 << 3000 << Verdict::TooVague << 999 << 20000 << 3000 << 999;
    // 200000 is held at 100000 and 5000 checks at 999. The 5 would come to 10 by rounding upwards
    // too, so the other two columns are what shows the holding.
    QTest::newRow("beyond the ranges, held at their ends")
        << "K7QF-2MXT" << 200000 << 5 << Verdict::Inconsistent << 5000 << 100000 << 10 << 999;
}

void TestResultCode::testACodeGivesBackWhatItHolds()
{
    QFETCH(QString, star);
    QFETCH(int, temperature);
    QFETCH(int, uncertainty);
    QFETCH(Verdict, verdict);
    QFETCH(int, checks);
    QFETCH(int, heldTemperature);
    QFETCH(int, heldUncertainty);
    QFETCH(int, heldChecks);

    // The fetched QString hides the helper of the same name, hence the leading colons.
    const StarCode code = ::star(qPrintable(star));
    const std::string text = ResultCode::text({temperature, uncertainty, verdict, checks}, code);
    const ParsedResultCode parsed = ResultCode::parse(text, code);
    // The fault is compared first so that a refusal is reported by its kind; QVERIFY then ends the
    // test before an empty optional could be dereferenced.
    QCOMPARE(parsed.fault, ParsedResultCode::Fault::None);
    QVERIFY(parsed.result);
    QCOMPARE(parsed.result->temperature, heldTemperature);
    QCOMPARE(parsed.result->uncertainty, heldUncertainty);
    QCOMPARE(parsed.result->verdict, verdict);
    QCOMPARE(parsed.result->checks, heldChecks);
}

void TestResultCode::testACodeIsWrittenAsOnTheWorksheet()
{
    // Printed once and kept: a code handed out must read the same in every
    // later version of the program.
    const StarCode code = star("K7QF-2MXT");
    QCOMPARE(QString::fromStdString(ResultCode::text({25040, 800, Verdict::Consistent, 3}, code)),
             QStringLiteral("3RGF-7ABS-47WE"));
    // Neighbouring results look unrelated, so that no character tells T.
    QCOMPARE(QString::fromStdString(ResultCode::text({25050, 800, Verdict::Consistent, 3}, code)).size(), 14);
    // The temperature alone differs, by a single 10 K step, and that must already change the first
    // group.
    QVERIFY(ResultCode::text({25050, 800, Verdict::Consistent, 3}, code).substr(0, 4) != "3RGF");
}

void TestResultCode::testEveryMistypedOrSwappedCharacterIsRefused_data()
{
    QTest::addColumn<QString>("star");
    for (const char *code : Stars)
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestResultCode::testEveryMistypedOrSwappedCharacterIsRefused()
{
    QFETCH(QString, star);
    const StarCode code = ::star(qPrintable(star));
    // One result from the middle of the ranges and one at either end, so that the refusals do not
    // hang on one pattern of characters.
    for (const ResultCode::Result &result : {ResultCode::Result{25040, 800, Verdict::Consistent, 3},
                                             ResultCode::Result{1000, 10, Verdict::MaximaCompared, 1},
                                             ResultCode::Result{100000, 50000, Verdict::Inconsistent, 999}}) {
        std::string text = ResultCode::text(result, code);
        // Without the dashes the loops change only characters that carry something: 3RGF-7ABS-47WE
        // has 14 characters, 12 of them left here.
        text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
        QCOMPARE(text.size(), ResultCode::Length);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The character already there is passed over, since it gives the intact code, which
            // must be read.
            for (const char other : CodeText::Alphabet) {
                if (other == text[i])
                    continue;
                std::string typo = text;
                typo[i] = other;
                QVERIFY2(!ResultCode::parse(typo, code).result, typo.c_str());
            }
            // Starting at i + 1 takes each pair once, distant ones as well as neighbours: 66 pairs
            // for 12 characters. Equal characters are passed over because swapping them changes
            // nothing.
            for (std::size_t j = i + 1; j < text.size(); ++j) {
                if (text[i] == text[j])
                    continue;
                std::string swapped = text;
                std::swap(swapped[i], swapped[j]);
                QVERIFY2(!ResultCode::parse(swapped, code).result, swapped.c_str());
            }
        }
    }
}

void TestResultCode::testACodeOfAnotherStarIsRefused()
{
    // The neighbours' codes on a sheet of a class, and a thousand more.
    const StarCode own = star("K7QF-2MXT");
    const std::string text = ResultCode::text({25040, 800, Verdict::Consistent, 3}, own);
    // The code must be read with its own star first, or the refusals below would prove nothing.
    QVERIFY(ResultCode::parse(text, own).result);
    for (std::uint64_t randomness = 0; randomness < 1000; ++randomness) {
        const StarCode other = StarCode::generate(randomness);
        if (other == own)
            continue;
        QVERIFY2(!ResultCode::parse(text, other).result, other.text().c_str());
    }
    for (const char *other : Stars) {
        // Stars holds K7QF-2MXT itself, whose result must not be refused.
        if (star(other) != own)
            QVERIFY2(!ResultCode::parse(text, star(other)).result, other);
    }
}

void TestResultCode::testReadingWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<ParsedResultCode::Fault>("fault");

    QTest::newRow("as printed") << "3RGF-7ABS-47WE" << ParsedResultCode::Fault::None;
    QTest::newRow("small letters, spaces") << " 3rgf 7abs 47we " << ParsedResultCode::Fault::None;
    // toStdString gives UTF-8, so each of these dashes reaches the parser as three bytes, not one.
    QTest::newRow("dashes from a printed page") << "3RGF\u20137ABS\u201347WE" << ParsedResultCode::Fault::None;
    // Separators alone count as nothing typed, not as a wrong length.
    QTest::newRow("nothing") << " - " << ParsedResultCode::Fault::Empty;
    // The O is reported as a foreign character and not quietly read as a zero.
    QTest::newRow("an O for a zero") << "3RGF-7ABS-47WO" << ParsedResultCode::Fault::UnknownCharacter;
    QTest::newRow("one character short") << "3RGF-7ABS-47W" << ParsedResultCode::Fault::WrongLength;
    QTest::newRow("the star's code") << "K7QF-2MXT" << ParsedResultCode::Fault::WrongLength;
    // F is a character of the alphabet and the length is right, so only the check can refuse this
    // one.
    QTest::newRow("one character mistyped") << "3RGF-7ABS-47WF" << ParsedResultCode::Fault::FailedCheck;
}

void TestResultCode::testReadingWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(ParsedResultCode::Fault, fault);
    // The star is the one the printed code was made for, so the typed text alone decides the
    // fault.
    QCOMPARE(ResultCode::parse(typed.toStdString(), star("K7QF-2MXT")).fault, fault);
}

// Nothing here needs an event loop, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestResultCode)
#include "tst_resultcode.moc"
