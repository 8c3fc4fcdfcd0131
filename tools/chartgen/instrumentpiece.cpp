#include "instrumentpiece.h"

#include "noisesource.h"
#include "whitedwarfmodel.h"

#include <algorithm>
#include <cmath>

double InstrumentPiece::modelValue(const WhiteDwarfModel &model, double wavelength) const
{
    return calibration * model.flux(wavelength);
}

std::vector<SpectrumBin> InstrumentPiece::measure(const WhiteDwarfModel &model, NoiseSource &noise) const
{
    std::vector<SpectrumBin> bins;
    // Counted, not accumulated: repeated addition of 0.1 would drift off the grid.
    const int count = static_cast<int>(std::floor((to - from) / binWidth + 1e-9));
    bins.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double left = from + i * binWidth;
        const double right = from + (i + 1) * binWidth;
        const double signal = calibration * model.meanFlux(left, right);
        // The read-out and the photon counts scatter independently, so their
        // variances add, not their standard deviations.
        const double sigma = std::sqrt(readNoise * readNoise + shotNoise * shotNoise * signal);
        // A background-subtracted count can come out negative; the chart has
        // no room below its zero line, so such bins sit on it.
        const double value = std::max(0.0, signal + sigma * noise.nextGaussian());
        bins.push_back({left, right, value});
    }
    return bins;
}
