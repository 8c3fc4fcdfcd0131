#pragma once

#include "answercheck.h"
#include "codetext.h"
#include "starcode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct ParsedResultCode;

// What a student hands in after the answer check: T, dT, the verdict and how
// many checks it took, as twelve characters of the star codes' alphabet in
// three groups of four ("7KQ2-M4XD-9BHT"). The code is bound to the star it
// was made for: its characters are a permutation keyed by the star's number,
// and its check character takes that number in too. So a typo or a swap is
// always caught, and a code made for another star is refused, which a
// neighbour's code copied onto one's own worksheet is.
class ResultCode
{
public:
    static constexpr std::size_t Length = 12;
    static_assert(Length <= CodeText::MaximumLength);

    // What the code can hold: the answer check's ranges, in its 10 K steps,
    // and the number of checks up to a count no lesson reaches.
    static constexpr int Step = 10; // K
    static constexpr int LowestTemperature = 1000;
    static constexpr int HighestTemperature = 100000;
    static constexpr int LowestUncertainty = 10;
    static constexpr int HighestUncertainty = 50000;
    static constexpr int MostChecks = 999;

    struct Result
    {
        int temperature; // K, a multiple of Step
        int uncertainty; // K, a multiple of Step
        AnswerCheck::Verdict verdict;
        int checks; // 1 to MostChecks

        friend bool operator==(const Result &, const Result &) = default;
    };

    // The values as the code holds them: T and dT to the nearest 10 K
    // (halves upwards) within their ranges, the checks up to MostChecks.
    static Result held(int temperature, int uncertainty, AnswerCheck::Verdict verdict, int checks);

    // The code of held values, for star: upper case, in groups.
    static std::string text(const Result &result, const StarCode &star);
    // Reads what was typed or handed in, as star codes are read, and checks
    // it against star.
    static ParsedResultCode parse(std::string_view text, const StarCode &star);
};

struct ParsedResultCode
{
    enum class Fault {
        None,
        Empty,
        UnknownCharacter, // see character and offset
        WrongLength,      // see length
        // A character mistyped or two swapped, or a code of another star:
        // which of these, the check character cannot say.
        FailedCheck,
        // The check holds, but the characters hold no result for this star:
        // a code of another star, or one changed in several places.
        NotForThisStar,
    };

    Fault fault = Fault::None;
    std::optional<ResultCode::Result> result; // exactly where fault is None
    std::string character;
    std::size_t offset = 0;
    std::size_t length = 0;
};
