/*
 * Follows the sound from its rules to its bytes: first how deviation, height and wavelength become
 * pitch and pan, then whole sweeps built from spectra, and last the samples and the file made of
 * them. A sweep holds voices, a voice holds points of wavelength and frequency, and a frequency of
 * 0 stands for silence. The tests rely on the order of the voices: the steady reference or the
 * data come first, the moving trend or the curve second. Pitches are mostly compared in semitones,
 * where equal steps sound equal, and the limits on them leave room for the stars' noise.
 */
#include "fitmeasure.h"
#include "sonification.h"
#include "star.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// How the tested curve stands to the data: fitted, 2,000 K off with its height fitted again, or at
// the right temperature with its height 10 % off.
enum class Curve { Fitted, Cooler, Hotter, TooHigh, TooLow };

// An octave is 12 semitones, so 880 Hz against 440 Hz gives 12 and 220 Hz gives -12. The frequency
// must be above 0: the 0 of a silent point would give minus infinity.
double semitones(double frequency)
{
    return 12.0 * std::log2(frequency / Sonification::ReferenceFrequency);
}

// The mean pitch of the fit's second voice over the first and the last fifth
// of the sweep, in semitones against the reference, as an ear compares them.
struct Ends
{
    double start;
    double end;
};

// Averages semitones, not hertz, so that a step up and an equal step down cancel out. The voice
// needs at least five points, since with fewer a fifth is no point at all and the mean divides by
// zero.
Ends ends(const Sonification::Voice &voice)
{
    const std::size_t fifth = voice.points.size() / 5;
    double start = 0.0;
    double end = 0.0;
    for (std::size_t i = 0; i < fifth; ++i) {
        start += semitones(voice.points[i].frequency);
        // Counts back from the last point, so both means take the same number of points.
        end += semitones(voice.points[voice.points.size() - 1 - i].frequency);
    }
    return {start / double(fifth), end / double(fifth)};
}

// A practice star at either end of the practice stars' temperatures (24,000
// and 36,000 K), with the lowest scales and so the noisiest slope.
Star practiceStar(double temperature)
{
    Star star;
    star.temperature = temperature;
    // The slope temperatures in the table further down, such as 35,630 K, are constants fitted to
    // these very stars. Another seed or other scales would need them fitted anew.
    star.noiseSeed = 12345;
    star.shortPieceScale = Star::ShortPieceScales.lowest;
    star.longPieceScale = Star::LongPieceScales.lowest;
    return star;
}

// The left and right channels' energy over a stretch of frames.
std::pair<double, double> energy(const std::vector<std::int16_t> &samples, std::size_t from, std::size_t to)
{
    // Left and right samples alternate, so a frame's pair begins at twice its index. The sums are
    // doubles because a few squares of loud 16-bit samples would already overflow an int.
    double left = 0.0;
    double right = 0.0;
    for (std::size_t frame = from; frame < to; ++frame) {
        left += double(samples[2 * frame]) * samples[2 * frame];
        right += double(samples[2 * frame + 1]) * samples[2 * frame + 1];
    }
    return {left, right};
}

} // namespace

// Both types are columns of a test table and so must be known to Qt's meta-type system.
Q_DECLARE_METATYPE(Curve)
Q_DECLARE_METATYPE(Star)

class TestSonification : public QObject
{
    Q_OBJECT

private slots:
    void testTheFitsVoiceFollowsTheMeanDeviationInSemitones_data();
    void testTheFitsVoiceFollowsTheMeanDeviationInSemitones();
    void testTheSpectrumsVoicesFollowTheHeightOverThreeOctaves_data();
    void testTheSpectrumsVoicesFollowTheHeightOverThreeOctaves();
    void testTheWavelengthIsPannedFromLeftToRight_data();
    void testTheWavelengthIsPannedFromLeftToRight();
    void testTheFitSoundsAsOneToneOnlyWhereTheCurveLiesOnTheData_data();
    void testTheFitSoundsAsOneToneOnlyWhereTheCurveLiesOnTheData();
    void testTheSpectrumIsSilentInItsGapsAndTheCurveIsASecondVoice();
    void testRenderingKeepsPitchLengthAndPan();
    void testTheWavFileIsPcmInStereo();
};

void TestSonification::testTheFitsVoiceFollowsTheMeanDeviationInSemitones_data()
{
    QTest::addColumn<double>("deviation");
    QTest::addColumn<double>("frequency");

    QTest::newRow("on the curve: the reference") << 0.0 << 440.0;
    // One sigma is worth three semitones: 440 * 2^(3/12) = 523.25 Hz.
    QTest::newRow("one sigma above: a minor third up") << 1.0 << 523.2511306;
    QTest::newRow("one sigma below: a minor third down") << -1.0 << 369.9944227;
    // Four sigma make 12 semitones, just the limit, so this row fixes the slope up to the octave;
    // the next one, at -150 semitones unheld, shows that the limit holds.
    QTest::newRow("four sigma above: an octave, no further") << 4.0 << 880.0;
    QTest::newRow("far below: an octave down, no further") << -50.0 << 220.0;
}

void TestSonification::testTheFitsVoiceFollowsTheMeanDeviationInSemitones()
{
    QFETCH(double, deviation);
    QFETCH(double, frequency);
    // The expected numbers are rounded, and QCOMPARE on doubles would be stricter than their
    // digits, so both sides are compared as text with four decimals.
    QCOMPARE(QString::number(Sonification::trendFrequency(deviation), 'f', 4), QString::number(frequency, 'f', 4));
}

void TestSonification::testTheSpectrumsVoicesFollowTheHeightOverThreeOctaves_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("frequency");

    QTest::newRow("zero line: A3") << 0.0 << 220.0;
    // 36 semitones span the whole height, so 270 of 540 gives 18 of them: 220 * 2^(18/12) = 622.25
    // Hz.
    QTest::newRow("half way: an octave and a half up") << 270.0 << 622.2539674;
    QTest::newRow("top: A6") << 540.0 << 1760.0;
    QTest::newRow("above the top: held there") << 600.0 << 1760.0;
    QTest::newRow("below the zero line: held there") << -5.0 << 220.0;
}

void TestSonification::testTheSpectrumsVoicesFollowTheHeightOverThreeOctaves()
{
    QFETCH(double, height);
    QFETCH(double, frequency);
    QCOMPARE(QString::number(Sonification::heightFrequency(height, 540.0), 'f', 4), QString::number(frequency, 'f', 4));
}

void TestSonification::testTheWavelengthIsPannedFromLeftToRight_data()
{
    QTest::addColumn<double>("wavelength");
    QTest::addColumn<double>("pan");

    QTest::newRow("140 nm: left") << 140.0 << -1.0;
    QTest::newRow("165 nm: middle") << 165.0 << 0.0;
    // Three quarters of the way from 140 to 190 nm, and the pan runs from -1 to 1: 2 * 0.75 - 1 =
    // 0.5.
    QTest::newRow("177.5 nm: half right") << 177.5 << 0.5;
    QTest::newRow("190 nm: right") << 190.0 << 1.0;
    QTest::newRow("beyond: held right") << 195.0 << 1.0;
}

void TestSonification::testTheWavelengthIsPannedFromLeftToRight()
{
    QFETCH(double, wavelength);
    QFETCH(double, pan);
    // A sweep made without arguments brings the range of 140 to 190 nm with it.
    QCOMPARE(Sonification::Sweep().pan(wavelength), pan);
}

void TestSonification::testTheFitSoundsAsOneToneOnlyWhereTheCurveLiesOnTheData_data()
{
    QTest::addColumn<Star>("star");
    QTest::addColumn<int>("slope");
    QTest::addColumn<Curve>("curve");

    // The slope's temperatures: the least-squares fit of the curve, its
    // height fitted at every temperature, to each star's slope.
    const struct
    {
        const char *name;
        Star star;
        int slope;
    } stars[] = {
        {"Tavelin", Star::tavelin(), 24960},
        {"24,000 K", practiceStar(24000.0), 23890},
        {"36,000 K", practiceStar(36000.0), 35630},
    };
    const struct
    {
        const char *name;
        Curve curve;
    } curves[] = {
        {"fitted", Curve::Fitted},         {"2,000 K cooler", Curve::Cooler}, {"2,000 K hotter", Curve::Hotter},
        {"10 % too high", Curve::TooHigh}, {"10 % too low", Curve::TooLow},
    };
    // Each star meets each curve, which makes 15 rows, each named after both so that a failure
    // tells which pair it was.
    for (const auto &star : stars) {
        for (const auto &curve : curves)
            QTest::addRow("%s, %s", star.name, curve.name) << star.star << star.slope << curve.curve;
    }
}

void TestSonification::testTheFitSoundsAsOneToneOnlyWhereTheCurveLiesOnTheData()
{
    QFETCH(Star, star);
    QFETCH(int, slope);
    QFETCH(Curve, curve);

    const Spectrum spectrum = star.spectrum();
    // The two height cases keep the slope's own temperature; for Tavelin the other two take 22,960
    // and 26,960 K.
    const int kelvin = curve == Curve::Cooler ? slope - 2000 : curve == Curve::Hotter ? slope + 2000 : slope;
    const PlanckCurve planck(kelvin);
    // The height fitted again, as the student does at every temperature.
    double zoom = FitMeasure::of(planck, 1.0, spectrum)->fittedZoom;
    // The height is changed only after the fit. In the temperature cases the fit has already
    // evened out the height, so a tilt is left; here a shift to one side is left.
    if (curve == Curve::TooHigh)
        zoom *= 1.1;
    if (curve == Curve::TooLow)
        zoom *= 0.9;

    const std::optional<Sonification::Sweep> sweep = Sonification::fit(planck, zoom, spectrum);
    QVERIFY(sweep);
    QCOMPARE(sweep->voices.size(), 2u);
    // The first voice is the steady tone that the ear compares the second with, so it must not
    // move at all.
    for (const Sonification::Point &point : sweep->voices[0].points)
        QCOMPARE(point.frequency, Sonification::ReferenceFrequency);
    const Sonification::Voice &voice = sweep->voices[1];
    const auto [lowest, highest] = std::minmax_element(
        voice.points.begin(), voice.points.end(),
        [](const Sonification::Point &a, const Sonification::Point &b) { return a.frequency < b.frequency; });
    const Ends heard = ends(voice);
    switch (curve) {
    case Curve::Fitted:
        // Noise alone: within a semitone of the reference all along.
        QVERIFY2(semitones(lowest->frequency) >= -1.0 && semitones(highest->frequency) <= 1.0,
                 qPrintable(QStringLiteral("%1 to %2 semitones")
                                .arg(semitones(lowest->frequency))
                                .arg(semitones(highest->frequency))));
        break;
    // Data above the curve raise the pitch, so the voice starts high and ends low. Three semitones
    // amount to one sigma of change across the sweep.
    case Curve::Cooler:
        // Too flat: below the data at 140 nm, above them at 190 nm.
        QVERIFY2(heard.end - heard.start <= -3.0, qPrintable(QString::number(heard.end - heard.start)));
        break;
    // The mirror case: too steep a curve lies above the data at 140 nm and below them at 190 nm,
    // so the voice climbs.
    case Curve::Hotter:
        QVERIFY2(heard.end - heard.start >= 3.0, qPrintable(QString::number(heard.end - heard.start)));
        break;
    // The highest point is tested, so the entire sweep lies at least a semitone, a third of a
    // sigma, below the reference.
    case Curve::TooHigh:
        QVERIFY2(semitones(highest->frequency) <= -1.0, qPrintable(QString::number(semitones(highest->frequency))));
        break;
    // Here the lowest point is tested, for the same reason the other way round.
    case Curve::TooLow:
        QVERIFY2(semitones(lowest->frequency) >= 1.0, qPrintable(QString::number(semitones(lowest->frequency))));
        break;
    }
}

void TestSonification::testTheSpectrumIsSilentInItsGapsAndTheCurveIsASecondVoice()
{
    // Two pieces of flat data, 270 pixels high from 95 to 110 nm and 0 from
    // 115 to 190 nm.
    Spectrum spectrum;
    // The bound lies a little below 110 because the sum of many 0.2 steps is not exact, and a
    // start just under 110 would add a bin too many.
    for (double from = 95.0; from < 109.99; from += 0.2)
        spectrum.shortPiece.bins.push_back({from, from + 0.2, 270.0, 1.0});
    for (double from = 115.0; from < 189.99; from += 0.2)
        spectrum.longPiece.bins.push_back({from, from + 0.2, 0.0, 1.0});
    const Sonification::SpectrumRange range{89.4, 189.7, 89.4, 189.7, 540.0};

    // Without a curve there is only the data's voice, and the zoom has nothing to act on.
    const Sonification::Sweep without = Sonification::spectrum(spectrum, nullptr, 0.0, range);
    QCOMPARE(without.voices.size(), 1u);
    // The sweep covers 20 nm a second: 100.3 nm take 5.015 s.
    QCOMPARE(without.seconds, (189.7 - 89.4) / 20.0);
    QCOMPARE(without.pan(89.4), -1.0);
    QCOMPARE(without.pan(189.7), 1.0);
    // Takes the point nearest to the wavelength, so it answers for any wavelength as long as the
    // voice has points.
    const auto frequencyAt = [](const Sonification::Voice &voice, double wavelength) {
        const auto point
            = std::min_element(voice.points.begin(), voice.points.end(), [wavelength](const auto &a, const auto &b) {
                  return std::abs(a.wavelength - wavelength) < std::abs(b.wavelength - wavelength);
              });
        return point->frequency;
    };
    const Sonification::Voice &data = without.voices[0];
    QCOMPARE(frequencyAt(data, 90.0), 0.0);
    QCOMPARE(QString::number(frequencyAt(data, 100.1), 'f', 3), QStringLiteral("622.254"));
    QCOMPARE(frequencyAt(data, 112.5), 0.0);
    // Data on the zero line sound at 220 Hz, which keeps them apart from a gap, where the
    // frequency is 0.
    QCOMPARE(frequencyAt(data, 150.1), 220.0);

    const PlanckCurve curve(25000.0);
    const Sonification::Sweep with = Sonification::spectrum(spectrum, &curve, 281.0, range);
    QCOMPARE(with.voices.size(), 2u);
    // 25,000 K at zoom 281 stands 243.156 pixels high at 150.1 nm.
    QCOMPARE(QString::number(frequencyAt(with.voices[1], 150.1), 'f', 1),
             QString::number(Sonification::semitonesToFrequency(36.0 * 243.156 / 540.0, 220.0), 'f', 1));
    // The curve runs through the gap.
    QVERIFY(frequencyAt(with.voices[1], 112.5) > 0.0);
}

void TestSonification::testRenderingKeepsPitchLengthAndPan()
{
    Sonification::Sweep sweep;
    sweep.seconds = 2.0;
    // Both points have the same pitch, so only the pan changes on the way from 140 to 190 nm.
    sweep.voices = {{{{140.0, 440.0}, {190.0, 440.0}}, 0.5}};

    for (const double speed : {1.0, 2.0}) {
        const std::vector<std::int16_t> samples = Sonification::render(sweep, speed);
        const std::size_t frames = samples.size() / 2;
        // Twice the speed halves the length, 88,200 frames to 44,100, but must not raise the
        // pitch: the crossings expected below fall from 1,760 to 880 with it.
        QCOMPARE(frames, std::size_t(2.0 / speed * 44100));
        // 440 Hz: 880 zero crossings a second in the right channel.
        int crossings = 0;
        // Compares the right sample of the frame before with that of this frame, which is why the
        // loop starts at 1.
        for (std::size_t frame = 1; frame < frames; ++frame)
            crossings += (samples[2 * frame - 1] < 0) != (samples[2 * frame + 1] < 0);
        QVERIFY2(std::abs(crossings - 880.0 * 2.0 / speed) <= 4.0, qPrintable(QString::number(crossings)));
        // Left at the start, right at the end, both alike in the middle.
        const auto [startLeft, startRight] = energy(samples, frames / 50, frames / 10);
        // A narrow stretch around the middle, 48 to 52 % of the frames, where the pan is close to
        // 0. The outer two stretches leave out the outermost fiftieth, where the sound is still
        // fading.
        const auto [middleLeft, middleRight] = energy(samples, frames / 2 - frames / 50, frames / 2 + frames / 50);
        const auto [endLeft, endRight] = energy(samples, frames - frames / 10, frames - frames / 50);
        QVERIFY(startLeft > 10.0 * startRight);
        QVERIFY(endRight > 10.0 * endLeft);
        QVERIFY(std::abs(middleLeft / middleRight - 1.0) < 0.1);
        // Faded in and out: no click at either end.
        QVERIFY(std::abs(samples[0]) < 100 && std::abs(samples[1]) < 100);
        // The last two samples are the left and right of the final frame.
        QVERIFY(std::abs(samples[samples.size() - 2]) < 100 && std::abs(samples.back()) < 100);
    }
}

void TestSonification::testTheWavFileIsPcmInStereo()
{
    // The negative samples show that the sign is kept, and 0x1234, with two different bytes, would
    // show them in the wrong order.
    const std::vector<std::uint8_t> bytes = Sonification::wav({1, -1, 0x1234, -0x1234});
    const std::vector<std::uint8_t> expected{
        'R', 'I', 'F', 'F', 44, 0, 0,    0,    'W', 'A', 'V',  'E',  'f',  'm',  't',  ' ',  16, 0,
        0,   0,   1,   0,   2,  0, 0x44, 0xac, 0,   0,   0x10, 0xb1, 0x02, 0,    4,    0,    16, 0,
        'd', 'a', 't', 'a', 8,  0, 0,    0,    1,   0,   0xff, 0xff, 0x34, 0x12, 0xcc, 0xed,
    };
    QCOMPARE(bytes, expected);
}

QTEST_APPLESS_MAIN(TestSonification)
#include "tst_sonification.moc"
