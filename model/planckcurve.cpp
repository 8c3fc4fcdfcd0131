#include "planckcurve.h"

#include <cmath>

PlanckCurve::PlanckCurve(double temperature)
    : m_temperature(temperature)
    , m_exponentScale(PlanckTimesLight / (Boltzmann * temperature))
    , m_wienWavelength(WienConstant / temperature)
{
    m_wienValue = SpectralValue(m_wienWavelength);
}

double PlanckCurve::SpectralValue(double wavelength) const
{
    const double q = m_exponentScale / wavelength;
    const double e = std::exp(q) - 1.0;
    // lambda^5 by four multiplications from the left; std::pow may round differently.
    const double p = wavelength * wavelength * wavelength * wavelength * wavelength;
    return RadiationConstant / (e * p);
}

double PlanckCurve::NormalisedValue(double wavelength) const
{
    return SpectralValue(wavelength) / m_wienValue;
}
