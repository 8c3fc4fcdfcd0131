#pragma once

#include <limits>
#include <vector>

// A star's ultraviolet spectrum as the two instruments deliver it. Wavelengths
// are in nanometres. Values are in the chart's unit of height: pixels above
// its zero line, the unit of the y-axis zoom, so that a Planck curve of zoom Z
// has the value Z * PlanckCurve::NormalisedValue there and compares with the
// data directly. The two pieces were scaled independently; their values do
// not compare with each other.

// One detector bin: the mean flux over [from, to) with the instrument's noise.
struct SpectrumBin
{
    double from;        // nm
    double to;          // nm
    double value;       // as measured, never below 0
    double uncertainty; // the standard deviation of the noise in this bin

    double wavelength() const { return (from + to) / 2.0; }

    friend bool operator==(const SpectrumBin &, const SpectrumBin &) = default;
};

// The noise-free model as the instrument scales it, at one wavelength.
struct ModelPoint
{
    double wavelength; // nm
    double value;

    friend bool operator==(const ModelPoint &, const ModelPoint &) = default;
};

// One instrument's stretch of the spectrum.
struct SpectrumPiece
{
    double from = 0.0; // nm, left edge of the first bin
    double to = 0.0;   // nm, no bin reaches beyond
    std::vector<SpectrumBin> bins;
    // Every ModelStep from `from` to `to`: fine enough to draw the model
    // smoothly, a tenth of a chart pixel, even on the walls of the troughs.
    std::vector<ModelPoint> model;

    static constexpr double ModelStep = 0.01; // nm

    // The bin whose [from, to) holds the wavelength, or none.
    const SpectrumBin *binAt(double wavelength) const;
    // The highest and the lowest measured bin lying wholly in [from, to]; the
    // first of equals. None where no bin lies there.
    const SpectrumBin *brightestBin(double from, double to) const;
    const SpectrumBin *faintestBin(double from, double to) const;
    // The highest point of the noise-free model within [from, to]: the whole
    // piece by default. Behind the Lyman alpha trough the long piece of a hot
    // star rises to a maximum lower than its first point, which a reader of
    // the chart still calls its peak. The first of equals; {0, 0} where no
    // point lies there.
    ModelPoint modelMaximum(double from = 0.0, double to = std::numeric_limits<double>::infinity()) const;
    // The centre of the bin where the measured values, averaged over the bins
    // within width / 2 on either side, are highest: the broad maximum a reader
    // sees, not the noisiest bin on it. Windows reaching beyond the piece are
    // not counted; 0 where the piece is narrower than width.
    double smoothedMaximum(double width) const;

    friend bool operator==(const SpectrumPiece &, const SpectrumPiece &) = default;
};

struct Spectrum
{
    SpectrumPiece shortPiece; // about 93 to 110 nm, between Lyman gamma and alpha
    SpectrumPiece longPiece;  // from 115 nm to beyond the chart's right edge

    // The bin of either piece at a wavelength, or none in the gap and beyond.
    const SpectrumBin *binAt(double wavelength) const;

    friend bool operator==(const Spectrum &, const Spectrum &) = default;
};
