#include "spokenfit.h"

#include "chartpainting.h"
#include "fitstatement.h"
#include "handlerguard.h"
#include "tpaintbox.h"

SpokenFit::SpokenFit(const ChartWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(RestMs);
    bindHandler(&m_rest, &QTimer::timeout, this, &SpokenFit::speak);
    connect(window.model, &ChartModel::changed, this,
            [this](ChartModel::Aspects what) { runHandler([&] { chartChanged(what); }); });
}

QString SpokenFit::text() const
{
    const ChartModel *model = m_window.model;
    if (!model->curveOn())
        return tr("Keine Planck-Kurve.");
    const ChartSettings settings = model->settings();
    const std::optional<FitMeasure> measure
        = FitMeasure::of(PlanckCurve(settings.temperature()), settings.zoom, model->star().spectrum());
    //: The curve's temperature and zoom, before its fit is spoken.
    return tr("%1, Zoom %2.").arg(ChartTexts::kelvin(settings.kelvin)).arg(settings.zoom) + QLatin1Char(' ')
        + FitStatement::text(measure) + QLatin1Char(' ') + FitStatement::advice(measure);
}

void SpokenFit::speak()
{
    m_rest.stop();
    m_spoken = text().trimmed();
    m_window.say(m_spoken);
}

void SpokenFit::speakSoon()
{
    // A timer started, nothing more, while no screen reader listens.
    if (m_window.model->curveOn())
        m_rest.start();
}

void SpokenFit::chartChanged(ChartModel::Aspects what)
{
    // A curve switched on is a change of the curve too.
    if (what & (ChartModel::Curve | ChartModel::CurveShown))
        speakSoon();
}
