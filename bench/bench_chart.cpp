// A star's chart picture made at run time: its spectrum from the model and the
// picture drawn from it at ratio 1, without PNG encoding, against decoding the
// picture the program carries for Tavelin, which a made picture replaces.

#include "chartpicture.h"
#include "instructions.h"
#include "star.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

const QString Shipped = QStringLiteral(":/chart.png");

// A different star each time, so that nothing of one is left for the next.
Star starAt(int i)
{
    Star star = Star::tavelin();
    star.temperature = 14000.0 + 1000.0 * (i % 23);
    star.noiseSeed = static_cast<std::uint64_t>(i);
    return star;
}

QImage chartOf(int i)
{
    return ChartPicture::render(starAt(i).spectrum());
}

// Tavelin's picture made so must be the shipped one, or nothing is timed.
void checkChart()
{
    const QImage made = ChartPicture::render(Star::tavelin().spectrum());
    if (made != QImage(Shipped).convertToFormat(QImage::Format_Grayscale8)) {
        std::fprintf(stderr, "the chart made from Tavelin's model is not the shipped picture\n");
        std::exit(1);
    }
}

void BM_ChartFromModel(benchmark::State &state)
{
    checkChart();
    int i = 0;
    for (auto _ : state) {
        const QImage picture = chartOf(i++);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_StarSpectrum(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const Spectrum spectrum = starAt(i++).spectrum();
        benchmark::DoNotOptimize(spectrum.longPiece.bins.data());
    }
}

void BM_ShippedChartDecode(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage picture(Shipped);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void countInstructions()
{
    // checkChart draws and decodes once, so that fonts and the PNG reader are
    // loaded before anything is counted.
    checkChart();
    Instructions::count("BM_ChartFromModel", 4, [](int i) { chartOf(i); });
    Instructions::count("BM_StarSpectrum", 4, [](int i) { starAt(i).spectrum(); });
    Instructions::count("BM_ShippedChartDecode", 4, [](int) { QImage picture(Shipped); });
}

} // namespace

BENCHMARK(BM_ChartFromModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarSpectrum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedChartDecode)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The lettering's font needs a platform; no screen is looked at.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!ChartPicture::hasItsFont()) {
        std::fprintf(stderr, "Liberation Sans is missing (Debian package fonts-liberation)\n");
        return 1;
    }
    return Instructions::runMain(argc, argv, countInstructions);
}
