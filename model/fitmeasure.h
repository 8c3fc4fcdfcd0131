#pragma once

#include "planckcurve.h"
#include "spectrum.h"

#include <optional>

// How well a curve lies on the slope from 140 to 190 nm, the one stretch of
// the spectrum where the temperature can be read: almost free of lines, and
// far enough beyond the maximum that a curve's steepness tells its
// temperature apart from its height.
//
// The curve's height in the unit of the bins. The chart draws the curve from
// a sweep that evaluates it at one wavelength and places the point where the
// sweep has stepped to, 0.1 nm further; the bins stand at their own
// wavelengths. So at the chart's wavelength lambda the curve of temperature T
// and zoom Z stands
//     Z * PlanckCurve(T).NormalisedValue(lambda - 0.1 nm)
// pixels above the zero line, before the rounding to whole pixels: the
// height a student compares with the data by eye. At 25,000 K and zoom 281
// that is 243.156 at 150.1 nm, drawn with its centre pixel in row 300
// (543 - 243) of column 592, where the chart places 150.1 nm.
//
// With x = (lambda - 165 nm) / 50 nm, running from -1/2 to 1/2 over the slope,
// the bins' values d are fitted by the curve's shape s (the curve at zoom 1)
// times a straight line, d ~ s * (a + b x), by least squares with the weights
// 1 / sigma^2 of each bin's noise. a is the zoom at which the curve meets the
// data in the middle of the slope, b / a how much the data rise against the
// curve from 140 to 190 nm. The zoom does not enter a and b, so that a curve
// of zoom 0 still has a tilt.
struct FitMeasure
{
    static constexpr double SlopeFrom = 140.0; // nm, the first bin's centre at or above
    static constexpr double SlopeTo = 190.0;   // nm, the last bin's centre at or below

    // Z / a - 1, in %: how much the curve lies above (positive) or below
    // (negative) the data in the middle of the slope. Dividing the zoom by
    // 1 + offset / 100 puts it on the data there.
    double offset;
    // b / a, in %: how many percent more steeply than the data the curve falls
    // from 140 to 190 nm, relative to its height in the middle. Positive: too
    // steep, the curve is too hot; negative: too flat, too cold. Independent
    // of the zoom.
    double tilt;
    // The root mean square of (data - curve) / sigma over the slope's bins:
    // 1 where the curve lies within the noise, as a perfect curve does. The
    // curve is not fitted by the measure, so every bin counts.
    double quality;
    int bins; // how many bins the measure was taken over
    // a: the zoom that puts the curve on the data in the middle of the slope.
    // With the tilt it gives the straight line the measure fitted, which the
    // residual strip draws: data - curve ~ s * (a * (1 + tilt / 100 * x) - Z).
    double fittedZoom;

    // None where the spectrum has fewer than two bins on the slope, where a
    // bin there has no positive, finite uncertainty, or where the data there
    // lie at or below zero against the curve (no height would fit them).
    static std::optional<FitMeasure> of(const PlanckCurve &curve, double zoom, const Spectrum &spectrum);

    // x above: -1/2 at 140 nm, 1/2 at 190 nm.
    static constexpr double slopePosition(double wavelength)
    {
        return (wavelength - (SlopeFrom + SlopeTo) / 2.0) / (SlopeTo - SlopeFrom);
    }

    // The curve's height as the chart draws it, in the bins' unit (see above).
    static double curveHeight(const PlanckCurve &curve, double zoom, double wavelength)
    {
        return zoom * curve.NormalisedValue(wavelength - WavelengthSweep::Step);
    }
};
