#pragma once

#include "chartsettings.h"
#include "curvemapping.h"

#include <QCoreApplication>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

// A curve frozen for comparison, in the colour of the slot it took.
struct PinnedCurve
{
    ChartSettings settings;
    int slot = 0; // index into CurveMapping::ComparisonCurves

    friend bool operator==(const PinnedCurve &, const PinnedCurve &) = default;
};

// The texts the chart's tools write, in the program's language and number
// format (QLocale's default, which the program sets at start).
class ChartTexts
{
    Q_DECLARE_TR_FUNCTIONS(ChartTexts)

public:
    // "25 000": German groups thousands with a space, as the lesson's texts
    // do, English with a comma.
    static QString number(int value);
    static QString kelvin(int kelvin);             // "25 000 K"
    static QString wavelength(double nanometres);  // "λ = 121,6 nm"
    static QString wienMaximum(double nanometres); // "λmax = 115,9 nm"
    static QString nanometres(double nanometres);  // "121,6 nm"
};

// The marks, comparison curves and pointer guide that the chart's tools lay
// over the chart, beneath the live curve. Each routine paints in the chart's
// own coordinates (980 x 580, row 0 at the top) onto any paint device, so
// that the screen, the clipboard, files and the printer get the same picture.
namespace ChartPainting {

// The Wien mark's wavelength for a temperature: lambda_max = b / T with the
// curve's own Wien constant.
double wienWavelength(int kelvin);

// Where the Wien mark stands: the column of its line, or -1 and Width for
// the arrow at the left and right edge.
int wienPlace(int kelvin);

// What decides the Wien mark's look: where it stands and its label's text.
// The same look is the same picture.
struct WienLook
{
    int place;
    QString text;

    bool onChart() const { return place >= 0 && place < CurveMapping::Width; }
    friend bool operator==(const WienLook &, const WienLook &) = default;
};
WienLook wienLook(int kelvin);

// A dashed line at lambda_max with its value, or an arrow at the edge the
// maximum lies beyond.
void paintWienMark(QPainter &painter, int kelvin);
// What paintWienMark may touch, for repainting just that; label, if given,
// receives what its label takes up.
QRect wienMarkRect(int kelvin, QRect *label = nullptr);

// Short labelled marks at the top of the chart at the Lyman lines and the
// series limit.
void paintLymanMarks(QPainter &painter);

// The curve of settings as its points' pixels in style, transparent elsewhere:
// a 980 x 580 picture to lay over the chart 1:1.
QImage curvePixels(const ChartSettings &settings, const CurveMapping::CurveStyle &style);

// Whether painter draws into pixels (an image, a widget's backing store)
// rather than onto a device that keeps lines and text as such (PDF, a printer).
bool keepsPixels(const QPainter &painter);

// The curve of settings as a line through its points on the same mapping as
// curvePixels, each point where that mapping puts it before rounding to a
// pixel, in the pixel's middle: so it runs within half a pixel of every
// point's centre pixel, through points that may lie off the chart.
QPolygonF curveLine(const ChartSettings &settings);

// The curve of settings in style as the device keeps it best: its points'
// pixels where painter draws into pixels, so that a picture is the window's
// to the pixel; on paper and in PDF a line (curveLine) in the style's centre
// colour, clipped to the chart.
void paintCurve(QPainter &painter, const ChartSettings &settings, const CurveMapping::CurveStyle &style);

// The comparison curves, oldest first, each with its temperature beside it.
void paintPinnedCurves(QPainter &painter, const std::vector<PinnedCurve> &pins);
// Where paintPinnedCurves writes each curve's temperature (over the curves),
// in the order of pins; an empty rectangle for a curve wholly off the chart.
std::vector<QRectF> pinLabelBoxes(const std::vector<PinnedCurve> &pins);

// The Lyman marks (if shown) and the comparison curves in a transparent layer
// of the chart's size at a device pixel ratio: what stays put while the live
// curve moves, drawn once and then laid over the chart as it is.
QImage staticLayer(bool lymanMarks, const std::vector<PinnedCurve> &pins, qreal ratio);

// A thin vertical line through the pointer with the wavelength of its column.
void paintGuide(QPainter &painter, QPoint pointer);
QRect guideRect(QPoint pointer);

} // namespace ChartPainting
