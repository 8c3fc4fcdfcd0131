#include "chartoverlay.h"

#include "bandedcopy.h"
#include "residualstrip.h"

#include <QPainter>

ChartOverlay::ChartOverlay(const ChartModel *model, TPaintBox *surface, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_surface(surface)
{
    surface->setUnderlay(this);
    connect(model, &ChartModel::changed, this, &ChartOverlay::follow);
    // What the model shows already, if anything.
    follow(ChartModel::Marks | ChartModel::Guide | ChartModel::Residuals
           | (model->pins().empty() ? ChartModel::Aspects() : ChartModel::Aspects(ChartModel::Pins)));
}

ChartOverlay::~ChartOverlay()
{
    m_surface->setUnderlay(nullptr);
}

void ChartOverlay::follow(ChartModel::Aspects what)
{
    // The model says nothing where nothing changed: its pins have, and of
    // its marks perhaps only the Wien mark.
    // A new star has its own picture for the labels to keep off.
    if ((what & (ChartModel::Pins | ChartModel::Star)) || m_lymanMarks != m_model->lymanMarks()) {
        m_lymanMarks = m_model->lymanMarks();
        staticLayerChanged();
    }
    if (what & (ChartModel::Marks | ChartModel::Curve | ChartModel::CurveShown))
        setWienMark(m_model->wienMarkShown());
    if (what & (ChartModel::Guide | ChartModel::Star))
        setGuide(m_model->guide(), m_model->guideWavelength(), bool(what & ChartModel::Star));
    if (what & (ChartModel::Residuals | ChartModel::Curve | ChartModel::CurveShown | ChartModel::Star))
        setResiduals(m_model->residualsShown(), bool(what & ChartModel::Star));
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
        m_staticLayout = ChartPainting::layoutStatic(m_model->star().space(), m_lymanMarks, m_model->pins(),
                                                     m_residuals.has_value());
        m_staticLayoutValid = true;
    }
    return m_staticLayout;
}

QImage ChartOverlay::drawnStaticLayer(qreal ratio) const
{
    return m_staticLayerValid && m_staticLayer.devicePixelRatio() == ratio ? m_staticLayer : QImage();
}

void ChartOverlay::setGuide(std::optional<QPoint> pointer, std::optional<double> wavelength, bool starChanged)
{
    if (pointer == m_guide && wavelength == m_guideWavelength && !(starChanged && pointer))
        return;
    if (m_guide)
        changed(m_guideRect);
    m_guide = pointer;
    m_guideWavelength = wavelength;
    m_guideRect = m_guide ? ChartPainting::guideRect(*m_model->star().space(), *m_guide, m_guideWavelength) : QRect();
    if (m_guide)
        changed(m_guideRect);
    showWhenNeeded();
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

void ChartOverlay::setResiduals(std::optional<ChartSettings> settings, bool starChanged)
{
    if (settings == m_residuals && !(starChanged && settings))
        return;
    const bool shownBefore = m_residuals.has_value();
    m_residuals = settings;
    // Shown or hidden, the labels make room for it or take the room back;
    // while it stays, only the strip changes, never the range mark.
    if (shownBefore != m_residuals.has_value())
        staticLayerChanged();
    else
        changed(m_model->star().space()->residualBox());
}

void ChartOverlay::staticLayerChanged()
{
    m_staticLayoutValid = false;
    m_staticLayerValid = false;
    // The Wien mark's label may have to move out of the way.
    placeWienMark();
    changed(m_surface->rect());
    showWhenNeeded();
}

void ChartOverlay::changed(const QRegion &area)
{
    m_surface->underlayChanged(area);
}

void ChartOverlay::showWhenNeeded()
{
    m_shown
        = m_wienKelvin || m_lymanMarks || !m_model->pins().empty() || m_guide || m_residuals || m_focusRing.isValid();
}

void ChartOverlay::paintUnderlay(QPainter &painter, const QRegion &area)
{
    if (!m_shown)
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (!m_staticLayerValid || m_staticLayer.devicePixelRatio() != ratio) {
        m_staticLayer = ChartPainting::staticLayer(staticLayout(), ratio);
        m_staticLayerValid = true;
    }

    // The strip lowest of all: a mark like the others, laid out around it.
    if (m_residuals && area.intersects(ResidualStrip::area(m_model->star().space()->residualBox())))
        ResidualStrip::paint(painter, *m_residuals, m_model->star().spectrum(), m_model->star().space()->residualBox());
    // Marks beneath the comparison curves: the Wien mark is the one mark that
    // moves, so it is painted here, under the layer that holds the rest.
    if (m_wienKelvin && area.intersects(m_wienRect))
        ChartPainting::paintWienMark(painter, *m_wienKelvin, staticLayout());
    if (m_lymanMarks || !m_model->pins().empty())
        drawInBands(painter, m_staticLayer, area);
    if (m_guide && area.intersects(m_guideRect))
        ChartPainting::paintGuide(painter, *m_model->star().space(), *m_guide, m_guideWavelength);
    // Over everything the tools show, still beneath the live curve.
    if (m_focusRing.isValid())
        for (const QRect &band : ringArea(m_surface->rect()))
            painter.fillRect(band, m_focusRing);
}
