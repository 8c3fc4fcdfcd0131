#pragma once

class QImage;
class QPainter;
class QRegion;

// Draws image 1:1 at the painter's origin, within area only, in bands of a few
// rows. Qt splits a fill of more than 95 spans (a line of one rectangle of the
// clip each) among threads of its own, and waking them up costs more than
// copying a chart's worth of pixels; in bands the copy stays on the calling
// thread. image must have 32 bits per pixel; its device pixel ratio is
// respected.
void drawInBands(QPainter &painter, const QImage &image, const QRegion &area);
