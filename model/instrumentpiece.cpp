#include "instrumentpiece.h"

#include "noisesource.h"
#include "whitedwarfmodel.h"

#include <algorithm>
#include <cmath>

namespace {

// The read-out part dominates in the troughs, the counting part on the
// maxima: at a peak of about 480 pixels sigma is
// sqrt(1.5^2 + 0.12^2 * 480) = 3.0 pixels.
InstrumentPiece makePiece(double from, double to, double calibration)
{
    InstrumentPiece piece;
    piece.from = from;
    piece.to = to;
    piece.binWidth = 0.2;
    piece.calibration = calibration;
    piece.readNoise = 1.5;
    piece.shotNoise = 0.12;
    return piece;
}

} // namespace

InstrumentPiece InstrumentPiece::shortRange(double calibration)
{
    return makePiece(93.0, 110.0, calibration);
}

InstrumentPiece InstrumentPiece::longRange(double calibration)
{
    return makePiece(115.0, 192.0, calibration);
}

double InstrumentPiece::modelValue(const WhiteDwarfModel &model, double wavelength) const
{
    return calibration * model.flux(wavelength);
}

SpectrumPiece InstrumentPiece::measure(const WhiteDwarfModel &model, NoiseSource &noise) const
{
    SpectrumPiece piece;
    piece.from = from;
    piece.to = to;
    // Counted, not accumulated: repeated addition of 0.1 would drift off the grid.
    const int count = static_cast<int>(std::floor((to - from) / binWidth + 1e-9));
    piece.bins.reserve(static_cast<std::size_t>(count));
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
        piece.bins.push_back({left, right, value, sigma});
    }
    const int steps = static_cast<int>(std::lround((to - from) / SpectrumPiece::ModelStep));
    piece.model.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double wavelength = from + i * SpectrumPiece::ModelStep;
        piece.model.push_back({wavelength, modelValue(model, wavelength)});
    }
    return piece;
}
