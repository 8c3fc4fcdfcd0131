#include "benchwindow.h"

#include "curveimage.h"
#include "shownchart.h"
#include "tform1.h"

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
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    settle();
    *bareChart = shownChart(form);
    QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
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

long statusKilobytes(long pid, const char *field)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int runWithApplication(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchWindow
