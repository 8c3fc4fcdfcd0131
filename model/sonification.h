#pragma once

#include "planckcurve.h"
#include "spectrum.h"

#include <cstdint>
#include <optional>
#include <vector>

// The chart as sound, for students who cannot see it: a sweep from left to
// right in a few seconds, each voice a tone whose pitch follows a quantity of
// the chart along the wavelength, panned with the wavelength from the left
// ear to the right.
//
// Pitch runs on a musical scale, in semitones (a factor of 2^(1/12)), so that
// equal steps of the quantity sound as equal intervals.
//
// The fit: over the slope from 140 to 190 nm, a steady reference tone and a
// second voice whose pitch says where the data lie against the curve, in units
// of the noise. Single bins are noise; the voice follows their mean over
// TrendBins neighbours, which noise alone moves by 1/sqrt(41) = 0.16 sigma,
// half a semitone. So a curve within the noise sounds as one tone with the
// reference (a slow beat at most); a curve too high or too low as a voice
// below or above it; one too hot or too cool, its height fitted again, as a
// voice that drifts away from the reference over the sweep, downwards or
// upwards.
//
// The spectrum: the data from the chart's left edge to its right as one voice
// whose pitch is their height above the zero line (silent where there are no
// data), the curve as a second voice at its own height, so that the two voices
// meet where the curve lies on the data.
namespace Sonification {

constexpr int SampleRate = 44100; // per second, each of two channels

// The fit's reference tone, A above middle C, and the second voice's scale.
constexpr double ReferenceFrequency = 440.0; // Hz
constexpr double SemitonesPerSigma = 3.0;
// The second voice stays within an octave of the reference: 220 to 880 Hz.
constexpr double MaximumSemitones = 12.0;
constexpr int TrendBins = 41;      // 8.2 nm of the slope's 0.2 nm bins
constexpr double FitFrom = 140.0;  // nm, as the fit measure's slope
constexpr double FitTo = 190.0;    // nm
constexpr double FitSeconds = 3.0; // the sweep at normal speed

// The spectrum's scale: the zero line at A3, the chart's top three octaves
// higher, at A6.
constexpr double LowestFrequency = 220.0; // Hz, a height of 0
constexpr double SpectrumOctaves = 3.0;
constexpr int SpectrumBins = 5; // 1 nm: the lines' troughs stay sharp
constexpr double SpectrumNanometresPerSecond = 20.0;

// Loudness of each voice, of the full scale; together they never clip.
constexpr double ReferenceLevel = 0.25;
constexpr double VoiceLevel = 0.35;

// Where a voice stands at a wavelength; a frequency of 0 is silence.
struct Point
{
    double wavelength; // nm
    double frequency;  // Hz
};

struct Voice
{
    std::vector<Point> points; // in rising wavelength
    double level = VoiceLevel;
};

// A sweep over [from, to] nm in seconds, the voices heard together. The pan
// runs from the left ear at panFrom to the right one at panTo, so that a part
// of the chart sounds where it lies on the chart.
struct Sweep
{
    double from = FitFrom;
    double to = FitTo;
    double seconds = FitSeconds;
    double panFrom = FitFrom;
    double panTo = FitTo;
    std::vector<Voice> voices;

    // -1 the left ear, 1 the right one.
    double pan(double wavelength) const;
};

// The pitch of a quantity on the voices' scales.
double semitonesToFrequency(double semitones, double reference = ReferenceFrequency);
// The fit's voice for a mean deviation of (data - curve) / sigma.
double trendFrequency(double meanDeviation);
// The spectrum's voices for a height above the zero line, in pixels; the
// chart's top lies topHeight above it.
double heightFrequency(double height, double topHeight);

// The curve of the given temperature and zoom, in the chart's unit, against
// the spectrum's bins on the slope. None where the slope has no usable bins.
std::optional<Sweep> fit(const PlanckCurve &curve, double zoom, const Spectrum &spectrum);
// The data, and the curve where one is given, from `from` to `to` (nm); the
// pan follows the chart's whole width, chartFrom to chartTo.
struct SpectrumRange
{
    double from;
    double to;
    double chartFrom;
    double chartTo;
    double topHeight; // pixels from the zero line to the chart's top
};
Sweep spectrum(const Spectrum &spectrum, const PlanckCurve *curve, double zoom, const SpectrumRange &range);

// The sweep's samples, 16 bit, left and right in turns, seconds * speed
// long: a frequency changes smoothly between its points, and voices fade in
// and out over a few milliseconds, at the ends and at gaps, so that nothing
// clicks.
std::vector<std::int16_t> render(const Sweep &sweep, double speed = 1.0);

// The samples as a WAV file (RIFF, PCM, 16 bit, two channels).
std::vector<std::uint8_t> wav(const std::vector<std::int16_t> &samples);

} // namespace Sonification
