// The curve's numbers: one PlanckCurve and the normalised values of its whole
// sweep, against the exponentials alone that those values cannot do without;
// and the fit measure on Tavelin's slope, which a redraw pays on top of the
// curve when it is shown.

#include "fitmeasure.h"
#include "instructions.h"
#include "planckcurve.h"
#include "star.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int Steps = 1201;

// Temperatures across the scroll bar's range, visited in turn so that no curve
// is computed twice in a row; few enough that the baseline's prepared arguments
// stay in the cache, as the curve's own do.
constexpr int Temperatures = 16;

double temperatureAt(int i)
{
    return 10.0 * (1000 + (i % Temperatures) * 200 + 7);
}

std::vector<double> sweepSamples()
{
    std::vector<double> samples;
    WavelengthSweep sweep;
    SweepStep step;
    while (sweep.next(step))
        samples.push_back(step.sample);
    return samples;
}

void curveValues(double temperature, double *values)
{
    const PlanckCurve curve(temperature);
    WavelengthSweep sweep;
    SweepStep step;
    int i = 0;
    while (sweep.next(step))
        values[i++] = curve.NormalisedValue(step.sample);
}

// The arguments of the 1201 exponentials of the sweep and of the one at the
// Wien wavelength, as the curve forms them.
void exponentArguments(double temperature, const std::vector<double> &samples, double *arguments)
{
    const double scale = PlanckCurve::PlanckTimesLight / (PlanckCurve::Boltzmann * temperature);
    for (int i = 0; i < Steps; ++i)
        arguments[i] = scale / samples[static_cast<std::size_t>(i)];
    arguments[Steps] = scale / (PlanckCurve::WienConstant / temperature);
}

// The normalised values written out from the exponentials alone, so that a
// faster curve that computes something else is caught before it is timed.
void checkCurveValues()
{
    const std::vector<double> samples = sweepSamples();
    if (samples.size() != Steps) {
        std::fprintf(stderr, "the sweep has %zu steps, not %d\n", samples.size(), Steps);
        std::exit(1);
    }
    for (int t : {0, 1297, 3000}) {
        const double temperature = temperatureAt(t);
        std::array<double, Steps> values;
        std::array<double, Steps + 1> arguments;
        curveValues(temperature, values.data());
        exponentArguments(temperature, samples, arguments.data());
        const auto spectral = [](double wavelength, double argument) {
            return PlanckCurve::RadiationConstant
                / ((std::exp(argument) - 1.0) * (wavelength * wavelength * wavelength * wavelength * wavelength));
        };
        const double wien = spectral(PlanckCurve::WienConstant / temperature, arguments[Steps]);
        for (int i = 0; i < Steps; ++i) {
            const double expected = spectral(samples[static_cast<std::size_t>(i)], arguments[i]) / wien;
            if (values[i] != expected) {
                std::fprintf(stderr, "%g K, step %d: %.17g, expected %.17g\n", temperature, i, values[i], expected);
                std::exit(1);
            }
        }
    }
}

// One step of the measured code, the same whether timed or counted.
void curveStep(std::array<double, Steps> &values, int i)
{
    curveValues(temperatureAt(i), values.data());
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
}

void BM_CurveValues(benchmark::State &state)
{
    checkCurveValues();
    std::array<double, Steps> values;
    int i = 0;
    for (auto _ : state)
        curveStep(values, i++);
}

// The baseline: only the 1202 exponentials, on arguments prepared outside the
// timed loop.
class BareExponentials
{
public:
    BareExponentials()
        : m_arguments(Temperatures)
    {
        const std::vector<double> samples = sweepSamples();
        for (int t = 0; t < Temperatures; ++t)
            exponentArguments(temperatureAt(t), samples, m_arguments[static_cast<std::size_t>(t)].data());
    }
    void run(int i)
    {
        const std::array<double, Steps + 1> &a = m_arguments[static_cast<std::size_t>(i % Temperatures)];
        for (int k = 0; k <= Steps; ++k)
            m_results[static_cast<std::size_t>(k)] = std::exp(a[static_cast<std::size_t>(k)]);
        benchmark::DoNotOptimize(m_results.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<std::array<double, Steps + 1>> m_arguments;
    std::array<double, Steps + 1> m_results;
};

void BM_BareExponentials(benchmark::State &state)
{
    BareExponentials exponentials;
    int i = 0;
    for (auto _ : state)
        exponentials.run(i++);
}

// The measure of the lesson's best fit, as the unit test has it from outside
// the program, so that a faster measure that computes something else is
// caught before it is timed.
void checkFitMeasure(const Spectrum &spectrum)
{
    const std::optional<FitMeasure> measure = FitMeasure::of(PlanckCurve(25000.0), 281.0, spectrum);
    if (!measure || measure->bins != 250 || std::abs(measure->offset - 0.3308) > 1e-3
        || std::abs(measure->tilt - 0.1679) > 1e-3 || std::abs(measure->quality - 1.0454) > 1e-3) {
        std::fprintf(stderr,
                     "the fit measure of 25000 K, zoom 281 is not offset 0.3308 %%, tilt 0.1679 %%, "
                     "quality 1.0454 over 250 bins\n");
        std::exit(1);
    }
}

// One step as a redraw with the measure shown takes it: a new curve, measured.
void fitStep(const Spectrum &spectrum, int i)
{
    std::optional<FitMeasure> measure = FitMeasure::of(PlanckCurve(temperatureAt(i)), 281.0, spectrum);
    benchmark::DoNotOptimize(measure);
    benchmark::ClobberMemory();
}

void BM_FitMeasure(benchmark::State &state)
{
    const Spectrum spectrum = Star::tavelin().spectrum();
    checkFitMeasure(spectrum);
    int i = 0;
    for (auto _ : state)
        fitStep(spectrum, i++);
}

// The same loops, counted.
void countInstructions()
{
    constexpr int Times = 64;
    checkCurveValues();
    std::array<double, Steps> values;
    curveValues(temperatureAt(0), values.data());
    Instructions::count("BM_CurveValues", Times, [&values](int i) { curveStep(values, i); });
    BareExponentials exponentials;
    exponentials.run(0);
    Instructions::count("BM_BareExponentials", Times, [&exponentials](int i) { exponentials.run(i); });
    const Spectrum spectrum = Star::tavelin().spectrum();
    checkFitMeasure(spectrum);
    fitStep(spectrum, 0);
    Instructions::count("BM_FitMeasure", Times, [&spectrum](int i) { fitStep(spectrum, i); });
}

} // namespace

BENCHMARK(BM_BareExponentials);
BENCHMARK(BM_CurveValues);
BENCHMARK(BM_FitMeasure);

int main(int argc, char **argv)
{
    return Instructions::runMain(argc, argv, countInstructions);
}
