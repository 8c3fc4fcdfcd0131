// The picture of a result, which copy, save, print and the command line make
// while the window waits: drawn with the chart's tools off and on, and saved
// as PNG (drawn, encoded and written to a file of a temporary folder). And a
// class's worksheet of 30 practice stars with its key, as the command line
// writes them: stars drawn, pages made, both files written. And grading a
// class of 40 as --grade does it: the key and the class's list read, every
// code checked, the gradebook and the overview written.

#include "benchwindow.h"
#include "gradebook.h"
#include "instructions.h"
#include "lessonfigures.h"
#include "resultactions.h"
#include "resultcode.h"
#include "resultpicture.h"
#include "tform1.h"
#include "worksheet.h"

#include <QFile>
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
    form.controls().ScrollBar1->setValue(2573);
    BenchWindow::checkShownChart(&form);
    return form.resultActions()->scene();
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

void BM_GradeClass(benchmark::State &state)
{
    constexpr int Students = 40;
    QTemporaryDir folder;
    const std::vector<StarCode> stars = Worksheet::drawStars(Students);
    QFile key(folder.filePath(QStringLiteral("schluessel.csv")));
    QFile list(folder.filePath(QStringLiteral("klasse.csv")));
    if (!key.open(QIODevice::WriteOnly) || !list.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no files");
        return;
    }
    key.write(Worksheet::key(stars, QStringLiteral("7b"), QDate::currentDate()));
    key.close();
    for (int i = 0; i < Students; ++i) {
        const LessonFigures figures = LessonFigures::of(stars[std::size_t(i)].star());
        // Half the class on the slope, the others on the maxima.
        const int found = i % 2 == 0 ? figures.key + 100 : figures.maximaAnswer;
        const AnswerCheck::Verdict verdict = AnswerCheck::judge(found, 800, figures);
        list.write(QStringLiteral("Schüler %1;%2;%3\n")
                       .arg(i + 1)
                       .arg(QString::fromStdString(stars[std::size_t(i)].text()),
                            QString::fromStdString(ResultCode::text({found, 800, verdict, 3}, stars[std::size_t(i)])))
                       .toUtf8());
    }
    list.close();
    Gradebook::Request request;
    request.keyFile = key.fileName();
    request.resultFiles = {list.fileName()};
    request.gradebookFile = folder.filePath(QStringLiteral("noten.csv"));
    request.overviewFile = folder.filePath(QStringLiteral("uebersicht.pdf"));
    for (auto _ : state) {
        const QString failure = Gradebook::run(request);
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
    // Proved once: every student graded, half of them consistent.
    QFile gradebook(request.gradebookFile);
    const QByteArray graded = gradebook.open(QIODevice::ReadOnly) ? gradebook.readAll() : QByteArray();
    if (graded.count(Gradebook::tr("verträglich").toUtf8()) != Students / 2) {
        std::fwrite(graded.constData(), 1, std::size_t(graded.size()), stderr);
        std::fprintf(stderr, "the gradebook is not the class's\n");
        std::exit(1);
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
BENCHMARK(BM_GradeClass)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchWindow::runWithApplication(argc, argv, countInstructions);
}
