#pragma once

#include "chartsettings.h"
#include "fitmeasure.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

struct Spectrum;

// The fit measure as one sentence in the program's language, the same in the
// residual strip, in the chart's description for screen readers and in the
// picture of a result: "Anpassung 140–190 nm: Kurve 0,3 % zu hoch, fällt
// 0,2 % zu steil ab, Güte 1,0 (1 = so gut, wie das Rauschen erlaubt)." The
// signs become words a student reads without a convention: too high or too
// low, falling too steeply (too hot) or too gently (too cold).
class FitStatement
{
    Q_DECLARE_TR_FUNCTIONS(FitStatement)

public:
    // One decimal, as the program's language writes it; a value that rounds
    // to zero is said to fit.
    static QString text(const std::optional<FitMeasure> &measure);

    // The measure of the curve of settings on spectrum, said.
    static QString of(const ChartSettings &settings, const Spectrum &spectrum);

    // The highest quality at which a curve still counts as lying in the
    // noise band on the slope: its mean systematic distance from the data is
    // then about one noise width, sqrt(1.5^2 - 1) = 1.1, the band's edge.
    static constexpr double NoiseQuality = 1.5;

    // What to do about the measure, for those who hear it rather than see the
    // strip: which control mends the height, which the slope ("Zoom senken,
    // kühler."), and whether the curve lies in the noise. Empty where nothing
    // is measured.
    static QString advice(const std::optional<FitMeasure> &measure);
};
