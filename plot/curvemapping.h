#pragma once

#include "planckcurve.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

// Where the curve's points land on the 980 x 580 chart, in the chart picture's
// own pixel coordinates: (0, 0) top left, y growing downwards. The chart
// picture is drawn on this same scale, so curve and axis agree.
namespace CurveMapping {

constexpr int Width = 980;
constexpr int Height = 580;

constexpr double PixelsPerNanometre = 9.7625;
constexpr double HorizontalShift = 980.0;
constexpr int ColumnOffset = 107;
constexpr int AxisRow = 542;     // upper of the two rows of the chart's axis line
constexpr int BaselineRow = 543; // row of a normalised value of 0, the axis line's lower row

// A curve's point is a centre pixel with a lighter one above and below it.
// Colours as 0xAARRGGBB.
struct CurveStyle
{
    std::uint32_t centre;
    std::uint32_t edge;
};

constexpr CurveStyle LiveCurve{0xff0000ff, 0xffb4b4ff}; // blue, light blue
constexpr std::uint32_t CentreColour = LiveCurve.centre;
constexpr std::uint32_t EdgeColour = LiveCurve.edge;

// The frozen comparison curves, each in a colour of its own that stands apart
// from the live curve's blue and from the chart's greys.
constexpr CurveStyle ComparisonCurves[] = {
    {0xffd55e00, 0xfff3c7a6}, // vermilion
    {0xff008a4b, 0xffa6dcbf}, // green
    {0xffa3179a, 0xffe3b0df}, // purple
};
// One colour each: so many comparison curves can be pinned at once.
constexpr std::size_t MaximumPins = std::size(ComparisonCurves);

// Every rounding is to nearest with ties to even, the default floating-point
// mode; std::round would round ties away from zero.
inline int roundToEven(double value)
{
    return static_cast<int>(std::lrint(value));
}

inline int column(double steppedWavelength)
{
    return roundToEven(PixelsPerNanometre * steppedWavelength - HorizontalShift) + ColumnOffset;
}

inline int row(double zoom, double normalisedValue)
{
    return BaselineRow - roundToEven(zoom * normalisedValue);
}

// The continuous column of a wavelength on the same scale, before rounding;
// the chart's ticks and data are placed with it.
constexpr double exactColumn(double wavelength)
{
    return PixelsPerNanometre * wavelength - HorizontalShift + ColumnOffset;
}

// The inverse of exactColumn: the wavelength at the centre of a column, the
// one whose stepped wavelengths column() puts there.
constexpr double wavelengthAtColumn(double column)
{
    return (column - ColumnOffset + HorizontalShift) / PixelsPerNanometre;
}

// Calls point(x, y) for each of the sweep's 1201 steps, in order. Points may
// lie outside the chart; the caller drops what it cannot show.
template<typename PointFunction>
void forEachPoint(const PlanckCurve &curve, double zoom, PointFunction &&point)
{
    WavelengthSweep sweep;
    SweepStep step;
    while (sweep.next(step))
        point(column(step.stepped), row(zoom, curve.NormalisedValue(step.sample)));
}

// A point is a vertical stamp of three pixels, written in this order so that a
// later point in the same column overwrites an earlier one's centre.
template<typename PixelFunction>
void stamp(int x, int y, PixelFunction &&setPixel, const CurveStyle &style = LiveCurve)
{
    setPixel(x, y - 1, style.edge);
    setPixel(x, y + 1, style.edge);
    setPixel(x, y, style.centre);
}

} // namespace CurveMapping
