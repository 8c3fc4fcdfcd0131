#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <array>
#include <limits>
#include <unordered_map>
#include <vector>

// The drawing surface over the chart. What is written to its canvas stays in a
// layer of its own, shown above the widgets beneath it, until Refresh() wipes
// it out; so a curve survives any repaint of the window.
//
// The box is opaque: it shows what lies beneath it from a picture of its own,
// made by asking the widgets beneath to render themselves, with the layer laid
// over it. A redraw then repaints only the pixels whose colour changes, and Qt
// never paints the widgets beneath for it. Qt does not repaint a widget that
// an opaque one covers (Qt 6.4.2's repaint manager drops that part of a
// widget's update() before it paints), so the box renders the widgets beneath
// again wherever
// one of them asked Qt to repaint it, for whatever change: the box reads that
// from Qt before each repaint of the window, and the widgets beneath need not
// report anything. Where Qt asks the box to repaint more than it asked for
// itself (an expose, a widget beneath moved or hidden), it renders that too.
//
// What changes between redraws beneath the written pixels (the chart's tools)
// is no widget but an Underlay of the box: painted by the box over the widgets
// beneath, and repainted where it says it changed. It has no other way onto
// the screen, so a change it does not report shows at once as missing, never
// as a stale picture.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    // Drawn by the box between the widgets beneath and the written pixels.
    class Underlay
    {
    public:
        virtual ~Underlay() = default;
        // Paints area (box coordinates, device-independent pixels); painter
        // is clipped to it and scaled to the box's device pixel ratio.
        virtual void paintUnderlay(QPainter &painter, const QRegion &area) = 0;

    protected:
        Underlay() = default;
        Underlay(const Underlay &) = default;
        Underlay &operator=(const Underlay &) = default;
    };

    explicit TPaintBox(QWidget *parent = nullptr);

    // The one underlay, or none; the box does not own it.
    void setUnderlay(Underlay *underlay);
    // The underlay changed in area: painted again before the box shows it.
    void underlayChanged(const QRegion &area) { beneathChanged(area); }

    // Sets one pixel in the box's own coordinates; pixels outside are dropped.
    // Free of calls into Qt: a curve is several thousand of these.
    void SetPixel(int x, int y, QRgb colour)
    {
        // Negative places become large ones: one comparison each way.
        if (unsigned(x) >= unsigned(m_width) || unsigned(y) >= unsigned(m_height))
            return;
        const std::size_t at = std::size_t(y) * std::size_t(m_width) + std::size_t(x);
        // A curve's pixels take turns between two colours, its middle and its
        // edges: both are at hand without a search.
        quint8 index;
        if (colour == m_recent[0].colour)
            index = m_recent[0].index;
        else if (colour == m_recent[1].colour)
            index = m_recent[1].index;
        else
            index = indexFor(colour, at);
        m_layer[at] = index;
        m_written.push_back(packed(x, y));
        scheduleFlush();
    }

    // Wipes out everything written since the last refresh.
    void Refresh();

    // The written pixels (premultiplied), transparent elsewhere.
    QImage canvas() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // A pixel's place as one number: a list of these is cheaper to keep
    // than any shape of the written area.
    static quint32 packed(int x, int y) { return quint32(y) << 16 | quint32(x); }
    static int column(quint32 place) { return int(place & 0xffff); }
    static int row(quint32 place) { return int(place >> 16); }

    // Per column, the rows from the first to the last pixel added.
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
        void clear();
        bool isEmpty() const { return m_first > m_last; }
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
    void showWrites();
    void requestUpdate(const QRegion &region);
    void beneathChanged(const QRegion &area);
    void watchWindow();
    void takeRepaintsBeneath();
    void takeRepaints(QWidget *widget, QPoint origin);
    template<typename Function>
    void forEachTouched(Function &&function) const;
    template<int Ratio>
    bool composeChangedPixels();
    void keepWrittenListShort();

    bool compositionFitsScreen() const;
    void renderBeneath(const QRegion &area);
    void paintUnderlay(const QRegion &area);
    void compose(const QRegion &area);
    template<int Ratio>
    bool stampWrittenPixels(const QRegion &area);

    // The written pixels as an index into the colours written, one byte each
    // rather than four: a curve has a few colours and covers a few thousand of
    // the box's half a million pixels. 0 is nothing written; a pixel past the
    // table's 254 colours is Other, its colour kept apart.
    static constexpr quint8 Other = 255;
    quint8 indexFor(QRgb colour, std::size_t at);
    QRgb colourAt(std::size_t at) const
    {
        const quint8 index = m_layer[at];
        return index == Other ? m_others.at(at) : m_colours[index];
    }
    QRgb colourAt(int x, int y) const { return colourAt(std::size_t(y) * std::size_t(m_width) + std::size_t(x)); }

    std::vector<quint8> m_layer;
    std::array<QRgb, Other> m_colours = {}; // [0] is nothing written
    int m_colourCount = 1;
    std::unordered_map<std::size_t, QRgb> m_others;
    // The last two colours looked up in the table, and their indexes.
    struct Recent
    {
        QRgb colour = 0;
        quint8 index = 0;
    };
    std::array<Recent, 2> m_recent = {};
    int m_width = 0;
    int m_height = 0;
    // Every write since the last refresh, repeats included, and how many of
    // them the last flush has shown; what was wiped out since the last flush.
    std::vector<quint32> m_written;
    std::size_t m_shownWrites = 0;
    std::vector<quint32> m_wiped;
    ColumnSpans m_changed; // pixels of a flush whose colour changed
    bool m_flushPosted = false;

    // In device pixels: what the widgets beneath show, and that with the layer
    // over it, which is what the box shows.
    QImage m_beneath;
    Underlay *m_underlay = nullptr;
    QImage m_composed;
    QRegion m_staleBeneath; // to be rendered again before it is shown
    QRegion m_requested;    // asked to be repainted by the box itself, not yet painted
};
