/*
 * Brings a real window into a known state with simulated clicks and bar movements, and checks what
 * it shows against a picture drawn separately. openWithCurve has to come first, since it yields
 * the bare chart that checkShownCurve draws on; once switchToolsOn has run, checkShownChart is the
 * check that fits. A failed check ends the process with status 1, so nothing is timed after it.
 */
#include "benchwindow.h"

#include "charttools.h"
#include "curveimage.h"
#include "curvemapping.h"
#include "instructions.h"
#include "resultactions.h"
#include "resultpicture.h"
#include "shownchart.h"
#include "tform1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace BenchWindow {

void openWithCurve(TForm1 *form, QImage *bareChart)
{
    form->showMaximized();
    if (!QTest::qWaitForWindowExposed(form)) {
        std::fprintf(stderr, "the window was never shown\n");
        std::exit(1);
    }
    QTest::mouseClick(form->controls().Button3, Qt::LeftButton);
    // The picture taken next must be finished and still without the curve, hence the wait before
    // it and the switch after it.
    settle();
    *bareChart = shownChart(form);
    QTest::mouseClick(form->controls().CheckBox1, Qt::LeftButton);
    settle();
    checkShownCurve(form, *bareChart);
}

void checkShownCurve(TForm1 *form, const QImage &bareChart)
{
    const ChartSettings settings = form->chartSettings();
    const QString difference = imageDifference(shownChart(form), withCurve(bareChart, settings));
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "the window shows the wrong curve at %d K, zoom %d: %s\n", settings.kelvin, settings.zoom,
                     qPrintable(difference));
        std::exit(1);
    }
}

void switchToolsOn(TForm1 *form)
{
    // A bar position counts 10 K, so 1800 pins the curve of 18,000 K.
    for (int position : {1800, 2500, 3200}) {
        form->controls().ScrollBar1->setValue(position);
        form->chartTools()->pinAction()->trigger();
    }
    form->chartTools()->wienAction()->trigger();
    form->chartTools()->lymanAction()->trigger();
    settle();
}

void checkShownChart(TForm1 *form)
{
    const ResultScene scene = form->resultActions()->scene();
    // The result picture is cut to the chart's size, as the shown chart has nothing to match the
    // rest.
    const QImage expected = ResultPicture::render(scene).copy(0, 0, CurveMapping::Width, CurveMapping::Height);
    const QString difference = imageDifference(shownChart(form), expected);
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "the window shows the wrong chart at %d K with its tools: %s\n", scene.settings.kelvin,
                     qPrintable(difference));
        std::exit(1);
    }
}

long statusKilobytes(long pid, const char *field)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // With the colon, a field whose name merely begins the same cannot match.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        // "VmRSS:    45000 kB" is trimmed to "45000 kB" and gives 45000; an unreadable file or an
        // absent field gives -1.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int runWithApplication(int argc, char **argv, void (*countInstructions)())
{
    // Must exist before any widget, and takes Qt's own options out of argv before the benchmark
    // library reads it.
    QApplication application(argc, argv);
    return Instructions::runMain(argc, argv, countInstructions);
}

} // namespace BenchWindow
