#include "planckcurve.h"

#include <QTest>

#include <vector>

namespace {

// Values are checked to 13 significant digits, the precision they are known to.
QString digits13(double value)
{
    return QString::number(value, 'g', 13);
}

std::vector<SweepStep> wholeSweep()
{
    std::vector<SweepStep> steps;
    WavelengthSweep sweep;
    SweepStep step;
    while (sweep.next(step))
        steps.push_back(step);
    return steps;
}

} // namespace

class TestPlanckCurve : public QObject
{
    Q_OBJECT

private slots:
    void testCurveQuantitiesOfATemperature_data();
    void testCurveQuantitiesOfATemperature();
    void testNormalisedValueAtAWavelength_data();
    void testNormalisedValueAtAWavelength();
    void testNormalisedValueDependsOnWavelengthTimesTemperatureOnly();
    void testLargestValueOfASweepAt25000KelvinLiesAt116Nanometres();
    void testLargestValueOfAllTemperaturesIsAt22970Kelvin();
    void testCurvePeaksAtItsOwnWienConstant();
    void testSweepHas1201StepsThatDriftBelowTheDecimalGrid();
};

void TestPlanckCurve::testCurveQuantitiesOfATemperature_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<QString>("exponentScale");
    QTest::addColumn<QString>("wienWavelength");
    QTest::addColumn<QString>("wienValue");
    // Half a nanometre beyond the Wien wavelength. The lesson's rounded
    // constants put the true peak at lambda*T = 2,901,111 nm K, above
    // 2,897,800, so at 10000 K (peak 0.33 nm beyond) the value there still
    // exceeds 1, while at 25000 and 40000 K (peak 0.13 and 0.08 nm beyond) it
    // has fallen below.
    QTest::addColumn<QString>("besideWien");

    QTest::newRow("10000 K, Wien wavelength beyond the sweep") << 10000.0 << "1440.434782609"
                                                               << "289.78"
                                                               << "0.12810898697"
                                                               << "1.00000233069";
    QTest::newRow("25000 K, Wien wavelength inside the sweep") << 25000.0 << "576.1739130435"
                                                               << "115.912"
                                                               << "12.51064325879"
                                                               << "0.9999790467891";
    QTest::newRow("40000 K, Wien wavelength below the sweep") << 40000.0 << "360.1086956522"
                                                              << "72.445"
                                                              << "131.1836026573"
                                                              << "0.9999239308824";
}

void TestPlanckCurve::testCurveQuantitiesOfATemperature()
{
    QFETCH(double, temperature);
    QFETCH(QString, exponentScale);
    QFETCH(QString, wienWavelength);
    QFETCH(QString, wienValue);
    QFETCH(QString, besideWien);

    const PlanckCurve curve(temperature);

    QCOMPARE(digits13(curve.exponentScale()), exponentScale);
    QCOMPARE(digits13(curve.wienWavelength()), wienWavelength);
    QCOMPARE(digits13(curve.wienValue()), wienValue);
    QCOMPARE(digits13(curve.NormalisedValue(curve.wienWavelength() + 0.5)), besideWien);
}

void TestPlanckCurve::testNormalisedValueAtAWavelength_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("wavelength");
    QTest::addColumn<QString>("normalisedValue");

    // Each row at a product lambda*T of its own, 0.8e6 to 8e6 nm K; equal
    // products are the next test's matter.
    const double lastSample = wholeSweep().back().sample;
    QTest::newRow("10000 K at the first sample") << 10000.0 << 80.0 << "0.001352051384968";
    QTest::newRow("10000 K at the last sample") << 10000.0 << lastSample << "0.6814176590742";
    QTest::newRow("25000 K at the last sample") << 25000.0 << lastSample << "0.5561294301611";
    QTest::newRow("40000 K at the first sample") << 40000.0 << 80.0 << "0.9778762802154";
    QTest::newRow("40000 K at the last sample") << 40000.0 << lastSample << "0.1766486592655";
}

void TestPlanckCurve::testNormalisedValueAtAWavelength()
{
    QFETCH(double, temperature);
    QFETCH(double, wavelength);
    QFETCH(QString, normalisedValue);

    QCOMPARE(digits13(PlanckCurve(temperature).NormalisedValue(wavelength)), normalisedValue);
}

void TestPlanckCurve::testNormalisedValueDependsOnWavelengthTimesTemperatureOnly()
{
    const double at25000 = PlanckCurve(25000.0).NormalisedValue(80.0);
    const double at10000 = PlanckCurve(10000.0).NormalisedValue(200.0);
    QCOMPARE(digits13(at25000), digits13(at10000));
}

void TestPlanckCurve::testLargestValueOfASweepAt25000KelvinLiesAt116Nanometres()
{
    const PlanckCurve curve(25000.0);
    SweepStep largestAt{};
    double largest = 0.0;
    for (const SweepStep &step : wholeSweep()) {
        const double value = curve.NormalisedValue(step.sample);
        if (value > largest) {
            largest = value;
            largestAt = step;
        }
    }
    QCOMPARE(digits13(largest), QStringLiteral("1.000002793708"));
    QVERIFY2(largestAt.sample == 115.99999999999795, qPrintable(QString::number(largestAt.sample, 'g', 17)));
}

void TestPlanckCurve::testLargestValueOfAllTemperaturesIsAt22970Kelvin()
{
    const std::vector<SweepStep> steps = wholeSweep();
    double largest = 0.0;
    int largestKelvin = 0;
    for (int kelvin = 10000; kelvin <= 40000; kelvin += 10) {
        const PlanckCurve curve(kelvin);
        for (const SweepStep &step : steps) {
            const double value = curve.NormalisedValue(step.sample);
            if (value > largest) {
                largest = value;
                largestKelvin = kelvin;
            }
        }
    }
    QCOMPARE(largestKelvin, 22970);
    QCOMPARE(digits13(largest), QStringLiteral("1.000003147784"));
}

void TestPlanckCurve::testCurvePeaksAtItsOwnWienConstant()
{
    // hc / (x k) with the lesson's hc = 1.9878e-16 J nm, k = 1.38e-23 J/K and
    // x = 4.965114231744 from x = 5 (1 - e^-x).
    QCOMPARE(digits13(PlanckCurve::PeakWienConstant), QStringLiteral("2901111.062862"));
    // The curve falls off on both sides of b / T; with 2,897,800 it would
    // still rise 0.13 nm to the right at 25000 K.
    for (double temperature : {10000.0, 25000.0, 40000.0}) {
        const PlanckCurve curve(temperature);
        const double peak = PlanckCurve::PeakWienConstant / temperature;
        QVERIFY(curve.NormalisedValue(peak) > curve.NormalisedValue(peak - 0.001));
        QVERIFY(curve.NormalisedValue(peak) > curve.NormalisedValue(peak + 0.001));
    }
}

void TestPlanckCurve::testSweepHas1201StepsThatDriftBelowTheDecimalGrid()
{
    const std::vector<SweepStep> steps = wholeSweep();

    QCOMPARE(steps.size(), std::size_t(1201));
    QCOMPARE(steps.front().sample, 80.0);
    // Exact doubles: the drift is what decides a pixel column and the last step.
    QVERIFY(steps[399].stepped == 119.99999999999773);
    QVERIFY(steps[1199].stepped == 199.99999999999318);
    QVERIFY(steps.back().sample == 199.99999999999318);
    QVERIFY(steps.back().stepped == 200.09999999999317);
    for (std::size_t i = 1; i < steps.size(); ++i)
        QVERIFY(steps[i].sample == steps[i - 1].stepped);
}

QTEST_APPLESS_MAIN(TestPlanckCurve)
#include "tst_planckcurve.moc"
