#pragma once

#include "lessonfigures.h"

// Whether a student's temperature, given as T +- dT, holds against a star's
// key (LessonFigures). The answer says how it holds, never what the
// temperature is, and it is no oracle: it judges T only for an uncertainty
// the star's chart can honestly give, and it names a side only where the
// answer is one of the exercise's known mistakes, whose side the lesson
// gives away anyway.
namespace AnswerCheck {

enum class Verdict {
    TooPrecise,        // dT below the star's finest readable: T is not judged
    TooVague,          // dT above the star's widest useful: T is not judged
    Consistent,        // |T - key| <= dT
    MaximaCompared,    // |T - maxima answer| <= dT: the maxima matched
    HeightNotRefitted, // |T - unrefitted answer| <= dT: the height left as it was
    Close,             // dT < |T - key| <= 2 dT, on either side alike
    Inconsistent,      // further off, on either side alike
};

// The uncertainty is looked at first: where it is one the chart cannot
// support, nothing is said about T. A mistake is named before "close", so
// that the lesson's own trap is told as such.
constexpr Verdict judge(double temperature, double uncertainty, const LessonFigures &figures)
{
    if (!(uncertainty >= figures.finestReadable))
        return Verdict::TooPrecise;
    if (uncertainty > figures.widestUseful)
        return Verdict::TooVague;
    const auto within = [temperature](double answer, double range) {
        return (temperature > answer ? temperature - answer : answer - temperature) <= range;
    };
    if (within(figures.key, uncertainty))
        return Verdict::Consistent;
    if (within(figures.maximaAnswer, uncertainty))
        return Verdict::MaximaCompared;
    if (within(figures.unrefittedAnswer, uncertainty))
        return Verdict::HeightNotRefitted;
    if (within(figures.key, 2 * uncertainty))
        return Verdict::Close;
    return Verdict::Inconsistent;
}

// T +- dT as the pinned comparison curves give it: the method the check
// points to pins the warmest and the coolest curve that still lie within the
// noise on the slope. T is their midpoint, dT half their difference, both to
// the nearest 10 K, the temperature bar's step (halves upwards).
struct Estimate
{
    int temperature;
    int uncertainty;

    friend constexpr bool operator==(const Estimate &, const Estimate &) = default;
};

constexpr Estimate fromPinnedCurves(int warmest, int coolest)
{
    // For whole, non-negative kelvin: twice the value to 20 K, halves upwards.
    const auto toTen = [](int twice) { return (twice + 10) / 20 * 10; };
    if (warmest < coolest)
        return fromPinnedCurves(coolest, warmest);
    return {toTen(warmest + coolest), toTen(warmest - coolest)};
}

} // namespace AnswerCheck
