/*
 * Computes m_wienValue last, since SpectralValue already reads m_exponentScale, set in the
 * initialiser list.
 */
#include "planckcurve.h"

PlanckCurve::PlanckCurve(double temperature)
    : m_temperature(temperature)
    , m_exponentScale(PlanckTimesLight / (Boltzmann * temperature))
    , m_wienWavelength(WienConstant / temperature)
{
    m_wienValue = SpectralValue(m_wienWavelength);
}
