#pragma once

#include "fitmeasure.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// The fit measure in words, as a screen reader speaks it with the chart:
// how far the curve lies above or below the data on the slope, how much more
// or less steeply it falls, and the quality in units of the noise.
class FitStatement
{
    Q_DECLARE_TR_FUNCTIONS(FitStatement)

public:
    // "Anpassung am Abfall 140–190 nm: Kurve 3,1 % zu hoch, 4,0 % zu steil;
    // Güte 1,2 (1 = so gut, wie das Rauschen erlaubt)."
    static QString text(const std::optional<FitMeasure> &measure);
};
