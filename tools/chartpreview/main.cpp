// Lays black-body curves over the chart the program carries (":/chart.png"),
// point by point exactly as the program draws them, and prints how well each
// temperature fits the long piece's continuum. For looking at the exercise,
// not part of the program.
// Usage: chartpreview <output.png> [zoom [temperature ...]]

#include "curvemapping.h"
#include "planckcurve.h"

#include <QGuiApplication>
#include <QImage>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The topmost dark pixel of each column between two wavelengths: the step
// line of the measured spectrum, read back from the picture.
struct Trace
{
    int column;
    double value; // pixels above row 543
};

std::vector<Trace> traceSpectrum(const QImage &chart, double from, double to)
{
    std::vector<Trace> trace;
    const int first = static_cast<int>(std::ceil(CurveMapping::exactColumn(from)));
    const int last = std::min(CurveMapping::Width - 1, static_cast<int>(std::floor(CurveMapping::exactColumn(to))));
    for (int x = first; x <= last; ++x) {
        for (int y = 46; y < 530; ++y) {
            if (qGray(chart.pixel(x, y)) < 100) {
                trace.push_back({x, double(CurveMapping::BaselineRow - y)});
                break;
            }
        }
    }
    return trace;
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

    QImage chart(QStringLiteral(":/chart.png"));
    if (chart.isNull()) {
        std::fprintf(stderr, "the program carries no :/chart.png\n");
        return 1;
    }
    QImage preview = chart.convertToFormat(QImage::Format_RGB32);

    // Away from the Lyman alpha wing the long piece is the pure continuum.
    const std::vector<Trace> continuum = traceSpectrum(chart, 140.0, 190.0);
    for (double temperature : temperatures) {
        const PlanckCurve curve(temperature);
        CurveMapping::forEachPoint(curve, zoom, [&](int x, int y) {
            CurveMapping::stamp(x, y, [&](int px, int py, std::uint32_t colour) {
                if (preview.rect().contains(px, py))
                    preview.setPixel(px, py, colour);
            });
        });
        // Least squares zoom for the continuum, and what is left over.
        double sumProduct = 0.0;
        double sumSquares = 0.0;
        for (const Trace &point : continuum) {
            const double model = curve.NormalisedValue(CurveMapping::wavelengthAtColumn(point.column));
            sumProduct += model * point.value;
            sumSquares += model * model;
        }
        const double bestZoom = sumProduct / sumSquares;
        double residual = 0.0;
        for (const Trace &point : continuum) {
            const double difference
                = point.value - bestZoom * curve.NormalisedValue(CurveMapping::wavelengthAtColumn(point.column));
            residual += difference * difference;
        }
        std::printf("%6.0f K: peak %.1f nm, row %d at zoom %.0f; long piece 140-190 nm fits zoom %.0f, rms %.1f px\n",
                    temperature, curve.wienWavelength(),
                    CurveMapping::row(zoom, curve.NormalisedValue(curve.wienWavelength())), zoom, bestZoom,
                    std::sqrt(residual / double(continuum.size())));
    }
    if (!preview.save(arguments.at(1), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
