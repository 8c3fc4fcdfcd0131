// The fit as sound, from the key to the samples that go to the sound server:
// the sweep over Tavelin's slope and its three seconds of samples, which the
// chart computes before it starts to play.

#include "fitmeasure.h"
#include "sonification.h"
#include "star.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::vector<std::int16_t> fitSound(const Spectrum &spectrum)
{
    const std::optional<Sonification::Sweep> sweep = Sonification::fit(PlanckCurve(25000.0), 281.0, spectrum);
    return Sonification::render(*sweep);
}

// Three seconds in stereo, the reference and a voice: a sound that is not the
// fit's must not be timed.
void checkFitSound(const Spectrum &spectrum)
{
    const std::optional<Sonification::Sweep> sweep = Sonification::fit(PlanckCurve(25000.0), 281.0, spectrum);
    if (!sweep || sweep->voices.size() != 2 || fitSound(spectrum).size() != std::size_t{2} * 3 * 44100) {
        std::fprintf(stderr, "the fit of 25000 K, zoom 281 does not sound as two voices for three seconds\n");
        std::exit(1);
    }
}

void BM_FitSound(benchmark::State &state)
{
    const Spectrum spectrum = Star::tavelin().spectrum();
    checkFitSound(spectrum);
    for (auto _ : state) {
        std::vector<std::int16_t> samples = fitSound(spectrum);
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel("3 s of stereo samples");
}

} // namespace

BENCHMARK(BM_FitSound)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
