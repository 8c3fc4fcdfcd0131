#pragma once

#include "modelstar.h"
#include "spectrum.h"

#include <cstdint>

// A hot hydrogen white dwarf as the exercise shows it: everything a star may
// vary, as a value. Two equal stars have the same spectrum, bit for bit, on
// every machine: the noise comes from NoiseSource, which no standard library
// decides, and the model from IEEE 754 arithmetic and the C library's exp
// and log only.
struct Star
{
    double temperature = ModelStar::Temperature; // K, of the black body under the lines
    std::uint64_t noiseSeed = ModelStar::NoiseSeed;
    // The instruments' calibrations, chart pixels per unit of normalised flux.
    double shortPieceScale = ModelStar::ShortPieceScale;
    double longPieceScale = ModelStar::LongPieceScale;

    struct Range
    {
        double lowest;
        double highest;

        constexpr bool contains(double value) const { return value >= lowest && value <= highest; }
    };

    // Where a star keeps the exercise's chart readable at every temperature
    // of the range, which is the curve's. The normalised flux stays below
    // 0.942 in the short piece and below 1 in the long one, and a deviate
    // of the noise below 6 sigma:
    // - the short piece's highest bin stays below row 46, clear of the
    //   chart's title, up to a scale of 508;
    // - the long piece stays below 340 pixels, leaving the upper right of
    //   the chart empty, and at 40,000 K its right edge (0.2 of its scale)
    //   more than twenty times the noise above the zero line.
    static constexpr Range Temperatures{10000.0, 40000.0};
    static constexpr Range ShortPieceScales{300.0, 508.0};
    static constexpr Range LongPieceScales{200.0, 340.0};

    static Star tavelin() { return Star(); }

    // Whether every quantity lies in its range; spectrum() expects it.
    bool isRealistic() const;
    Spectrum spectrum() const;

    friend bool operator==(const Star &, const Star &) = default;
};
