#include "fitstatement.h"

#include <QLocale>

#include <cmath>

namespace {

QString percent(double value)
{
    // The sign is in the words ("zu hoch", "zu tief"); the number is a size.
    return QLocale().toString(std::abs(value), 'f', 1);
}

} // namespace

QString FitStatement::text(const std::optional<FitMeasure> &measure)
{
    if (!measure)
        return tr("Am Abfall von 140 bis 190 nm lässt sich die Kurve nicht mit den Daten vergleichen.");
    // Rounded to a tenth, a measure of -0.04 % reads as 0,0 %: neither high
    // nor low then.
    const QString height = std::abs(measure->offset) < 0.05 ? tr("in der Höhe passend")
        : measure->offset > 0                               ? tr("%1 % zu hoch").arg(percent(measure->offset))
                                                            : tr("%1 % zu tief").arg(percent(measure->offset));
    const QString steepness = std::abs(measure->tilt) < 0.05 ? tr("in der Neigung passend")
        : measure->tilt > 0                                  ? tr("%1 % zu steil").arg(percent(measure->tilt))
                                                             : tr("%1 % zu flach").arg(percent(measure->tilt));
    return tr("Anpassung am Abfall von 140 bis 190 nm: Kurve %1, %2; Güte %3 (1 = so gut, wie das Rauschen "
              "erlaubt).")
        .arg(height, steepness, QLocale().toString(measure->quality, 'f', 1));
}
