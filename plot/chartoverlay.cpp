#include "chartoverlay.h"

#include "tpaintbox.h"

#include <QPaintEvent>
#include <QPainter>

ChartOverlay::ChartOverlay(QWidget *parent)
    : QWidget(parent)
{
    // The pointer's events belong to the chart beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void ChartOverlay::setWienMark(std::optional<int> kelvin)
{
    if (kelvin == m_wienKelvin)
        return;
    if (m_wienKelvin)
        changed(ChartPainting::wienMarkRect(*m_wienKelvin));
    m_wienKelvin = kelvin;
    if (m_wienKelvin)
        changed(ChartPainting::wienMarkRect(*m_wienKelvin));
    showWhenNeeded();
}

void ChartOverlay::setLymanMarks(bool shown)
{
    if (shown == m_lymanMarks)
        return;
    m_lymanMarks = shown;
    staticLayerChanged();
}

void ChartOverlay::setPinnedCurves(const std::vector<PinnedCurve> &pins)
{
    if (pins == m_pins)
        return;
    m_pins = pins;
    staticLayerChanged();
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
    m_staticLayerValid = false;
    changed(rect());
    showWhenNeeded();
}

void ChartOverlay::changed(const QRect &area)
{
    update(area);
    TPaintBox::widgetBeneathChanged(this, area);
}

void ChartOverlay::showWhenNeeded()
{
    setVisible(m_wienKelvin || m_lymanMarks || !m_pins.empty() || m_guide);
}

void ChartOverlay::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (!m_staticLayerValid || m_staticLayer.devicePixelRatio() != ratio) {
        m_staticLayer = ChartPainting::staticLayer(m_lymanMarks, m_pins, ratio);
        m_staticLayerValid = true;
    }

    QPainter painter(this);
    painter.setClipRegion(event->region());
    // Marks beneath the comparison curves: the Wien mark is the one mark that
    // moves, so it is painted here, under the layer that holds the rest.
    if (m_wienKelvin && event->region().intersects(ChartPainting::wienMarkRect(*m_wienKelvin)))
        ChartPainting::paintWienMark(painter, *m_wienKelvin);
    if (m_lymanMarks || !m_pins.empty()) {
        for (const QRect &rect : event->region())
            painter.drawImage(rect, m_staticLayer, QRectF(rect.topLeft() * ratio, rect.size() * ratio));
    }
    if (m_guide && event->region().intersects(ChartPainting::guideRect(*m_guide)))
        ChartPainting::paintGuide(painter, *m_guide);
}
