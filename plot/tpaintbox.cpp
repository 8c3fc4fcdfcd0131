#include "tpaintbox.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Pixel writes during one handler are put on screen together, once the handler
// has returned to the event loop, by one update of just the touched area.
const QEvent::Type FlushEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Neighbouring columns are repainted as one rectangle as long as it holds at
// most this many pixels beyond their spans. Each rectangle of the update costs
// Qt a pass through every widget beneath it and a band or two in the region,
// about as much as repainting a thousand pixels more.
constexpr long RectangleCost = 1024;

long area(const QRect &rect)
{
    return static_cast<long>(rect.width()) * rect.height();
}

} // namespace

TPaintBox::TPaintBox(QWidget *parent)
    : QWidget(parent)
{ }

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

void TPaintBox::flush()
{
    m_flushPosted = false;
    m_unshown.unite(m_inLayer);
    if (m_unshown.isEmpty())
        return;
    update(m_unshown.region());
    m_unshown.clear();
}

void TPaintBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const QRect &rect : event->region())
        painter.drawImage(rect.topLeft(), m_layer, rect);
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
