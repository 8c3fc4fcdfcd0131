// From "Übungsstern" in the chart's menu to the new star's chart on screen, in
// the shown window with the curve on: a new code from the system's
// randomness, the star's spectrum, its picture for the screen, the titles
// and the description, the drawing surface's flush and the repaint. The
// baseline is a star shown before, whose pictures are kept: everything but
// the spectrum and the drawing. With its lesson: the same and the figures
// the answer check and the information page take (the key, the step and
// the limits), with the information page open, which is set up anew for the
// star.

#include "benchwindow.h"
#include "instructions.h"
#include "lessonfigures.h"
#include "staractions.h"
#include "tform1.h"

#include <QAction>
#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

void newPracticeStar(TForm1 *form)
{
    form->starActions()->practiceAction()->trigger();
    QCoreApplication::sendPostedEvents();
}

// Tavelin and a practice star shown before, in turns.
void keptStar(TForm1 *form, const StarCode &code, int i)
{
    form->chartModel()->setStar(i % 2 == 0 ? ChartStar(code) : ChartStar());
    QCoreApplication::sendPostedEvents();
}

// A window at 25,730 K whose new practice star is on screen as the result
// picture draws it: a wrong chart must not be timed.
void openChecked(TForm1 *form, QImage *bare)
{
    BenchWindow::openWithCurve(form, bare);
    form->controls().ScrollBar1->setValue(2573);
    newPracticeStar(form);
    if (form->chartModel()->star().isTavelin()) {
        std::fprintf(stderr, "no practice star after \"Übungsstern\"\n");
        std::exit(1);
    }
    BenchWindow::checkShownChart(form);
}

void BM_NewPracticeStar(benchmark::State &state)
{
    TForm1 form;
    QImage bare;
    openChecked(&form, &bare);
    for (auto _ : state)
        newPracticeStar(&form);
}

// The new star's figures, as the answer check takes them, with the
// information page open, which names the star and gives its figures.
void newPracticeStarWithItsLesson(TForm1 *form)
{
    newPracticeStar(form);
    benchmark::DoNotOptimize(form->chartModel()->star().figures().key);
}

void BM_NewPracticeStarWithItsLesson(benchmark::State &state)
{
    TForm1 form;
    QImage bare;
    openChecked(&form, &bare);
    form.controls().Button1->click();
    QCoreApplication::sendPostedEvents();
    newPracticeStarWithItsLesson(&form);
    const LessonFigures &figures = form.chartModel()->star().figures();
    const QString heading = form.controls().Image2->document()->firstBlock().text();
    if (!figures.makesLesson() || !heading.contains(form.chartModel()->star().name())) {
        std::fprintf(stderr, "no lesson or no page for the new star\n");
        std::exit(1);
    }
    for (auto _ : state)
        newPracticeStarWithItsLesson(&form);
}

void BM_KeptStarAgain(benchmark::State &state)
{
    TForm1 form;
    QImage bare;
    openChecked(&form, &bare);
    const StarCode code = *form.chartModel()->star().code();
    int i = 0;
    for (auto _ : state)
        keptStar(&form, code, i++);
}

void countInstructions()
{
    TForm1 form;
    QImage bare;
    openChecked(&form, &bare);
    const StarCode code = *form.chartModel()->star().code();
    keptStar(&form, code, 1);
    Instructions::count("BM_NewPracticeStar", 5, [&form](int) { newPracticeStar(&form); });
    keptStar(&form, code, 0);
    keptStar(&form, code, 1);
    Instructions::count("BM_KeptStarAgain", 6, [&form, &code](int i) { keptStar(&form, code, i); });
}

} // namespace

BENCHMARK(BM_NewPracticeStar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptStarAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewPracticeStarWithItsLesson)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchWindow::runWithApplication(argc, argv, countInstructions);
}
