#pragma once

#include "modelstar.h"

// Whether a student's temperature, given as T +- dT, holds against the model
// star's. The answer says how it holds, never what the temperature is.
namespace AnswerCheck {

// An uncertainty above this cannot tell the exercise's answers apart: the
// maxima and the slope give temperatures about 3,000 K apart.
constexpr double WidestUseful = 2000.0; // K

enum class Verdict {
    Consistent,   // the interval holds the model star's temperature
    TooVague,     // it does, but only because it is wider than WidestUseful
    Inconsistent, // it does not
};

constexpr Verdict judge(double temperature, double uncertainty)
{
    const double distance = temperature > ModelStar::Temperature ? temperature - ModelStar::Temperature
                                                                 : ModelStar::Temperature - temperature;
    if (distance > uncertainty)
        return Verdict::Inconsistent;
    return uncertainty > WidestUseful ? Verdict::TooVague : Verdict::Consistent;
}

} // namespace AnswerCheck
