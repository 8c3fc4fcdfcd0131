#pragma once

#include "chartsettings.h"
#include "curvemapping.h"

#include <QCoreApplication>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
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

// Which pixels of the chart something already takes up, that a label must
// not hide: the chart picture's lines and lettering, its title, and what the
// tools lay on it. Kept as sums over rectangles, so that checking a label's
// place costs four reads whatever its size.
class ChartSpace
{
public:
    ChartSpace() = default;
    // A copy reads the picture first, so that copies share the reading.
    ChartSpace(const ChartSpace &other);
    ChartSpace &operator=(const ChartSpace &other);

    // What a star's chart picture (ratio 1) and its title take up. The picture
    // is read at the first question: while every tool is off, nothing asks,
    // and the sums take 2.3 MB.
    static std::shared_ptr<const ChartSpace> of(const QImage &picture, const QRect &title);

    // Taken pixels in box; all of it where box reaches beyond the chart.
    int covered(const QRectF &box) const;
    bool isFree(const QRectF &box) const { return covered(box) == 0; }

    // Where the residual strip's box goes on this chart: in the empty upper
    // right, moved up where the star's data reach into its usual place.
    QRect residualBox() const
    {
        read();
        return m_residualBox;
    }

    // Marks pixels as taken; takes effect at the next seal().
    void take(const QRect &area);
    void take(int x, int y);
    void seal();

private:
    void read() const;
    void mark(int x, int y) const;
    void markArea(const QRect &area) const;
    void sumUp() const;

    // Given to of() and not read yet. Reading fills the fields below once,
    // behind a const interface: only the picture's own pixels come in then.
    mutable bool m_unread = false;
    mutable QImage m_picture;
    mutable QRect m_title;
    mutable std::vector<unsigned char> m_taken;
    mutable std::vector<int> m_sums;
    mutable QRect m_residualBox;
};

// A text the tools write on the chart. Its box covers nothing else where it
// could be placed so, and is then backed in white; where it cannot, a white
// halo around its letters keeps it legible and lets what lies beneath show
// between them.
struct ChartLabel
{
    QString text;
    QColor colour;
    QRectF box;          // in the chart's coordinates; empty for a label not shown
    bool turned = false; // written downwards, a quarter turn clockwise
    bool boxed = true;
};

// The marks, comparison curves and pointer guide that the chart's tools lay
// over the chart, beneath the live curve. Each routine paints in the chart's
// own coordinates (980 x 580, row 0 at the top) onto any paint device, so
// that the screen, the clipboard, files and the printer get the same picture.
namespace ChartPainting {

// The Wien mark's wavelength for a temperature: lambda_max = b / T with the
// curve's own Wien constant.
double wienWavelength(int kelvin);

// Where the Wien mark stands: the column where the curve is drawn at its
// largest, or -1 and Width for the arrow at the left and right edge.
int wienPlace(int kelvin);

// What decides the Wien mark's look among the same other marks: where it
// stands and its label's text. The same look is the same picture.
struct WienLook
{
    int place;
    QString text;

    bool onChart() const { return place >= 0 && place < CurveMapping::Width; }
    friend bool operator==(const WienLook &, const WienLook &) = default;
};
WienLook wienLook(int kelvin);

// The text colour of a comparison curve's slot: a darker shade of the
// curve's, dark enough to read on white.
QColor pinTextColour(int slot);

// What stays put while the live curve moves: the Lyman marks and the
// comparison curves, their labels placed, and what all of it takes up, with
// the residual strip's place where it is shown (the strip itself follows the
// curve and is painted apart).
struct StaticLayout
{
    bool lymanMarks = false;
    std::vector<PinnedCurve> pins;
    bool residuals = false;
    // The Lyman marks' labels (if shown), then one for each pin in its order.
    std::vector<ChartLabel> labels;
    // What the chart, the marks, the curves and the Lyman labels take up; the
    // comparison curves' labels are in labels.
    std::shared_ptr<const ChartSpace> taken;

    const ChartSpace &space() const { return *taken; }
};
// chart: what the star's own picture and title take up (ChartStar::space()).
StaticLayout layoutStatic(std::shared_ptr<const ChartSpace> chart, bool lymanMarks,
                          const std::vector<PinnedCurve> &pins, bool residuals = false);

// A dashed line at lambda_max with its value, or an arrow at the edge the
// maximum lies beyond; its label where it hides nothing of the chart and of
// what around holds.
void paintWienMark(QPainter &painter, int kelvin, const StaticLayout &around);
// What paintWienMark may touch, for repainting just that; label, if given,
// receives its label.
QRect wienMarkRect(int kelvin, const StaticLayout &around, ChartLabel *label = nullptr);

// What painting label may touch: its box and its halo.
QRect labelArea(const ChartLabel &label);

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

// The Lyman marks: short marks at the top of the chart at the lines and the
// series limit, without their labels (in the layout's labels).
void paintLymanMarks(QPainter &painter);
// The layout's labels, the Lyman marks' and the comparison curves'.
void paintLabels(QPainter &painter, const StaticLayout &layout);

// A thin vertical line through the pointer with the wavelength of its column,
// or with the wavelength given: the keyboard steps by tenths of a nanometre,
// finer than a column. Its label keeps off what chart, the star's picture
// and title, takes up.
void paintGuide(QPainter &painter, const ChartSpace &chart, QPoint pointer,
                std::optional<double> wavelength = std::nullopt);
QRect guideRect(const ChartSpace &chart, QPoint pointer, std::optional<double> wavelength = std::nullopt);

} // namespace ChartPainting
