// Lays black-body curves over Tavelin's chart, point by point exactly as the
// program draws them, and prints how well each temperature fits the long
// piece's slope, from the model's bins. For looking at the exercise, not part
// of the program.
// Usage: chartpreview <output.png> [zoom [temperature ...]]

#include "chartpicture.h"
#include "curvemapping.h"
#include "planckcurve.h"
#include "star.h"

#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Away from the Lyman alpha wing the long piece is the pure continuum.
constexpr double SlopeFrom = 140.0;
constexpr double SlopeTo = 190.0;

struct Fit
{
    double zoom;     // the height that fits best, weighted by the noise
    double rms;      // what is left over, in pixels
    double residual; // the same in units of each bin's noise: 1 is as good as the noise allows
};

Fit fitSlope(const PlanckCurve &curve, const SpectrumPiece &piece)
{
    double sumProduct = 0.0;
    double sumSquares = 0.0;
    std::vector<const SpectrumBin *> slope;
    for (const SpectrumBin &bin : piece.bins) {
        if (bin.from < SlopeFrom || bin.to > SlopeTo)
            continue;
        slope.push_back(&bin);
        const double model = curve.NormalisedValue(bin.wavelength());
        const double weight = 1.0 / (bin.uncertainty * bin.uncertainty);
        sumProduct += weight * model * bin.value;
        sumSquares += weight * model * model;
    }
    const double zoom = sumProduct / sumSquares;
    double squares = 0.0;
    double normalised = 0.0;
    for (const SpectrumBin *bin : slope) {
        const double difference = bin->value - zoom * curve.NormalisedValue(bin->wavelength());
        squares += difference * difference;
        normalised += difference * difference / (bin->uncertainty * bin->uncertainty);
    }
    const double count = double(slope.size());
    return {zoom, std::sqrt(squares / count), std::sqrt(normalised / count)};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: chartpreview <output.png> [zoom [temperature ...]]\n");
        return 2;
    }
    const double zoom = arguments.size() > 2 ? arguments.at(2).toDouble() : 419.0;
    std::vector<double> temperatures;
    for (qsizetype i = 3; i < arguments.size(); ++i)
        temperatures.push_back(arguments.at(i).toDouble());
    if (temperatures.empty())
        temperatures = {20000.0, 25000.0, 30000.0};

    const Spectrum spectrum = Star::tavelin().spectrum();
    QImage preview = ChartPicture::render(spectrum).convertToFormat(QImage::Format_RGB32);
    for (double temperature : temperatures) {
        const PlanckCurve curve(temperature);
        CurveMapping::forEachPoint(curve, zoom, [&](int x, int y) {
            CurveMapping::stamp(x, y, [&](int px, int py, std::uint32_t colour) {
                if (preview.rect().contains(px, py))
                    preview.setPixel(px, py, colour);
            });
        });
        const Fit fit = fitSlope(curve, spectrum.longPiece);
        std::printf("%6.0f K: peak %.1f nm, row %d at zoom %.0f; slope %.0f-%.0f nm fits zoom %.0f, "
                    "rms %.1f px, %.2f noise widths\n",
                    temperature, curve.wienWavelength(),
                    CurveMapping::row(zoom, curve.NormalisedValue(curve.wienWavelength())), zoom, SlopeFrom, SlopeTo,
                    fit.zoom, fit.rms, fit.residual);
    }
    if (!preview.save(arguments.at(1), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
