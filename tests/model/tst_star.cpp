#include "lymanseries.h"
#include "noisesource.h"
#include "star.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Model values are checked to 10 significant digits: the noise is exact, but
// the model's exponentials and logarithms may differ in their last bits
// between C libraries.
QString digits10(double value)
{
    return QString::number(value, 'g', 10);
}

enum class Change { NoiseSeed, ShortPieceScale, LongPieceScale, Temperature };

// The highest measured value of a piece.
double highestBin(const SpectrumPiece &piece)
{
    double highest = 0.0;
    for (const SpectrumBin &bin : piece.bins)
        highest = std::max(highest, bin.value);
    return highest;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestStar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testTavelinsBinsAreTheShippedChartsBins_data();
    void testTavelinsBinsAreTheShippedChartsBins();
    void testTavelinsFeaturesLieWhereTheChartShowsThem();
    void testLongPiecePeaksBehindTheLymanAlphaTrough_data();
    void testLongPiecePeaksBehindTheLymanAlphaTrough();
    void testNoiseIsThePermutedCongruentialGeneratorOnEveryMachine();
    void testBinAtAWavelength_data();
    void testBinAtAWavelength();
    void testEachQuantityChangesItsOwnPartOfTheSpectrum_data();
    void testEachQuantityChangesItsOwnPartOfTheSpectrum();
    void testRealisticStarsStayReadableOnTheChart_data();
    void testRealisticStarsStayReadableOnTheChart();
    void testRealisticRangesEndAtTheirLimits_data();
    void testRealisticRangesEndAtTheirLimits();

private:
    Spectrum m_tavelin;
};

void TestStar::initTestCase()
{
    const Star tavelin = Star::tavelin();
    QCOMPARE(tavelin.temperature, 25000.0);
    QCOMPARE(tavelin.noiseSeed, std::uint64_t(25000));
    QCOMPARE(tavelin.shortPieceScale, 507.0);
    QCOMPARE(tavelin.longPieceScale, 281.0);
    QVERIFY(tavelin.isRealistic());
    m_tavelin = tavelin.spectrum();
}

void TestStar::testTavelinsBinsAreTheShippedChartsBins_data()
{
    // Read once from the model, then checked against resources/chart.png: the
    // step line's row there is 543 minus the value rounded, in the column of
    // the bin's centre (the row in each tag).
    QTest::addColumn<double>("wavelength"); // inside the bin
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("uncertainty");

    QTest::newRow("short piece, first bin, in the Lyman gamma wing, row 543") << 93.1 << 93.0 << 93.2 << "0"
                                                                              << "1.500000044";
    QTest::newRow("short piece, between Lyman gamma and beta, row 304") << 100.1 << 100.0 << 100.2 << "239.2255324"
                                                                        << "2.385160959";
    QTest::newRow("short piece, its brightest bin, row 65") << 109.9 << 109.8 << 110.0 << "478.319087"
                                                            << "3.011409899";
    QTest::newRow("long piece, first bin, row 287") << 115.1 << 115.0 << 115.2 << "255.6894909"
                                                    << "2.437674933";
    QTest::newRow("long piece, Lyman alpha core, row 543") << 121.5 << 121.4 << 121.6 << "0"
                                                           << "1.5";
    QTest::newRow("long piece, its brightest bin, row 274") << 133.5 << 133.4 << 133.6 << "268.6960523"
                                                            << "2.45875305";
    QTest::newRow("long piece, on the slope, row 301") << 150.1 << 150.0 << 150.2 << "242.270337"
                                                       << "2.395544935";
    QTest::newRow("long piece, at the chart's right edge, row 365") << 189.7 << 189.6 << 189.8 << "177.5238673"
                                                                    << "2.175827218";
    QTest::newRow("long piece, last bin, beyond the chart") << 191.9 << 191.8 << 192.0 << "168.2327344"
                                                            << "2.163923818";
}

void TestStar::testTavelinsBinsAreTheShippedChartsBins()
{
    QFETCH(double, wavelength);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QString, value);
    QFETCH(QString, uncertainty);

    const SpectrumBin *bin = m_tavelin.binAt(wavelength);
    QVERIFY(bin);
    QCOMPARE(digits10(bin->from), digits10(from));
    QCOMPARE(digits10(bin->to), digits10(to));
    QCOMPARE(digits10(bin->wavelength()), digits10(wavelength));
    QCOMPARE(digits10(bin->value), value);
    QCOMPARE(digits10(bin->uncertainty), uncertainty);
}

void TestStar::testTavelinsFeaturesLieWhereTheChartShowsThem()
{
    const SpectrumPiece &shortPiece = m_tavelin.shortPiece;
    const SpectrumPiece &longPiece = m_tavelin.longPiece;
    QCOMPARE(shortPiece.from, 93.0);
    QCOMPARE(shortPiece.to, 110.0);
    QCOMPARE(longPiece.from, 115.0);
    QCOMPARE(longPiece.to, 192.0);
    // 0.2 nm bins; the model every 0.01 nm, both ends included.
    QCOMPARE(shortPiece.bins.size(), std::size_t(85));
    QCOMPARE(longPiece.bins.size(), std::size_t(385));
    QCOMPARE(shortPiece.model.size(), std::size_t(1701));
    QCOMPARE(longPiece.model.size(), std::size_t(7701));

    // The short piece rises steeply to its end.
    const SpectrumBin *shortTop = shortPiece.brightestBin(shortPiece.from, shortPiece.to);
    QVERIFY(shortTop);
    QCOMPARE(digits10(shortTop->from), QStringLiteral("109.8"));
    QCOMPARE(digits10(shortPiece.modelMaximum().wavelength), QStringLiteral("110"));

    // The long piece's broad maximum lies behind the Lyman alpha wing, at
    // 132.7 nm in the model, 133.5 nm in the data averaged over 4 nm: where
    // a reader of the chart sees the data peak.
    const ModelPoint peak = longPiece.modelMaximum();
    QCOMPARE(digits10(peak.wavelength), QStringLiteral("132.71"));
    QCOMPARE(digits10(peak.value), QStringLiteral("263.6935992"));
    QCOMPARE(digits10(longPiece.smoothedMaximum(4.0)), QStringLiteral("133.5"));
    const SpectrumBin *longTop = longPiece.brightestBin(longPiece.from, longPiece.to);
    QVERIFY(longTop);
    QCOMPARE(digits10(longTop->from), QStringLiteral("133.4"));

    // The troughs reach the zero line.
    for (double line : {97.254, 102.572}) {
        const SpectrumBin *bottom = shortPiece.faintestBin(line - 1.0, line + 1.0);
        QVERIFY(bottom);
        QCOMPARE(bottom->value, 0.0);
    }
    const SpectrumBin *alphaBottom = longPiece.faintestBin(120.567, 122.567);
    QVERIFY(alphaBottom);
    QCOMPARE(alphaBottom->value, 0.0);
    // Nothing to find outside a piece or in a window narrower than a bin.
    QVERIFY(!shortPiece.brightestBin(111.0, 114.0));
    QVERIFY(!longPiece.faintestBin(150.05, 150.15));
    QCOMPARE(shortPiece.smoothedMaximum(20.0), 0.0);
}

void TestStar::testLongPiecePeaksBehindTheLymanAlphaTrough_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<QString>("highest");      // of the whole long piece, nm
    QTest::addColumn<QString>("behindTrough"); // from Lyman alpha on, nm

    QTest::newRow("cool: rising to the piece's end, beyond the chart") << 14000.0 << "192"
                                                                       << "192";
    QTest::newRow("Tavelin: the hump behind the wing") << 25000.0 << "132.71"
                                                       << "132.71";
    QTest::newRow("hot: highest at the piece's start, a lower hump behind the wing") << 40000.0 << "115"
                                                                                     << "129.32";
}

void TestStar::testLongPiecePeaksBehindTheLymanAlphaTrough()
{
    QFETCH(double, temperature);
    QFETCH(QString, highest);
    QFETCH(QString, behindTrough);

    Star star = Star::tavelin();
    star.temperature = temperature;
    const SpectrumPiece piece = star.spectrum().longPiece;
    QCOMPARE(digits10(piece.modelMaximum().wavelength), highest);
    QCOMPARE(digits10(piece.modelMaximum(LymanSeries::Alpha, piece.to).wavelength), behindTrough);
    // A range without a model point has no maximum.
    QCOMPARE(piece.modelMaximum(100.0, 110.0), (ModelPoint{0.0, 0.0}));
}

void TestStar::testNoiseIsThePermutedCongruentialGeneratorOnEveryMachine()
{
    // PCG32's reference sequence for seed 42 and stream 54.
    NoiseSource reference(42, 54);
    for (std::uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        QCOMPARE(reference.nextWord(), expected);

    // The sum of twelve 24-bit uniforms is exact in a double, so Tavelin's
    // first deviates are the same bits everywhere.
    NoiseSource tavelin(25000);
    for (double expected : {-1.1883264183998108, -1.0531714558601379, 0.12874084711074829, -0.95850396156311035})
        QCOMPARE(tavelin.nextGaussian(), expected);
}

void TestStar::testBinAtAWavelength_data()
{
    QTest::addColumn<double>("wavelength");
    QTest::addColumn<double>("from"); // of the bin found, NaN for none

    const double none = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("left of the short piece") << 92.99 << none;
    QTest::newRow("the short piece's first edge") << 93.0 << 93.0;
    QTest::newRow("an edge between two bins belongs to the right one") << 100.0 << 100.0;
    QTest::newRow("just left of that edge") << 99.99 << 99.8;
    QTest::newRow("the short piece's end is outside it") << 110.0 << none;
    QTest::newRow("in the gap between the pieces") << 112.5 << none;
    QTest::newRow("the long piece's first edge") << 115.0 << 115.0;
    QTest::newRow("the long piece's last bin") << 191.99 << 191.8;
    QTest::newRow("beyond the long piece") << 192.0 << none;
}

void TestStar::testBinAtAWavelength()
{
    QFETCH(double, wavelength);
    QFETCH(double, from);

    const SpectrumBin *bin = m_tavelin.binAt(wavelength);
    if (std::isnan(from)) {
        QVERIFY(!bin);
        return;
    }
    QVERIFY(bin);
    QCOMPARE(digits10(bin->from), digits10(from));
    QVERIFY(bin->from <= wavelength && wavelength < bin->to);
}

void TestStar::testEachQuantityChangesItsOwnPartOfTheSpectrum_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("shortBinsKept");
    QTest::addColumn<bool>("longBinsKept");
    QTest::addColumn<bool>("modelsKept");

    // Every bin draws one deviate whatever its value, so a scale leaves the
    // other piece's noise where it was.
    QTest::newRow("noise seed: the bins, not the models") << Change::NoiseSeed << false << false << true;
    QTest::newRow("short piece's scale: the short piece alone") << Change::ShortPieceScale << false << true << false;
    QTest::newRow("long piece's scale: the long piece alone") << Change::LongPieceScale << true << false << false;
    QTest::newRow("temperature: everything") << Change::Temperature << false << false << false;
}

void TestStar::testEachQuantityChangesItsOwnPartOfTheSpectrum()
{
    QFETCH(Change, change);
    QFETCH(bool, shortBinsKept);
    QFETCH(bool, longBinsKept);
    QFETCH(bool, modelsKept);

    Star star = Star::tavelin();
    switch (change) {
    case Change::NoiseSeed:
        star.noiseSeed = 25001;
        break;
    case Change::ShortPieceScale:
        star.shortPieceScale = 400.0;
        break;
    case Change::LongPieceScale:
        star.longPieceScale = 300.0;
        break;
    case Change::Temperature:
        star.temperature = 30000.0;
        break;
    }
    QVERIFY(star.isRealistic());
    QVERIFY(star != Star::tavelin());
    const Spectrum spectrum = star.spectrum();
    QCOMPARE(spectrum.shortPiece.bins == m_tavelin.shortPiece.bins, shortBinsKept);
    QCOMPARE(spectrum.longPiece.bins == m_tavelin.longPiece.bins, longBinsKept);
    const bool modelsEqual = spectrum.shortPiece.model == m_tavelin.shortPiece.model
        && spectrum.longPiece.model == m_tavelin.longPiece.model;
    QCOMPARE(modelsEqual, modelsKept);
    // A star is a value: the same one again is the same spectrum, bit for bit.
    QVERIFY(star.spectrum() == spectrum);
}

void TestStar::testRealisticStarsStayReadableOnTheChart_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("shortPieceScale");
    QTest::addColumn<double>("longPieceScale");

    // Where each piece's normalised model is highest, and the range's ends.
    QTest::newRow("coolest, brightest") << 10000.0 << 508.0 << 340.0;
    QTest::newRow("long piece at its highest, 15,100 K") << 15100.0 << 508.0 << 340.0;
    QTest::newRow("short piece at its highest, 26,400 K") << 26400.0 << 508.0 << 340.0;
    QTest::newRow("hottest, faintest") << 40000.0 << 300.0 << 200.0;
}

void TestStar::testRealisticStarsStayReadableOnTheChart()
{
    QFETCH(double, temperature);
    QFETCH(double, shortPieceScale);
    QFETCH(double, longPieceScale);

    // Row 46 is the first below the title in the chart's upper left corner,
    // over which the whole short piece lies: 497 pixels above the zero line.
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        const Star star{temperature, seed, shortPieceScale, longPieceScale};
        QVERIFY(star.isRealistic());
        const Spectrum spectrum = star.spectrum();
        QVERIFY2(std::lround(highestBin(spectrum.shortPiece)) < 497, qPrintable(QString::number(seed)));
        QVERIFY(spectrum.longPiece.modelMaximum().value < 340.0);
        // The slope at the chart's right edge stands clear of the noise.
        const SpectrumBin *edge = spectrum.binAt(189.7);
        QVERIFY(edge);
        QVERIFY2(edge->value > 20.0 * edge->uncertainty, qPrintable(QString::number(edge->value)));
    }
}

void TestStar::testRealisticRangesEndAtTheirLimits_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("shortPieceScale");
    QTest::addColumn<double>("longPieceScale");
    QTest::addColumn<bool>("realistic");

    QTest::newRow("Tavelin") << 25000.0 << 507.0 << 281.0 << true;
    QTest::newRow("coolest") << 10000.0 << 507.0 << 281.0 << true;
    QTest::newRow("too cool") << 9990.0 << 507.0 << 281.0 << false;
    QTest::newRow("hottest") << 40000.0 << 507.0 << 281.0 << true;
    QTest::newRow("too hot") << 40010.0 << 507.0 << 281.0 << false;
    QTest::newRow("short piece lowest") << 25000.0 << 300.0 << 281.0 << true;
    QTest::newRow("short piece too low") << 25000.0 << 299.5 << 281.0 << false;
    QTest::newRow("short piece highest") << 25000.0 << 508.0 << 281.0 << true;
    QTest::newRow("short piece too high") << 25000.0 << 508.5 << 281.0 << false;
    QTest::newRow("long piece lowest") << 25000.0 << 507.0 << 200.0 << true;
    QTest::newRow("long piece too low") << 25000.0 << 507.0 << 199.5 << false;
    QTest::newRow("long piece highest") << 25000.0 << 507.0 << 340.0 << true;
    QTest::newRow("long piece too high") << 25000.0 << 507.0 << 340.5 << false;
    QTest::newRow("temperature not a number") << std::numeric_limits<double>::quiet_NaN() << 507.0 << 281.0 << false;
}

void TestStar::testRealisticRangesEndAtTheirLimits()
{
    QFETCH(double, temperature);
    QFETCH(double, shortPieceScale);
    QFETCH(double, longPieceScale);
    QFETCH(bool, realistic);

    const Star star{temperature, ModelStar::NoiseSeed, shortPieceScale, longPieceScale};
    QCOMPARE(star.isRealistic(), realistic);
}

QTEST_APPLESS_MAIN(TestStar)
#include "tst_star.moc"
