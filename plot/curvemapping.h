#pragma once

#include "planckcurve.h"

#include <cmath>
#include <cstdint>

// Where the curve's points land on the 980 x 580 chart, in the chart picture's
// own pixel coordinates: (0, 0) top left, y growing downwards. The chart
// picture is drawn on this same scale, so curve and axis agree.
namespace CurveMapping {

constexpr int Width = 980;
constexpr int Height = 580;

constexpr double PixelsPerNanometre = 9.7625;
constexpr double HorizontalShift = 980.0;
constexpr int ColumnOffset = 107;
constexpr int BaselineRow = 543; // row of a normalised value of 0

// 0xAARRGGBB
constexpr std::uint32_t CentreColour = 0xff0000ff; // blue
constexpr std::uint32_t EdgeColour = 0xffb4b4ff;   // light blue, above and below the centre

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
void stamp(int x, int y, PixelFunction &&setPixel)
{
    setPixel(x, y - 1, EdgeColour);
    setPixel(x, y + 1, EdgeColour);
    setPixel(x, y, CentreColour);
}

} // namespace CurveMapping
