#pragma once

#include "star.h"
#include "starcode.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

// The chart picture of the star shown, at the screen's resolution and at twice
// it, with the words that name the star on the chart and around it. Tavelin's
// are the pictures the program carries; a practice star's are drawn from its
// spectrum when it is first shown.
class StarPicture
{
    Q_DECLARE_TR_FUNCTIONS(StarPicture)

public:
    QImage picture; // 980 x 580, device pixel ratio 1
    QImage doubled; // twice the size, device pixel ratio 2

    // The pictures of a star, 8-bit grey. The last few stars drawn are kept,
    // so that going back and forth between a practice star and Tavelin, or
    // asking again for the same code, draws nothing.
    static StarPicture of(const Star &star);

    // "Tavelin", or "Übungsstern K7QF-2MXT": how running text names the star.
    static QString starName(const std::optional<StarCode> &code);
    // "UV-Spektrum von Tavelin": the title on the chart.
    static QString chartTitle(const std::optional<StarCode> &code);
    // Where the title stands on the chart, in the chart's own pixels, on
    // white: Tavelin's where it always stood, a practice star's as wide as
    // its letters need.
    static QRect titleRect(const std::optional<StarCode> &code);
};
