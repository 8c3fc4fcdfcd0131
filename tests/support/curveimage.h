#pragma once

#include "chartsettings.h"
#include "curvemapping.h"

#include <QImage>

// The chart area as it must look with the curve of settings drawn in style
// over bareChart, a picture of the area without any curve: 980 x 580, or
// that times a whole device pixel ratio.
QImage withCurve(const QImage &bareChart, const ChartSettings &settings,
                 const CurveMapping::CurveStyle &style = CurveMapping::LiveCurve);

// Pixel-by-pixel comparison; on a difference, a short description of the first
// differing pixels, otherwise an empty string.
QString imageDifference(const QImage &actual, const QImage &expected);

// True when image has a pixel in one of the curve's two colours.
bool hasCurveColour(const QImage &image);
