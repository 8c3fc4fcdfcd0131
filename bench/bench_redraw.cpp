// One redraw as the user sees it, and a whole thumb drag, in the shown window
// on the offscreen platform: the handler, the drawing surface's flush and the
// repaint into the backing store. The baseline is one copy of an image of the
// chart area's size, the least a redraw that repainted the whole area would do.

#include "benchwindow.h"
#include "curvemapping.h"
#include "tform1.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using BenchWindow::checkShownCurve;

// The least that puts a position change on screen: the flush and the repaint
// are posted events, each posted while the one before is delivered, and all
// are delivered within one call.
void redrawAt(TForm1 *form, int position)
{
    form->ScrollBar1->setValue(position);
    QCoreApplication::sendPostedEvents();
}

// Positions back and forth across the whole range, one step at a time, as
// the keys or a slow drag move the thumb.
int positionAt(long i)
{
    const long phase = i % 6000;
    return static_cast<int>(phase < 3000 ? 1000 + phase : 7000 - phase);
}

void BM_CopyImage(benchmark::State &state)
{
    QImage source(CurveMapping::Width, CurveMapping::Height, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::darkGray);
    QImage target(source.size(), source.format());
    target.fill(Qt::transparent);
    for (auto _ : state) {
        std::memcpy(target.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    if (target != source)
        state.SkipWithError("the copy differs");
}

void BM_Redraw(benchmark::State &state)
{
    TForm1 form;
    QImage bare;
    BenchWindow::openWithCurve(&form, &bare);
    redrawAt(&form, 2573);
    checkShownCurve(&form, bare);

    long i = 0;
    for (auto _ : state)
        redrawAt(&form, positionAt(i++));
    checkShownCurve(&form, bare);
}

constexpr int DragPositions = 3001;

// Every position from the lowest to the highest, each put on screen before
// the thumb moves on; each pass starts with the jump back from the highest.
void BM_Drag(benchmark::State &state)
{
    TForm1 form;
    QImage bare;
    BenchWindow::openWithCurve(&form, &bare);
    form.ScrollBar1->setSliderDown(true);
    for (int position = form.ScrollBar1->minimum(); position <= form.ScrollBar1->maximum(); position += 1000) {
        form.ScrollBar1->setSliderPosition(position);
        QCoreApplication::sendPostedEvents();
        checkShownCurve(&form, bare);
    }

    for (auto _ : state) {
        for (int position = 1000; position <= 4000; ++position) {
            form.ScrollBar1->setSliderPosition(position);
            QCoreApplication::sendPostedEvents();
        }
    }
    state.counters["positions"] = DragPositions;
    checkShownCurve(&form, bare);
    form.ScrollBar1->setSliderDown(false);
}

} // namespace

BENCHMARK(BM_CopyImage);
BENCHMARK(BM_Redraw);
BENCHMARK(BM_Drag)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchWindow::runWithApplication(argc, argv);
}
