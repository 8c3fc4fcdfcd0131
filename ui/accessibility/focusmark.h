#pragma once

#include <QColor>
#include <QRect>

#include <initializer_list>

class QPainter;

// The mark that shows which control has the keyboard focus: a ring in a
// colour that stands out, by at least 3 : 1 in the WCAG 2.1 sense, against
// the colours on both its sides, whatever the theme.
namespace FocusMark {

// WCAG 2.1 contrast ratio of two opaque colours, 1 to 21.
double contrast(const QColor &first, const QColor &second);

// The colour, of a few that read well, with the best contrast to all of the
// colours the mark touches.
QColor against(std::initializer_list<QColor> surroundings);

// The mark on a white ground, the information page's and the chart's: 6.1 : 1
// against white.
QColor onWhite();

// A ring of width pixels just inside rect.
void paint(QPainter &painter, const QRect &rect, const QColor &colour, int width = 2);

} // namespace FocusMark
