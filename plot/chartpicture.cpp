#include "chartpicture.h"

#include "curvemapping.h"
#include "spectrum.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

const QString FontFamily = QStringLiteral("Liberation Sans");

QFont chartFont(double pixelSize)
{
    QFont font(FontFamily);
    font.setPixelSize(qRound(pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    // Grey antialiasing only: sub-pixel rendering would tint the lettering.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

void drawMeasurement(QPainter &painter, const SpectrumPiece &piece)
{
    // Each bin's level is put on a whole row, so that the flat steps come out
    // crisp and only the risers between bins are antialiased.
    QPolygonF steps;
    steps.reserve(2 * static_cast<qsizetype>(piece.bins.size()));
    for (const SpectrumBin &bin : piece.bins) {
        const double y = ChartPicture::paintY(std::round(bin.value));
        steps << QPointF(ChartPicture::paintX(bin.from), y) << QPointF(ChartPicture::paintX(bin.to), y);
    }
    painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(steps);
}

void drawModel(QPainter &painter, const SpectrumPiece &piece)
{
    QPainterPath path;
    for (const ModelPoint &point : piece.model) {
        const QPointF at(ChartPicture::paintX(point.wavelength), ChartPicture::paintY(point.value));
        if (path.elementCount() == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    painter.setPen(QPen(QColor(128, 128, 128), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void drawAxis(QPainter &painter)
{
    using ChartPicture::paintX;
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
    const QFont labelFont = chartFont(ChartPicture::LabelPixelSize);
    painter.setFont(labelFont);
    const QFontMetricsF labelMetrics(labelFont);
    for (int wavelength = 100; wavelength <= 180; wavelength += 20) {
        const QString label = QString::number(wavelength);
        const double width = labelMetrics.horizontalAdvance(label);
        painter.drawText(QPointF(paintX(wavelength) - width / 2.0, 570.0), label);
    }

    const QFont titleFont = chartFont(ChartPicture::TitlePixelSize);
    painter.setFont(titleFont);
    const QString title = QStringLiteral("Wavelength (nm)");
    const double width = QFontMetricsF(titleFont).horizontalAdvance(title);
    painter.drawText(QPointF(975.0 - width, 515.0), title);
}

// Black, white and the model's grey blend into greys only, whose level is
// any one channel. Qt's own conversion weighs the channels through the colour
// space and costs more than the drawing itself.
QImage toGrey(const QImage &rgb)
{
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    grey.setDevicePixelRatio(rgb.devicePixelRatio());
    // Checked for the whole picture at the end, so that the loop stays free of
    // branches and the compiler can run it on several pixels at once.
    quint32 colour = 0;
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = grey.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = from[x];
            colour |= (pixel ^ (pixel & 0xffu) * 0x010101u) & 0xffffffu;
            to[x] = static_cast<uchar>(pixel);
        }
    }
    return colour ? rgb.convertToFormat(QImage::Format_Grayscale8) : grey;
}

} // namespace

namespace ChartPicture {

double paintX(double wavelength)
{
    return CurveMapping::exactColumn(wavelength) + 0.5;
}

double paintY(double value)
{
    return CurveMapping::BaselineRow + 0.5 - value;
}

bool hasItsFont()
{
    return QFontInfo(chartFont(LabelPixelSize)).family() == FontFamily;
}

QImage render(const Spectrum &spectrum, int ratio)
{
    // Everything is drawn in the chart's own 980 x 580 coordinates; the
    // image's pixel ratio lets the painter lay each line, tick and glyph on
    // `ratio` times as many pixels, so the larger picture is the same drawing
    // made finer, not the small one enlarged.
    QImage image(CurveMapping::Width * ratio, CurveMapping::Height * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, spectrum);
    painter.end();
    return toGrey(image);
}

void paint(QPainter &painter, const Spectrum &spectrum)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawMeasurement(painter, spectrum.shortPiece);
    drawMeasurement(painter, spectrum.longPiece);
    drawModel(painter, spectrum.shortPiece);
    drawModel(painter, spectrum.longPiece);
    // Last, so that nothing of the data greys the axis line.
    drawAxis(painter);
    painter.restore();
}

} // namespace ChartPicture
