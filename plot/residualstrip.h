#pragma once

#include "chartsettings.h"

#include <QColor>
#include <QRect>

class QPainter;
struct Spectrum;

// "Abweichung zeigen": the data minus the curve over the slope from 140 to
// 190 nm, bin by bin, in a strip of its own in the empty upper right of the
// chart. Its box stands at Box where the star's data leave room (Tavelin's
// stay below row 274), and is moved up, as far as the chart's top edge,
// where they reach higher: the practice stars' data, noise included, stay
// below row 206 there, the box's bottom then above row 198. Beside them the noise band (+-1 sigma of each
// bin), the zero line, where the curve lies, in the curve's blue, the
// straight line the fit measure fitted through them, and the fit statement;
// the slope's range is marked on the wavelength axis. The residuals are in
// the chart's own unit, pixels, as far as the eye sees the curve miss the
// data; the strip magnifies them StripScale times.
namespace ResidualStrip {

// The strip's white box on the chart, and its plot within.
inline constexpr QRect Box(424, 40, 546, 196);
inline constexpr QRect Plot(476, 88, 484, 121);
// The row of a residual of zero, the middle of the plot.
inline constexpr int ZeroRow = 148;
// Strip pixels per chart pixel of residual: the plot spans +-12 chart pixels,
// about five times the noise on the slope.
inline constexpr int StripScale = 5;
// The range mark over the axis: a bar from 140 nm to the chart's right edge,
// where 190 nm all but lies, with its label above it.
inline constexpr int RangeRow = 526; // the upper of the bar's two rows
inline constexpr int RangeColumn = 494;
inline constexpr int RangeTickBottom = 531;
inline constexpr QRect RangeLabelTop(499, 508, 0, 0);

const QColor RangeColour(31, 78, 121);

// The column of a wavelength in the strip's plot, 140 nm at its left edge.
double stripColumn(double wavelength);

// How far above the data's highest pixel under it the box keeps, and the
// highest row its top may take.
inline constexpr int DataGap = 6;
inline constexpr int HighestTop = 2;
// The box, moved up so that its bottom keeps DataGap rows above dataTop,
// the highest row of the data under it, as far as HighestTop allows.
QRect boxAbove(int dataTop);

// What paint() may touch with the box at box: the box, the range mark and
// its label.
QRect area(const QRect &box = Box);
QRect rangeMarkArea();

// The strip of the curve of settings on spectrum in box (Box, or one
// boxAbove() gave), and the range mark, in the chart's coordinates on any
// paint device: pixels on a screen or in an image, lines and text in PDF and
// on paper.
void paint(QPainter &painter, const ChartSettings &settings, const Spectrum &spectrum, const QRect &box = Box);

} // namespace ResidualStrip
