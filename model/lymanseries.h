#pragma once

// The hydrogen Lyman series, transitions n -> 1, in nanometres (vacuum). The
// chart's model spectrum has its troughs at these lines, and the chart's marks
// are drawn at the same ones.
namespace LymanSeries {

// 1/R_H: the wavelength towards which the lines crowd, n -> infinity.
constexpr double Limit = 91.1753;

// Rydberg formula for the line from level n >= 2.
constexpr double lineCentre(int level)
{
    return Limit / (1.0 - 1.0 / (double(level) * level));
}

constexpr double Alpha = lineCentre(2); // 121.567 nm
constexpr double Beta = lineCentre(3);  // 102.572 nm
constexpr double Gamma = lineCentre(4); // 97.254 nm

} // namespace LymanSeries
