#include "chartoverlay.h"

#include "tpaintbox.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <tuple>

ChartOverlay::ChartOverlay(QWidget *parent)
    : QWidget(parent)
{
    // The pointer's events belong to the chart beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

namespace {

// Whether the Wien marks of two temperatures look the same: the line in the
// same column, or the arrow at the same edge, with the same value written. A
// step of the temperature bar often leaves the mark as it is.
bool sameWienMark(int kelvin, int otherKelvin)
{
    const auto look = [](int k) {
        const double wavelength = ChartPainting::wienWavelength(k);
        const int column = CurveMapping::column(wavelength);
        // The value as the label rounds it, to one decimal. Near a tie the
        // C library and QLocale might round apart: there a change is assumed.
        const double tenths = wavelength * 10;
        const bool nearTie = std::abs(tenths - std::floor(tenths) - 0.5) < 1e-6;
        std::array<char, 32> digits{};
        std::snprintf(digits.data(), digits.size(), "%.1f", wavelength);
        return std::tuple(column < 0 ? -1 : std::min(column, CurveMapping::Width), digits, nearTie);
    };
    const auto shown = look(kelvin);
    return shown == look(otherKelvin) && !std::get<2>(shown);
}

} // namespace

void ChartOverlay::setWienMark(std::optional<int> kelvin)
{
    if (kelvin == m_wienKelvin)
        return;
    if (kelvin && m_wienKelvin && sameWienMark(*kelvin, *m_wienKelvin)) {
        m_wienKelvin = kelvin;
        return;
    }
    if (m_wienKelvin)
        changed(m_wienRect);
    m_wienKelvin = kelvin;
    m_wienRect = m_wienKelvin ? ChartPainting::wienMarkRect(*m_wienKelvin) : QRect();
    if (m_wienKelvin)
        changed(m_wienRect);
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
    if (m_wienKelvin && event->region().intersects(m_wienRect))
        ChartPainting::paintWienMark(painter, *m_wienKelvin);
    if (m_lymanMarks || !m_pins.empty()) {
        for (const QRect &rect : event->region())
            painter.drawImage(rect, m_staticLayer, QRectF(rect.topLeft() * ratio, rect.size() * ratio));
    }
    if (m_guide && event->region().intersects(ChartPainting::guideRect(*m_guide)))
        ChartPainting::paintGuide(painter, *m_guide);
}
