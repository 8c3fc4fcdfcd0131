#pragma once

#include <cmath>

// Black-body spectrum of one temperature, normalised to its value at the Wien
// wavelength. Wavelengths are in nanometres, temperatures in kelvin.
//
// The constants are the lesson's rounded values, not CODATA ones: hc/k comes
// out as 14,404,347.8 nm K, so the true peak lies at lambda*T = 2,901,111 nm K
// and normalised values near the Wien wavelength slightly exceed 1. The curve's
// pixels depend on these exact doubles and on the order of the operations.
// WienConstant only normalises the curve; where the curve peaks is
// PeakWienConstant.
class PlanckCurve
{
public:
    static constexpr double Boltzmann = 1.38e-23;          // J/K
    static constexpr double PlanckTimesLight = 1.9878e-16; // J nm
    static constexpr double WienConstant = 2.8978e6;       // nm K
    static constexpr double RadiationConstant = 3.747e13;
    // x = hc / (lambda k T) at the maximum of 1 / (lambda^5 (e^x - 1)): the
    // root of x = 5 (1 - e^-x) other than 0.
    static constexpr double WienEquationRoot = 4.965114231744276;
    // The Wien constant of this curve's own hc/k, 2,901,111 nm K: the textbook
    // 2,897,800 (or CODATA's 2,897,772) comes from other values of h, c and k
    // and would put a mark at the maximum one or two columns left of the
    // curve as drawn.
    static constexpr double PeakWienConstant = PlanckTimesLight / (Boltzmann * WienEquationRoot); // nm K

    // temperature > 0
    explicit PlanckCurve(double temperature);

    // Inline, so that a sweep's evaluations can overlap in the processor
    // instead of waiting on a call each.
    double SpectralValue(double wavelength) const
    {
        const double q = m_exponentScale / wavelength;
        const double e = std::exp(q) - 1.0;
        // lambda^5 by four multiplications from the left; std::pow may round differently.
        const double p = wavelength * wavelength * wavelength * wavelength * wavelength;
        return RadiationConstant / (e * p);
    }
    double NormalisedValue(double wavelength) const { return SpectralValue(wavelength) / m_wienValue; }

    double temperature() const { return m_temperature; }
    double exponentScale() const { return m_exponentScale; }
    double wienWavelength() const { return m_wienWavelength; }
    double wienValue() const { return m_wienValue; }

private:
    double m_temperature;
    double m_exponentScale;
    double m_wienWavelength;
    double m_wienValue = 0.0;
};

struct SweepStep
{
    double sample;  // where the curve is evaluated
    double stepped; // where the value is placed: sample + 0.1 as the sweep added it
};

// The wavelengths at which a curve is drawn, 80 nm to 200 nm in steps of 0.1 nm.
// They come from repeated addition, not from 80 + 0.1 k: the rounding of each
// sum lets them drift just below the decimal grid, which decides one pixel
// column and gives the sweep its 1201st step (the 1200th ends at
// 199.99999999999318, still not above 200).
class WavelengthSweep
{
public:
    static constexpr double Start = 80.0;
    static constexpr double Step = 0.1;
    static constexpr double End = 200.0;

    // Fills in the next step; false once the sweep has passed End.
    bool next(SweepStep &step)
    {
        if (m_wavelength > End)
            return false;
        step.sample = m_wavelength;
        m_wavelength += Step;
        step.stepped = m_wavelength;
        return true;
    }

private:
    double m_wavelength = Start;
};
