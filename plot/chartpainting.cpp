#include "chartpainting.h"

#include "lymanseries.h"
#include "planckcurve.h"
#include "windowstyle.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <limits>

namespace {

const QColor WienColour(178, 34, 52);
const QColor LymanColour(0, 100, 130);
const QColor GuideColour(64, 64, 64);
// Labels keep a pale box behind them, so that they stay readable where they
// cross the spectrum's lines.
const QColor LabelBackground(255, 255, 255, 225);

// The marks' lines stop short of the title label's corner at the top and of
// the axis line at the bottom.
constexpr int MarkTop = 48;
constexpr int WienLabelTop = 462;
constexpr int LabelPadding = 2;
constexpr double EdgeMargin = 4.0;

QFont labelFont()
{
    // Weight and style set, not left open: on a widget's painter an open one
    // would take the widget's, and the window's font is bold.
    QFont font = WindowStyle::sansSerif(13, false);
    font.setStyle(QFont::StyleNormal);
    return font;
}

// A label's box: the text's tight advance box with a little padding, with
// its top-left corner at topLeft.
QRectF labelBox(const QString &text, QPointF topLeft)
{
    const QFontMetricsF metrics(labelFont());
    return {topLeft, QSizeF(metrics.horizontalAdvance(text) + 2 * LabelPadding, metrics.height() + 2 * LabelPadding)};
}

void paintLabel(QPainter &painter, const QRectF &box, const QString &text, const QColor &colour)
{
    painter.fillRect(box, LabelBackground);
    painter.setPen(colour);
    painter.setFont(labelFont());
    painter.drawText(box, Qt::AlignCenter, text);
}

QRect enclosing(const QRectF &rect)
{
    return rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Right of x where it fits, else left of it.
QPointF besideColumn(double x, double width, double top)
{
    const double right = x + 1 + EdgeMargin;
    if (right + width <= CurveMapping::Width - EdgeMargin)
        return {right, top};
    return {x - EdgeMargin - width, top};
}

struct WienLayout
{
    ChartPainting::WienLook look;
    QRectF label;
    QPolygonF arrow;
};

WienLayout layoutWien(int kelvin)
{
    WienLayout layout{ChartPainting::wienLook(kelvin), {}, {}};
    const QRectF size = labelBox(layout.look.text, QPointF());
    if (layout.look.onChart()) {
        layout.label = QRectF(besideColumn(layout.look.place, size.width(), WienLabelTop), size.size());
        return layout;
    }
    // The arrow points off the chart, towards where the maximum lies.
    constexpr double ArrowLength = 10.0;
    constexpr double ArrowHalfHeight = 6.0;
    const double middle = WienLabelTop + size.height() / 2;
    if (layout.look.place < 0) {
        const double tip = EdgeMargin;
        layout.arrow << QPointF(tip, middle) << QPointF(tip + ArrowLength, middle - ArrowHalfHeight)
                     << QPointF(tip + ArrowLength, middle + ArrowHalfHeight);
        layout.label = QRectF(QPointF(tip + ArrowLength + 3, WienLabelTop), size.size());
    } else {
        const double tip = CurveMapping::Width - EdgeMargin;
        layout.arrow << QPointF(tip, middle) << QPointF(tip - ArrowLength, middle - ArrowHalfHeight)
                     << QPointF(tip - ArrowLength, middle + ArrowHalfHeight);
        layout.label = QRectF(QPointF(tip - ArrowLength - 3 - size.width(), WienLabelTop), size.size());
    }
    return layout;
}

QString decimal(double value)
{
    return QLocale().toString(value, 'f', 1);
}

struct LymanMark
{
    double wavelength;
    QString name;
};

std::array<LymanMark, 4> lymanMarks()
{
    return {{{LymanSeries::Limit, ChartTexts::tr("Seriengrenze")},
             {LymanSeries::Gamma, QStringLiteral("Ly\u03b3")},
             {LymanSeries::Beta, QStringLiteral("Ly\u03b2")},
             {LymanSeries::Alpha, QStringLiteral("Ly\u03b1")}}};
}

} // namespace

QString ChartTexts::number(int value)
{
    const QLocale locale;
    QString digits = locale.toString(value);
    // A no-break space, so that a number never breaks across lines.
    if (locale.language() == QLocale::German)
        digits.replace(locale.groupSeparator(), QStringLiteral("\u00a0"));
    return digits;
}

QString ChartTexts::kelvin(int kelvin)
{
    // The unit sticks to its number, as the number's groups do.
    return number(kelvin) + QStringLiteral("\u00a0K");
}

QString ChartTexts::wavelength(double nanometres)
{
    return tr("λ = %1 nm").arg(decimal(nanometres));
}

QString ChartTexts::wienMaximum(double nanometres)
{
    return tr("λmax = %1 nm").arg(decimal(nanometres));
}

QString ChartTexts::nanometres(double nanometres)
{
    return tr("%1 nm").arg(decimal(nanometres));
}

namespace ChartPainting {

double wienWavelength(int kelvin)
{
    return PlanckCurve::WienConstant / kelvin;
}

int wienPlace(int kelvin)
{
    const int column = CurveMapping::column(wienWavelength(kelvin));
    return column < 0 ? -1 : std::min(column, CurveMapping::Width);
}

WienLook wienLook(int kelvin)
{
    return {wienPlace(kelvin), ChartTexts::wienMaximum(wienWavelength(kelvin))};
}

void paintWienMark(QPainter &painter, int kelvin)
{
    const WienLayout layout = layoutWien(kelvin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, layout.arrow.size() > 0);
    if (layout.look.onChart()) {
        QPen pen(WienColour, 1);
        pen.setDashPattern({5, 3});
        painter.setPen(pen);
        const double x = layout.look.place + 0.5;
        painter.drawLine(QPointF(x, MarkTop), QPointF(x, CurveMapping::AxisRow - 1));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(WienColour);
        painter.drawPolygon(layout.arrow);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintLabel(painter, layout.label, layout.look.text, WienColour);
    painter.restore();
}

QRect wienMarkRect(int kelvin, QRect *label)
{
    const WienLayout layout = layoutWien(kelvin);
    if (label)
        *label = enclosing(layout.label);
    QRectF area = layout.label | layout.arrow.boundingRect();
    if (layout.look.onChart())
        area |= QRectF(layout.look.place, MarkTop, 1, CurveMapping::AxisRow - MarkTop);
    return enclosing(area);
}

void paintLymanMarks(QPainter &painter)
{
    constexpr int TickLength = 10;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const LymanMark &mark : lymanMarks()) {
        const double x = CurveMapping::column(mark.wavelength) + 0.5;
        painter.setPen(QPen(LymanColour, 1));
        painter.drawLine(QPointF(x, MarkTop), QPointF(x, MarkTop + TickLength));

        // Upright text would not fit between lines 5 nm apart; turned, each
        // label stands in its own column under its mark.
        const QString text = mark.name + QLatin1Char(' ') + ChartTexts::nanometres(mark.wavelength);
        const QRectF box(QPointF(0, 0), labelBox(text, QPointF()).size());
        painter.save();
        painter.translate(x, MarkTop + TickLength + 2);
        painter.rotate(90);
        painter.translate(0, -box.height() / 2);
        paintLabel(painter, box, text, LymanColour);
        painter.restore();
    }
    painter.restore();
}

QImage curvePixels(const ChartSettings &settings, const CurveMapping::CurveStyle &style)
{
    QImage image(CurveMapping::Width, CurveMapping::Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    CurveMapping::forEachPoint(PlanckCurve(settings.temperature()), settings.zoom, [&image, &style](int x, int y) {
        CurveMapping::stamp(
            x, y,
            [&image](int px, int py, QRgb colour) {
                if (image.valid(px, py))
                    reinterpret_cast<QRgb *>(image.scanLine(py))[px] = colour;
            },
            style);
    });
    return image;
}

bool keepsPixels(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

QPolygonF curveLine(const ChartSettings &settings)
{
    const PlanckCurve curve(settings.temperature());
    QPolygonF line;
    WavelengthSweep sweep;
    SweepStep step;
    while (sweep.next(step))
        line << QPointF(CurveMapping::exactColumn(step.stepped) + 0.5,
                        CurveMapping::BaselineRow - settings.zoom * curve.NormalisedValue(step.sample) + 0.5);
    return line;
}

void paintCurve(QPainter &painter, const ChartSettings &settings, const CurveMapping::CurveStyle &style)
{
    // As thick as the pixel curve's dark middle and half its light edges:
    // as heavy on paper as on the screen, without a halo that prints grey.
    constexpr double LineWidth = 1.5;
    painter.save();
    if (keepsPixels(painter)) {
        // Each point is its own pixel, scaled as a block on a finer device.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QPointF(0, 0), curvePixels(settings, style));
    } else {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(QRectF(0, 0, CurveMapping::Width, CurveMapping::Height), Qt::IntersectClip);
        painter.setPen(QPen(QColor::fromRgba(style.centre), LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(curveLine(settings));
    }
    painter.restore();
}

std::vector<QRectF> pinLabelBoxes(const std::vector<PinnedCurve> &pins)
{
    // Each temperature beside its curve's highest point on the chart, moved
    // down where it would cover another's.
    std::vector<QRectF> boxes;
    for (const PinnedCurve &pin : pins) {
        QPoint top(-1, std::numeric_limits<int>::max());
        CurveMapping::forEachPoint(PlanckCurve(pin.settings.temperature()), pin.settings.zoom, [&top](int x, int y) {
            if (x >= 0 && x < CurveMapping::Width && y >= 0 && y < top.y())
                top = QPoint(x, y);
        });
        if (top.x() < 0 || top.y() >= CurveMapping::Height) {
            boxes.emplace_back();
            continue;
        }
        const QRectF size = labelBox(ChartTexts::kelvin(pin.settings.kelvin), QPointF());
        QRectF box(besideColumn(top.x(), size.width(), std::max(2.0, top.y() - size.height() - 4)), size.size());
        for (bool moved = true; moved;) {
            moved = false;
            for (const QRectF &other : boxes) {
                if (box.intersects(other)) {
                    box.moveTop(other.bottom() + 2);
                    moved = true;
                }
            }
        }
        boxes.push_back(box);
    }
    return boxes;
}

void paintPinnedCurves(QPainter &painter, const std::vector<PinnedCurve> &pins)
{
    painter.save();
    for (const PinnedCurve &pin : pins)
        paintCurve(painter, pin.settings, CurveMapping::ComparisonCurves[pin.slot]);
    const std::vector<QRectF> boxes = pinLabelBoxes(pins);
    for (std::size_t i = 0; i < pins.size(); ++i) {
        if (boxes[i].isEmpty())
            continue;
        const CurveMapping::CurveStyle &style = CurveMapping::ComparisonCurves[pins[i].slot];
        paintLabel(painter, boxes[i], ChartTexts::kelvin(pins[i].settings.kelvin), QColor::fromRgba(style.centre));
    }
    painter.restore();
}

QImage staticLayer(bool lymanMarks, const std::vector<PinnedCurve> &pins, qreal ratio)
{
    QImage layer(QSize(CurveMapping::Width, CurveMapping::Height) * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    if (lymanMarks)
        paintLymanMarks(painter);
    paintPinnedCurves(painter, pins);
    return layer;
}

namespace {

struct GuideLabel
{
    QString text;
    QRectF box;
};

GuideLabel guideLabel(QPoint pointer)
{
    GuideLabel label{ChartTexts::wavelength(CurveMapping::wavelengthAtColumn(pointer.x())), {}};
    const QRectF size = labelBox(label.text, QPointF());
    // Above the pointer, where the pointer's arrow does not hide it.
    const double top = std::clamp(pointer.y() - size.height() - 8, 2.0, CurveMapping::Height - size.height() - 2);
    label.box = QRectF(besideColumn(pointer.x(), size.width(), top), size.size());
    return label;
}

} // namespace

void paintGuide(QPainter &painter, QPoint pointer)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(GuideColour, 1));
    const double x = pointer.x() + 0.5;
    painter.drawLine(QPointF(x, 0), QPointF(x, CurveMapping::Height));
    const GuideLabel label = guideLabel(pointer);
    paintLabel(painter, label.box, label.text, GuideColour);
    painter.restore();
}

QRect guideRect(QPoint pointer)
{
    return enclosing(guideLabel(pointer).box | QRectF(pointer.x(), 0, 1, CurveMapping::Height));
}

} // namespace ChartPainting
