#include "chartoverlay.h"

#include "bandedcopy.h"
#include "tpaintbox.h"

#include <QPaintEvent>
#include <QPainter>

ChartOverlay::ChartOverlay(const ChartModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    // The pointer's events belong to the chart beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(model, &ChartModel::changed, this, &ChartOverlay::follow);
    // What the model shows already, if anything.
    follow(ChartModel::Marks | ChartModel::Guide
           | (model->pins().empty() ? ChartModel::Aspects() : ChartModel::Aspects(ChartModel::Pins)));
}

void ChartOverlay::follow(ChartModel::Aspects what)
{
    // The model says nothing where nothing changed: its pins have, and of
    // its marks perhaps only the Wien mark.
    if ((what & ChartModel::Pins) || m_lymanMarks != m_model->lymanMarks()) {
        m_lymanMarks = m_model->lymanMarks();
        staticLayerChanged();
    }
    if (what & (ChartModel::Marks | ChartModel::Curve | ChartModel::CurveShown))
        setWienMark(m_model->wienMarkShown());
    if (what & ChartModel::Guide)
        setGuide(m_model->guide());
}

void ChartOverlay::setWienMark(std::optional<int> kelvin)
{
    if (kelvin == m_wienKelvin)
        return;
    // A step of the temperature bar often leaves the mark as it is, or moves
    // only its value: then only that is repainted.
    std::optional<QRect> label;
    if (kelvin && m_wienKelvin) {
        const ChartPainting::WienLook look = ChartPainting::wienLook(*kelvin);
        const ChartPainting::WienLook shown = ChartPainting::wienLook(*m_wienKelvin);
        if (look == shown) {
            m_wienKelvin = kelvin;
            return;
        }
        if (look.place == shown.place)
            label = ChartPainting::labelArea(m_wienLabel);
    }
    const QRegion before = label ? QRegion(*label) : QRegion(m_wienRect);
    m_wienKelvin = kelvin;
    placeWienMark();
    changed(before + (label ? ChartPainting::labelArea(m_wienLabel) : m_wienRect));
    showWhenNeeded();
}

void ChartOverlay::placeWienMark()
{
    m_wienLabel = {};
    m_wienRect = m_wienKelvin ? ChartPainting::wienMarkRect(*m_wienKelvin, staticLayout(), &m_wienLabel) : QRect();
}

const ChartPainting::StaticLayout &ChartOverlay::staticLayout()
{
    if (!m_staticLayoutValid) {
        m_staticLayout = ChartPainting::layoutStatic(m_lymanMarks, m_model->pins());
        m_staticLayoutValid = true;
    }
    return m_staticLayout;
}

void ChartOverlay::setGuide(std::optional<QPoint> pointer)
{
    if (pointer == m_guide)
        return;
    if (m_guide)
        changed(ChartPainting::guideRect(*m_guide));
    m_guide = pointer;
    if (m_guide)
        changed(ChartPainting::guideRect(*m_guide));
    showWhenNeeded();
}

void ChartOverlay::staticLayerChanged()
{
    m_staticLayoutValid = false;
    m_staticLayerValid = false;
    // The Wien mark's label may have to move out of the way.
    placeWienMark();
    changed(rect());
    showWhenNeeded();
}

void ChartOverlay::changed(const QRegion &area)
{
    update(area);
    TPaintBox::widgetBeneathChanged(this, area);
}

void ChartOverlay::showWhenNeeded()
{
    setVisible(m_wienKelvin || m_lymanMarks || !m_model->pins().empty() || m_guide);
}

void ChartOverlay::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (!m_staticLayerValid || m_staticLayer.devicePixelRatio() != ratio) {
        m_staticLayer = ChartPainting::staticLayer(staticLayout(), ratio);
        m_staticLayerValid = true;
    }

    QPainter painter(this);
    painter.setClipRegion(event->region());
    // Marks beneath the comparison curves: the Wien mark is the one mark that
    // moves, so it is painted here, under the layer that holds the rest.
    if (m_wienKelvin && event->region().intersects(m_wienRect))
        ChartPainting::paintWienMark(painter, *m_wienKelvin, staticLayout());
    if (m_lymanMarks || !m_model->pins().empty())
        drawInBands(painter, m_staticLayer, event->region());
    if (m_guide && event->region().intersects(ChartPainting::guideRect(*m_guide)))
        ChartPainting::paintGuide(painter, *m_guide);
}
