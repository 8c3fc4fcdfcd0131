#pragma once

#include <QImage>

class TForm1;

// What the window benchmarks share: the window as the user has it while moving
// the curve, and the check that what it shows is the right curve.
namespace BenchWindow {

// A shown, maximized window past the information screen, with the curve
// switch ticked; bareChart receives the chart area before the switch.
void openWithCurve(TForm1 *form, QImage *bareChart);

// Exits with a message unless the chart area, once the window has caught up,
// shows the curve of the scroll bars' positions over bareChart: a wrong result
// must not be timed.
void checkShownCurve(TForm1 *form, const QImage &bareChart);

// Three comparison curves (18,000, 25,000 and 32,000 K) and both marks on; the
// temperature bar is left where the last curve was pinned.
void switchToolsOn(TForm1 *form);

// As checkShownCurve, with whatever tools are on: the chart area must be the
// top of the result picture of what the window shows, which draws the same
// layers in the same order on its own.
void checkShownChart(TForm1 *form);

// The resident set figures of a process from /proc/<pid>/status, in kB;
// pid 0 means this process.
long statusKilobytes(long pid, const char *field);

// main() of a benchmark program that needs a QApplication; with --instructions
// it runs countInstructions instead of the timed benchmarks.
int runWithApplication(int argc, char **argv, void (*countInstructions)() = nullptr);

} // namespace BenchWindow
