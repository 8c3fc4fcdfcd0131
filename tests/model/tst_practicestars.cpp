#include "answercheck.h"
#include "fitmeasure.h"
#include "lessonfigures.h"
#include "starcode.h"
#include "whitedwarfmodel.h"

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

SlopeFit fitSlope(const std::vector<SpectrumBin> &bins)
{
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

SlopeFit fitSlope(const Spectrum &spectrum)
{
    std::vector<SpectrumBin> bins;
    for (const SpectrumBin &bin : spectrum.longPiece.bins)
        if (bin.wavelength() >= FitMeasure::SlopeFrom && bin.wavelength() <= FitMeasure::SlopeTo)
            bins.push_back(bin);
    return fitSlope(bins);
}

// The slope's bins as the instrument would give them without noise, from the
// model's flux directly: the value the signal, the uncertainty the noise's
// sigma (read-out 1.5, photon counting 0.12 per square root of a pixel).
std::vector<SpectrumBin> noiseFreeSlope(const Star &star)
{
    const WhiteDwarfModel model(star.temperature);
    std::vector<SpectrumBin> bins;
    for (int i = 0; i < 385; ++i) {
        const double from = 115.0 + i * 0.2;
        const double to = 115.0 + (i + 1) * 0.2;
        const double centre = (from + to) / 2.0;
        if (centre < 140.0 || centre > 190.0)
            continue;
        const double signal = star.longPieceScale * model.meanFlux(from, to);
        bins.push_back({from, to, signal, std::sqrt(1.5 * 1.5 + 0.12 * 0.12 * signal)});
    }
    return bins;
}

// The height-refitted curve at 140 nm, fitted to bins.
double heightAt140(double temperature, const std::vector<SpectrumBin> &bins)
{
    const PlanckCurve curve(temperature);
    double dataTimesShape = 0.0;
    double shapeSquared = 0.0;
    for (const SpectrumBin &bin : bins) {
        const double shape = FitMeasure::curveHeight(curve, 1.0, bin.wavelength());
        const double weight = 1.0 / (bin.uncertainty * bin.uncertainty);
        dataTimesShape += weight * shape * bin.value;
        shapeSquared += weight * shape * shape;
    }
    return FitMeasure::curveHeight(curve, dataTimesShape / shapeSquared, 140.0);
}

Star starAt(double temperature, double longPieceScale)
{
    Star star;
    star.temperature = temperature;
    star.longPieceScale = longPieceScale;
    return star;
}

Star coded(const char *code)
{
    return StarCode::parse(code).code->star();
}

} // namespace

Q_DECLARE_METATYPE(Star)

// The practice stars as an exercise: every one of them can be solved on its
// slope, as Tavelin can.
class TestPracticeStars : public QObject
{
    Q_OBJECT

private slots:
    void testSlopeFitFindsEachStarsTemperature_data();
    void testSlopeFitFindsEachStarsTemperature();
    void testFiguresOfEachStar_data();
    void testFiguresOfEachStar();
    void testEveryTemperatureOfThePracticeRangeMakesTheLesson_data();
    void testEveryTemperatureOfThePracticeRangeMakesTheLesson();
    void testGatesFollowEachStarsStep_data();
    void testGatesFollowEachStarsStep();
};

void TestPracticeStars::testSlopeFitFindsEachStarsTemperature_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("temperature"); // of the black body under the lines

    QTest::newRow("near the coolest") << "8ZHA-ZQCY" << 24440.0;
    QTest::newRow("near Tavelin") << "QB4Q-QUZR" << 24930.0;
    QTest::newRow("near Tavelin, brightest long piece") << "ASF2-J6HU" << 24920.0;
    QTest::newRow("warm") << "X2WX-FTJ2" << 25970.0;
    QTest::newRow("middle") << "2222-223Y" << 27310.0;
    QTest::newRow("hot") << "A7CN-8S8F" << 28690.0;
    QTest::newRow("hotter") << "7FS4-Z4W8" << 31420.0;
    QTest::newRow("hot, highest number") << "ZZZZ-ZZZ6" << 32650.0;
    QTest::newRow("near the hottest") << "GNUB-4SN5" << 34360.0;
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

void TestPracticeStars::testFiguresOfEachStar_data()
{
    QTest::addColumn<Star>("star");
    // Printed once from the model and checked by the test's own fit.
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("maximaAnswer");
    QTest::addColumn<int>("unrefittedAnswer");

    // The practice range's ends, each with the long piece's brightest and
    // faintest scale, Tavelin, and codes from across the range.
    QTest::newRow("coolest, brightest") << starAt(24000.0, 340.0) << 23890 << 358.2 << 21720 << 23240;
    QTest::newRow("coolest, faintest") << starAt(24000.0, 200.0) << 23890 << 521.6 << 21720 << 23240;
    QTest::newRow("Tavelin") << Star::tavelin() << 24880 << 460.2 << 21880 << 23880;
    QTest::newRow("K7QF-2MXT, 24,240 K") << coded("K7QF-2MXT") << 24130 << 471.5 << 21760 << 23400;
    QTest::newRow("2222-223Y, 27,310 K") << coded("2222-223Y") << 27150 << 694.2 << 22100 << 25110;
    QTest::newRow("ZZZZ-ZZZ6, 32,650 K") << coded("ZZZZ-ZZZ6") << 32400 << 1041.8 << 22320 << 27160;
    QTest::newRow("hottest, brightest") << starAt(36000.0, 340.0) << 35680 << 1415.2 << 22400 << 28070;
    QTest::newRow("hottest, faintest") << starAt(36000.0, 200.0) << 35680 << 2152.9 << 22400 << 28050;
}

void TestPracticeStars::testFiguresOfEachStar()
{
    QFETCH(Star, star);
    QFETCH(int, key);
    QFETCH(double, step);
    QFETCH(int, maximaAnswer);
    QFETCH(int, unrefittedAnswer);

    const LessonFigures figures = LessonFigures::of(star);
    QCOMPARE(figures.key, key);
    QCOMPARE(std::round(figures.step * 10.0) / 10.0, step);
    QCOMPARE(figures.maximaAnswer, maximaAnswer);
    QCOMPARE(figures.unrefittedAnswer, unrefittedAnswer);

    // The key is what a fit of the noise-free slope over the curve's whole
    // range gives, below the black body by what the Lyman wings bend.
    const std::vector<SpectrumBin> slope = noiseFreeSlope(star);
    QCOMPARE(fitSlope(slope).temperature, double(key));
    QVERIFY(key < star.temperature && key > star.temperature - 400.0);
    // s moves the height-refitted curve at 140 nm by the noise's sigma there,
    // on average over a step up and a step down (the move grows a little
    // faster downwards).
    const double move
        = (heightAt140(key - step, slope) - heightAt140(key + step, slope)) / 2.0 / slope.front().uncertainty;
    QVERIFY2(std::abs(std::abs(move) - 1.0) < 0.03, qPrintable(QString::number(move)));
    // Matching the maxima is the lesson's trap: its answer lies far below
    // the key, and the data fall over the slope.
    QVERIFY(key - maximaAnswer >= std::max(1500.0, 2.0 * step));
    QVERIFY(slope.back().value < slope.front().value);
    QVERIFY(figures.makesLesson());
}

void TestPracticeStars::testEveryTemperatureOfThePracticeRangeMakesTheLesson_data()
{
    QTest::addColumn<double>("longPieceScale");
    QTest::newRow("brightest long piece") << Star::LongPieceScales.highest;
    QTest::newRow("faintest long piece") << Star::LongPieceScales.lowest;
}

// The range is chosen from the model: every 10 K step of it, ends included,
// makes the lesson, and the model's limit lies just below it.
void TestPracticeStars::testEveryTemperatureOfThePracticeRangeMakesTheLesson()
{
    QFETCH(double, longPieceScale);
    QCOMPARE(StarCode::Temperatures.lowest, 24000.0);
    QCOMPARE(StarCode::Temperatures.highest, 36000.0);
    for (double kelvin = StarCode::Temperatures.lowest; kelvin <= StarCode::Temperatures.highest; kelvin += 10.0)
        QVERIFY2(LessonFigures::of(starAt(kelvin, longPieceScale)).makesLesson(), qPrintable(QString::number(kelvin)));
    QVERIFY(!LessonFigures::of(starAt(23100.0, longPieceScale)).makesLesson());
}

void TestPracticeStars::testGatesFollowEachStarsStep_data()
{
    QTest::addColumn<Star>("star");
    QTest::addColumn<double>("finest");
    QTest::addColumn<double>("widest");
    QTest::newRow("coolest, brightest") << starAt(24000.0, 340.0) << 110.0 << 2150.0;
    QTest::newRow("Tavelin keeps its own") << Star::tavelin() << 300.0 << 2000.0;
    QTest::newRow("K7QF-2MXT") << coded("K7QF-2MXT") << 140.0 << 2830.0;
    QTest::newRow("ZZZZ-ZZZ6") << coded("ZZZZ-ZZZ6") << 310.0 << 6250.0;
    QTest::newRow("hottest, faintest") << starAt(36000.0, 200.0) << 650.0 << 12920.0;
}

// An answer at the slope's temperature is judged "consistent" for any dT
// from s to 3 s, and not judged outside the star's own gates at 0.3 s and 6 s.
void TestPracticeStars::testGatesFollowEachStarsStep()
{
    QFETCH(Star, star);
    QFETCH(double, finest);
    QFETCH(double, widest);

    using AnswerCheck::Verdict;
    const LessonFigures figures = LessonFigures::of(star);
    QCOMPARE(figures.finestReadable, finest);
    QCOMPARE(figures.widestUseful, widest);
    const double s = figures.step;
    const double answer = figures.key;
    QCOMPARE(AnswerCheck::judge(answer, finest - 10.0, figures), Verdict::TooPrecise);
    QCOMPARE(AnswerCheck::judge(answer, finest, figures), Verdict::Consistent);
    QCOMPARE(AnswerCheck::judge(answer, std::ceil(s / 10.0) * 10.0, figures), Verdict::Consistent);
    QCOMPARE(AnswerCheck::judge(answer, std::floor(3.0 * s / 10.0) * 10.0, figures), Verdict::Consistent);
    QCOMPARE(AnswerCheck::judge(answer, widest, figures), Verdict::Consistent);
    QCOMPARE(AnswerCheck::judge(answer, widest + 10.0, figures), Verdict::TooVague);
    // The rule's gates bracket s to 3 s, Tavelin's as well.
    QVERIFY(finest <= s && 3.0 * s <= widest);
    // The slope's answer as an independent fit of the noisy data gives it
    // holds with dT = s.
    QCOMPARE(AnswerCheck::judge(fitSlope(star.spectrum()).temperature, std::ceil(s / 10.0) * 10.0, figures),
             Verdict::Consistent);
}

QTEST_APPLESS_MAIN(TestPracticeStars)
#include "tst_practicestars.moc"
