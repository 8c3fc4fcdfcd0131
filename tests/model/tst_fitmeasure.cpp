#include "curvemapping.h"
#include "fitmeasure.h"
#include "star.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <map>

namespace {

// A piece of 0.2 nm bins from 130 to 200 nm, wider than the slope on both
// sides, with the values a function of the bin's centre gives and one
// uncertainty for all.
template<typename Value>
Spectrum fixture(Value value, double uncertainty = 2.0)
{
    Spectrum spectrum;
    for (int i = 0; i < 350; ++i) {
        SpectrumBin bin{130.0 + 0.2 * i, 130.0 + 0.2 * (i + 1), 0.0, uncertainty};
        bin.value = value(bin.wavelength(), i);
        spectrum.longPiece.bins.push_back(bin);
    }
    spectrum.longPiece.from = 130.0;
    spectrum.longPiece.to = 200.0;
    return spectrum;
}

// Where the slope's position runs from -1/2 at 140 nm to 1/2 at 190 nm.
double slopePosition(double wavelength)
{
    return (wavelength - 165.0) / 50.0;
}

} // namespace

class TestFitMeasure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testMeasureOfCurvesOnTavelin_data();
    void testMeasureOfCurvesOnTavelin();
    void testOffsetAndTiltFollowTheirDefinitions_data();
    void testOffsetAndTiltFollowTheirDefinitions();
    void testQualityCountsTheNoise_data();
    void testQualityCountsTheNoise();
    void testSpectrumWithoutUsableSlopeHasNoMeasure_data();
    void testSpectrumWithoutUsableSlopeHasNoMeasure();
    void testCurveHeightIsWhereTheChartDrawsTheCurve();

private:
    Spectrum m_tavelin;
};

void TestFitMeasure::initTestCase()
{
    m_tavelin = Star::tavelin().spectrum();
}

void TestFitMeasure::testMeasureOfCurvesOnTavelin_data()
{
    // Computed once, apart from the program: the slope's bins (centre from
    // 140 to 190 nm) printed from Star::tavelin().spectrum() with 17 digits,
    // then a Python script with the Planck formula and the lesson's constants
    // written out, evaluated 0.1 nm short of each centre as the chart draws
    // it; the weighted line fitted by Gram-Schmidt on the columns s / sigma
    // and s x / sigma (a route of its own, not the program's normal
    // equations), the quality as the root mean square of the residuals summed
    // with math.fsum. The zooms "fitted again" are that script's weighted
    // least-squares heights at each temperature, rounded: 253.60 at 23,000 K,
    // 266.04 at 24,000 K, 280.05 at 25,000 K, 295.62 at 26,000 K and 312.75
    // at 27,000 K.
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("quality");

    QTest::newRow("25000 K zoom 281, the lesson's best fit") << 25000.0 << 281.0 << 0.3308 << 0.1679 << 1.0454;
    QTest::newRow("25000 K zoom 280, height fitted") << 25000.0 << 280.0 << -0.0263 << 0.1679 << 0.9966;
    QTest::newRow("24000 K zoom 266, height fitted, a little too cold")
        << 24000.0 << 266.0 << 0.1541 << -4.0225 << 1.4627;
    QTest::newRow("26000 K zoom 296, height fitted, a little too hot")
        << 26000.0 << 296.0 << -0.0922 << 4.0052 << 1.4655;
    QTest::newRow("23000 K zoom 254, height fitted, too cold") << 23000.0 << 254.0 << 0.4536 << -8.6090 << 2.5056;
    QTest::newRow("27000 K zoom 313, height fitted, too hot") << 27000.0 << 313.0 << -0.3771 << 7.5272 << 2.2430;
    QTest::newRow("23000 K at the best fit's zoom 281") << 23000.0 << 281.0 << 11.1317 << -8.6090 << 10.3762;
    QTest::newRow("27000 K at the best fit's zoom 281") << 27000.0 << 281.0 << -10.5622 << 7.5272 << 9.7260;
    QTest::newRow("25000 K zoom 600, far too high") << 25000.0 << 600.0 << 114.2294 << 0.1679 << 106.5415;
    QTest::newRow("25000 K zoom 100, far too low") << 25000.0 << 100.0 << -64.2951 << 0.1679 << 59.9616;
    QTest::newRow("25000 K zoom 0, a flat curve keeps its shape's tilt")
        << 25000.0 << 0.0 << -100.0 << 0.1679 << 93.2567;
    QTest::newRow("10000 K zoom 800, the coldest curve") << 10000.0 << 800.0 << 28.2942 << -132.4873 << 69.9259;
    QTest::newRow("40000 K zoom 150, the hottest curve") << 40000.0 << 150.0 << -79.2158 << 35.5333 << 73.3566;
}

void TestFitMeasure::testMeasureOfCurvesOnTavelin()
{
    QFETCH(double, temperature);
    QFETCH(double, zoom);
    QFETCH(double, offset);
    QFETCH(double, tilt);
    QFETCH(double, quality);

    const std::optional<FitMeasure> measure = FitMeasure::of(PlanckCurve(temperature), zoom, m_tavelin);
    QVERIFY(measure);
    QCOMPARE(measure->bins, 250);
    // The references carry four decimals.
    QVERIFY2(std::abs(measure->offset - offset) < 1e-3, qPrintable(QString::number(measure->offset, 'f', 6)));
    QVERIFY2(std::abs(measure->tilt - tilt) < 1e-3, qPrintable(QString::number(measure->tilt, 'f', 6)));
    QVERIFY2(std::abs(measure->quality - quality) < 1e-3, qPrintable(QString::number(measure->quality, 'f', 6)));
}

void TestFitMeasure::testOffsetAndTiltFollowTheirDefinitions_data()
{
    // Data made as the curve's shape times a known straight line over the
    // slope, height * (1 + rise * x): the measure must give that line back.
    QTest::addColumn<double>("height"); // the data's zoom in the middle of the slope
    QTest::addColumn<double>("rise");   // the data's rise against the shape from 140 to 190 nm
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("tilt");

    QTest::newRow("curve on the data") << 280.0 << 0.0 << 280.0 << 0.0 << 0.0;
    QTest::newRow("curve a tenth above flat data") << 250.0 << 0.0 << 275.0 << 10.0 << 0.0;
    QTest::newRow("data rising 10 % against the curve: curve too steep") << 280.0 << 0.1 << 280.0 << 0.0 << 10.0;
    QTest::newRow("data falling 5 % against the curve, curve half as high again")
        << 200.0 << -0.05 << 300.0 << 50.0 << -5.0;
}

void TestFitMeasure::testOffsetAndTiltFollowTheirDefinitions()
{
    QFETCH(double, height);
    QFETCH(double, rise);
    QFETCH(double, zoom);
    QFETCH(double, offset);
    QFETCH(double, tilt);

    const PlanckCurve curve(20000.0);
    const Spectrum spectrum = fixture([&](double wavelength, int) {
        return height * curve.NormalisedValue(wavelength - 0.1) * (1.0 + rise * slopePosition(wavelength));
    });
    const std::optional<FitMeasure> measure = FitMeasure::of(curve, zoom, spectrum);
    QVERIFY(measure);
    QCOMPARE(measure->bins, 250);
    QVERIFY2(std::abs(measure->offset - offset) < 1e-9, qPrintable(QString::number(measure->offset, 'g', 17)));
    QVERIFY2(std::abs(measure->tilt - tilt) < 1e-9, qPrintable(QString::number(measure->tilt, 'g', 17)));
}

void TestFitMeasure::testQualityCountsTheNoise_data()
{
    // Bins off the curve by a whole multiple of their uncertainty of 2, in turn
    // up and down, so that the root mean square is known exactly.
    QTest::addColumn<double>("deviation"); // in units of the uncertainty
    QTest::addColumn<double>("quality");

    QTest::newRow("on the curve") << 0.0 << 0.0;
    QTest::newRow("one sigma off, as good as the noise allows") << 1.0 << 1.0;
    QTest::newRow("three sigma off") << 3.0 << 3.0;
}

void TestFitMeasure::testQualityCountsTheNoise()
{
    QFETCH(double, deviation);
    QFETCH(double, quality);

    const PlanckCurve curve(25000.0);
    const Spectrum spectrum = fixture([&](double wavelength, int i) {
        return 281.0 * curve.NormalisedValue(wavelength - 0.1) + (i % 2 ? 2.0 : -2.0) * deviation;
    });
    const std::optional<FitMeasure> measure = FitMeasure::of(curve, 281.0, spectrum);
    QVERIFY(measure);
    QVERIFY2(std::abs(measure->quality - quality) < 1e-9, qPrintable(QString::number(measure->quality, 'g', 17)));
}

enum class Fault { NoBins, OneBinOnTheSlope, BinsBesideTheSlope, ZeroUncertainty, UnknownUncertainty, NoLight };
Q_DECLARE_METATYPE(Fault)

void TestFitMeasure::testSpectrumWithoutUsableSlopeHasNoMeasure_data()
{
    QTest::addColumn<Fault>("fault");

    QTest::newRow("no bins at all") << Fault::NoBins;
    QTest::newRow("one bin on the slope") << Fault::OneBinOnTheSlope;
    QTest::newRow("bins only just outside 140 to 190 nm") << Fault::BinsBesideTheSlope;
    QTest::newRow("one bin on the slope without noise") << Fault::ZeroUncertainty;
    QTest::newRow("one bin on the slope with an unknown noise") << Fault::UnknownUncertainty;
    QTest::newRow("no light on the slope") << Fault::NoLight;
}

void TestFitMeasure::testSpectrumWithoutUsableSlopeHasNoMeasure()
{
    QFETCH(Fault, fault);

    Spectrum spectrum = fixture([](double, int) { return 200.0; });
    std::vector<SpectrumBin> &bins = spectrum.longPiece.bins;
    switch (fault) {
    case Fault::NoBins:
        bins.clear();
        break;
    case Fault::OneBinOnTheSlope:
        // 139.9 nm, 140.1 nm and 190.1 nm: only the middle one's centre counts.
        bins = {bins[49], bins[50], bins[300]};
        break;
    case Fault::BinsBesideTheSlope:
        bins = {bins[49], bins[300]};
        break;
    case Fault::ZeroUncertainty:
        bins[120].uncertainty = 0.0;
        break;
    case Fault::UnknownUncertainty:
        bins[120].uncertainty = std::numeric_limits<double>::quiet_NaN();
        break;
    case Fault::NoLight:
        for (SpectrumBin &bin : bins)
            bin.value = 0.0;
        break;
    }
    QVERIFY(!FitMeasure::of(PlanckCurve(25000.0), 281.0, spectrum));
}

void TestFitMeasure::testCurveHeightIsWhereTheChartDrawsTheCurve()
{
    // The centre pixels of the live curve at 25,000 K and zoom 281, the last
    // point of each column winning as on the chart.
    const PlanckCurve curve(25000.0);
    std::map<int, int> centreRow;
    CurveMapping::forEachPoint(curve, 281.0, [&](int x, int y) { centreRow[x] = y; });

    QCOMPARE(centreRow.at(592), 300);
    QCOMPARE(QString::number(FitMeasure::curveHeight(curve, 281.0, 150.1), 'f', 3), QStringLiteral("243.156"));

    // In the column of every bin's centre on the slope the drawn point lies
    // within the half pixel of its rounding, plus what the curve moves
    // between the column's sample and the bin's centre, under 0.05 nm away.
    for (const SpectrumBin &bin : m_tavelin.longPiece.bins) {
        const double wavelength = bin.wavelength();
        if (wavelength < FitMeasure::SlopeFrom || wavelength > FitMeasure::SlopeTo)
            continue;
        const int column = static_cast<int>(std::floor(CurveMapping::exactColumn(wavelength) + 0.5));
        const double drawn = CurveMapping::BaselineRow - centreRow.at(column);
        QVERIFY2(std::abs(drawn - FitMeasure::curveHeight(curve, 281.0, wavelength)) < 0.7,
                 qPrintable(QString::number(wavelength)));
    }
}

QTEST_APPLESS_MAIN(TestFitMeasure)
#include "tst_fitmeasure.moc"
