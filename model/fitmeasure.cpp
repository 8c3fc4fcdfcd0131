#include "fitmeasure.h"

#include <algorithm>
#include <cmath>

namespace {

// The sums of the weighted least-squares fit, collected in one pass so that a
// redraw costs one exponential per bin and nothing else of note.
struct Sums
{
    int bins = 0;
    double ss = 0.0;   // sum s^2 / sigma^2
    double ssx = 0.0;  // sum s^2 x / sigma^2
    double ssxx = 0.0; // sum s^2 x^2 / sigma^2
    double sd = 0.0;   // sum s d / sigma^2
    double sdx = 0.0;  // sum s d x / sigma^2
    double dd = 0.0;   // sum d^2 / sigma^2
    bool usable = true;

    void add(const PlanckCurve &curve, const SpectrumBin &bin)
    {
        const double wavelength = bin.wavelength();
        if (wavelength < FitMeasure::SlopeFrom || wavelength > FitMeasure::SlopeTo)
            return;
        // A bin without noise would take all the weight; the negation also
        // refuses NaN.
        if (!(bin.uncertainty > 0.0 && std::isfinite(bin.uncertainty))) {
            usable = false;
            return;
        }
        const double weight = 1.0 / (bin.uncertainty * bin.uncertainty);
        const double x = FitMeasure::slopePosition(wavelength);
        const double s = FitMeasure::curveHeight(curve, 1.0, wavelength);
        const double ws = weight * s;
        ++bins;
        ss += ws * s;
        ssx += ws * s * x;
        ssxx += ws * s * x * x;
        sd += ws * bin.value;
        sdx += ws * bin.value * x;
        dd += weight * bin.value * bin.value;
    }
};

} // namespace

std::optional<FitMeasure> FitMeasure::of(const PlanckCurve &curve, double zoom, const Spectrum &spectrum)
{
    Sums sums;
    for (const SpectrumPiece *piece : {&spectrum.shortPiece, &spectrum.longPiece}) {
        for (const SpectrumBin &bin : piece->bins)
            sums.add(curve, bin);
    }
    if (!sums.usable || sums.bins < 2)
        return std::nullopt;

    const double determinant = sums.ss * sums.ssxx - sums.ssx * sums.ssx;
    if (!(determinant > 0.0))
        return std::nullopt;
    const double a = (sums.sd * sums.ssxx - sums.sdx * sums.ssx) / determinant;
    const double b = (sums.ss * sums.sdx - sums.ssx * sums.sd) / determinant;
    if (!(a > 0.0))
        return std::nullopt;

    // sum ((d - Z s) / sigma)^2 from the same sums: no second pass over the bins.
    // Rounding can take a perfect fit's sum a hair below zero.
    const double chiSquare = sums.dd - 2.0 * zoom * sums.sd + zoom * zoom * sums.ss;
    FitMeasure measure;
    measure.offset = 100.0 * (zoom / a - 1.0);
    measure.tilt = 100.0 * b / a;
    measure.quality = std::sqrt(std::max(chiSquare, 0.0) / sums.bins);
    measure.bins = sums.bins;
    measure.fittedZoom = a;
    return measure;
}
