#pragma once

#include <vector>

class NoiseSource;
class WhiteDwarfModel;

struct SpectrumBin
{
    double from;  // nm
    double to;    // nm
    double value; // pixels above the zero line
};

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
    double calibration = 1.0; // pixels per unit of normalised flux
    double readNoise = 0.0;   // pixels
    double shotNoise = 0.0;   // pixels per square root of a pixel of signal

    // The noise-free model as this instrument scales it, in pixels.
    double modelValue(const WhiteDwarfModel &model, double wavelength) const;
    std::vector<SpectrumBin> measure(const WhiteDwarfModel &model, NoiseSource &noise) const;
};
