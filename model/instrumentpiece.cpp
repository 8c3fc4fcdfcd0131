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

int InstrumentPiece::binCount() const
{
    // Counted, not accumulated: repeated addition of 0.1 would drift off the grid.
    return static_cast<int>(std::floor((to - from) / binWidth + 1e-9));
}

SpectrumBin InstrumentPiece::noiseFreeBin(const WhiteDwarfModel &model, int index) const
{
    const double left = from + index * binWidth;
    const double right = from + (index + 1) * binWidth;
    const double signal = calibration * model.meanFlux(left, right);
    // The read-out and the photon counts scatter independently, so their
    // variances add, not their standard deviations.
    const double sigma = std::sqrt(readNoise * readNoise + shotNoise * shotNoise * signal);
    return {left, right, signal, sigma};
}

SpectrumPiece InstrumentPiece::measure(const WhiteDwarfModel &model, NoiseSource &noise) const
{
    SpectrumPiece piece;
    piece.from = from;
    piece.to = to;
    const int count = binCount();
    piece.bins.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SpectrumBin bin = noiseFreeBin(model, i);
        // A background-subtracted count can come out negative; the chart has
        // no room below its zero line, so such bins sit on it.
        bin.value = std::max(0.0, bin.value + bin.uncertainty * noise.nextGaussian());
        piece.bins.push_back(bin);
    }
    const int steps = static_cast<int>(std::lround((to - from) / SpectrumPiece::ModelStep));
    piece.model.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double wavelength = from + i * SpectrumPiece::ModelStep;
        piece.model.push_back({wavelength, modelValue(model, wavelength)});
    }
    return piece;
}

std::vector<SpectrumBin> InstrumentPiece::noiseFreeBins(const WhiteDwarfModel &model, double lowest,
                                                        double highest) const
{
    std::vector<SpectrumBin> bins;
    const int count = binCount();
    for (int i = 0; i < count; ++i) {
        // The centre as SpectrumBin::wavelength() computes it, to the last bit.
        const double centre = ((from + i * binWidth) + (from + (i + 1) * binWidth)) / 2.0;
        if (centre >= lowest && centre <= highest)
            bins.push_back(noiseFreeBin(model, i));
    }
    return bins;
}
