#pragma once

#include <QImage>

class TForm1;

// Lets the window put on screen what its handlers wrote: the drawing surface's
// flush and the window's repaint are both posted events.
void settle();

// What the window shows in its chart area now: the offscreen platform's copy of
// the window's backing store, not a fresh rendering of the widgets; in device
// pixels on a screen of a device pixel ratio above 1.
QImage shownChart(TForm1 *form);

// The whole window as it is shown now, after settle().
QImage shownWindow(TForm1 *form);

// The chart area of a new window after "zum Programm", with no curve drawn.
QImage bareChart();
