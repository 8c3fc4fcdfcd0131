#include "fitstatement.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

// What one decimal shows of a value: a tiny value of either sign is zero.
bool roundsToZero(double value)
{
    return std::abs(value) < 0.05;
}

QString percent(double value)
{
    //: A percentage with one decimal; the space before the sign is kept from breaking.
    QString text = FitStatement::tr("%1 %").arg(QLocale().toString(std::abs(value), 'f', 1));
    return text.replace(QLatin1Char(' '), QChar(0x00a0));
}

} // namespace

QString FitStatement::text(const std::optional<FitMeasure> &measure)
{
    if (!measure)
        return tr("Anpassung 140–190 nm: nicht messbar.");
    const QString height = roundsToZero(measure->offset) ? tr("Kurve in der Höhe passend")
        : measure->offset > 0                            ? tr("Kurve %1 zu hoch").arg(percent(measure->offset))
                                                         : tr("Kurve %1 zu tief").arg(percent(measure->offset));
    const QString slope = roundsToZero(measure->tilt) ? tr("fällt wie die Daten ab")
        : measure->tilt > 0                           ? tr("fällt %1 zu steil ab").arg(percent(measure->tilt))
                                                      : tr("fällt %1 zu flach ab").arg(percent(measure->tilt));
    //: The fit of the curve on the slope; %3 is the quality in units of the noise.
    return tr("Anpassung 140–190 nm: %1, %2, Güte %3 (1 = so gut, wie das Rauschen erlaubt).")
        .arg(height, slope, QLocale().toString(measure->quality, 'f', 1));
}

QString FitStatement::of(const ChartSettings &settings, const Spectrum &spectrum)
{
    return text(FitMeasure::of(PlanckCurve(settings.temperature()), settings.zoom, spectrum));
}

QString FitStatement::advice(const std::optional<FitMeasure> &measure)
{
    if (!measure)
        return {};
    // The zoom mends the height alone; the slope only the temperature, which
    // a student hearing "too high" would otherwise lower.
    QStringList steps;
    if (!roundsToZero(measure->offset))
        steps << (measure->offset > 0 ? tr("Zoom senken") : tr("Zoom erhöhen"));
    if (!roundsToZero(measure->tilt))
        steps << (measure->tilt > 0 ? tr("kühler") : tr("wärmer"));
    //: Said after the fit: what to change, then whether the curve lies in the noise.
    QString said = steps.isEmpty() ? tr("Passt.") : tr("%1.").arg(steps.join(QStringLiteral(", ")));
    said.front() = said.front().toUpper();
    // Compared as said, with one decimal.
    if (std::round(measure->quality * 10.0) <= NoiseQuality * 10.0)
        said += QLatin1Char(' ') + tr("Im Rauschen (Güte bis %1).").arg(QLocale().toString(NoiseQuality, 'f', 1));
    return said;
}
