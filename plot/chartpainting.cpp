#include "chartpainting.h"

#include "lymanseries.h"
#include "planckcurve.h"
#include "residualstrip.h"
#include "windowstyle.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace {

const QColor WienColour(178, 34, 52);
const QColor LymanColour(0, 100, 130);
const QColor GuideColour(64, 64, 64);
// Text shades of the comparison curves' colours: the curves' own vermilion
// and green reach only 3.9 and 4.4 : 1 on white, too little for text; these
// reach 6.5, 6.6 and 6.7 : 1, as the marks' labels do.
const QColor PinTextColours[] = {QColor(0x9c, 0x44, 0x00), QColor(0x00, 0x6b, 0x3a), QColor(0xa3, 0x17, 0x9a)};
static_assert(std::size(PinTextColours) == std::size(CurveMapping::ComparisonCurves));

// The marks' lines stop short of the title label's corner at the top and of
// the axis line at the bottom.
constexpr int MarkTop = 48;
constexpr int LymanTickLength = 10;
// The Wien mark's label stands this low where it can, beneath the spectrum.
constexpr int WienLabelTop = 462;
constexpr int LabelPadding = 2;
constexpr double EdgeMargin = 4.0;
// Between a label and the curve or line it belongs to.
constexpr double LabelGap = 3.0;
// Labels keep this much of the chart to themselves around their box.
constexpr int LabelClearance = 2;
// Half the width of the white halo around a label's letters.
constexpr double HaloWidth = 2.0;

QFont labelFont()
{
    // Weight and style set, not left open: on a widget's painter an open one
    // would take the widget's, and the window's font is bold.
    QFont font = WindowStyle::sansSerif(13, false);
    font.setStyle(QFont::StyleNormal);
    return font;
}

// The size of a label's box: the text's tight advance box with a little
// padding.
QSizeF labelSize(const QString &text)
{
    // Whole pixels, so that labels stand on the pixel grid and their letters'
    // stems come out in their full colour.
    const QFontMetricsF metrics(labelFont());
    return {std::ceil(metrics.horizontalAdvance(text)) + 2 * LabelPadding,
            std::ceil(metrics.height()) + 2 * LabelPadding};
}

// Where a label may stand: on the chart, above the axis line.
bool withinPlotArea(const QRectF &box)
{
    return box.left() >= EdgeMargin && box.right() <= CurveMapping::Width - EdgeMargin && box.top() >= 2
        && box.bottom() <= CurveMapping::AxisRow - 2;
}

QRect enclosing(const QRectF &rect)
{
    return rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRect clearanceOf(const QRectF &box)
{
    return box.toAlignedRect().adjusted(-LabelClearance, -LabelClearance, LabelClearance, LabelClearance);
}

// The first of the candidate boxes that hides nothing of space and no box of
// others, else the one that covers least of space; boxed says which it is.
struct Placement
{
    QRectF box;
    bool boxed = false;
};

class PlaceFinder
{
public:
    explicit PlaceFinder(const ChartSpace &space, std::vector<QRectF> others = {})
        : m_space(space)
        , m_others(std::move(others))
    { }

    // True once a free place is found: the caller stops offering.
    bool offer(const QRectF &box)
    {
        if (!withinPlotArea(box))
            return false;
        int covered = m_space.covered(clearanceOf(box));
        for (const QRectF &other : m_others)
            if (box.intersects(other))
                covered += 1000000;
        if (covered < m_leastCovered) {
            m_leastCovered = covered;
            m_best = {box, covered == 0};
        }
        return covered == 0;
    }
    Placement best(const QRectF &fallback) const
    {
        return m_leastCovered == std::numeric_limits<int>::max() ? Placement{fallback, false} : m_best;
    }

private:
    const ChartSpace &m_space;
    std::vector<QRectF> m_others;
    Placement m_best;
    int m_leastCovered = std::numeric_limits<int>::max();
};

void paintLabel(QPainter &painter, const ChartLabel &label)
{
    if (label.box.isEmpty())
        return;
    painter.save();
    QRectF box = label.box;
    if (label.turned) {
        // Turned about the box's top right corner, where its first letter
        // stands.
        painter.translate(box.right(), box.top());
        painter.rotate(90);
        box = QRectF(QPointF(0, 0), box.size().transposed());
    }
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const QPointF baseline(box.left() + LabelPadding, box.top() + LabelPadding + metrics.ascent());
    if (label.boxed) {
        painter.fillRect(box, Qt::white);
    } else {
        QPainterPath letters;
        letters.addText(baseline, font, label.text);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.strokePath(letters, QPen(Qt::white, 2 * HaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    painter.setPen(label.colour);
    painter.setFont(font);
    painter.drawText(baseline, label.text);
    painter.restore();
}

// Right of x where it fits, else left of it.
QPointF besideColumn(double x, double width, double top)
{
    const double right = x + 1 + EdgeMargin;
    if (right + width <= CurveMapping::Width - EdgeMargin)
        return {right, top};
    return {x - EdgeMargin - width, top};
}

// Rows for a label's top, nearest the preferred one first, in steps of a few
// pixels over the height a mark spans.
template<typename RowFunction>
bool forRowsFrom(double preferred, double height, RowFunction &&tryRow)
{
    constexpr int RowStep = 4;
    const double highest = MarkTop;
    const double lowest = CurveMapping::AxisRow - 2 - height;
    for (int step = 0;; ++step) {
        const double below = preferred + step * RowStep;
        const double above = preferred - step * RowStep;
        if (below > lowest && above < highest)
            return false;
        if (below <= lowest && tryRow(below))
            return true;
        if (step > 0 && above >= highest && tryRow(above))
            return true;
    }
}

struct WienLayout
{
    ChartPainting::WienLook look;
    ChartLabel label;
    QPolygonF arrow;
};

// The arrow at the edge for a label whose box is box.
QPolygonF wienArrow(bool left, const QRectF &box)
{
    // The arrow points off the chart, towards where the maximum lies.
    constexpr double ArrowLength = 10.0;
    constexpr double ArrowHalfHeight = 6.0;
    const double middle = box.center().y();
    const double tip = left ? EdgeMargin : CurveMapping::Width - EdgeMargin;
    const double base = left ? tip + ArrowLength : tip - ArrowLength;
    return QPolygonF{
        {QPointF(tip, middle), QPointF(base, middle - ArrowHalfHeight), QPointF(base, middle + ArrowHalfHeight)}};
}

WienLayout layoutWien(int kelvin, const ChartPainting::StaticLayout &around)
{
    WienLayout layout{ChartPainting::wienLook(kelvin), {}, {}};
    layout.label.text = layout.look.text;
    layout.label.colour = WienColour;
    const QSizeF size = labelSize(layout.look.text);
    std::vector<QRectF> pinLabels;
    for (const ChartLabel &label : around.labels)
        if (!label.turned && !label.box.isEmpty())
            pinLabels.emplace_back(clearanceOf(label.box));
    PlaceFinder finder(around.space(), pinLabels);
    if (layout.look.onChart()) {
        // Beside the line, at the foot of the chart where the spectrum leaves
        // room, else as near it as there is room.
        const double x = layout.look.place;
        const double right = x + 1 + EdgeMargin;
        const double left = x - EdgeMargin - size.width();
        forRowsFrom(WienLabelTop, size.height(), [&](double top) {
            return finder.offer(QRectF(QPointF(right, top), size)) || finder.offer(QRectF(QPointF(left, top), size));
        });
        const Placement place = finder.best(QRectF(besideColumn(x, size.width(), WienLabelTop), size));
        layout.label.box = place.box;
        layout.label.boxed = place.boxed;
        return layout;
    }
    // The arrow at the edge with the label beside it, moved together.
    const bool left = layout.look.place < 0;
    constexpr double ArrowRoom = 10.0 + 3.0;
    const double labelLeft
        = left ? EdgeMargin + ArrowRoom : CurveMapping::Width - EdgeMargin - ArrowRoom - size.width();
    forRowsFrom(WienLabelTop, size.height(), [&](double top) {
        const QRectF box(QPointF(labelLeft, top), size);
        return finder.offer(box | wienArrow(left, box).boundingRect());
    });
    const Placement place = finder.best(QRectF(QPointF(labelLeft, WienLabelTop), size));
    layout.label.box = QRectF(QPointF(labelLeft, place.box.top()), size);
    layout.label.boxed = place.boxed;
    layout.arrow = wienArrow(left, layout.label.box);
    return layout;
}

// The sweep's steps, taken once from the sweep itself: the drift of its sums
// decides columns, and the chart's description asks at every redraw.
const std::vector<SweepStep> &sweepSteps()
{
    static const std::vector<SweepStep> steps = [] {
        std::vector<SweepStep> all;
        WavelengthSweep sweep;
        for (SweepStep step; sweep.next(step);)
            all.push_back(step);
        return all;
    }();
    return steps;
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

std::array<LymanMark, 4> lymanMarkList()
{
    return {{{LymanSeries::Limit, ChartTexts::tr("Seriengrenze")},
             {LymanSeries::Gamma, QStringLiteral("Ly\u03b3")},
             {LymanSeries::Beta, QStringLiteral("Ly\u03b2")},
             {LymanSeries::Alpha, QStringLiteral("Ly\u03b1")}}};
}

double lymanColumn(const LymanMark &mark)
{
    return CurveMapping::column(mark.wavelength) + 0.5;
}

// Calls point(x, y) for each point of the curve of settings on the chart.
template<typename PointFunction>
void forEachPointOnChart(const ChartSettings &settings, PointFunction &&point)
{
    CurveMapping::forEachPoint(PlanckCurve(settings.temperature()), settings.zoom, [&point](int x, int y) {
        if (x >= 0 && x < CurveMapping::Width && y >= 0 && y < CurveMapping::Height)
            point(x, y);
    });
}

// A comparison curve's label beside its curve: near its highest point on the
// chart where that leaves room, else at the nearest point along the curve
// where the label hides nothing.
ChartLabel placePinLabel(const PinnedCurve &pin, const ChartSpace &space, const std::vector<QRectF> &others)
{
    ChartLabel label{ChartTexts::kelvin(pin.settings.kelvin), ChartPainting::pinTextColour(pin.slot), {}, false, true};
    std::vector<QPoint> points;
    forEachPointOnChart(pin.settings, [&points](int x, int y) { points.emplace_back(x, y); });
    if (points.empty())
        return label;
    const QPoint top = *std::min_element(points.begin(), points.end(),
                                         [](const QPoint &a, const QPoint &b) { return a.y() < b.y(); });
    std::stable_sort(points.begin(), points.end(), [&top](const QPoint &a, const QPoint &b) {
        return std::abs(a.x() - top.x()) < std::abs(b.x() - top.x());
    });
    const QSizeF size = labelSize(label.text);
    PlaceFinder finder(space, others);
    for (const QPoint &point : points) {
        // A point is three pixels high; the label keeps clear of all of them.
        const double above = point.y() - 1 - LabelGap - size.height();
        const double below = point.y() + 2 + LabelGap;
        const double right = point.x() + 1 + LabelGap;
        const double left = point.x() - LabelGap - size.width();
        if (finder.offer(QRectF(QPointF(right, above), size)) || finder.offer(QRectF(QPointF(left, above), size))
            || finder.offer(QRectF(QPointF(right, below), size)) || finder.offer(QRectF(QPointF(left, below), size)))
            break;
    }
    const Placement place
        = finder.best(QRectF(besideColumn(top.x(), size.width(), std::max(2.0, top.y() - size.height() - 4)), size));
    label.box = place.box;
    label.boxed = place.boxed;
    return label;
}

} // namespace

std::shared_ptr<const ChartSpace> ChartSpace::of(const QImage &picture, const QRect &title)
{
    auto chart = std::make_shared<ChartSpace>();
    chart->m_picture = picture;
    chart->m_title = title;
    chart->m_unread = true;
    return chart;
}

ChartSpace::ChartSpace(const ChartSpace &other)
{
    *this = other;
}

ChartSpace &ChartSpace::operator=(const ChartSpace &other)
{
    if (this != &other) {
        other.read();
        m_taken = other.m_taken;
        m_sums = other.m_sums;
        m_residualBox = other.m_residualBox;
    }
    return *this;
}

void ChartSpace::read() const
{
    if (!std::exchange(m_unread, false))
        return;
    const QImage grey = std::exchange(m_picture, QImage()).convertToFormat(QImage::Format_Grayscale8);
    // Anything but white is the picture's, down to the faintest antialiased
    // edge of a line.
    for (int y = 0; y < std::min(grey.height(), CurveMapping::Height); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < std::min(grey.width(), CurveMapping::Width); ++x)
            if (line[x] < 255)
                mark(x, y);
    }
    // The highest pixel of the picture under the strip: the data, whose
    // fitted curve stays below their top there.
    const QRect box = ResidualStrip::Box;
    int dataTop = CurveMapping::Height;
    for (int y = 0; y < std::min(grey.height(), CurveMapping::Height) && dataTop == CurveMapping::Height; ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = box.left(); x <= std::min(box.right(), grey.width() - 1); ++x)
            if (line[x] < 255) {
                dataTop = y;
                break;
            }
    }
    m_residualBox = ResidualStrip::boxAbove(dataTop);
    markArea(m_title);
    sumUp();
}

void ChartSpace::take(int x, int y)
{
    read();
    mark(x, y);
}

void ChartSpace::take(const QRect &area)
{
    read();
    markArea(area);
}

void ChartSpace::seal()
{
    read();
    sumUp();
}

void ChartSpace::mark(int x, int y) const
{
    if (m_taken.empty())
        m_taken.assign(std::size_t(CurveMapping::Width) * CurveMapping::Height, 0);
    if (x >= 0 && x < CurveMapping::Width && y >= 0 && y < CurveMapping::Height)
        m_taken[std::size_t(y) * CurveMapping::Width + std::size_t(x)] = 1;
}

void ChartSpace::markArea(const QRect &area) const
{
    const QRect inside = area & QRect(0, 0, CurveMapping::Width, CurveMapping::Height);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            mark(x, y);
}

void ChartSpace::sumUp() const
{
    // m_sums(x, y): taken pixels left of column x and above row y.
    constexpr std::size_t Stride = CurveMapping::Width + 1;
    m_sums.assign(Stride * (CurveMapping::Height + 1), 0);
    if (m_taken.empty())
        return;
    for (std::size_t y = 0; y < std::size_t(CurveMapping::Height); ++y) {
        int row = 0;
        for (std::size_t x = 0; x < std::size_t(CurveMapping::Width); ++x) {
            row += m_taken[y * CurveMapping::Width + x];
            m_sums[(y + 1) * Stride + x + 1] = m_sums[y * Stride + x + 1] + row;
        }
    }
}

int ChartSpace::covered(const QRectF &box) const
{
    read();
    const QRect area = box.toAlignedRect();
    const QRect inside = area & QRect(0, 0, CurveMapping::Width, CurveMapping::Height);
    const int outside = area.width() * area.height() - inside.width() * inside.height();
    if (m_sums.empty() || inside.isEmpty())
        return outside;
    constexpr std::size_t Stride = CurveMapping::Width + 1;
    const auto sum = [this](int x, int y) { return m_sums[std::size_t(y) * Stride + std::size_t(x)]; };
    const int x0 = inside.left();
    const int y0 = inside.top();
    const int x1 = inside.right() + 1;
    const int y1 = inside.bottom() + 1;
    return outside + sum(x1, y1) - sum(x0, y1) - sum(x1, y0) + sum(x0, y0);
}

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
    return PlanckCurve::PeakWienConstant / kelvin;
}

int wienPlace(int kelvin)
{
    // The sweep puts each value one step right of where it sampled it, so the
    // drawn maximum stands in the column of the sample nearest lambda_max,
    // stepped on. Beyond the sweep only the side matters.
    const double maximum = wienWavelength(kelvin);
    const std::vector<SweepStep> &steps = sweepSteps();
    const double nearest = std::round((maximum - WavelengthSweep::Start) / WavelengthSweep::Step);
    const double stepped = nearest >= 0 && nearest < double(steps.size()) ? steps[std::size_t(nearest)].stepped
                                                                          : maximum + WavelengthSweep::Step;
    const int column = CurveMapping::column(stepped);
    return column < 0 ? -1 : std::min(column, CurveMapping::Width);
}

WienLook wienLook(int kelvin)
{
    return {wienPlace(kelvin), ChartTexts::wienMaximum(wienWavelength(kelvin))};
}

QColor pinTextColour(int slot)
{
    return PinTextColours[slot];
}

StaticLayout layoutStatic(std::shared_ptr<const ChartSpace> chart, bool lymanMarks,
                          const std::vector<PinnedCurve> &pins, bool residuals)
{
    StaticLayout layout{lymanMarks, pins, residuals, {}, {}};
    if (!lymanMarks && pins.empty() && !residuals) {
        // Nothing added: the chart's own, without a copy.
        layout.taken = std::move(chart);
        return layout;
    }
    auto space = std::make_shared<ChartSpace>(*chart);
    if (residuals)
        space->take(ResidualStrip::area(chart->residualBox()));
    for (const PinnedCurve &pin : pins)
        forEachPointOnChart(pin.settings, [&space](int x, int y) { space->take(QRect(x, y - 1, 1, 3)); });
    if (lymanMarks) {
        for (const LymanMark &mark : lymanMarkList()) {
            // Upright text would not fit between lines 5 nm apart; turned,
            // each label stands in its own column under its mark.
            const QString text = mark.name + QLatin1Char(' ') + ChartTexts::nanometres(mark.wavelength);
            const QSizeF size = labelSize(text).transposed();
            const double x = lymanColumn(mark);
            const QRectF box(QPointF(std::floor(x - size.width() / 2), MarkTop + LymanTickLength + 2), size);
            layout.labels.push_back({text, LymanColour, box, true, true});
        }
        // Curves cross a Lyman label where they must; the labels' own place
        // is taken only after that is known.
        space->seal();
        for (ChartLabel &label : layout.labels)
            label.boxed = space->isFree(label.box);
        for (const LymanMark &mark : lymanMarkList())
            space->take(QRect(int(lymanColumn(mark)), MarkTop, 1, LymanTickLength));
        for (const ChartLabel &label : layout.labels)
            space->take(clearanceOf(label.box));
    }
    space->seal();
    // The comparison curves' labels keep clear of each other by their boxes,
    // which spares sealing the space once more for each.
    std::vector<QRectF> placed;
    for (const PinnedCurve &pin : pins) {
        layout.labels.push_back(placePinLabel(pin, *space, placed));
        if (!layout.labels.back().box.isEmpty())
            placed.emplace_back(clearanceOf(layout.labels.back().box));
    }
    layout.taken = std::move(space);
    return layout;
}

void paintWienMark(QPainter &painter, int kelvin, const StaticLayout &around)
{
    const WienLayout layout = layoutWien(kelvin, around);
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
    paintLabel(painter, layout.label);
    painter.restore();
}

QRect wienMarkRect(int kelvin, const StaticLayout &around, ChartLabel *label)
{
    const WienLayout layout = layoutWien(kelvin, around);
    if (label)
        *label = layout.label;
    QRectF area = QRectF(labelArea(layout.label)) | layout.arrow.boundingRect();
    if (layout.look.onChart())
        area |= QRectF(layout.look.place, MarkTop, 1, CurveMapping::AxisRow - MarkTop);
    return enclosing(area);
}

QRect labelArea(const ChartLabel &label)
{
    return enclosing(label.box.adjusted(-HaloWidth, -HaloWidth, HaloWidth, HaloWidth));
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

void paintLymanMarks(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(LymanColour, 1));
    for (const LymanMark &mark : lymanMarkList()) {
        const double x = lymanColumn(mark);
        painter.drawLine(QPointF(x, MarkTop), QPointF(x, MarkTop + LymanTickLength));
    }
    painter.restore();
}

void paintLabels(QPainter &painter, const StaticLayout &layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ChartLabel &label : layout.labels)
        paintLabel(painter, label);
    painter.restore();
}

namespace {

ChartLabel guideLabel(const ChartSpace &chart, QPoint pointer, std::optional<double> wavelength)
{
    ChartLabel label{ChartTexts::wavelength(wavelength.value_or(CurveMapping::wavelengthAtColumn(pointer.x()))),
                     GuideColour,
                     {},
                     false,
                     true};
    const QSizeF size = labelSize(label.text);
    // Above the pointer, where the pointer's arrow does not hide it, on
    // whichever side leaves the spectrum alone; else beneath it.
    const double above = std::clamp(pointer.y() - size.height() - 8, 2.0, CurveMapping::Height - size.height() - 2);
    const double below = std::clamp(pointer.y() + 24.0, 2.0, CurveMapping::Height - size.height() - 2);
    const double right = pointer.x() + 1 + EdgeMargin;
    const double left = pointer.x() - EdgeMargin - size.width();
    PlaceFinder finder(chart);
    for (const QPointF &corner :
         {QPointF(right, above), QPointF(left, above), QPointF(right, below), QPointF(left, below)})
        if (finder.offer(QRectF(corner, size)))
            break;
    const Placement place = finder.best(QRectF(besideColumn(pointer.x(), size.width(), above), size));
    label.box = place.box;
    label.boxed = place.boxed;
    return label;
}

} // namespace

void paintGuide(QPainter &painter, const ChartSpace &chart, QPoint pointer, std::optional<double> wavelength)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(GuideColour, 1));
    const double x = pointer.x() + 0.5;
    painter.drawLine(QPointF(x, 0), QPointF(x, CurveMapping::Height));
    paintLabel(painter, guideLabel(chart, pointer, wavelength));
    painter.restore();
}

QRect guideRect(const ChartSpace &chart, QPoint pointer, std::optional<double> wavelength)
{
    return labelArea(guideLabel(chart, pointer, wavelength))
        | enclosing(QRectF(pointer.x(), 0, 1, CurveMapping::Height));
}

} // namespace ChartPainting
