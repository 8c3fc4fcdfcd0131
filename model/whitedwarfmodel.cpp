/*
 * Builds a table of absorption lines once, in the constructor, which later queries only read. Flux
 * is the black body's normalised value dimmed by exp(-tau), with tau summed over the whole table.
 * A bin's mean averages such fluxes.
 */
#include "whitedwarfmodel.h"

#include <cmath>

WhiteDwarfModel::WhiteDwarfModel(double temperature)
    : m_blackBody(temperature)
{
    const double alphaCentre = LymanSeries::lineCentre(2);
    const double alphaStrength = oscillatorStrength(2);
    for (int n = 2; n <= HighestLevel; ++n) {
        const double centre = LymanSeries::lineCentre(n);
        const double ratio = centre / alphaCentre;
        // At n = 2 ratio and stark are both 1, which leaves AlphaWingStrength and AlphaCoreWidth
        // unscaled; at n = 3 stark is about 2.14.
        const double stark = ratio * ratio * n * (n - 1) / 2.0;
        const double strength
            = AlphaWingStrength * oscillatorStrength(n) / alphaStrength * ratio * ratio * stark * std::sqrt(stark);
        m_lines.push_back({centre, strength, AlphaCoreWidth * stark});
    }
}

// Needs level >= 2, since log(n - 1) is infinite at 1; level 2 gives about 0.416.
double WhiteDwarfModel::oscillatorStrength(int level)
{
    // In logarithms: the powers overflow a double from about n = 60 on.
    const double n = level;
    const double logF = 8.0 * std::log(2.0) + 5.0 * std::log(n) + (2.0 * n - 4.0) * std::log(n - 1.0) - std::log(3.0)
        - (2.0 * n + 4.0) * std::log(n + 1.0);
    return std::exp(logF);
}

double WhiteDwarfModel::continuum(double wavelength) const
{
    return m_blackBody.NormalisedValue(wavelength);
}

double WhiteDwarfModel::opticalDepth(double wavelength) const
{
    double tau = 0.0;
    for (const Line &line : m_lines) {
        const double offset = wavelength - line.centre;
        // The core width keeps the divisor above zero at a line's centre, where alpha's own term
        // is about 14,300.
        const double squared = offset * offset + line.coreWidth * line.coreWidth;
        // x^(5/4) from square roots, which IEEE 754 rounds exactly everywhere.
        tau += line.wingStrength / (squared * std::sqrt(std::sqrt(squared)));
    }
    return tau;
}

double WhiteDwarfModel::flux(double wavelength) const
{
    return continuum(wavelength) * std::exp(-opticalDepth(wavelength));
}

double WhiteDwarfModel::meanFlux(double from, double to) const
{
    // Midpoint rule; 32 samples resolve the narrowest core (0.05 nm) well
    // enough within a 0.2 nm bin.
    constexpr int Samples = 32;
    // A 0.2 nm bin is sampled every 0.00625 nm, starting half a step inside.
    const double step = (to - from) / Samples;
    double sum = 0.0;
    for (int i = 0; i < Samples; ++i)
        sum += flux(from + (i + 0.5) * step);
    return sum / Samples;
}
