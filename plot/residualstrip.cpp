/*
 * Draws how far the measured bins lie from the Planck curve, magnified in a box of its own, and
 * marks the wavelength range this covers. stripColumn() and stripRow() turn a wavelength and a
 * residual into strip coordinates for the noise band and the dots; the trend line computes its
 * rows unclamped and relies on the clip. paint() works at the fixed Box and shifts the painter to
 * the box it is given. area() has to cover whatever paint() touches, so the two change together.
 * Nothing is kept between calls.
 */
#include "residualstrip.h"

#include "curvemapping.h"
#include "fitmeasure.h"
#include "fitstatement.h"
#include "spectrum.h"
#include "windowstyle.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Text on white at 10 : 1 and more, well above 4.5 : 1.
const QColor TextColour(34, 34, 34);
const QColor ScaleColour(64, 64, 64);
const QColor FrameColour(170, 170, 170);
const QColor NoiseColour(218, 218, 218);
const QColor GridColour(230, 230, 230);
const QColor ResidualColour(90, 90, 90);
const QColor TrendColour(0, 0, 0);

constexpr int Padding = 6;

// ResidualStrip is a namespace and cannot hold tr() as a class does; this class supplies it under
// that name, which is the context translations are looked up by.
class StripTexts
{
    Q_DECLARE_TR_FUNCTIONS(ResidualStrip)

public:
    static QString legend()
    {
        return tr("Punkte: Messwert − Kurve je Bin, in Pixeln; Linie: ihr Trend; grau: Rauschen ±1 σ");
    }
    static QString range() { return tr("Abfall 140–190 nm"); }
    //: The strip's scale, in pixels of the chart.
    static QString pixels(const QString &number) { return tr("%1 px").arg(number); }
};

// Used for measuring as well as drawing, so that the boxes worked out from its metrics fit the
// text painted.
QFont stripFont()
{
    // Weight and style set: on a widget's painter an open one would take the
    // window's bold.
    QFont font = WindowStyle::sansSerif(13, false);
    font.setStyle(QFont::StyleNormal);
    return font;
}

QRectF rangeLabelBox()
{
    const QFontMetricsF metrics(stripFont());
    return {QPointF(ResidualStrip::RangeLabelTop.topLeft()),
            QSizeF(std::ceil(metrics.horizontalAdvance(StripTexts::range())), std::ceil(metrics.height()))};
}

// Larger residuals lie higher, so the row falls as the residual grows: +10 gives 148.5 - 50 =
// 98.5. Beyond about 12.1 either way the result stays at the plot's edge, 88 or 209.
double stripRow(double residual)
{
    return std::clamp(ResidualStrip::ZeroRow + 0.5 - ResidualStrip::StripScale * residual,
                      double(ResidualStrip::Plot.top()), double(ResidualStrip::Plot.bottom() + 1));
}

bool onSlope(const SpectrumBin &bin)
{
    return bin.wavelength() >= FitMeasure::SlopeFrom && bin.wavelength() <= FitMeasure::SlopeTo;
}

// Expects the painter to carry stripFont() already and to be in the chart's coordinates, not
// shifted with the box.
void paintRangeMark(QPainter &painter)
{
    using namespace ResidualStrip;
    painter.fillRect(QRect(RangeColumn, RangeRow, CurveMapping::Width - RangeColumn, 2), RangeColour);
    painter.fillRect(QRect(RangeColumn, RangeRow, 2, RangeTickBottom - RangeRow + 1), RangeColour);
    const QFontMetricsF metrics(stripFont());
    painter.setPen(RangeColour);
    // drawText() takes the baseline, hence the ascent added to the label's top.
    painter.drawText(rangeLabelBox().topLeft() + QPointF(0, metrics.ascent()), StripTexts::range());
}

} // namespace

namespace ResidualStrip {

double stripColumn(double wavelength)
{
    return Plot.left()
        + (wavelength - FitMeasure::SlopeFrom) * Plot.width() / (FitMeasure::SlopeTo - FitMeasure::SlopeFrom);
}

QRect rangeMarkArea()
{
    return QRect(RangeColumn, RangeRow, CurveMapping::Width - RangeColumn, RangeTickBottom - RangeRow + 1)
        | rangeLabelBox().toAlignedRect();
}

QRect boxAbove(int dataTop)
{
    // With data from row 206 the shift is 206 - 6 - 236 = -36 and the box's top goes from 40 to 4.
    // From row 242 down it is zero or more and the box stays; above row 204 the top stops at 2 and
    // the gap shrinks.
    const int shift = dataTop - DataGap - (Box.bottom() + 1);
    return Box.translated(0, std::clamp(shift, HighestTop - Box.top(), 0));
}

QRect area(const QRect &box)
{
    // One bounding rectangle, so it also takes in the chart between box and mark.
    return box | rangeMarkArea();
}

void paint(QPainter &painter, const ChartSettings &settings, const Spectrum &spectrum, const QRect &box)
{
    const PlanckCurve curve(settings.temperature());
    const std::optional<FitMeasure> measure = FitMeasure::of(curve, settings.zoom, spectrum);
    painter.save();
    // The strip is laid out at Box; moved as a whole, the range mark stays.
    painter.translate(box.topLeft() - Box.topLeft());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(Box, Qt::white);
    painter.setPen(FrameColour);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a row and a column beyond the rectangle's size; one less keeps the
    // frame inside Box.
    painter.drawRect(Box.adjusted(0, 0, -1, -1));

    const QFont font = stripFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(TextColour);
    const QRectF text(Box.left() + Padding, Box.top() + Padding - 2, Box.width() - 2 * Padding,
                      Plot.top() - Box.top() - Padding);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, FitStatement::text(measure));

    // The scale left of the plot, +-10 chart pixels and zero, with faint
    // lines across it at +-10.
    painter.setPen(ScaleColour);
    const double labelRight = Plot.left() - 5;
    for (const int residual : {10, 0, -10}) {
        const QString number = residual > 0 ? QStringLiteral("+10")
            : residual < 0                  ? QStringLiteral("−10")
                                            : QStringLiteral("0");
        const QString label = residual == 0 ? number : StripTexts::pixels(number);
        // The same scale as stripRow(), so the faint lines fall on rows 98 and 198.
        const double row = ZeroRow + 0.5 - StripScale * residual;
        painter.drawText(QPointF(labelRight - metrics.horizontalAdvance(label), row + metrics.ascent() / 2 - 1), label);
        if (residual != 0)
            painter.fillRect(QRectF(Plot.left(), std::floor(row), Plot.width(), 1), GridColour);
    }
    painter.drawText(QPointF(Plot.left(), Box.bottom() - Padding - metrics.descent() + 1), StripTexts::legend());

    painter.save();
    // Intersecting keeps a clip the caller has set. This clip also cuts the trend, whose rows are
    // not clamped.
    painter.setClipRect(Plot, Qt::IntersectClip);
    // The noise band, +-1 sigma of each bin about the zero line.
    QPolygonF band;
    QPolygonF lower;
    for (const SpectrumBin &bin : spectrum.longPiece.bins) {
        if (!onSlope(bin))
            continue;
        const double x = stripColumn(bin.wavelength());
        band << QPointF(x, stripRow(bin.uncertainty));
        lower << QPointF(x, stripRow(-bin.uncertainty));
    }
    // The lower edge is appended from right to left, so that the outline runs round the band
    // without crossing itself. This relies on the bins coming in order of wavelength.
    std::reverse(lower.begin(), lower.end());
    band << lower;
    painter.setPen(Qt::NoPen);
    painter.setBrush(NoiseColour);
    painter.drawPolygon(band);

    // Each bin's residual, held at the plot's edge where it lies beyond.
    for (const SpectrumBin &bin : spectrum.longPiece.bins) {
        if (!onSlope(bin))
            continue;
        // Positive where the data lie above the curve, the opposite sense to the statement's
        // offset, which is positive for a curve too high.
        const double residual = bin.value - FitMeasure::curveHeight(curve, settings.zoom, bin.wavelength());
        const double x = std::floor(stripColumn(bin.wavelength()));
        // The dot takes two rows, so its top stops one short of the plot's last: a residual of 0
        // fills rows 147 and 148, one of 20 rows 88 and 89.
        const double y = std::clamp(std::floor(stripRow(residual)) - 1, double(Plot.top()), double(Plot.bottom() - 1));
        painter.fillRect(QRectF(x, y, 2, 2), ResidualColour);
    }

    // The measure's straight line through them: its height in the middle is
    // the offset, its slant the tilt.
    if (measure) {
        QPolygonF trend;
        // The small tolerance keeps the last point, at SlopeTo, should rounding carry the sum just
        // past it.
        for (double wavelength = FitMeasure::SlopeFrom; wavelength <= FitMeasure::SlopeTo + 1e-9; wavelength += 1.0) {
            const double shape = FitMeasure::curveHeight(curve, 1.0, wavelength);
            const double line
                = measure->fittedZoom * (1.0 + measure->tilt / 100.0 * FitMeasure::slopePosition(wavelength));
            // Fitted curve minus drawn curve, both as the shape at zoom 1 times a factor. With a
            // shape of 200, a line of 1.02 and a zoom of 1.00 that is 4 chart pixels, or 20 rows
            // above zero.
            trend << QPointF(stripColumn(wavelength), ZeroRow + 0.5 - StripScale * shape * (line - settings.zoom));
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(TrendColour, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(trend);
    }
    // The zero line, where the curve lies, over everything: it is the
    // measure's reference.
    painter.fillRect(QRect(Plot.left(), ZeroRow, Plot.width(), 1), QColor::fromRgba(CurveMapping::CentreColour));
    // Ends the plot's clip, which would cut off the range mark, and the smoothing; the font was
    // set before the inner save() and stays for the label.
    painter.restore();

    painter.translate(Box.topLeft() - box.topLeft());
    paintRangeMark(painter);
    painter.restore();
}

} // namespace ResidualStrip
