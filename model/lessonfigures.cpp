#include "lessonfigures.h"

#include "fitmeasure.h"
#include "instrumentpiece.h"
#include "whitedwarfmodel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The slope's bins without noise, and the curve's height at zoom 1 there.
class Slope
{
public:
    explicit Slope(std::vector<SpectrumBin> bins)
        : m_bins(std::move(bins))
    { }

    const std::vector<SpectrumBin> &bins() const { return m_bins; }

    // The zoom that puts the curve on the bins by least squares.
    double fittedZoom(const PlanckCurve &curve) const
    {
        double dataTimesShape = 0.0;
        double shapeSquared = 0.0;
        for (const SpectrumBin &bin : m_bins) {
            const double shape = FitMeasure::curveHeight(curve, 1.0, bin.wavelength());
            const double weight = 1.0 / (bin.uncertainty * bin.uncertainty);
            dataTimesShape += weight * shape * bin.value;
            shapeSquared += weight * shape * shape;
        }
        return dataTimesShape / shapeSquared;
    }

    double chiSquare(const PlanckCurve &curve, double zoom) const
    {
        double sum = 0.0;
        for (const SpectrumBin &bin : m_bins) {
            const double residual
                = (bin.value - FitMeasure::curveHeight(curve, zoom, bin.wavelength())) / bin.uncertainty;
            sum += residual * residual;
        }
        return sum;
    }

private:
    std::vector<SpectrumBin> m_bins;
};

// The temperature on the bar's 10 K steps where mismatch is least: first in
// coarse steps over the curve's whole range, then in 10 K steps around the
// best coarse one. The mismatches used here have one minimum, far wider than
// a coarse step.
template<typename Mismatch>
int bestTemperature(Mismatch mismatch)
{
    constexpr int Coarse = 200;
    const auto lowest = static_cast<int>(Star::Temperatures.lowest);
    const auto highest = static_cast<int>(Star::Temperatures.highest);
    const auto best = [&mismatch](int from, int to, int step) {
        int found = from;
        double least = std::numeric_limits<double>::infinity();
        for (int kelvin = from; kelvin <= to; kelvin += step) {
            const double value = mismatch(PlanckCurve(kelvin));
            if (value < least) {
                least = value;
                found = kelvin;
            }
        }
        return found;
    };
    const int coarse = best(lowest, highest, Coarse);
    return best(std::max(lowest, coarse - Coarse), std::min(highest, coarse + Coarse), LessonFigures::KelvinStep);
}

int toStep(double kelvin)
{
    return static_cast<int>(std::lround(kelvin / LessonFigures::KelvinStep)) * LessonFigures::KelvinStep;
}

// The long piece's highest point behind the Lyman alpha trough, on the model
// points the chart's model line is drawn from.
ModelPoint visibleMaximum(const WhiteDwarfModel &model, const InstrumentPiece &piece)
{
    constexpr double From = 125.0; // nm, clear of the trough's wall
    constexpr double To = FitMeasure::SlopeTo;
    // The points' own grid, counted from the piece's start as measure() does.
    const auto first = static_cast<int>(std::ceil((From - piece.from) / SpectrumPiece::ModelStep));
    const auto last = static_cast<int>(std::floor((To - piece.from) / SpectrumPiece::ModelStep));
    ModelPoint best{0.0, -1.0};
    for (int i = first; i <= last; ++i) {
        const double wavelength = piece.from + i * SpectrumPiece::ModelStep;
        const double value = piece.modelValue(model, wavelength);
        if (value > best.value)
            best = {wavelength, value};
    }
    return best;
}

} // namespace

LessonFigures LessonFigures::of(const Star &star)
{
    const WhiteDwarfModel model(star.temperature);
    const InstrumentPiece piece = InstrumentPiece::longRange(star.longPieceScale);
    const Slope slope(piece.noiseFreeBins(model, FitMeasure::SlopeFrom, FitMeasure::SlopeTo));
    const std::vector<SpectrumBin> &bins = slope.bins();

    LessonFigures figures;
    figures.key = bestTemperature(
        [&slope](const PlanckCurve &curve) { return slope.chiSquare(curve, slope.fittedZoom(curve)); });

    // The curve's move at 140 nm per kelvin, from 100 K either side of the key.
    constexpr double Delta = 100.0;
    const auto heightAt140 = [&slope](double kelvin) {
        const PlanckCurve curve(kelvin);
        return FitMeasure::curveHeight(curve, slope.fittedZoom(curve), FitMeasure::SlopeFrom);
    };
    const double movePerKelvin
        = std::abs(heightAt140(figures.key + Delta) - heightAt140(figures.key - Delta)) / (2 * Delta);
    figures.noiseAtSlopeStart = bins.front().uncertainty;
    figures.step = figures.noiseAtSlopeStart / movePerKelvin;

    // The curve as drawn peaks a sweep step right of its Wien wavelength.
    const ModelPoint peak = visibleMaximum(model, piece);
    const double maximaKelvin = PlanckCurve::PeakWienConstant / (peak.wavelength - WavelengthSweep::Step);
    figures.maximaAnswer = toStep(maximaKelvin);
    const PlanckCurve maximaCurve(figures.maximaAnswer);
    const double maximaZoom = peak.value / FitMeasure::curveHeight(maximaCurve, 1.0, peak.wavelength);
    figures.unrefittedAnswer = bestTemperature(
        [&slope, maximaZoom](const PlanckCurve &curve) { return slope.chiSquare(curve, maximaZoom); });

    figures.slopeRatio = bins.back().value / bins.front().value;

    if (star == Star::tavelin()) {
        figures.finestReadable = TavelinFinest;
        figures.widestUseful = TavelinWidest;
    } else {
        figures.finestReadable = toStep(FinestInSteps * figures.step);
        figures.widestUseful = toStep(WidestInSteps * figures.step);
    }
    return figures;
}

double LessonFigures::maximaDistance() const
{
    return std::abs(static_cast<double>(maximaAnswer - key));
}

bool LessonFigures::makesLesson() const
{
    return slopeRatio < 1.0 && maximaDistance() >= std::max(LeastMaximaDistance, 2.0 * step);
}
