// Draws the chart picture from the model spectrum, once at the chart's own size
// (resources/chart.png) and once at twice that size for high-resolution
// screens (resources/chart@2x.png), both from the same measured bins.
// Usage: chartgen <chart.png> <chart@2x.png>   (rebuilt by the CMake target "chart")

#include "chartpicture.h"
#include "curvemapping.h"
#include "lymanseries.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// The step line as a reader sees it: the topmost dark pixel of a column, or
// the axis row where the line lies on the axis. tests/pictures reads the
// picture in the same way.
int traceRow(const QImage &picture, int x)
{
    for (int y = 0; y < CurveMapping::AxisRow; ++y) {
        if (qGray(picture.pixel(x, y)) < 100)
            return y;
    }
    return CurveMapping::AxisRow;
}

// The features a reviewer compares with the picture, first from the bins (the
// step line stands at row 543 minus a bin's value rounded to whole pixels),
// then as measured on the picture itself.
void report(const ChartPicture &chart, const QImage &picture)
{
    const auto row = [](double value) { return CurveMapping::BaselineRow - static_cast<int>(std::lround(value)); };
    const auto highest = [](const std::vector<SpectrumBin> &bins, double from, double to) {
        const SpectrumBin *best = nullptr;
        for (const SpectrumBin &bin : bins)
            if (bin.from >= from && bin.to <= to && (!best || bin.value > best->value))
                best = &bin;
        return *best;
    };
    const auto lowest = [](const std::vector<SpectrumBin> &bins, double from, double to) {
        const SpectrumBin *best = nullptr;
        for (const SpectrumBin &bin : bins)
            if (bin.from >= from && bin.to <= to && (!best || bin.value < best->value))
                best = &bin;
        return *best;
    };
    const SpectrumBin top = highest(chart.shortBins(), 93, 110);
    std::printf("short piece: brightest bin %.1f-%.1f nm at row %d\n", top.from, top.to, row(top.value));
    const SpectrumBin longTop = highest(chart.longBins(), 115, 192);
    std::printf("long piece: brightest bin %.1f-%.1f nm at row %d\n", longTop.from, longTop.to, row(longTop.value));
    double modelPeak = 0.0;
    double modelPeakWavelength = 0.0;
    for (double wavelength = 115.0; wavelength < 190.0; wavelength += 0.01) {
        const double value = chart.longPiece().modelValue(chart.model(), wavelength);
        if (value > modelPeak) {
            modelPeak = value;
            modelPeakWavelength = wavelength;
        }
    }
    std::printf("long piece: model maximum %.2f nm at row %d\n", modelPeakWavelength, row(modelPeak));
    for (double line : {LymanSeries::Gamma, LymanSeries::Beta, LymanSeries::Alpha}) {
        const SpectrumBin bottom = lowest(line < 110 ? chart.shortBins() : chart.longBins(), line - 1, line + 1);
        std::printf("trough %.2f nm: lowest bin at row %d\n", line, row(bottom.value));
    }
    const double edge = CurveMapping::wavelengthAtColumn(CurveMapping::Width - 1);
    std::printf("right edge %.2f nm: model at row %d\n", edge, row(chart.longPiece().modelValue(chart.model(), edge)));

    int topRow = CurveMapping::Height;
    int topColumn = 0;
    for (int x = 0; x < CurveMapping::Width; ++x) {
        const int y = traceRow(picture, x);
        if (y < topRow) {
            topRow = y;
            topColumn = x;
        }
    }
    std::printf("picture: highest point row %d at %.2f nm\n", topRow, CurveMapping::wavelengthAtColumn(topColumn));
    // The broad hump of the long piece, the line smoothed over 41 columns (4 nm).
    constexpr int HalfWindow = 20;
    double humpRow = CurveMapping::Height;
    int humpColumn = 0;
    const int first = static_cast<int>(std::lround(CurveMapping::exactColumn(118.0)));
    for (int x = first; x < CurveMapping::Width - HalfWindow; ++x) {
        double sum = 0.0;
        for (int dx = -HalfWindow; dx <= HalfWindow; ++dx)
            sum += traceRow(picture, x + dx);
        const double mean = sum / (2 * HalfWindow + 1);
        if (mean < humpRow) {
            humpRow = mean;
            humpColumn = x;
        }
    }
    std::printf("picture: long piece's maximum, smoothed over 4 nm, row %.1f at %.2f nm\n", humpRow,
                CurveMapping::wavelengthAtColumn(humpColumn));
    std::printf("picture: right edge at row %d\n", traceRow(picture, CurveMapping::Width - 1));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <chart.png> <chart@2x.png>\n", argv[0]);
        return 2;
    }
    // A generator at build time has no screen to talk to.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    try {
        const ChartPicture chart;
        const QImage picture = chart.render();
        report(chart, picture);
        const QImage doubled = chart.render(2);
        for (int i : {1, 2}) {
            if (!(i == 1 ? picture : doubled).save(QString::fromLocal8Bit(argv[i]), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", argv[i]);
                return 1;
            }
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
