#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <limits>
#include <vector>

// The transparent drawing surface over the chart. What is written to its canvas
// stays in a layer of its own, painted above the widgets beneath it, until
// Refresh() wipes it out; so a curve survives any repaint of the window.
// Only the pixels that a write or a refresh touches are cleared and repainted,
// which keeps a redraw during a thumb drag cheap.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *parent = nullptr);

    // Sets one pixel in the box's own coordinates; pixels outside are dropped.
    // Free of calls into Qt: a curve is several thousand of these.
    void SetPixel(int x, int y, QRgb colour)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        m_pixels[y * m_width + x] = colour;
        m_inLayer.add(x, y);
        scheduleFlush();
    }

    // Wipes out everything written since the last refresh.
    void Refresh();

    // A copy of the written pixels, transparent elsewhere. A copy, not a shared
    // image: SetPixel writes into the layer's buffer directly, past QImage's
    // copy-on-write, so a shared one would change under its holder.
    QImage canvas() const { return m_layer.copy(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Per column, the rows from the first to the last touched pixel.
    class ColumnSpans
    {
    public:
        void reset(int width);
        void add(int x, int y)
        {
            Span &span = m_spans[static_cast<std::size_t>(x)];
            if (y < span.top)
                span.top = y;
            if (y > span.bottom)
                span.bottom = y;
            if (x < m_first)
                m_first = x;
            if (x > m_last)
                m_last = x;
        }
        void unite(const ColumnSpans &other);
        void clear();
        bool isEmpty() const { return m_first > m_last; }
        template<typename Function>
        void forEachSpan(Function &&function) const;
        QRegion region() const;

    private:
        struct Span
        {
            int top = std::numeric_limits<int>::max();
            int bottom = std::numeric_limits<int>::min();
        };
        std::vector<Span> m_spans;
        int m_first = std::numeric_limits<int>::max();
        int m_last = std::numeric_limits<int>::min();
    };

    void scheduleFlush()
    {
        if (!m_flushPosted)
            postFlush();
    }
    void postFlush();
    void flush();

    QImage m_layer;
    QRgb *m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    ColumnSpans m_inLayer; // everything the layer holds now
    // Wiped out since the last flush. What was written is not tracked twice:
    // the flush shows all that m_inLayer holds, written since or not.
    ColumnSpans m_unshown;
    bool m_flushPosted = false;
};
