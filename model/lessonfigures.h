#pragma once

#include "star.h"

// What the exercise asks of one star and what its answer check accepts,
// worked out from the star's own noise-free spectrum rather than carried over
// from Tavelin's numbers: the answer the slope gives, how finely the chart
// can tell temperatures apart there, and the answers of the two mistakes the
// exercise is about.
//
// Everything is measured with the curve as the chart draws it
// (FitMeasure::curveHeight) against the long piece's bins from 140 to 190 nm
// without their noise, each weighted by 1 / sigma^2 of its noise, on the
// temperature bar's 10 K steps.
struct LessonFigures
{
    static constexpr int KelvinStep = 10;

    // The gates for an uncertainty, in steps s (see step): under 0.3 s a
    // claim is finer than a third of what moves the curve by the noise; over
    // 6 s it holds so many temperatures that judging T would only hand out
    // bounds.
    static constexpr double FinestInSteps = 0.3;
    static constexpr double WidestInSteps = 6.0;
    // Tavelin keeps the gates its exercise was made with: they bracket its
    // s to 3 s as the rule asks (its s is 463 K).
    static constexpr double TavelinFinest = 300.0;  // K
    static constexpr double TavelinWidest = 2000.0; // K
    // How far the maxima answer lies from the key at least, for the lesson
    // to show: further than the eye's 1,000 K on the slope and than two
    // steps s.
    static constexpr double LeastMaximaDistance = 1500.0; // K

    // The colour temperature of the slope: the curve that, with its height
    // fitted, best matches the noise-free bins from 140 to 190 nm. What a
    // careful fit on the chart gives; below the black body's temperature,
    // by 20 K at 14,000 K to 320 K at 36,000 K, as the wings of the Lyman
    // lines bend the slope.
    int key = 0; // K
    // s: how many kelvin move the height-refitted curve at 140 nm by one
    // sigma of the noise there, the temperature step the chart can just show.
    double step = 0.0; // K
    // That sigma: the noise of the first bin of the slope, in chart pixels.
    double noiseAtSlopeStart = 0.0;
    // The curve whose drawn peak sits on the long piece's highest point
    // behind the Lyman alpha trough: the answer of matching the maxima.
    int maximaAnswer = 0; // K
    // The curve kept at the height that matched the maxima and moved by its
    // temperature alone until it lies best on the slope: the answer of a
    // curve not fitted in height again.
    int unrefittedAnswer = 0; // K
    // The noise-free bins' value at 190 nm over the one at 140 nm: below 1
    // where the data fall over the slope.
    double slopeRatio = 0.0;
    // The gates of the answer check for this star.
    double finestReadable = 0.0; // K
    double widestUseful = 0.0;   // K

    // About 2 ms; a caller that needs the figures often keeps them.
    static LessonFigures of(const Star &star);

    // Whether the star teaches what the exercise is about: its data fall from
    // 140 to 190 nm, and matching the maxima gives a temperature that the
    // chart tells apart from the slope's.
    bool makesLesson() const;
    double maximaDistance() const;
};
