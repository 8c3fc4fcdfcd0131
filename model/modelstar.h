#pragma once

// The star of the exercise as the program models it. The chart picture is
// computed from this temperature, and a student's answer is checked against
// it; it is never shown.
namespace ModelStar {

constexpr double Temperature = 25000.0; // K, of the black body under the lines

// What the star is known by where its answers are counted.
constexpr const char *Name = "Tavelin";

} // namespace ModelStar
