#pragma once

#include <QImage>

class QPainter;
struct Spectrum;
struct SpectrumPiece;

// The backdrop of the chart area drawn from a star's spectrum: both pieces'
// measured bins as a step line, the noise-free model over them in grey, and
// the wavelength axis, all placed with CurveMapping::exactColumn so that the
// program's curve drawing agrees with every tick and every bin. For Tavelin
// this is, pixel for pixel, the chart the program carries.
namespace ChartPicture {

constexpr double LabelPixelSize = 20.0;
constexpr double TitlePixelSize = 22.0;

// The chart at `ratio` device pixels per chart pixel, with that device pixel
// ratio: 2 for high-resolution screens. 8-bit grey.
QImage render(const Spectrum &spectrum, int ratio = 1);

// The same drawing on any painter, in the chart's own coordinates (980 x 580)
// on a white ground the caller provides: on a PDF page the step lines and the
// axis stay lines and the lettering stays text.
void paint(QPainter &painter, const Spectrum &spectrum);

// Whether the lettering's font is installed. Without it Qt draws the labels in
// another font, and the picture is no longer the one the program carries.
bool hasItsFont();

// Painter coordinates of a wavelength and of a value in pixels: pixel k
// covers [k, k + 1), so column k holds exactColumn() values near k.
double paintX(double wavelength);
double paintY(double value);

} // namespace ChartPicture
