/*
 * Follows star codes from typed text to spectrum and back. Text goes through StarCode::parse,
 * which yields either a code or a fault with details for a message; a code then gives its text,
 * its star and, through the star, the spectrum. Fixed tables pin exact results for known codes and
 * typed inputs, while loops over the alphabet and over generated codes check error detection, the
 * scatter of temperatures and their range. The tests share no state, so they can run in any order.
 */
#include "starcode.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// As in the star's tests: the model's exponentials may differ in their last
// bits between C libraries, the derivation of the star may not.
QString digits10(double value)
{
    // The 'g' format drops trailing zeros, so an expected string in the tables may have fewer than
    // ten digits, such as 121.630217, and must be written without the zeros.
    return QString::number(value, 'g', 10);
}

// Drops the fault and its details, for tests that need nothing but the code. The optional is empty
// where the text is no valid code, so callers check it before they use it.
std::optional<StarCode> parsed(const QString &text)
{
    return StarCode::parse(text.toStdString()).code;
}

// The one last character that completes seven characters to a code, or an
// empty string where none or more than one does.
std::string completed(const std::string &stem)
{
    std::string found;
    int count = 0;
    // Goes through the whole alphabet rather than stopping at the first fit, because a second
    // fitting character would mean that the check no longer determines the code.
    for (char check : StarCode::Alphabet) {
        if (StarCode::parse(stem + check).code) {
            found = stem + check;
            ++count;
        }
    }
    return count == 1 ? found : std::string();
}

} // namespace

// Lets the fault be a column type in the test table, whose values Qt Test stores by their meta
// type. It stands outside any namespace, as the macro requires, and before the first use of the
// type.
Q_DECLARE_METATYPE(ParsedStarCode::Fault)

class TestStarCode : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests and finds a test's table by the same name with _data
    // added. Rename such a pair together, or the test loses its rows.
    void testACodeMakesTheSameStarEverywhere_data();
    void testACodeMakesTheSameStarEverywhere();
    void testNeighbouringCodesMakeDifferentSpectra();
    void testParsingWhatAUserTyped_data();
    void testParsingWhatAUserTyped();
    void testEveryMistypedOrSwappedCharacterIsCaught();
    void testNoCharacterOfACodeTellsTheTemperature_data();
    void testNoCharacterOfACodeTellsTheTemperature();
    void testGeneratedCodesCoverTheTemperaturesInSteps();
};

// A row's values go into the columns in the order the columns are added, and each must have
// exactly its column's type, hence the .0 on whole temperatures and the 64-bit literals for the
// seeds.
void TestStarCode::testACodeMakesTheSameStarEverywhere_data()
{
    // Printed once from the model and checked by eye: every star falls off to
    // the right, the hotter ones more steeply. The noise seeds and scales are
    // those the codes named in the earlier range of 14,000 to 36,000 K; only
    // the temperatures moved into the new one.
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<quint64>("noiseSeed");
    QTest::addColumn<double>("shortPieceScale");
    QTest::addColumn<double>("longPieceScale");
    QTest::addColumn<QString>("at100"); // the bin 100.0 to 100.2 nm, short piece
    QTest::addColumn<QString>("at133"); // 133.4 to 133.6 nm, near the long piece's hump
    QTest::addColumn<QString>("at189"); // 189.6 to 189.8 nm, the chart's right edge

    QTest::newRow("a star near Tavelin's temperature")
        << "X2WX-FTJ2" << 25970.0 << Q_UINT64_C(11153236456243029793) << 311.0 << 273.0 << "150.3948123"
        << "249.7851037"
        << "155.7244995";
    // One changed first character moves the temperature from 25,970 to 33,790 K, by 7,820 K, and
    // the seed and both scales with it. The check character has to follow, here from 2 to S.
    QTest::newRow("its code with another first character")
        << "Y2WX-FTJS" << 33790.0 << Q_UINT64_C(2327538753428025150) << 409.0 << 330.0 << "194.2965087"
        << "215.846871"
        << "105.7429819";
    QTest::newRow("its code with another seventh character")
        << "X2WX-FTKY" << 28780.0 << Q_UINT64_C(8269602803345583522) << 407.0 << 244.0 << "203.9887632"
        << "198.9903048"
        << "112.9830022";
    QTest::newRow("lowest number") << "2222-2222" << 27820.0 << Q_UINT64_C(13437287673077901484) << 410.0 << 337.0
                                   << "202.1123216"
                                   << "291.2591898"
                                   << "166.2202884";
    QTest::newRow("next number") << "2222-223Y" << 27310.0 << Q_UINT64_C(6831414964475034526) << 366.0 << 233.0
                                 << "181.9691245"
                                 << "205.4985568"
                                 << "121.630217";
    QTest::newRow("highest number, hot") << "ZZZZ-ZZZ6" << 32650.0 << Q_UINT64_C(17264683170643900392) << 471.0 << 312.0
                                         << "226.8988898"
                                         << "211.2687699"
                                         << "108.1771158";
}

// Compares the derived quantities exactly and the spectrum to ten digits, since only the spectrum
// goes through the C library's exponentials. If a row fails, the first mismatch tells whether the
// derivation or the model moved.
void TestStarCode::testACodeMakesTheSameStarEverywhere()
{
    QFETCH(QString, code);
    QFETCH(double, temperature);
    QFETCH(quint64, noiseSeed);
    QFETCH(double, shortPieceScale);
    QFETCH(double, longPieceScale);
    QFETCH(QString, at100);
    QFETCH(QString, at133);
    QFETCH(QString, at189);

    const std::optional<StarCode> starCode = parsed(code);
    QVERIFY(starCode);
    QCOMPARE(QString::fromStdString(starCode->text()), code);
    const Star star = starCode->star();
    QCOMPARE(star.temperature, temperature);
    // The cast matters because quint64 and std::uint64_t can be different types of the same width,
    // and QCOMPARE wants the same type on both sides.
    QCOMPARE(star.noiseSeed, std::uint64_t(noiseSeed));
    QCOMPARE(star.shortPieceScale, shortPieceScale);
    QCOMPARE(star.longPieceScale, longPieceScale);
    QVERIFY(star.isRealistic());

    const Spectrum spectrum = star.spectrum();
    // The wavelengths are the centres of the bins named in the table, so rounding at a bin's edge
    // can't select its neighbour. The first pair is spelled out to fix the element type for the
    // two after it.
    for (const auto &[wavelength, value] : {std::pair{100.1, at100}, {133.5, at133}, {189.7, at189}}) {
        const SpectrumBin *bin = spectrum.binAt(wavelength);
        QVERIFY(bin);
        QCOMPARE(digits10(bin->value), value);
    }

    // The same code typed again, in another spelling, is the same star, bit
    // for bit.
    const std::optional<StarCode> again = parsed(code.toLower().remove(QLatin1Char('-')));
    // Comparing the optionals also covers a failed parse: the first code is known to exist here,
    // so an empty second one differs from it and the test ends before the dereference below.
    QCOMPARE(again, starCode);
    QCOMPARE(again->star(), star);
    QVERIFY(again->star().spectrum() == spectrum);
}

// Requires the models to differ as well as the bins. A new noise seed alone would change the bins
// and leave the models equal, so this shows that temperature or scales moved too: 27,820 to 27,310
// K, and 410 to 366 for the short piece.
void TestStarCode::testNeighbouringCodesMakeDifferentSpectra()
{
    // Numbers 0 and 1: the smallest difference two codes can have.
    const std::optional<StarCode> firstCode = parsed(QStringLiteral("2222-2222"));
    const std::optional<StarCode> secondCode = parsed(QStringLiteral("2222-223Y"));
    QVERIFY(firstCode && secondCode);
    const Spectrum first = firstCode->star().spectrum();
    const Spectrum second = secondCode->star().spectrum();
    QVERIFY(first.shortPiece.bins != second.shortPiece.bins);
    QVERIFY(first.longPiece.bins != second.longPiece.bins);
    QVERIFY(first.shortPiece.model != second.shortPiece.model);
    QVERIFY(first.longPiece.model != second.longPiece.model);
}

void TestStarCode::testParsingWhatAUserTyped_data()
{
    using Fault = ParsedStarCode::Fault;
    QTest::addColumn<QByteArray>("typed"); // UTF-8, as the window hands it over
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("code");         // read, where valid
    QTest::addColumn<QByteArray>("character"); // the one named, where unknown
    // The offset counts bytes of the typed text, separators included; the length counts the code
    // characters read, without separators. In X2WX-OTJ2 the O is at byte 5 after four characters,
    // hence 5 and 4.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");

    const QByteArray none;
    QTest::newRow("as shown") << QByteArray("X2WX-FTJ2") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;
    QTest::newRow("lower case") << QByteArray("x2wx-ftj2") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;
    QTest::newRow("mixed case") << QByteArray("X2wX-fTj2") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;
    QTest::newRow("without the hyphen") << QByteArray("X2WXFTJ2") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;
    QTest::newRow("hyphens elsewhere") << QByteArray("X2-WX--FT-J2") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;
    QTest::newRow("spaces around") << QByteArray(" \t X2WX-FTJ2 \n") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;
    QTest::newRow("a space for the hyphen") << QByteArray("X2WX FTJ2") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;
    // The dash takes three bytes in UTF-8 yet adds nothing to the length, which stays 8.
    QTest::newRow("an en dash, copied from a printed page")
        << QByteArray("X2WX\u2013FTJ2") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;
    QTest::newRow("a narrow no-break space")
        << QByteArray("X2WX\u202fFTJ2") << Fault::None << "X2WX-FTJ2" << none << 0 << 8;

    QTest::newRow("empty") << QByteArray() << Fault::Empty << QString() << none << 0 << 0;
    // Separators don't count as characters, so this input has length 0 and is reported as empty,
    // not as too short.
    QTest::newRow("only spaces and a hyphen") << QByteArray("  - ") << Fault::Empty << QString() << none << 0 << 0;
    QTest::newRow("too short") << QByteArray("X2WX-FTJ") << Fault::WrongLength << QString() << none << 0 << 7;
    QTest::newRow("too long") << QByteArray("X2WX-FTJ22") << Fault::WrongLength << QString() << none << 0 << 9;
    QTest::newRow("far too long") << QByteArray(1000, 'A') << Fault::WrongLength << QString() << none << 0 << 1000;

    QTest::newRow("digit zero") << QByteArray("X2W0-FTJ2") << Fault::UnknownCharacter << QString() << QByteArray("0")
                                << 3 << 3;
    QTest::newRow("capital O") << QByteArray("X2WX-OTJ2") << Fault::UnknownCharacter << QString() << QByteArray("O")
                               << 5 << 4;
    QTest::newRow("small o, named as typed")
        << QByteArray("x2wx-otj2") << Fault::UnknownCharacter << QString() << QByteArray("o") << 5 << 4;
    // Nine characters would also be the wrong length, but the unknown one is reported first, and
    // the length is the count before it, here 0.
    QTest::newRow("digit one") << QByteArray("1X2WX-FTJ2") << Fault::UnknownCharacter << QString() << QByteArray("1")
                               << 0 << 0;
    QTest::newRow("capital I") << QByteArray("X2WX-FTI2") << Fault::UnknownCharacter << QString() << QByteArray("I")
                               << 7 << 6;
    QTest::newRow("small l") << QByteArray("x2wx-ftjl") << Fault::UnknownCharacter << QString() << QByteArray("l") << 8
                             << 7;
    QTest::newRow("an umlaut, named whole")
        << QByteArray("X2W\u00c4-FTJ2") << Fault::UnknownCharacter << QString() << QByteArray("\u00c4") << 3 << 3;
    QTest::newRow("a character beyond the basic plane, named whole")
        << QByteArray("X2WX-\U0001F600") << Fault::UnknownCharacter << QString() << QByteArray("\U0001F600") << 5 << 4;
    // A lead byte without its continuation is named as that single byte. When adding rows, mind
    // that a \x escape takes in all hex digits after it: an F typed straight after \xc3 would
    // become part of the number.
    QTest::newRow("a character cut off at the end")
        << QByteArray("X2WX\xc3") << Fault::UnknownCharacter << QString() << QByteArray("\xc3") << 4 << 4;
    QTest::newRow("a byte that is no UTF-8")
        << QByteArray("X2WX\xff") << Fault::UnknownCharacter << QString() << QByteArray("\xff") << 4 << 4;
    QTest::newRow("an unknown character is named before the length")
        << QByteArray("O") << Fault::UnknownCharacter << QString() << QByteArray("O") << 0 << 0;

    // The rows from here on have eight characters of the alphabet, so they pass the tests for
    // unknown characters and length and can fail at the check alone.
    QTest::newRow("wrong check character")
        << QByteArray("X2WX-FTJ3") << Fault::FailedCheck << QString() << none << 0 << 8;
    // With K in seventh place the check character would have to be Y, as in X2WX-FTKY above; the 2
    // belongs to J.
    QTest::newRow("a character mistyped")
        << QByteArray("X2WX-FTK2") << Fault::FailedCheck << QString() << none << 0 << 8;
    QTest::newRow("neighbours swapped") << QByteArray("X2XW-FTJ2") << Fault::FailedCheck << QString() << none << 0 << 8;
    QTest::newRow("neighbours swapped across the hyphen")
        << QByteArray("X2WF-XTJ2") << Fault::FailedCheck << QString() << none << 0 << 8;
}

void TestStarCode::testParsingWhatAUserTyped()
{
    QFETCH(QByteArray, typed);
    QFETCH(ParsedStarCode::Fault, fault);
    QFETCH(QString, code);
    QFETCH(QByteArray, character);
    QFETCH(int, offset);
    QFETCH(int, length);

    const ParsedStarCode result = StarCode::parse(typed.toStdString());
    QCOMPARE(result.fault, fault);
    // A code is present exactly when there is no fault, so callers may test either one.
    QCOMPARE(result.code.has_value(), fault == ParsedStarCode::Fault::None);
    if (result.code)
        QCOMPARE(QString::fromStdString(result.code->text()), code);
    QCOMPARE(QByteArray::fromStdString(result.character), character);
    // The offset has a meaning for unknown characters only; the zeros in the other rows are
    // fillers and aren't compared.
    if (fault == ParsedStarCode::Fault::UnknownCharacter) {
        QCOMPARE(result.offset, std::size_t(offset));
        // What the user typed, from that offset on, starts with the character.
        QVERIFY(typed.mid(offset).startsWith(character));
    }
    QCOMPARE(result.length, std::size_t(length));
}

// Tries 30 wrong characters in each of the 8 places, 240 typos per code, and up to 7 swaps of
// neighbours. The check character is itself mistyped and swapped like the others.
void TestStarCode::testEveryMistypedOrSwappedCharacterIsCaught()
{
    for (std::uint64_t randomness = 0; randomness < 40; ++randomness) {
        const std::string code = StarCode::generate(randomness).text();
        std::string compact = code;
        // Without the hyphen at index 4, the fourth and fifth characters are neighbours, so their
        // swap is tried as well.
        compact.erase(4, 1);
        for (std::size_t i = 0; i < compact.size(); ++i) {
            for (char other : StarCode::Alphabet) {
                if (other == compact[i])
                    continue;
                std::string typo = compact;
                typo[i] = other;
                QVERIFY2(StarCode::parse(typo).fault == ParsedStarCode::Fault::FailedCheck, typo.c_str());
            }
            // Swapping two equal characters gives back the valid code, which would rightly parse,
            // so such pairs are skipped.
            if (i + 1 < compact.size() && compact[i] != compact[i + 1]) {
                std::string swapped = compact;
                std::swap(swapped[i], swapped[i + 1]);
                QVERIFY2(StarCode::parse(swapped).fault == ParsedStarCode::Fault::FailedCheck, swapped.c_str());
            }
        }
    }
}

void TestStarCode::testNoCharacterOfACodeTellsTheTemperature_data()
{
    // Indexes the seven-character stem, so it must stay between 0 and 6. The check character has
    // no row because it is worked out from the rest.
    QTest::addColumn<int>("position"); // in the code without its hyphen

    QTest::newRow("first character") << 0;
    QTest::newRow("fourth character, before the hyphen") << 3;
    QTest::newRow("seventh character, the last before the check") << 6;
}

void TestStarCode::testNoCharacterOfACodeTellsTheTemperature()
{
    QFETCH(int, position);

    // The 31 codes that differ from one only in this character, in the
    // alphabet's order. Were the temperature to follow the character, it would
    // rise or fall along them in small steps; unrelated temperatures between
    // 24,000 and 36,000 K lie 4,000 K apart on average.
    std::vector<double> temperatures;
    std::set<std::uint64_t> noiseSeeds;
    for (char c : StarCode::Alphabet) {
        std::string stem = "X2WXFTJ";
        stem[position] = c;
        const std::string code = completed(stem);
        QVERIFY2(!code.empty(), stem.c_str()); // exactly one check character fits
        const Star star = StarCode::parse(code).code->star();
        temperatures.push_back(star.temperature);
        noiseSeeds.insert(star.noiseSeed);
    }
    // Neither rising nor falling: the reversed iterators make the second test look for a falling
    // order.
    QVERIFY(!std::is_sorted(temperatures.begin(), temperatures.end()));
    QVERIFY(!std::is_sorted(temperatures.rbegin(), temperatures.rend()));
    double step = 0.0;
    for (std::size_t i = 1; i < temperatures.size(); ++i)
        step += std::abs(temperatures[i] - temperatures[i - 1]);
    step /= double(temperatures.size() - 1);
    // Temperatures that only rose or fell would cover at most 12,000 K in 30 steps, 400 K on
    // average. The limit lies far above that and well below the 4,000 K expected of unrelated
    // ones, leaving room for chance.
    QVERIFY2(step > 2200.0, qPrintable(QString::number(step)));
    // A set drops duplicates, so 31 entries mean that no two of these codes share a noise seed.
    QCOMPARE(noiseSeeds.size(), std::size_t(31));
}

// The randomness runs through fixed numbers from 0 to 999, so the outcome is the same on every run
// and the limits below can't fail now and then by chance.
void TestStarCode::testGeneratedCodesCoverTheTemperaturesInSteps()
{
    // Two hundred of a thousand uniform ones in each fifth of the range.
    std::array<int, 5> fifths{};
    double coolest = std::numeric_limits<double>::infinity();
    double hottest = 0.0;
    std::set<std::string> codes;
    for (std::uint64_t randomness = 0; randomness < 1000; ++randomness) {
        const StarCode code = StarCode::generate(randomness);
        const std::string text = code.text();
        QCOMPARE(text.size(), std::size_t(9));
        QCOMPARE(text[4], '-');
        const ParsedStarCode read = StarCode::parse(text);
        QVERIFY2(read.code && *read.code == code, text.c_str());
        codes.insert(text);

        const Star star = code.star();
        QVERIFY2(star.isRealistic(), text.c_str());
        QVERIFY2(star.temperature >= 24000.0 && star.temperature <= 36000.0, text.c_str());
        // Temperatures come in whole steps of 10 K. Such numbers are exact in a double, so the
        // remainder can be compared with zero directly.
        QCOMPARE(std::fmod(star.temperature, 10.0), 0.0);
        coolest = std::min(coolest, star.temperature);
        hottest = std::max(hottest, star.temperature);
        // Each fifth is 2,400 K wide: 25,970 K gives 0.82 and counts in the first, 33,790 K gives
        // 4.08 and counts in the last. Exactly 36,000 K would give index 5, past the array, so it
        // is held at 4.
        ++fifths[std::min(4, int((star.temperature - 24000.0) / 2400.0))];
    }
    QCOMPARE(codes.size(), std::size_t(1000));
    QVERIFY2(coolest < 24500.0, qPrintable(QString::number(coolest)));
    QVERIFY2(hottest > 35500.0, qPrintable(QString::number(hottest)));
    // For uniform temperatures a count spreads by about 13 around 200, so 50 either way allows for
    // chance but not for a lopsided range.
    for (int count : fifths)
        QVERIFY2(count > 150 && count < 250, qPrintable(QString::number(count)));

    // The extremes of the caller's randomness make codes too.
    for (std::uint64_t randomness : {std::numeric_limits<std::uint64_t>::max(), std::uint64_t(1) << 63u})
        QVERIFY(StarCode::parse(StarCode::generate(randomness).text()).code);
}

// The tests need no application object, so none is created. The include after it brings in the
// meta-object code for the class, which is needed here because the class is declared in a source
// file and not in a header.
QTEST_APPLESS_MAIN(TestStarCode)
#include "tst_starcode.moc"
