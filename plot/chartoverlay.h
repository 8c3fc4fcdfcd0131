#pragma once

#include "chartlayers.h"
#include "chartmodel.h"
#include "chartpainting.h"
#include "tpaintbox.h"

#include <QColor>
#include <QImage>
#include <QObject>

#include <optional>
#include <vector>

// The chart's tools on screen: the layers of ChartLayers, painted from the
// model's state whenever the chart area is repainted. The drawing surface of
// the live curve paints it over the chart picture and under the live curve,
// so the live curve's pixels stay exactly what they are without it, and
// wiping the live curve leaves the tools alone. It is shown only while it
// has something to show, so that it costs a redraw nothing then. What it
// shows is the model's: it follows every change there, and keeps only a copy
// of the state it painted last, to paint again just what changed.
class ChartOverlay : public QObject, public TPaintBox::Underlay
{
    Q_OBJECT

public:
    // Drawn by surface, which must outlive it.
    ChartOverlay(const ChartModel *model, TPaintBox *surface, QObject *parent = nullptr);
    ~ChartOverlay() override;

    // Whether it has anything to show.
    bool isShown() const { return m_shown; }

    // A ring just inside the chart's edge while the chart has the keyboard
    // focus, in this colour; none for an invalid one.
    void setFocusRing(const QColor &colour);
    QColor focusRing() const { return m_focusRing; }

    // The model's state as painted last: the model's in all that a layer
    // shows, once the overlay has followed its last change.
    const ChartState &painted() const { return m_painted; }

    // The kept layers' labels placed; the Wien mark's label keeps clear of
    // them.
    const ChartPainting::StaticLayout &staticLayout();
    // The kept layers drawn at ratio, if the overlay has them drawn already
    // (it keeps them for the screen's ratio); a null image otherwise.
    QImage drawnStaticLayer(qreal ratio) const;

    void paintUnderlay(QPainter &painter, const QRegion &area) override;

private:
    void follow(ChartModel::Aspects what);
    void staticLayerChanged();
    // Each layer's area, for what the model shows now.
    void measureAreas();
    // Repaints area, in the drawing surface above too.
    void changed(const QRegion &area);
    void showWhenNeeded();

    const ChartModel *m_model;
    TPaintBox *m_surface;
    bool m_shown = false;
    const std::vector<const ChartLayer *> &m_layers; // ChartLayers::all()
    // The model's state as last painted, but for what no layer shows, and
    // what each layer of it takes up.
    ChartState m_painted;
    std::vector<QRegion> m_areas;
    QColor m_focusRing;

    // The kept layers, which stay put while the live curve and the Wien mark
    // move: laid out and drawn once, copied on each repaint.
    ChartPainting::StaticLayout m_staticLayout;
    bool m_staticLayoutValid = false;
    QImage m_staticLayer;
    bool m_staticLayerValid = false;
};
