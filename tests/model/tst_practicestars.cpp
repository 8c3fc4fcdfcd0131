#include "fitmeasure.h"
#include "starcode.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The colour temperature a least-squares fit of the curve, as the chart draws
// it, gives over the slope: at every temperature of the curve's 10 K steps the
// height fitted with weights 1 / sigma^2, and the temperature whose fitted
// curve leaves the smallest chi^2. Its statistical uncertainty is half the
// range of temperatures whose chi^2 lies within 1 of that.
struct SlopeFit
{
    double temperature = 0.0;
    double uncertainty = 0.0;
};

SlopeFit fitSlope(const Spectrum &spectrum)
{
    std::vector<SpectrumBin> bins;
    for (const SpectrumBin &bin : spectrum.longPiece.bins)
        if (bin.wavelength() >= FitMeasure::SlopeFrom && bin.wavelength() <= FitMeasure::SlopeTo)
            bins.push_back(bin);
    std::vector<std::pair<int, double>> chiSquares;
    for (int kelvin = 10000; kelvin <= 40000; kelvin += 10) {
        const PlanckCurve curve(kelvin);
        double dataTimesShape = 0.0;
        double shapeSquared = 0.0;
        for (const SpectrumBin &bin : bins) {
            const double shape = FitMeasure::curveHeight(curve, 1.0, bin.wavelength());
            const double weight = 1.0 / (bin.uncertainty * bin.uncertainty);
            dataTimesShape += weight * shape * bin.value;
            shapeSquared += weight * shape * shape;
        }
        const double zoom = dataTimesShape / shapeSquared;
        double chiSquare = 0.0;
        for (const SpectrumBin &bin : bins) {
            const double residual
                = (bin.value - FitMeasure::curveHeight(curve, zoom, bin.wavelength())) / bin.uncertainty;
            chiSquare += residual * residual;
        }
        chiSquares.emplace_back(kelvin, chiSquare);
    }
    const auto best = std::min_element(chiSquares.begin(), chiSquares.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    int lowest = std::numeric_limits<int>::max();
    int highest = 0;
    for (const auto &[kelvin, chiSquare] : chiSquares) {
        if (chiSquare <= best->second + 1.0) {
            lowest = std::min(lowest, kelvin);
            highest = std::max(highest, kelvin);
        }
    }
    return {double(best->first), (highest - lowest) / 2.0};
}

} // namespace

// The practice stars as an exercise: every one of them can be solved on its
// slope, as Tavelin can.
class TestPracticeStars : public QObject
{
    Q_OBJECT

private slots:
    void testSlopeFitFindsEachStarsTemperature_data();
    void testSlopeFitFindsEachStarsTemperature();
};

void TestPracticeStars::testSlopeFitFindsEachStarsTemperature_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("temperature"); // of the black body under the lines

    QTest::newRow("the coolest star") << "2222-223Y" << 14000.0;
    QTest::newRow("cool") << "7FS4-Z4W8" << 14390.0;
    QTest::newRow("cool, rising to the right") << "X2WX-FTJ2" << 17260.0;
    QTest::newRow("warm") << "A7CN-8S8F" << 21000.0;
    QTest::newRow("near Tavelin's range") << "GNUB-4SN5" << 24900.0;
    QTest::newRow("hot") << "QB4Q-QUZR" << 28820.0;
    QTest::newRow("hot, falling to the right") << "ZZZZ-ZZZ6" << 33050.0;
    QTest::newRow("hot, the largest miss of forty codes tried") << "ASF2-J6HU" << 33460.0;
    QTest::newRow("near the hottest") << "8ZHA-ZQCY" << 35540.0;
}

void TestPracticeStars::testSlopeFitFindsEachStarsTemperature()
{
    QFETCH(QString, code);
    QFETCH(double, temperature);

    const ParsedStarCode parsed = StarCode::parse(code.toStdString());
    QVERIFY(parsed.code);
    const Star star = parsed.code->star();
    QCOMPARE(star.temperature, temperature);

    const SlopeFit fit = fitSlope(star.spectrum());
    // The noise leaves a least-squares fit a few tens of kelvin at the cool
    // end and a few hundred at the hot end, where the slope's shape changes
    // little with the temperature.
    QVERIFY2(fit.uncertainty > 0.0 && fit.uncertainty <= 250.0, qPrintable(QString::number(fit.uncertainty)));
    // Twice the statistical uncertainty, and what the wing of the Lyman alpha
    // line takes off the slope's colour temperature: the model without noise,
    // fitted alike, comes out 0.2 % low at 14,000 K and 0.9 % low at
    // 36,000 K. The colour temperature is never above the star's by more
    // than the noise.
    const double miss = fit.temperature - temperature;
    const QString shown
        = QStringLiteral("fit %1 ± %2 K for a star of %3 K").arg(fit.temperature).arg(fit.uncertainty).arg(temperature);
    QVERIFY2(miss <= 2.0 * fit.uncertainty, qPrintable(shown));
    QVERIFY2(-miss <= 2.0 * fit.uncertainty + 0.01 * temperature, qPrintable(shown));
}

QTEST_APPLESS_MAIN(TestPracticeStars)
#include "tst_practicestars.moc"
