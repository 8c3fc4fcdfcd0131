#pragma once

#include "lymanseries.h"
#include "planckcurve.h"

#include <vector>

// Ultraviolet flux of a hot white dwarf with a pure-hydrogen atmosphere, as a
// simple absorbing layer in front of a black body:
//
//     F(lambda) = B(lambda, T) / B(lambda_Wien, T) * exp(-tau(lambda))
//
// B is the program's own PlanckCurve, so the continuum under the lines has
// exactly the shape of the curve the user lays over the chart. tau is the
// summed optical depth of the hydrogen Lyman lines n -> 1, n = 2 ... HighestLevel.
//
// Each line has a pressure-broadened profile with the quasi-static (Holtsmark)
// far wing of the linear Stark effect, which falls as the -5/2 power of the
// distance from the line centre:
//
//     tau_n(lambda) = S_n / ((lambda - lambda_n)^2 + g_n^2)^(5/4)
//
// g_n only keeps the saturated core finite; the wings decide the picture.
// The lines are tied to Lyman alpha by the physics of hydrogen instead of
// being tuned one by one:
//   lambda_n = LymanSeries::lineCentre(n)                      (Rydberg formula)
//   f_n      = 2^8 n^5 (n-1)^(2n-4) / (3 (n+1)^(2n+4))          (exact oscillator strength)
//   w_n      = (lambda_n/lambda_2)^2 * n(n-1)/2                 (largest linear Stark shift,
//                                                                 in wavelength, relative to alpha)
//   S_n      = AlphaWingStrength * (f_n/f_2) * (lambda_n/lambda_2)^2 * w_n^(3/2)
//   g_n      = AlphaCoreWidth * w_n
// The factor w^(3/2) is the Holtsmark wing's dependence on the Stark
// coefficient, (lambda^2 f) the line's integrated absorption.
//
// Levels above HighestLevel are dissolved by the fields of neighbouring ions
// (Inglis-Teller): their absorption merges into the Lyman continuum below the
// series limit, 91.2 nm. The chart begins at about 89.4 nm, so the limit lies
// on it, but the short piece starts at 93 nm: no bin and no stretch of the
// drawn model reaches the continuum, and the model leaves it out.
//
// The lines are kept the same at every temperature, so that stars differ only
// in the continuum the exercise is about; in a real atmosphere their wings
// change with temperature and gravity.
class WhiteDwarfModel
{
public:
    static constexpr int HighestLevel = 12;
    // nm^(5/2). Sets the width of all troughs together; with it the Lyman
    // alpha wing pushes the long piece's maximum of a 25,000 K star out to
    // about 133 nm.
    static constexpr double AlphaWingStrength = 8.0;
    static constexpr double AlphaCoreWidth = 0.05; // nm

    // temperature in kelvin, > 0
    explicit WhiteDwarfModel(double temperature);

    double temperature() const { return m_blackBody.temperature(); }
    double continuum(double wavelength) const;
    double opticalDepth(double wavelength) const;
    double flux(double wavelength) const;
    // The mean flux over [from, to], as one detector bin collects it.
    double meanFlux(double from, double to) const;

    static double oscillatorStrength(int level);

private:
    struct Line
    {
        double centre;
        double wingStrength;
        double coreWidth;
    };

    PlanckCurve m_blackBody;
    std::vector<Line> m_lines;
};
