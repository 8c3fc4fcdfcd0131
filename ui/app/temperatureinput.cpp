#include "temperatureinput.h"

#include "chartpainting.h"
#include "chartsettings.h"
#include "language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace TemperatureInput {

std::optional<int> wholeKelvin(const QString &typed)
{
    // Groups of three digits after the first, as a number is written; so
    // "25.5" is refused rather than read as 255. Only the language's own
    // separator (a dot in German, a comma in English): the other one is its
    // decimal mark, and "25.000" is 25 in English, not 25 000.
    const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,3}(?:[ %1\u00a0\u2009\u202f]\\d{3})+|\\d+)[ \u00a0\u2009\u202f]*K?$")
            .arg(QRegularExpression::escape(QLocale().groupSeparator())));
    const QRegularExpressionMatch match = pattern.match(typed.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    bool fits = false;
    const int kelvin = digits.toInt(&fits);
    if (!fits)
        return std::nullopt;
    return kelvin;
}

std::optional<int> parse(const QString &typed)
{
    const std::optional<int> kelvin = wholeKelvin(typed);
    if (!kelvin || *kelvin < ChartSettings::MinimumKelvin || *kelvin > ChartSettings::MaximumKelvin)
        return std::nullopt;
    const int step = ChartSettings::KelvinPerPosition;
    return (*kelvin + step / 2) / step * step;
}

QString refusal(const QString &typed)
{
    const QString minimum = ChartTexts::number(ChartSettings::MinimumKelvin);
    const QString maximum = ChartTexts::number(ChartSettings::MaximumKelvin);
    // A number written as a number is out of range; anything else, "2.5000"
    // among them, is no whole number of kelvin, which is worth saying apart.
    if (wholeKelvin(typed))
        return QCoreApplication::translate("TemperatureInput", "„%1“ liegt nicht zwischen %2 und %3 K.")
            .arg(ProgramLanguage::literal(typed), minimum, maximum);
    return QCoreApplication::translate("TemperatureInput",
                                       "„%1“ ist keine ganze Zahl. Bitte eine Temperatur zwischen %2 und %3 K "
                                       "eingeben.")
        .arg(ProgramLanguage::literal(typed), minimum, maximum);
}

} // namespace TemperatureInput
