#pragma once

#include "spectrum.h"

class NoiseSource;
class WhiteDwarfModel;

// One instrument's stretch of the spectrum: the model's flux collected in bins
// of equal width, multiplied by the instrument's calibration factor, with
// Gaussian noise of two independent parts added in quadrature: a read-out
// floor and a photon-counting part whose variance grows with the signal,
//     sigma = sqrt(readNoise^2 + shotNoise^2 * signal).
class InstrumentPiece
{
public:
    double from = 0.0;        // nm, left edge of the first bin
    double to = 0.0;          // nm, no bin reaches beyond
    double binWidth = 0.1;    // nm
    double calibration = 1.0; // chart pixels per unit of normalised flux
    double readNoise = 0.0;   // chart pixels
    double shotNoise = 0.0;   // chart pixels per square root of a pixel of signal

    // The two instruments of the exercise with a calibration each. They
    // collect 0.2 nm bins with the same noise and differ in their range.
    //
    // The short piece runs from 93 nm, just above the Lyman series limit
    // (91.2 nm, near the chart's left edge at about 89.4 nm), to 110 nm. The
    // long piece runs from 115 nm to beyond the chart's right edge (189.7 nm),
    // so that its step line reaches the edge.
    static InstrumentPiece shortRange(double calibration);
    static InstrumentPiece longRange(double calibration);

    // The noise-free model as this instrument scales it.
    double modelValue(const WhiteDwarfModel &model, double wavelength) const;
    // Draws one Gaussian deviate per bin from noise, in the order of the bins.
    SpectrumPiece measure(const WhiteDwarfModel &model, NoiseSource &noise) const;
    // The bins whose centres lie in [lowest, highest], as measure() collects them
    // but without the noise drawn: each value the signal, each uncertainty
    // the sigma of the noise that measure() would add.
    std::vector<SpectrumBin> noiseFreeBins(const WhiteDwarfModel &model, double lowest, double highest) const;

private:
    int binCount() const;
    SpectrumBin noiseFreeBin(const WhiteDwarfModel &model, int index) const;
};
