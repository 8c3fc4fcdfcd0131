#include "spectrum.h"

#include <algorithm>
#include <cmath>

namespace {

// The first of equals wins, so that a flat stretch answers with its start.
template<typename Better>
const SpectrumBin *extremeBin(const std::vector<SpectrumBin> &bins, double from, double to, Better better)
{
    const SpectrumBin *best = nullptr;
    for (const SpectrumBin &bin : bins) {
        if (bin.from >= from && bin.to <= to && (!best || better(bin.value, best->value)))
            best = &bin;
    }
    return best;
}

} // namespace

const SpectrumBin *SpectrumPiece::binAt(double wavelength) const
{
    // Bins are sorted and touch, so the first that ends beyond the wavelength
    // is the only one that can hold it.
    const auto it = std::upper_bound(bins.begin(), bins.end(), wavelength,
                                     [](double w, const SpectrumBin &bin) { return w < bin.to; });
    return it != bins.end() && it->from <= wavelength ? &*it : nullptr;
}

const SpectrumBin *SpectrumPiece::brightestBin(double from, double to) const
{
    return extremeBin(bins, from, to, [](double a, double b) { return a > b; });
}

const SpectrumBin *SpectrumPiece::faintestBin(double from, double to) const
{
    return extremeBin(bins, from, to, [](double a, double b) { return a < b; });
}

ModelPoint SpectrumPiece::modelMaximum(double from, double to) const
{
    ModelPoint best{0.0, 0.0};
    bool found = false;
    for (const ModelPoint &point : model) {
        if (point.wavelength >= from && point.wavelength <= to && (!found || point.value > best.value)) {
            best = point;
            found = true;
        }
    }
    return best;
}

double SpectrumPiece::smoothedMaximum(double width) const
{
    if (bins.empty())
        return 0.0;
    const double binWidth = bins.front().to - bins.front().from;
    const auto half = static_cast<std::size_t>(std::lround(width / 2.0 / binWidth));
    if (bins.size() < 2 * half + 1)
        return 0.0;
    // Summed afresh for each window, not as a running sum, whose rounding
    // would drift along the piece.
    double best = -1.0;
    std::size_t bestCentre = half;
    for (std::size_t centre = half; centre + half < bins.size(); ++centre) {
        double sum = 0.0;
        for (std::size_t i = centre - half; i <= centre + half; ++i)
            sum += bins[i].value;
        if (sum > best) {
            best = sum;
            bestCentre = centre;
        }
    }
    return bins[bestCentre].wavelength();
}

const SpectrumBin *Spectrum::binAt(double wavelength) const
{
    if (const SpectrumBin *bin = shortPiece.binAt(wavelength))
        return bin;
    return longPiece.binAt(wavelength);
}
