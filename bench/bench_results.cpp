// The picture of a result, which copy, save, print and the command line make
// while the window waits: drawn with the chart's tools off and on, and saved
// as PNG (drawn, encoded and written to a file of a temporary folder). And a
// class's worksheet of 30 practice stars with its key, as the command line
// writes them: stars drawn, pages made, both files written.

#include "benchwindow.h"
#include "instructions.h"
#include "resultactions.h"
#include "resultpicture.h"
#include "tform1.h"
#include "worksheet.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The scene of a window at 25,730 K with the tools as asked, checked against
// what the window shows.
ResultScene checkedScene(bool tools)
{
    TForm1 form;
    QImage bare;
    BenchWindow::openWithCurve(&form, &bare);
    if (tools)
        BenchWindow::switchToolsOn(&form);
    form.ScrollBar1->setValue(2573);
    BenchWindow::checkShownChart(&form);
    return form.resultActions->scene();
}

void BM_ResultPicture(benchmark::State &state)
{
    const ResultScene scene = checkedScene(state.range(0) != 0);
    for (auto _ : state) {
        QImage picture = ResultPicture::render(scene);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_SavePng(benchmark::State &state)
{
    const ResultScene scene = checkedScene(true);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("result.png"));
    for (auto _ : state) {
        const QString failure = ResultPicture::save(path, scene);
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
    if (QImage(path).convertToFormat(QImage::Format_RGB32) != ResultPicture::render(scene)) {
        std::fprintf(stderr, "the saved picture is not the result picture\n");
        std::exit(1);
    }
}

void BM_Worksheet(benchmark::State &state)
{
    QTemporaryDir folder;
    const Worksheet::Request request{folder.filePath(QStringLiteral("blatt.pdf")), 30, QStringLiteral("7b"),
                                     folder.filePath(QStringLiteral("schluessel.csv"))};
    for (auto _ : state) {
        const QString failure = Worksheet::save(request, Worksheet::drawStars(request.stars));
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
}

void countInstructions()
{
    for (const bool tools : {false, true}) {
        const ResultScene scene = checkedScene(tools);
        ResultPicture::render(scene);
        Instructions::count(tools ? "BM_ResultPicture/tools:1" : "BM_ResultPicture/tools:0", 5,
                            [&scene](int) { ResultPicture::render(scene); });
    }
}

} // namespace

BENCHMARK(BM_ResultPicture)->ArgName("tools")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Worksheet)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchWindow::runWithApplication(argc, argv, countInstructions);
}
