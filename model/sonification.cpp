/*
 * Turns chart data into tones and the tones into stereo sound. fit and spectrum each build a Sweep
 * whose voices are lists of points in rising wavelength, a frequency of 0 meaning silence. render
 * maps time evenly onto the sweep's wavelengths, asks a VoiceCursor per voice for the pitch there
 * and mixes sine waves; wav puts a header before the samples. Nothing is kept between calls, but
 * the cursors refer to the sweep's own points, so the sweep has to stay unchanged while it is
 * rendered.
 */
#include "sonification.h"

#include "fitmeasure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Sonification {

namespace {

// A voice comes in and goes out over this long, at a gap as at the ends:
// shorter clicks, longer smears a line's trough.
constexpr double RampSeconds = 0.005;
// Fades the finished mix at both ends, on top of each voice's own ramp; 441 frames.
constexpr double EdgeSeconds = 0.010;
// Bins further apart than this leave a gap in the data.
constexpr double GapNanometres = 0.3;

// Called in pairs, for the start and the end of a gap, so that the cursor finds 0 on both sides
// and stays silent between them.
void addSilence(Voice &voice, double wavelength)
{
    voice.points.push_back({wavelength, 0.0});
}

// Where a voice stands at a wavelength: the frequency, none where it is silent.
class VoiceCursor
{
public:
    explicit VoiceCursor(const Voice &voice)
        : m_points(voice.points)
    { }

    // For wavelengths that do not fall, as a sweep's do.
    double frequencyAt(double wavelength)
    {
        if (m_points.empty())
            return 0.0;
        // Moves forward only, so a whole sweep passes each point once. Afterwards m_next is the
        // first point beyond the wavelength, which puts it in [before, after) and keeps the
        // divisor of share above 0.
        while (m_next < m_points.size() && m_points[m_next].wavelength <= wavelength)
            ++m_next;
        if (m_next == 0)
            return m_points.front().frequency;
        if (m_next == m_points.size())
            return m_points.back().frequency;
        const Point &before = m_points[m_next - 1];
        const Point &after = m_points[m_next];
        const double share = (wavelength - before.wavelength) / (after.wavelength - before.wavelength);
        // A ratio with 0 has no pitch, so the voice switches halfway between sound and silence.
        // Between two sounding points, 220 and 880 Hz at share 0.5 give 440 Hz, not 550.
        if (before.frequency <= 0.0 || after.frequency <= 0.0)
            return share < 0.5 ? before.frequency : after.frequency;
        // Evenly in pitch, not in hertz.
        return before.frequency * std::pow(after.frequency / before.frequency, share);
    }

private:
    const std::vector<Point> &m_points;
    std::size_t m_next = 0;
};

} // namespace

double Sweep::pan(double wavelength) const
{
    // An empty or reversed pan range, or a NaN in it, sounds in the centre.
    if (!(panTo > panFrom))
        return 0.0;
    return std::clamp(2.0 * (wavelength - panFrom) / (panTo - panFrom) - 1.0, -1.0, 1.0);
}

double semitonesToFrequency(double semitones, double reference)
{
    return reference * std::exp2(semitones / 12.0);
}

double trendFrequency(double meanDeviation)
{
    // One sigma above the curve is 3 semitones, about 523 Hz; from 4 sigma on the pitch stays at
    // 880 Hz.
    return semitonesToFrequency(std::clamp(SemitonesPerSigma * meanDeviation, -MaximumSemitones, MaximumSemitones));
}

double heightFrequency(double height, double topHeight)
{
    // Heights below the zero line sound at 220 Hz rather than as silence, which is left to gaps.
    // topHeight must be above 0; half of it gives 18 semitones, about 622 Hz.
    const double share = std::clamp(height / topHeight, 0.0, 1.0);
    return semitonesToFrequency(12.0 * SpectrumOctaves * share, LowestFrequency);
}

std::optional<Sweep> fit(const PlanckCurve &curve, double zoom, const Spectrum &spectrum)
{
    std::vector<double> wavelengths;
    std::vector<double> deviations;
    // The short piece goes first because voice points have to rise in wavelength.
    for (const SpectrumPiece *piece : {&spectrum.shortPiece, &spectrum.longPiece}) {
        for (const SpectrumBin &bin : piece->bins) {
            const double wavelength = bin.wavelength();
            if (wavelength < FitFrom || wavelength > FitTo)
                continue;
            // Negated so that NaN fails too. A single such bin on the slope gives up the whole
            // fit, as its deviation has no scale.
            if (!(bin.uncertainty > 0.0 && std::isfinite(bin.uncertainty)))
                return std::nullopt;
            wavelengths.push_back(wavelength);
            deviations.push_back((bin.value - FitMeasure::curveHeight(curve, zoom, wavelength)) / bin.uncertainty);
        }
    }
    const std::size_t count = deviations.size();
    const auto window = static_cast<std::size_t>(TrendBins);
    // Also keeps the unsigned count - window below from wrapping round.
    if (count < window)
        return std::nullopt;

    // The mean over a window of the same width everywhere, moved inwards at
    // the ends, so that the ends are no noisier than the middle.
    std::vector<double> sums(count + 1, 0.0);
    // sums[i] is the total of the first i deviations, so any window's sum is one subtraction.
    for (std::size_t i = 0; i < count; ++i)
        sums[i + 1] = sums[i] + deviations[i];
    Voice reference{{{FitFrom, ReferenceFrequency}, {FitTo, ReferenceFrequency}}, ReferenceLevel};
    Voice trend;
    trend.points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The inner min stops the unsigned i - 20 at 0, the outer one keeps the window's end
        // inside the data. With 250 bins, i = 5 starts at 0, i = 100 at 80 and i = 249 at 209.
        const std::size_t first = std::min(i - std::min(i, window / 2), count - window);
        const double mean = (sums[first + window] - sums[first]) / double(window);
        trend.points.push_back({wavelengths[i], trendFrequency(mean)});
    }
    Sweep sweep;
    sweep.voices = {std::move(reference), std::move(trend)};
    return sweep;
}

Sweep spectrum(const Spectrum &spectrum, const PlanckCurve *curve, double zoom, const SpectrumRange &range)
{
    Sweep sweep;
    sweep.from = range.from;
    sweep.to = range.to;
    sweep.seconds = (range.to - range.from) / SpectrumNanometresPerSecond;
    sweep.panFrom = range.chartFrom;
    sweep.panTo = range.chartTo;

    Voice data;
    // Starts at the left edge, so that missing data there count as a gap, and lives across both
    // pieces, so that a space between them does too.
    double lastTo = range.from;
    for (const SpectrumPiece *piece : {&spectrum.shortPiece, &spectrum.longPiece}) {
        const std::vector<SpectrumBin> &bins = piece->bins;
        const auto half = static_cast<std::ptrdiff_t>(SpectrumBins / 2);
        for (std::size_t i = 0; i < bins.size(); ++i) {
            const SpectrumBin &bin = bins[i];
            if (bin.to < range.from || bin.from > range.to)
                continue;
            if (bin.from - lastTo > GapNanometres) {
                addSilence(data, lastTo);
                addSilence(data, bin.from);
            }
            // The mean of the neighbours within the piece: a line's trough is
            // wider than this, a noisy bin is not.
            const auto at = static_cast<std::ptrdiff_t>(i);
            // Signed arithmetic, since at - half is negative for a piece's first two bins. There
            // the window shrinks: bin 0 averages three bins, not five.
            const auto first = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, at - half));
            const auto last = std::min(bins.size() - 1, static_cast<std::size_t>(at + half));
            double sum = 0.0;
            for (std::size_t j = first; j <= last; ++j)
                sum += bins[j].value;
            const double mean = sum / double(last - first + 1);
            data.points.push_back({bin.wavelength(), heightFrequency(mean, range.topHeight)});
            lastTo = bin.to;
        }
    }
    // With no bin in range, this makes the whole voice silent.
    if (range.to - lastTo > GapNanometres) {
        addSilence(data, lastTo);
        addSilence(data, range.to);
    }
    sweep.voices.push_back(std::move(data));

    if (curve) {
        // Ten points a nanometre: far finer than the curve bends.
        Voice line;
        // At least one step, so that a range of no width does not divide by 0. A range of 120 nm
        // gives 1201 points.
        const int steps = std::max(1, int(std::lround((range.to - range.from) * 10.0)));
        for (int i = 0; i <= steps; ++i) {
            const double wavelength = range.from + (range.to - range.from) * i / steps;
            line.points.push_back(
                {wavelength, heightFrequency(FitMeasure::curveHeight(*curve, zoom, wavelength), range.topHeight)});
        }
        line.level = ReferenceLevel;
        sweep.voices.push_back(std::move(line));
    }
    return sweep;
}

std::vector<std::int16_t> render(const Sweep &sweep, double speed)
{
    // speed must be above 0. It changes the duration, not the pitch: the fit at speed 2 lasts 1.5
    // s, 66,150 frames.
    const double seconds = sweep.seconds / speed;
    const auto frames = static_cast<std::size_t>(std::max(0.0, std::round(seconds * SampleRate)));
    std::vector<std::int16_t> samples(2 * frames, 0);
    if (frames == 0)
        return samples;

    // Pitch and pan change once a block, 1.5 ms: far below what an ear
    // tells apart, and the phase runs on across blocks, so nothing clicks.
    constexpr std::size_t Block = 64;
    constexpr double TwoPi = 2.0 * std::numbers::pi;
    struct Playing
    {
        VoiceCursor cursor;
        double level;
        // Gain added or taken per frame, so that a full fade takes RampSeconds whatever the level.
        double rampStep;
        double phase = 0.0;
        double gain = 0.0;
        double frequency = 0.0;
    };
    std::vector<Playing> voices;
    voices.reserve(sweep.voices.size());
    for (const Voice &voice : sweep.voices)
        voices.push_back({VoiceCursor(voice), voice.level, voice.level / (RampSeconds * SampleRate)});

    std::vector<double> mixed(2 * frames, 0.0);
    const double edgeFrames = EdgeSeconds * SampleRate;
    for (std::size_t first = 0; first < frames; first += Block) {
        const std::size_t last = std::min(frames, first + Block);
        const double wavelength = sweep.from + (sweep.to - sweep.from) * double(first) / double(frames);
        // From 0 at the left ear to a quarter turn at the right. The squares of cosine and sine
        // add up to 1, so the power stays even as the sound moves; in the centre both are 0.707.
        const double angle = (sweep.pan(wavelength) + 1.0) * std::numbers::pi / 4.0;
        const double left = std::cos(angle);
        const double right = std::sin(angle);
        for (Playing &voice : voices) {
            const double next = voice.cursor.frequencyAt(wavelength);
            // A silent stretch keeps the last pitch while the voice fades,
            // so that it goes out without a glide.
            if (next > 0.0)
                voice.frequency = next;
            const double target = next > 0.0 ? voice.level : 0.0;
            const double step = TwoPi * voice.frequency / SampleRate;
            for (std::size_t frame = first; frame < last; ++frame) {
                // Stops exactly at the target, so a faded voice reaches 0 and is skipped below.
                voice.gain = voice.gain < target ? std::min(target, voice.gain + voice.rampStep)
                                                 : std::max(target, voice.gain - voice.rampStep);
                voice.phase += step;
                // One subtraction is enough while the frequency is below SampleRate; the scales
                // here end at 1760 Hz.
                if (voice.phase >= TwoPi)
                    voice.phase -= TwoPi;
                if (voice.gain <= 0.0)
                    continue;
                const double value = voice.gain * std::sin(voice.phase);
                mixed[2 * frame] += value * left;
                mixed[2 * frame + 1] += value * right;
            }
        }
    }
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Voices still sounding at the end have no ramp down of their own, so this fade closes
        // them. Frame 0 is silent, the last frame at 1/441.
        const double edge = std::min({1.0, double(frame) / edgeFrames, double(frames - frame) / edgeFrames});
        for (std::size_t channel = 0; channel < 2; ++channel) {
            const double value = std::clamp(mixed[2 * frame + channel] * edge, -1.0, 1.0) * 32767.0;
            samples[2 * frame + channel] = static_cast<std::int16_t>(std::lround(value));
        }
    }
    return samples;
}

std::vector<std::uint8_t> wav(const std::vector<std::int16_t> &samples)
{
    constexpr std::uint32_t Channels = 2;
    constexpr std::uint32_t BytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BytesPerSample);
    std::vector<std::uint8_t> bytes;
    // The header's 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 8 before the data.
    bytes.reserve(44 + dataBytes);
    const auto text = [&bytes](const char *four) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(four[i]));
    };
    // RIFF is little-endian whatever the machine.
    const auto number = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    text("RIFF");
    // The size leaves out the 8 bytes written up to and including itself.
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2); // PCM
    number(Channels, 2);
    number(SampleRate, 4);
    number(SampleRate * Channels * BytesPerSample, 4);
    number(Channels * BytesPerSample, 2);
    number(8 * BytesPerSample, 2);
    text("data");
    number(dataBytes, 4);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, written as FE FF.
    for (const std::int16_t sample : samples)
        number(static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

} // namespace Sonification
