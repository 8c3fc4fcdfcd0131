// One redraw as the user sees it, and a whole thumb drag, in the shown window
// on the offscreen platform: the handler, the drawing surface's flush and the
// repaint into the backing store; once with every chart tool off and once with
// three comparison curves and both marks on. The baseline is one copy of an
// image of the chart area's size in device pixels, the least a redraw that
// repainted the whole area would do.

#include "benchwindow.h"
#include "curvemapping.h"
#include "instructions.h"
#include "tform1.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using BenchWindow::checkShownCurve;

// The least that puts a position change on screen: the flush and the repaint
// are posted events, each posted while the one before is delivered, and all
// are delivered within one call.
void redrawAt(TForm1 *form, int position)
{
    form->controls().ScrollBar1->setValue(position);
    QCoreApplication::sendPostedEvents();
}

// Positions back and forth across the whole range, one step at a time, as
// the keys or a slow drag move the thumb.
int positionAt(long i)
{
    const long phase = i % 6000;
    return static_cast<int>(phase < 3000 ? 1000 + phase : 7000 - phase);
}

// The chart area's size on the screen the window opens on, in device pixels.
class ImageCopy
{
public:
    ImageCopy()
        : m_source(QSize(CurveMapping::Width, CurveMapping::Height)
                       * QGuiApplication::primaryScreen()->devicePixelRatio(),
                   QImage::Format_ARGB32_Premultiplied)
    {
        m_source.fill(Qt::darkGray);
        m_target = QImage(m_source.size(), m_source.format());
        m_target.fill(Qt::transparent);
    }
    void run()
    {
        std::memcpy(m_target.bits(), m_source.constBits(), static_cast<std::size_t>(m_source.sizeInBytes()));
        benchmark::DoNotOptimize(m_target.bits());
        benchmark::ClobberMemory();
    }
    bool same() const { return m_target == m_source; }

private:
    QImage m_source;
    QImage m_target;
};

void BM_CopyImage(benchmark::State &state)
{
    ImageCopy copy;
    for (auto _ : state)
        copy.run();
    if (!copy.same())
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

void BM_RedrawWithTools(benchmark::State &state)
{
    TForm1 form;
    QImage bare;
    BenchWindow::openWithCurve(&form, &bare);
    BenchWindow::switchToolsOn(&form);
    redrawAt(&form, 2573);
    BenchWindow::checkShownChart(&form);

    long i = 0;
    for (auto _ : state)
        redrawAt(&form, positionAt(i++));
    BenchWindow::checkShownChart(&form);
}

constexpr int DragPositions = 3001;

// Every position from the lowest to the highest, each put on screen before
// the thumb moves on; each pass starts with the jump back from the highest.
void BM_Drag(benchmark::State &state)
{
    TForm1 form;
    QImage bare;
    BenchWindow::openWithCurve(&form, &bare);
    form.controls().ScrollBar1->setSliderDown(true);
    for (int position = form.controls().ScrollBar1->minimum(); position <= form.controls().ScrollBar1->maximum();
         position += 1000) {
        form.controls().ScrollBar1->setSliderPosition(position);
        QCoreApplication::sendPostedEvents();
        checkShownCurve(&form, bare);
    }

    for (auto _ : state) {
        for (int position = 1000; position <= 4000; ++position) {
            form.controls().ScrollBar1->setSliderPosition(position);
            QCoreApplication::sendPostedEvents();
        }
    }
    state.counters["positions"] = DragPositions;
    checkShownCurve(&form, bare);
    form.controls().ScrollBar1->setSliderDown(false);
}

// The redraws counted: each run starts where the timed loop would, after
// enough steps that nothing is done for the first time.
void countRedraws(const char *name, bool tools)
{
    constexpr int Warmup = 50;
    constexpr int Counted = 200;
    TForm1 form;
    QImage bare;
    BenchWindow::openWithCurve(&form, &bare);
    if (tools)
        BenchWindow::switchToolsOn(&form);
    for (int i = 0; i < Warmup; ++i)
        redrawAt(&form, positionAt(i));
    tools ? BenchWindow::checkShownChart(&form) : checkShownCurve(&form, bare);
    Instructions::count(name, Counted, [&form](int i) { redrawAt(&form, positionAt(Warmup + i)); });
    tools ? BenchWindow::checkShownChart(&form) : checkShownCurve(&form, bare);
}

void countInstructions()
{
    ImageCopy copy;
    copy.run();
    Instructions::count("BM_CopyImage", 20, [&copy](int) { copy.run(); });
    countRedraws("BM_Redraw", false);
    // The tools' check compares with the result picture, which is drawn at
    // one device pixel per pixel only.
    if (QGuiApplication::primaryScreen()->devicePixelRatio() == 1.0)
        countRedraws("BM_RedrawWithTools", true);
}

} // namespace

BENCHMARK(BM_CopyImage);
BENCHMARK(BM_Redraw);
BENCHMARK(BM_RedrawWithTools);
BENCHMARK(BM_Drag)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchWindow::runWithApplication(argc, argv, countInstructions);
}
