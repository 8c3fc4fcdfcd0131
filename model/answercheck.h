#pragma once

// Whether a student's temperature, given as T +- dT, holds against a star's.
// The answer says how it holds, never what the temperature is, and it is no
// oracle: it judges T only for an uncertainty the chart can honestly give,
// and "close" does not say on which side the star lies.
namespace AnswerCheck {

// Below this the chart cannot tell two temperatures apart by eye: shifted by
// 300 K, with its height fitted again, the curve moves by 1.5 pixels at
// 140 nm and 0.9 at 189 nm, under the 2.3 pixels of noise on the slope. A
// claim that fine would need a computed fit, and it would let a few checks
// pin the star down.
constexpr double FinestReadable = 300.0; // K

// An uncertainty above this cannot tell the exercise's answers apart: the
// maxima and the slope give temperatures about 3,000 K apart. Judging T
// within it would only hand out coarse bounds.
constexpr double WidestUseful = 2000.0; // K

enum class Verdict {
    TooPrecise, // dT below FinestReadable: T is not judged
    TooVague,   // dT above WidestUseful: T is not judged
    Consistent, // |T - star| <= dT
    Close,      // dT < |T - star| <= 2 dT, on either side alike
    TooLow,     // T lies more than 2 dT below the star
    TooHigh,    // T lies more than 2 dT above the star
};

// The uncertainty is looked at first: where it is one the chart cannot
// support, nothing is said about T.
constexpr Verdict judge(double temperature, double uncertainty, double starTemperature)
{
    if (uncertainty < FinestReadable)
        return Verdict::TooPrecise;
    if (uncertainty > WidestUseful)
        return Verdict::TooVague;
    const double distance
        = temperature > starTemperature ? temperature - starTemperature : starTemperature - temperature;
    if (distance <= uncertainty)
        return Verdict::Consistent;
    if (distance <= 2 * uncertainty)
        return Verdict::Close;
    return temperature < starTemperature ? Verdict::TooLow : Verdict::TooHigh;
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
