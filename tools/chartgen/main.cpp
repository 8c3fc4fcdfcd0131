// Draws Tavelin's chart picture from its model, once at the chart's own size
// (resources/chart.png) and once at twice that size for high-resolution
// screens (resources/chart@2x.png), with the renderer the program uses, and
// prints the features a reviewer compares with the picture.
// Usage: chartgen <chart.png> <chart@2x.png>   (rebuilt by the CMake target "chart")

#include "chartpicture.h"
#include "curvemapping.h"
#include "lymanseries.h"
#include "star.h"

#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdio>

namespace {

// The step line stands at row 543 minus a bin's value rounded to whole pixels.
int row(double value)
{
    return CurveMapping::BaselineRow - static_cast<int>(std::lround(value));
}

void report(const Spectrum &spectrum)
{
    const SpectrumPiece &shortPiece = spectrum.shortPiece;
    const SpectrumPiece &longPiece = spectrum.longPiece;
    const SpectrumBin *top = shortPiece.brightestBin(shortPiece.from, shortPiece.to);
    std::printf("short piece: brightest bin %.1f-%.1f nm at row %d\n", top->from, top->to, row(top->value));
    const SpectrumBin *longTop = longPiece.brightestBin(longPiece.from, longPiece.to);
    std::printf("long piece: brightest bin %.1f-%.1f nm at row %d\n", longTop->from, longTop->to, row(longTop->value));
    const ModelPoint peak = longPiece.modelMaximum();
    std::printf("long piece: model maximum %.2f nm at row %d\n", peak.wavelength, row(peak.value));
    std::printf("long piece: maximum of the bins averaged over 4 nm at %.1f nm\n", longPiece.smoothedMaximum(4.0));
    for (double line : {LymanSeries::Gamma, LymanSeries::Beta, LymanSeries::Alpha}) {
        const SpectrumPiece &piece = line < shortPiece.to ? shortPiece : longPiece;
        const SpectrumBin *bottom = piece.faintestBin(line - 1, line + 1);
        std::printf("trough %.2f nm: lowest bin at row %d\n", line, row(bottom->value));
    }
    const SpectrumBin *edge = spectrum.binAt(CurveMapping::wavelengthAtColumn(CurveMapping::Width - 1));
    std::printf("right edge %.2f nm: bin at row %d\n", edge->wavelength(), row(edge->value));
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
    if (!ChartPicture::hasItsFont()) {
        std::fprintf(stderr, "Liberation Sans is missing (Debian package fonts-liberation)\n");
        return 1;
    }
    const Spectrum spectrum = Star::tavelin().spectrum();
    report(spectrum);
    for (int ratio : {1, 2}) {
        if (!ChartPicture::render(spectrum, ratio).save(QString::fromLocal8Bit(argv[ratio]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[ratio]);
            return 1;
        }
    }
    return 0;
}
