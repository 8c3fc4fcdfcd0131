#include "tpaintbox.h"

#include "bandedcopy.h"
#include "pendingrepaint.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <array>

namespace {

// Pixel writes during one handler are put on screen together, once the handler
// has returned to the event loop, by one update of just the changed pixels.
const QEvent::Type FlushEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Neighbouring columns are repainted as one rectangle as long as it holds at
// most this many pixels beyond their spans. Each rectangle of the update costs
// Qt a band or two in the region and a span in each of its lines, about as
// much as repainting a thousand pixels more.
constexpr long RectangleCost = 1024;

// Keys arrive in bursts when the window system hands over many at once, and
// each step wipes a curve out before the flush that would show it has run.
// Past this many wiped places the changes are shown at once, so that the list
// (and the memory it keeps after it is cleared) stays the size of a few
// curves rather than that of the longest burst so far: a curve is about
// 3,600 places, so this is four.
constexpr std::size_t MaxWipedBacklog = std::size_t(1) << 14;

} // namespace

TPaintBox::TPaintBox(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel comes from the composed picture, so Qt paints nothing
    // beneath the box, neither the window's background nor the widgets there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    watchWindow();
}

quint8 TPaintBox::indexFor(QRgb colour, std::size_t at)
{
    const auto end = m_colours.begin() + m_colourCount;
    const auto found = std::find(m_colours.begin(), end, colour);
    quint8 index = Other;
    if (found != end)
        index = quint8(found - m_colours.begin());
    else if (m_colourCount < int(m_colours.size()))
        index = quint8(m_colourCount++);
    if (index == Other) {
        m_others[at] = colour;
        return Other;
    }
    m_colours[index] = colour;
    m_recent[1] = m_recent[0];
    m_recent[0] = {colour, index};
    return index;
}

QImage TPaintBox::canvas() const
{
    QImage image(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < m_height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x)
            line[x] = colourAt(x, y);
    }
    return image;
}

void TPaintBox::Refresh()
{
    if (m_wiped.size() > MaxWipedBacklog)
        showWrites();
    for (const quint32 place : m_written)
        m_layer[std::size_t(row(place)) * std::size_t(m_width) + std::size_t(column(place))] = 0;
    m_others.clear();
    // Nothing refers to the table any more: a full one starts again.
    if (m_colourCount == int(m_colours.size())) {
        m_colourCount = 1;
        m_recent = {};
    }
    m_wiped.insert(m_wiped.end(), m_written.begin(), m_written.end());
    m_written.clear();
    m_shownWrites = 0;
    scheduleFlush();
}

void TPaintBox::setUnderlay(Underlay *underlay)
{
    m_underlay = underlay;
    beneathChanged(rect());
}

void TPaintBox::beneathChanged(const QRegion &area)
{
    const QRegion there = area & rect();
    if (!there.isEmpty()) {
        m_staleBeneath += there;
        requestUpdate(there);
    }
}

void TPaintBox::watchWindow()
{
    if (QWidget *top = window(); top != this)
        top->installEventFilter(this);
}

bool TPaintBox::event(QEvent *event)
{
    if (event->type() == FlushEvent) {
        flush();
        return true;
    }
    // The window, once the box is in one: placed there from the start, put in
    // later, or with the widgets around it.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QWidget::event(event);
}

bool TPaintBox::eventFilter(QObject *watched, QEvent *event)
{
    // Qt repaints the window's widgets on this, and drops what a widget
    // beneath the box asked to have repainted under the box, opaque to it:
    // the box takes it first.
    if (event->type() == QEvent::UpdateRequest && watched == window())
        takeRepaintsBeneath();
    return false;
}

// Whatever a widget beneath asked to have repainted, for any change (its text,
// picture, font, place, or anything else), is rendered again.
void TPaintBox::takeRepaintsBeneath()
{
    QWidget *parent = parentWidget();
    if (!parent || !isVisible())
        return;
    beneathChanged(pendingRepaint(parent).translated(-pos()));
    const QRect box = geometry();
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isHidden() && !widget->isWindow() && widget->geometry().intersects(box))
            takeRepaints(widget, widget->pos() - pos());
    }
}

// Of widget, at origin in the box, and of its children.
void TPaintBox::takeRepaints(QWidget *widget, QPoint origin)
{
    beneathChanged(pendingRepaint(widget).translated(origin));
    for (QObject *child : widget->children()) {
        auto *inner = qobject_cast<QWidget *>(child);
        if (inner && !inner->isHidden() && !inner->isWindow())
            takeRepaints(inner, origin + inner->pos());
    }
}

void TPaintBox::postFlush()
{
    m_flushPosted = true;
    QCoreApplication::postEvent(this, new QEvent(FlushEvent));
}

void TPaintBox::requestUpdate(const QRegion &region)
{
    m_requested += region;
    update(region);
}

void TPaintBox::flush()
{
    m_flushPosted = false;
    showWrites();
}

void TPaintBox::showWrites()
{
    keepWrittenListShort();
    if (!compositionFitsScreen()) {
        // Nothing composed yet, or for another screen: the next paint composes
        // all of it.
        update();
    } else {
        // Only what changes colour is repainted: a curve a step further mostly
        // covers the same pixels as the one before.
        const qreal ratio = m_composed.devicePixelRatio();
        const bool compared
            = (ratio == 1.0 && composeChangedPixels<1>()) || (ratio == 2.0 && composeChangedPixels<2>());
        if (!compared) {
            m_changed.clear();
            forEachTouched([this](int x, int y) { m_changed.add(x, y); });
            compose(m_changed.region());
        }
        if (!m_changed.isEmpty())
            requestUpdate(m_changed.region());
        m_changed.clear();
    }
    m_wiped.clear();
    m_shownWrites = m_written.size();
}

// Each pixel wiped out or written since the last flush, some more than once.
template<typename Function>
void TPaintBox::forEachTouched(Function &&function) const
{
    for (const quint32 place : m_wiped)
        function(column(place), row(place));
    for (auto it = m_written.begin() + qsizetype(m_shownWrites); it != m_written.end(); ++it)
        function(column(*it), row(*it));
}

// Writes the composed colour of every touched pixel and notes those that
// change. False, with the work left to compose(), where the layer holds a
// pixel that is neither opaque nor transparent and would need blending.
template<int Ratio>
bool TPaintBox::composeChangedPixels()
{
    const qsizetype stride = m_composed.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb *const composed = reinterpret_cast<QRgb *>(m_composed.bits());
    const QRgb *const beneath = reinterpret_cast<const QRgb *>(m_beneath.constBits());
    // Each device pixel of a layer pixel set to the colour wanted there.
    const auto show = [&](int x, int y, const QRgb *colour, qsizetype step) {
        bool changed = false;
        for (int dy = 0; dy < Ratio; ++dy) {
            const qsizetype start = (qsizetype(y) * Ratio + dy) * stride + qsizetype(x) * Ratio;
            for (int dx = 0; dx < Ratio; ++dx) {
                const QRgb wanted = colour[(start + dx) * step];
                if (composed[start + dx] != wanted) {
                    composed[start + dx] = wanted;
                    changed = true;
                }
            }
        }
        if (changed)
            m_changed.add(x, y);
    };
    // A wiped pixel written again since is looked at with the writes.
    for (const quint32 place : m_wiped) {
        const int x = column(place);
        const int y = row(place);
        // Nothing written is index 0, and only index 0.
        if (m_layer[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] == 0)
            show(x, y, beneath, 1);
    }
    for (auto it = m_written.begin() + qsizetype(m_shownWrites); it != m_written.end(); ++it) {
        const int x = column(*it);
        const int y = row(*it);
        const QRgb over = colourAt(x, y);
        if (qAlpha(over) == 255)
            show(x, y, &over, 0);
        else if (qAlpha(over) == 0)
            show(x, y, beneath, 1);
        else
            return false;
    }
    return true;
}

// A caller that writes again and again without a refresh must not make the
// list of writes grow without end: past one entry per pixel, the part already
// shown is made anew from the pixels the layer holds.
void TPaintBox::keepWrittenListShort()
{
    if (m_shownWrites <= std::size_t(m_width) * std::size_t(m_height))
        return;
    std::vector<quint32> kept;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (colourAt(x, y) != 0)
                kept.push_back(packed(x, y));
    const std::size_t shown = kept.size();
    kept.insert(kept.end(), m_written.begin() + qsizetype(m_shownWrites), m_written.end());
    m_written = std::move(kept);
    m_shownWrites = shown;
}

bool TPaintBox::compositionFitsScreen() const
{
    return !m_composed.isNull() && m_composed.devicePixelRatio() == devicePixelRatioF();
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    const QRegion &painted = event->region();
    if (!compositionFitsScreen()) {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
        m_beneath = QImage(pixels, QImage::Format_RGB32);
        m_beneath.setDevicePixelRatio(ratio);
        m_composed = QImage(pixels, QImage::Format_RGB32);
        m_composed.setDevicePixelRatio(ratio);
        m_staleBeneath = rect();
    }
    // More than the box asked for: something beneath asked to be repainted,
    // or the window was exposed. All of the repaint is rendered again: the
    // change beneath may reach pixels the box asked to repaint for its own
    // layer, which it composed from the picture as it was.
    const QRegion stale = m_staleBeneath + (painted.subtracted(m_requested).isEmpty() ? QRegion() : painted);
    m_requested -= painted;
    m_staleBeneath = QRegion();
    if (!stale.isEmpty()) {
        renderBeneath(stale);
        compose(stale);
    }

    // Copied in bands: cheaper than a copy for each of the region's
    // rectangles, each of which Qt would clip by all of it.
    QPainter painter(this);
    drawInBands(painter, m_composed, painted);
}

// The widgets beneath the box, bottom to top, each as it paints itself on
// screen (its background only where it fills it), over the background of the
// box's parent.
void TPaintBox::renderBeneath(const QRegion &area)
{
    QWidget *parent = parentWidget();
    if (!parent) {
        {
            QPainter painter(&m_beneath);
            painter.setClipRegion(area);
            painter.fillRect(rect(), palette().window());
        }
        paintUnderlay(area);
        return;
    }
    // Rendered onto the picture itself, not through a painter: given one,
    // Qt 6.4.2's render() paints into a picture of its own first and lays
    // that over. render() places the top-left corner of the region it is
    // given at the target offset, not the widget's own origin (as Qt
    // documents it); origin is the widget's
    // top-left corner in the box's coordinates.
    const auto renderPart = [&](QWidget *widget, QPoint origin, QWidget::RenderFlags flags) {
        const QRegion part = area.translated(-origin) & widget->rect();
        if (!part.isEmpty())
            widget->render(&m_beneath, origin + part.boundingRect().topLeft(), part, flags);
    };
    std::vector<QWidget *> beneath;
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isHidden() && !widget->isWindow())
            beneath.push_back(widget);
    }
    // As on screen, nothing below an opaque widget that covers the area
    // is painted.
    const QRect bounds = area.boundingRect().translated(pos());
    auto floor = std::find_if(beneath.rbegin(), beneath.rend(), [&bounds](QWidget *widget) {
        const bool opaque = widget->testAttribute(Qt::WA_OpaquePaintEvent)
            || (widget->autoFillBackground() && widget->palette().brush(widget->backgroundRole()).isOpaque());
        return opaque && widget->geometry().contains(bounds);
    });
    if (floor == beneath.rend())
        renderPart(parent, -pos(), QWidget::DrawWindowBackground);
    for (auto it = floor == beneath.rend() ? beneath.begin() : std::prev(floor.base()); it != beneath.end(); ++it)
        renderPart(*it, (*it)->pos() - pos(), QWidget::DrawChildren);
    paintUnderlay(area);
}

void TPaintBox::paintUnderlay(const QRegion &area)
{
    if (!m_underlay)
        return;
    QPainter painter(&m_beneath);
    painter.setClipRegion(area);
    m_underlay->paintUnderlay(painter, area);
}

// What lies beneath with the layer over it, as Qt drew it when the layer was
// painted over the widgets beneath: blended, each pixel scaled as a block.
void TPaintBox::compose(const QRegion &area)
{
    const qreal ratio = m_composed.devicePixelRatio();
    // Both pictures are of one size and format: what lies beneath is copied
    // line by line. Qt 6.4.2's raster painting would hand tall areas to
    // threads of its own (a fill of more than 95 spans), whose waking up
    // costs more than the copy.
    const QRect pixels(QPoint(0, 0), m_composed.size());
    for (const QRect &rect : area) {
        const QRect part
            = QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect() & pixels;
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::copy_n(reinterpret_cast<const QRgb *>(m_beneath.constScanLine(y)) + part.left(), part.width(),
                        reinterpret_cast<QRgb *>(m_composed.scanLine(y)) + part.left());
    }
    const bool stamped = (ratio == 1.0 && stampWrittenPixels<1>(area)) || (ratio == 2.0 && stampWrittenPixels<2>(area));
    if (!stamped) {
        // Blended as Qt blends, from the written pixels of the area alone.
        const QRect bounds = area.boundingRect() & QRect(0, 0, m_width, m_height);
        QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < bounds.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
            for (int x = 0; x < bounds.width(); ++x)
                line[x] = colourAt(bounds.left() + x, bounds.top() + y);
        }
        QPainter painter(&m_composed);
        painter.setClipRegion(area);
        painter.drawImage(bounds.topLeft(), layer);
    }
}

// The layer's pixels within area set on what lies beneath, from the list of
// writes: far fewer than the area's pixels, which blending the whole layer
// would go through. False where a pixel would need blending, or the area has
// too many rectangles to look each pixel up in.
template<int Ratio>
bool TPaintBox::stampWrittenPixels(const QRegion &area)
{
    constexpr int MostRectangles = 4;
    if (area.rectCount() > MostRectangles)
        return false;
    std::array<QRect, MostRectangles> rects;
    const auto last = std::copy(area.begin(), area.end(), rects.begin());
    const QRect bounds = area.boundingRect();
    const qsizetype stride = m_composed.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb *const composed = reinterpret_cast<QRgb *>(m_composed.bits());
    for (const quint32 place : m_written) {
        const int x = column(place);
        const int y = row(place);
        if (x < bounds.left() || x > bounds.right() || y < bounds.top() || y > bounds.bottom())
            continue;
        const QRgb over = colourAt(x, y);
        if (qAlpha(over) == 0
            || std::none_of(rects.begin(), last, [x, y](const QRect &rect) { return rect.contains(x, y); }))
            continue;
        if (qAlpha(over) != 255)
            return false;
        for (int dy = 0; dy < Ratio; ++dy)
            std::fill_n(composed + (qsizetype(y) * Ratio + dy) * stride + qsizetype(x) * Ratio, Ratio, over);
    }
    return true;
}

void TPaintBox::resizeEvent(QResizeEvent *)
{
    m_width = std::max(0, width());
    m_height = std::max(0, height());
    m_layer.assign(std::size_t(m_width) * std::size_t(m_height), 0);
    m_others.clear();
    m_written.clear();
    m_shownWrites = 0;
    m_wiped.clear();
    m_changed.reset(width());
    m_composed = QImage();
    m_beneath = QImage();
    m_requested = QRegion();
}

void TPaintBox::ColumnSpans::reset(int width)
{
    m_spans.assign(static_cast<std::size_t>(width), Span());
    m_first = std::numeric_limits<int>::max();
    m_last = std::numeric_limits<int>::min();
}

void TPaintBox::ColumnSpans::clear()
{
    if (isEmpty())
        return;
    std::fill(m_spans.begin() + m_first, m_spans.begin() + m_last + 1, Span());
    m_first = std::numeric_limits<int>::max();
    m_last = std::numeric_limits<int>::min();
}

QRegion TPaintBox::ColumnSpans::region() const
{
    // Neighbouring columns first become one rectangle each, from left to
    // right.
    std::vector<QRect> runs;
    int left = 0;
    int right = -1; // no run yet
    int top = 0;
    int bottom = 0;
    long needed = 0; // pixels of the run that the spans really take up
    const auto endRun = [&] {
        if (right >= left)
            runs.emplace_back(QPoint(left, top), QPoint(right, bottom));
    };
    for (int x = m_first; x <= m_last; ++x) {
        const Span &span = m_spans[static_cast<std::size_t>(x)];
        if (span.top > span.bottom)
            continue;
        const long height = span.bottom - span.top + 1;
        if (right >= left) {
            const int mergedTop = std::min(top, span.top);
            const int mergedBottom = std::max(bottom, span.bottom);
            const long merged = long(x - left + 1) * (mergedBottom - mergedTop + 1);
            if (merged - needed - height <= RectangleCost) {
                right = x;
                top = mergedTop;
                bottom = mergedBottom;
                needed += height;
                continue;
            }
            endRun();
        }
        left = right = x;
        top = span.top;
        bottom = span.bottom;
        needed = height;
    }
    endRun();

    // QRegion keeps its rectangles in bands of rows, and uniting them one by
    // one costs a pass over all the bands for each. Cut into bands here, in
    // one pass, they are handed over as they are.
    std::vector<int> edges;
    edges.reserve(2 * runs.size());
    for (const QRect &run : runs) {
        edges.push_back(run.top());
        edges.push_back(run.bottom() + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Runs by their top row, and in each band those that cover it, left to
    // right: a curve crosses each band in few places.
    std::vector<const QRect *> byTop;
    byTop.reserve(runs.size());
    for (const QRect &run : runs)
        byTop.push_back(&run);
    std::stable_sort(byTop.begin(), byTop.end(), [](const QRect *a, const QRect *b) { return a->top() < b->top(); });
    std::vector<const QRect *> active;
    auto next = byTop.begin();
    std::vector<QRect> banded;
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const int top = edges[band];
        const int height = edges[band + 1] - top;
        std::erase_if(active, [top](const QRect *run) { return run->bottom() < top; });
        for (; next != byTop.end() && (*next)->top() == top; ++next)
            active.insert(std::upper_bound(active.begin(), active.end(), *next,
                                           [](const QRect *a, const QRect *b) { return a->left() < b->left(); }),
                          *next);
        for (const QRect *run : active) {
            // Rectangles side by side in a band must be one.
            if (!banded.empty() && banded.back().top() == top && banded.back().right() + 1 == run->left())
                banded.back().setRight(run->right());
            else
                banded.emplace_back(run->left(), top, run->width(), height);
        }
    }
    QRegion region;
    region.setRects(banded.data(), int(banded.size()));
    return region;
}
