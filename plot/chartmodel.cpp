#include "chartmodel.h"

#include "curvemapping.h"
#include "modelstar.h"
#include "starpicture.h"

QString ChartStar::name() const
{
    if (m_code)
        return QString::fromStdString(m_code->text());
    // A star that is neither Tavelin nor a practice star has no name to show.
    return isTavelin() ? QString::fromLatin1(ModelStar::Name) : QString();
}

const Spectrum &ChartStar::spectrum() const
{
    if (!m_spectrum)
        m_spectrum = std::make_shared<const Spectrum>(m_star.spectrum());
    return *m_spectrum;
}

const LessonFigures &ChartStar::figures() const
{
    if (isTavelin()) {
        static const LessonFigures tavelin = LessonFigures::of(Star::tavelin());
        return tavelin;
    }
    if (!m_figures)
        m_figures = std::make_shared<const LessonFigures>(LessonFigures::of(m_star));
    return *m_figures;
}

std::shared_ptr<const ChartSpace> ChartStar::space() const
{
    if (isTavelin()) {
        // Every chart of Tavelin shares one.
        static const std::shared_ptr<const ChartSpace> tavelin
            = ChartSpace::of(StarPicture::of(m_star), StarPicture::titleRect(std::nullopt));
        return tavelin;
    }
    if (!m_space)
        m_space = ChartSpace::of(StarPicture::of(m_star, 1, &spectrum()), StarPicture::titleRect(m_code));
    return m_space;
}

ChartModel::ChartModel(QObject *parent)
    : QObject(parent)
{ }

void ChartModel::setStar(const ChartStar &star)
{
    if (star == m_star)
        return;
    const bool hadPins = !m_pins.empty();
    m_keptPins[m_star.name()] = {std::move(m_pins), m_nextSlot};
    m_star = star;
    KeptPins pins = std::move(m_keptPins[m_star.name()]);
    m_keptPins.erase(m_star.name());
    m_pins = std::move(pins.pins);
    m_nextSlot = pins.nextSlot;
    emit changed(hadPins || !m_pins.empty() ? Aspects(Star | Pins) : Aspects(Star));
}

void ChartModel::setSettings(ChartSettings settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    emit changed(Curve);
}

void ChartModel::setCurveOn(bool on)
{
    if (on == m_curveOn)
        return;
    m_curveOn = on;
    emit changed(CurveShown);
}

void ChartModel::setWienMark(bool on)
{
    if (on == m_wienMark)
        return;
    m_wienMark = on;
    emit changed(Marks);
}

void ChartModel::setLymanMarks(bool on)
{
    if (on == m_lymanMarks)
        return;
    m_lymanMarks = on;
    emit changed(Marks);
}

std::optional<int> ChartModel::wienMarkShown() const
{
    return m_curveOn && m_wienMark ? std::optional(m_settings.kelvin) : std::nullopt;
}

void ChartModel::setResiduals(bool on)
{
    if (on == m_residuals)
        return;
    m_residuals = on;
    emit changed(Residuals);
}

std::optional<ChartSettings> ChartModel::residualsShown() const
{
    return m_curveOn && m_residuals ? std::optional(m_settings) : std::nullopt;
}

bool ChartModel::pinCurve()
{
    if (!m_curveOn)
        return false;
    pin(m_settings);
    return true;
}

void ChartModel::pin(ChartSettings settings)
{
    if (m_pins.size() == CurveMapping::MaximumPins)
        m_pins.erase(m_pins.begin());
    m_pins.push_back({settings, m_nextSlot});
    // The replaced curve's colour goes to the new one, so that the colours
    // shown stay apart.
    m_nextSlot = (m_nextSlot + 1) % int(CurveMapping::MaximumPins);
    emit changed(Pins);
}

void ChartModel::unpinCurves()
{
    m_nextSlot = 0;
    if (m_pins.empty())
        return;
    m_pins.clear();
    emit changed(Pins);
}

void ChartModel::setGuide(std::optional<QPoint> pointer, std::optional<double> wavelength)
{
    if (!pointer)
        wavelength.reset();
    if (pointer == m_guide && wavelength == m_guideWavelength)
        return;
    m_guide = pointer;
    m_guideWavelength = wavelength;
    emit changed(Guide);
}
