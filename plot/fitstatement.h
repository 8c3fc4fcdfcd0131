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
};
