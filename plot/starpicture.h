#pragma once

#include "star.h"
#include "starcode.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

// The chart picture of the star shown, with the words that name the star on
// the chart and around it. Tavelin's pictures are the ones the program
// carries; a practice star's are drawn from its spectrum when first asked for.
class StarPicture
{
    Q_DECLARE_TR_FUNCTIONS(StarPicture)

public:
    // The chart of a star at ratio 1 (980 x 580) or 2 (twice the size, for
    // screens of more device pixels and for paper), with that device pixel
    // ratio, 8-bit grey. Each size is drawn only when asked for: the larger
    // one takes four times as long, and most screens never need it. The last
    // few stars' pictures are kept, so that going back and forth between a
    // practice star and Tavelin, or opening the same code again, draws
    // nothing. The star's spectrum, where the caller has it, saves working
    // it out again.
    static QImage of(const Star &star, int ratio = 1, const Spectrum *spectrum = nullptr);

    // "Tavelin", or "Übungsstern K7QF-2MXT": how running text names the star.
    static QString starName(const std::optional<StarCode> &code);
    // "UV-Spektrum von Tavelin": the title on the chart.
    static QString chartTitle(const std::optional<StarCode> &code);
    // Where the title stands on the chart, in the chart's own pixels, on
    // white: Tavelin's where it always stood, a practice star's as wide as
    // its letters need.
    static QRect titleRect(const std::optional<StarCode> &code);
};
