#include "chartpicture.h"

#include "curvemapping.h"
#include "noisesource.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <stdexcept>

namespace {

// Both instruments collect 0.2 nm bins with the same noise; they differ in
// their range and their calibration. The read-out part dominates in the
// troughs, the counting part on the maxima: at the short piece's peak of about
// 480 pixels sigma is sqrt(1.5^2 + 0.12^2 * 480) = 3.0 pixels.
InstrumentPiece makePiece(double from, double to, double calibration)
{
    InstrumentPiece piece;
    piece.from = from;
    piece.to = to;
    piece.binWidth = 0.2;
    piece.calibration = calibration;
    piece.readNoise = 1.5;
    piece.shotNoise = 0.12;
    return piece;
}

// The short piece, from 93 nm, just above the Lyman series limit (91.2 nm,
// near the chart's left edge at about 89.4 nm), to 110 nm. Its calibration
// lies well above the long piece's: the two were scaled independently, as two
// instruments' fluxes often disagree; the user fits the curve to the long
// piece and compares no heights across the gap. With this factor and
// the noise of NoiseSeed the brightest bin, 109.8 to 110.0 nm, stands at row 65:
// the chart's highest point.
InstrumentPiece makeShortPiece()
{
    return makePiece(93.0, 110.0, 507.0);
}

// The long piece, from 115 nm to beyond the chart's right edge (189.7 nm).
// Its factor puts the model's broad maximum at 132.7 nm on row 279; the
// measured line, smoothed over 4 nm, peaks at row 279 near 133.6 nm, and its
// brightest bin (133.4 to 133.6 nm) reaches row 274. The right edge then lies
// near row 370 (the model there; the step line stands at row 365): a
// 25,000 K black body has only fallen to 0.61 of its peak by 190 nm, so a fall
// to row 452 there would take a far hotter continuum or an instrument
// response that is not a plain scale factor.
InstrumentPiece makeLongPiece()
{
    return makePiece(115.0, 192.0, 281.0);
}

constexpr std::uint64_t NoiseSeed = 25000;

QFont chartFont(double pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    // Grey antialiasing only: sub-pixel rendering would tint the lettering.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    if (QFontInfo(font).family() != QLatin1String("Liberation Sans"))
        throw std::runtime_error("Liberation Sans is missing (Debian package fonts-liberation)");
    return font;
}

} // namespace

ChartPicture::ChartPicture()
    : m_shortPiece(makeShortPiece())
    , m_longPiece(makeLongPiece())
{
    NoiseSource noise(NoiseSeed);
    m_shortBins = m_shortPiece.measure(m_model, noise);
    m_longBins = m_longPiece.measure(m_model, noise);
}

double ChartPicture::paintX(double wavelength)
{
    return CurveMapping::exactColumn(wavelength) + 0.5;
}

double ChartPicture::paintY(double value)
{
    return CurveMapping::BaselineRow + 0.5 - value;
}

QImage ChartPicture::render(int scale) const
{
    // Everything is drawn in the chart's own 980 x 580 coordinates; the
    // image's pixel ratio lets the painter lay each line, tick and glyph on
    // `scale` times as many pixels, so the larger picture is the same drawing
    // made finer, not the small one enlarged.
    QImage image(CurveMapping::Width * scale, CurveMapping::Height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    drawMeasurement(painter, m_shortBins);
    drawMeasurement(painter, m_longBins);
    drawModel(painter, m_shortPiece);
    drawModel(painter, m_longPiece);
    // Last, so that nothing of the data greys the axis line.
    drawAxis(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

void ChartPicture::drawMeasurement(QPainter &painter, const std::vector<SpectrumBin> &bins) const
{
    // Each bin's level is put on a whole row, so that the flat steps come out
    // crisp and only the risers between bins are antialiased.
    QPolygonF steps;
    for (const SpectrumBin &bin : bins) {
        const double y = paintY(std::round(bin.value));
        steps << QPointF(paintX(bin.from), y) << QPointF(paintX(bin.to), y);
    }
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(steps);
}

void ChartPicture::drawModel(QPainter &painter, const InstrumentPiece &piece) const
{
    // 0.01 nm is a tenth of a pixel: smooth even on the walls of the troughs.
    constexpr double Step = 0.01;
    const int count = static_cast<int>(std::lround((piece.to - piece.from) / Step));
    QPainterPath path;
    for (int i = 0; i <= count; ++i) {
        const double wavelength = piece.from + i * Step;
        const QPointF point(paintX(wavelength), paintY(piece.modelValue(m_model, wavelength)));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.setPen(QPen(QColor(128, 128, 128), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void ChartPicture::drawAxis(QPainter &painter) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRectF(0, CurveMapping::AxisRow, CurveMapping::Width, 2));

    // Ticks are two pixels wide and centred on the exact column, so their
    // intensity-weighted centre is the scale's column to a fraction of a pixel.
    for (int wavelength = 105; wavelength <= 185; wavelength += 5) {
        const double x = paintX(wavelength) - 1.0;
        if (wavelength % 20 == 0) {
            painter.drawRect(QRectF(x, 533, 2, 14)); // rows 533 to 546
            continue;
        }
        painter.drawRect(QRectF(x, 538, 2, 4)); // rows 538 to 541
        if (wavelength <= 155)
            painter.drawRect(QRectF(x, 544, 2, 1));
    }
    painter.drawRect(QRectF(paintX(100) - 1.0, 533, 2, 14));

    painter.setPen(Qt::black);
    const QFont labelFont = chartFont(LabelPixelSize);
    painter.setFont(labelFont);
    const QFontMetricsF labelMetrics(labelFont);
    for (int wavelength = 100; wavelength <= 180; wavelength += 20) {
        const QString label = QString::number(wavelength);
        const double width = labelMetrics.horizontalAdvance(label);
        painter.drawText(QPointF(paintX(wavelength) - width / 2.0, 570.0), label);
    }

    const QFont titleFont = chartFont(TitlePixelSize);
    painter.setFont(titleFont);
    const QString title = QStringLiteral("Wavelength (nm)");
    const double width = QFontMetricsF(titleFont).horizontalAdvance(title);
    painter.drawText(QPointF(975.0 - width, 515.0), title);
}
