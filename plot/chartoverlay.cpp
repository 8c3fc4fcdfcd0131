#include "chartoverlay.h"

#include <QPainter>

#include <algorithm>

ChartOverlay::ChartOverlay(const ChartModel *model, TPaintBox *surface, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_surface(surface)
    , m_layers(ChartLayers::all())
{
    surface->setUnderlay(this);
    connect(model, &ChartModel::changed, this, &ChartOverlay::follow);
    m_painted = model->state();
    m_staticLayout = ChartLayers::layout(m_painted);
    measureAreas();
    showWhenNeeded();
    // What the model shows already, if anything.
    if (m_shown)
        changed(m_surface->rect());
}

ChartOverlay::~ChartOverlay()
{
    m_surface->setUnderlay(nullptr);
}

void ChartOverlay::follow(ChartModel::Aspects what)
{
    const ChartState &now = m_model->state();
    // A new star has its own picture for the labels to keep off, and a
    // change of a kept layer places the labels anew: all is painted again.
    if ((what & ChartModel::Star) || !ChartLayers::isLayoutOf(m_staticLayout, now)) {
        m_painted = now;
        staticLayerChanged();
        return;
    }
    // Else each layer that moves, shows what changed and is shown says
    // whether its picture changed; the model says nothing where nothing did.
    // Where no layer shown is touched, the copy stays as it is: it differs
    // from the model only in what no layer shows, and a redraw with the tools
    // off costs no more than these questions.
    QRegion area;
    bool touched = false;
    bool shownChanged = false;
    for (std::size_t index = 0; index < m_layers.size(); ++index) {
        const ChartLayer *layer = m_layers[index];
        if (layer->isKept() || !(what & layer->aspects()))
            continue;
        const bool was = layer->isShown(m_painted);
        const bool is = layer->isShown(now);
        if (!was && !is)
            continue;
        touched = true;
        if (!layer->changes(m_painted, now))
            continue;
        shownChanged |= was != is;
        const QRegion before = m_areas[index];
        m_areas[index] = is ? layer->area(now, m_staticLayout) : QRegion();
        area += layer->repaint(m_painted, now, before, m_areas[index]);
    }
    if (!touched)
        return;
    m_painted = now;
    if (!area.isEmpty())
        changed(area);
    if (shownChanged)
        showWhenNeeded();
}

void ChartOverlay::measureAreas()
{
    m_areas.assign(m_layers.size(), QRegion());
    for (std::size_t index = 0; index < m_layers.size(); ++index)
        if (!m_layers[index]->isKept() && m_layers[index]->isShown(m_painted))
            m_areas[index] = m_layers[index]->area(m_painted, m_staticLayout);
}

const ChartPainting::StaticLayout &ChartOverlay::staticLayout()
{
    return m_staticLayout;
}

QImage ChartOverlay::drawnStaticLayer(qreal ratio) const
{
    return m_staticLayerValid && m_staticLayer.devicePixelRatio() == ratio ? m_staticLayer : QImage();
}

namespace {

// Inside the chart's white, clear of the window's grey around it, as the
// information page's frame.
constexpr int FocusRingInset = 2;
constexpr int FocusRingWidth = 3;

QRegion ringArea(const QRect &chart)
{
    const QRect outer = chart.adjusted(FocusRingInset, FocusRingInset, -FocusRingInset, -FocusRingInset);
    return QRegion(outer) - outer.adjusted(FocusRingWidth, FocusRingWidth, -FocusRingWidth, -FocusRingWidth);
}

} // namespace

void ChartOverlay::setFocusRing(const QColor &colour)
{
    if (colour == m_focusRing)
        return;
    m_focusRing = colour;
    changed(ringArea(m_surface->rect()));
    showWhenNeeded();
}

void ChartOverlay::staticLayerChanged()
{
    // Laid out at once, even with nothing kept shown: the Wien mark's label
    // keeps clear of the labels, and the next change is told from this one.
    m_staticLayout = ChartLayers::layout(m_painted);
    m_staticLayerValid = false;
    measureAreas();
    changed(m_surface->rect());
    showWhenNeeded();
}

void ChartOverlay::changed(const QRegion &area)
{
    m_surface->underlayChanged(area);
}

void ChartOverlay::showWhenNeeded()
{
    m_shown = m_focusRing.isValid() || std::any_of(m_layers.begin(), m_layers.end(), [this](const ChartLayer *layer) {
                  return layer->isShown(m_painted);
              });
}

void ChartOverlay::paintUnderlay(QPainter &painter, const QRegion &area)
{
    if (!m_shown)
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const bool kept = ChartLayers::keptShown(m_painted);
    if (kept && (!m_staticLayerValid || m_staticLayer.devicePixelRatio() != ratio)) {
        m_staticLayer = ChartLayers::keptImage(m_painted, m_staticLayout, ratio);
        m_staticLayerValid = true;
    }
    ChartLayers::paint(painter, m_painted, m_staticLayout,
                       {.picture = false, .kept = kept ? m_staticLayer : QImage(), .area = area, .areas = &m_areas});
    // Over everything the tools show, still beneath the live curve.
    if (m_focusRing.isValid())
        for (const QRect &band : ringArea(m_surface->rect()))
            painter.fillRect(band, m_focusRing);
}
