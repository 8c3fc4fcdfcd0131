#include "tpaintbox.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// Pixel writes during one handler are put on screen together, once the handler
// has returned to the event loop, by one update of just the changed pixels.
const QEvent::Type FlushEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Neighbouring columns are repainted as one rectangle as long as it holds at
// most this many pixels beyond their spans. Each rectangle of the update costs
// Qt a band or two in the region and a copy of its own, about as much as
// repainting a thousand pixels more.
constexpr long RectangleCost = 1024;

long area(const QRect &rect)
{
    return static_cast<long>(rect.width()) * rect.height();
}

} // namespace

TPaintBox::TPaintBox(QWidget *parent)
    : QWidget(parent)
{
    // Every pixel comes from the composed picture, so Qt paints nothing
    // beneath the box, neither the window's background nor the widgets there.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::Refresh()
{
    m_inLayer.forEachSpan([this](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            m_pixels[y * m_width + x] = 0;
    });
    m_unshown.unite(m_inLayer);
    m_inLayer.clear();
    scheduleFlush();
}

void TPaintBox::widgetBeneathChanged(QWidget *widget, const QRegion &area)
{
    QWidget *parent = widget->parentWidget();
    if (!parent)
        return;
    const QObjectList &siblings = parent->children();
    for (auto it = siblings.begin() + siblings.indexOf(widget) + 1; it != siblings.end(); ++it) {
        auto *box = qobject_cast<TPaintBox *>(*it);
        if (!box)
            continue;
        const QRegion there = area.translated(widget->pos() - box->pos()) & box->rect();
        if (!there.isEmpty()) {
            box->m_staleBeneath += there;
            box->update(there);
        }
    }
}

bool TPaintBox::event(QEvent *event)
{
    if (event->type() == FlushEvent) {
        flush();
        return true;
    }
    return QWidget::event(event);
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
    m_unshown.unite(m_inLayer);
    if (m_unshown.isEmpty())
        return;
    // Only what changes colour is repainted: a curve a step further mostly
    // covers the same pixels as the one before.
    const qreal ratio = m_composed.devicePixelRatio();
    const bool compared = compositionFitsScreen()
        && ((ratio == 1.0 && composeChangedPixels<1>()) || (ratio == 2.0 && composeChangedPixels<2>()));
    if (compared) {
        if (!m_changed.isEmpty())
            requestUpdate(m_changed.region());
    } else {
        const QRegion touched = m_unshown.region();
        if (compositionFitsScreen())
            compose(touched);
        requestUpdate(touched);
    }
    m_changed.clear();
    m_unshown.clear();
}

// Writes the composed colour of every pixel in the touched spans and notes
// those that change. False, with the work left to compose(), where the layer
// holds a pixel that is neither opaque nor transparent and would need
// blending.
template<int Ratio>
bool TPaintBox::composeChangedPixels()
{
    const qsizetype stride = m_composed.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb *const composed = reinterpret_cast<QRgb *>(m_composed.bits());
    const QRgb *const beneath = reinterpret_cast<const QRgb *>(m_beneath.constBits());
    bool blended = false;
    m_unshown.forEachSpan([&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            const QRgb over = m_pixels[y * m_width + x];
            const uint alpha = qAlpha(over);
            if (alpha != 0 && alpha != 255) {
                blended = true;
                continue;
            }
            bool changed = false;
            for (int dy = 0; dy < Ratio; ++dy) {
                const qsizetype row = (qsizetype(y) * Ratio + dy) * stride + qsizetype(x) * Ratio;
                for (int dx = 0; dx < Ratio; ++dx) {
                    const QRgb wanted = alpha == 255 ? over : beneath[row + dx];
                    if (composed[row + dx] != wanted) {
                        composed[row + dx] = wanted;
                        changed = true;
                    }
                }
            }
            if (changed)
                m_changed.add(x, y);
        }
    });
    return !blended;
}

bool TPaintBox::compositionFitsScreen() const
{
    return !m_composed.isNull() && m_composed.devicePixelRatio() == devicePixelRatioF();
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    const QRegion painted = event->region();
    if (!compositionFitsScreen()) {
        const qreal ratio = devicePixelRatioF();
        const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
        m_beneath = QImage(pixels, QImage::Format_RGB32);
        m_beneath.setDevicePixelRatio(ratio);
        m_composed = QImage(pixels, QImage::Format_RGB32);
        m_composed.setDevicePixelRatio(ratio);
        m_staleBeneath = rect();
    }
    // More than the box asked for: something beneath changed there, or the
    // window was exposed.
    const QRegion stale = m_staleBeneath + (painted - m_requested);
    m_requested -= painted;
    m_staleBeneath = QRegion();
    if (!stale.isEmpty()) {
        renderBeneath(stale);
        compose(stale);
    }

    QPainter painter(this);
    for (const QRect &rect : painted)
        painter.drawImage(rect, m_composed, QRectF(QPointF(rect.topLeft()) * m_composed.devicePixelRatio(),
                                                  QSizeF(rect.size()) * m_composed.devicePixelRatio()));
}

// The widgets beneath the box, bottom to top, each as it paints itself on
// screen (its background only where it fills it), over the background of the
// box's parent.
void TPaintBox::renderBeneath(const QRegion &area)
{
    QWidget *parent = parentWidget();
    QPainter painter(&m_beneath);
    if (!parent) {
        painter.setClipRegion(area);
        painter.fillRect(rect(), palette().window());
        return;
    }
    // render() places the top-left corner of the region it is given at the
    // target offset, not the widget's own origin.
    // origin: the widget's top-left corner in the box's coordinates.
    const auto renderPart = [&](QWidget *widget, QPoint origin, QWidget::RenderFlags flags) {
        const QRegion part = area.translated(-origin) & widget->rect();
        if (!part.isEmpty())
            widget->render(&painter, origin + part.boundingRect().topLeft(), part, flags);
    };
    renderPart(parent, -pos(), QWidget::DrawWindowBackground);
    for (QObject *child : parent->children()) {
        if (child == this)
            break;
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isHidden() && !widget->isWindow())
            renderPart(widget, widget->pos() - pos(), QWidget::DrawChildren);
    }
}

// What lies beneath with the layer over it, as Qt drew it when the layer was
// painted over the widgets beneath: blended, each pixel scaled as a block.
void TPaintBox::compose(const QRegion &area)
{
    QPainter painter(&m_composed);
    painter.setClipRegion(area);
    painter.drawImage(QPoint(0, 0), m_beneath);
    painter.drawImage(QPoint(0, 0), m_layer);
}

void TPaintBox::resizeEvent(QResizeEvent *)
{
    m_layer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_layer.fill(Qt::transparent);
    m_pixels = reinterpret_cast<QRgb *>(m_layer.bits());
    m_width = m_layer.width();
    m_height = m_layer.height();
    m_inLayer.reset(width());
    m_unshown.reset(width());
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

void TPaintBox::ColumnSpans::unite(const ColumnSpans &other)
{
    other.forEachSpan([this](int x, int top, int bottom) {
        add(x, top);
        add(x, bottom);
    });
}

template<typename Function>
void TPaintBox::ColumnSpans::forEachSpan(Function &&function) const
{
    for (int x = m_first; x <= m_last; ++x) {
        const Span &span = m_spans[static_cast<std::size_t>(x)];
        if (span.top <= span.bottom)
            function(x, span.top, span.bottom);
    }
}

QRegion TPaintBox::ColumnSpans::region() const
{
    QRegion region;
    QRect current;
    long needed = 0; // pixels of current that the spans really take up
    forEachSpan([&](int x, int top, int bottom) {
        const QRect column(QPoint(x, top), QPoint(x, bottom));
        if (!current.isNull()) {
            const QRect merged = current.united(column);
            if (area(merged) - needed - area(column) <= RectangleCost) {
                current = merged;
                needed += area(column);
                return;
            }
            region += current;
        }
        current = column;
        needed = area(column);
    });
    if (!current.isNull())
        region += current;
    return region;
}
