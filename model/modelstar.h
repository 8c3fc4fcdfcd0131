#pragma once

#include <cstdint>

// The star of the exercise as the program models it. The chart picture is
// computed from these constants, and a student's answer is checked against
// the temperature; it is never shown.
namespace ModelStar {

constexpr double Temperature = 25000.0; // K, of the black body under the lines
// With this seed's noise the short piece's brightest bin, 109.8 to 110.0 nm,
// is the chart's highest point, clear of the title in its upper left corner.
constexpr std::uint64_t NoiseSeed = 25000;
// The short piece's calibration lies well above the long piece's: the two were
// scaled independently, as two instruments' fluxes often disagree; the user
// fits the curve to the long piece and compares no heights across the gap.
// The long piece's factor puts the model's broad maximum, at 132.7 nm, 264
// pixels above the zero line. A 25,000 K black body has only fallen to 0.61 of
// its peak by 190 nm, so the right edge stays high.
constexpr double ShortPieceScale = 507.0; // chart pixels per unit of normalised flux
constexpr double LongPieceScale = 281.0;

// What the star is known by where its answers are counted.
constexpr const char *Name = "Tavelin";

} // namespace ModelStar
