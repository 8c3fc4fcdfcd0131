/*
 * Holds what the chart shows and tells listeners which aspect changed. Each setter compares first,
 * stores, and emits last, so a slot reading state() sees the finished change. Comparison curves
 * travel with their star: setStar() swaps them, with their colour counter, between the state and a
 * map keyed by star name. ChartStar computes its costly parts on first request and holds them by
 * shared pointer, so copies made afterwards reuse them.
 */
#include "chartmodel.h"

#include "curvemapping.h"
#include "modelstar.h"
#include "starpicture.h"

QString ChartStar::name() const
{
    // The code decides first: a practice star goes by its code even if its values equal Tavelin's.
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
    // Hands over the star's own spectrum, so this call computes that too if nothing has yet.
    if (!m_space)
        m_space = ChartSpace::of(StarPicture::of(m_star, 1, &spectrum()), StarPicture::titleRect(m_code));
    return m_space;
}

ChartModel::ChartModel(QObject *parent)
    : QObject(parent)
{ }

void ChartModel::setStar(const ChartStar &star)
{
    if (star == m_state.star)
        return;
    std::vector<PinnedCurve> &pins = m_state.pins;
    const bool hadPins = !pins.empty();
    // Must run before the star is replaced, since the key is the old star's name.
    m_keptPins[m_state.star.name()] = {std::move(pins), m_nextSlot};
    m_state.star = star;
    // For a star with nothing stored, operator[] makes an empty entry: no pins, slot 0. Erasing it
    // leaves the shown star's pins in m_state alone.
    KeptPins kept = std::move(m_keptPins[star.name()]);
    m_keptPins.erase(star.name());
    pins = std::move(kept.pins);
    m_nextSlot = kept.nextSlot;
    emit changed(hadPins || !pins.empty() ? Aspects(Star | Pins) : Aspects(Star));
}

void ChartModel::setSettings(ChartSettings settings)
{
    if (settings == m_state.settings)
        return;
    m_state.settings = settings;
    emit changed(Curve);
}

void ChartModel::setCurveOn(bool on)
{
    if (on == m_state.curveOn)
        return;
    m_state.curveOn = on;
    emit changed(CurveShown);
}

void ChartModel::setWienMark(bool on)
{
    if (on == m_state.wienMark)
        return;
    m_state.wienMark = on;
    emit changed(Marks);
}

void ChartModel::setLymanMarks(bool on)
{
    if (on == m_state.lymanMarks)
        return;
    m_state.lymanMarks = on;
    // Shares its flag with the Wien mark, so a listener must compare states to tell which one
    // switched.
    emit changed(Marks);
}

void ChartModel::setResiduals(bool on)
{
    if (on == m_state.residuals)
        return;
    m_state.residuals = on;
    emit changed(Residuals);
}

bool ChartModel::pinCurve()
{
    if (!m_state.curveOn)
        return false;
    pin(m_state.settings);
    return true;
}

void ChartModel::pin(ChartSettings settings)
{
    std::vector<PinnedCurve> &pins = m_state.pins;
    if (pins.size() == CurveMapping::MaximumPins)
        pins.erase(pins.begin());
    // If MaximumPins is 3, slots run 0, 1, 2, 0: the fourth pin drops the oldest, slot 0, and
    // takes that slot.
    pins.push_back({settings, m_nextSlot});
    // The replaced curve's colour goes to the new one, so that the colours
    // shown stay apart.
    m_nextSlot = (m_nextSlot + 1) % int(CurveMapping::MaximumPins);
    emit changed(Pins);
}

void ChartModel::unpinCurves()
{
    m_nextSlot = 0;
    if (m_state.pins.empty())
        return;
    m_state.pins.clear();
    emit changed(Pins);
}

void ChartModel::setGuide(std::optional<QPoint> pointer, std::optional<double> wavelength)
{
    // Without a pointer a wavelength means nothing; dropping it before the comparison keeps a
    // repeated hide from emitting.
    if (!pointer)
        wavelength.reset();
    if (pointer == m_state.guide && wavelength == m_state.guideWavelength)
        return;
    m_state.guide = pointer;
    m_state.guideWavelength = wavelength;
    emit changed(Guide);
}
