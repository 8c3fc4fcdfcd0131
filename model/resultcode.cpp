#include "resultcode.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Verdict = AnswerCheck::Verdict;

constexpr std::size_t NumberLength = ResultCode::Length - 1;

// The number the code spells is split in two parts of five and six
// characters, which the permutation below mixes in turn.
constexpr std::uint64_t HighParts = CodeText::numbers(5);
constexpr std::uint64_t LowParts = CodeText::numbers(NumberLength - 5);

// The verdicts as the code writes them. Their digits are part of every code
// handed out: never change one, only add.
constexpr std::array<Verdict, 7> VerdictDigits{
    Verdict::TooPrecise,     Verdict::TooVague,          Verdict::Consistent,  Verdict::Close,
    Verdict::MaximaCompared, Verdict::HeightNotRefitted, Verdict::Inconsistent};
constexpr std::uint64_t VerdictSlots = 8; // room for verdicts to come

constexpr std::uint64_t Temperatures
    = (ResultCode::HighestTemperature - ResultCode::LowestTemperature) / ResultCode::Step + 1;
constexpr std::uint64_t Uncertainties
    = (ResultCode::HighestUncertainty - ResultCode::LowestUncertainty) / ResultCode::Step + 1;
constexpr std::uint64_t Checks = ResultCode::MostChecks; // 1 to MostChecks

// How many numbers carry a result: about one in 64,000 of those the code can
// spell. A code of another star comes out of the permutation as a number
// that is as good as random, and so almost never lies among them; and where
// it does, its check character still holds only once in 31 times.
constexpr std::uint64_t Results = Temperatures * Uncertainties * VerdictSlots * Checks;
static_assert(Results * 60000 < HighParts * LowParts);

// Keeps the result codes' keys apart from the stars' draws.
constexpr std::uint64_t ResultSalt = 0x526573756c74636fULL;
constexpr int Rounds = 4;

std::uint64_t keyOf(const StarCode &star)
{
    return CodeText::mixed(star.number() ^ ResultSalt);
}

std::uint64_t roundValue(std::uint64_t key, int round, std::uint64_t part)
{
    return CodeText::mixed(key ^ CodeText::mixed(part + 0x9e3779b97f4a7c15ULL * std::uint64_t(round + 1)));
}

// A permutation of the code's numbers keyed by the star: each round adds to
// one part a value drawn from the other, which the inverse subtracts again.
std::uint64_t permuted(std::uint64_t number, std::uint64_t key)
{
    std::uint64_t high = number / LowParts;
    std::uint64_t low = number % LowParts;
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0)
            high = (high + roundValue(key, round, low) % HighParts) % HighParts;
        else
            low = (low + roundValue(key, round, high) % LowParts) % LowParts;
    }
    return high * LowParts + low;
}

std::uint64_t restored(std::uint64_t number, std::uint64_t key)
{
    std::uint64_t high = number / LowParts;
    std::uint64_t low = number % LowParts;
    for (int round = Rounds; round-- > 0;) {
        if (round % 2 == 0)
            high = (high + HighParts - roundValue(key, round, low) % HighParts) % HighParts;
        else
            low = (low + LowParts - roundValue(key, round, high) % LowParts) % LowParts;
    }
    return high * LowParts + low;
}

int toStep(int kelvin, int lowest, int highest)
{
    const int clamped = std::clamp(kelvin, lowest, highest);
    return std::min((clamped + ResultCode::Step / 2) / ResultCode::Step * ResultCode::Step, highest);
}

} // namespace

ResultCode::Result ResultCode::held(int temperature, int uncertainty, AnswerCheck::Verdict verdict, int checks)
{
    return {toStep(temperature, LowestTemperature, HighestTemperature),
            toStep(uncertainty, LowestUncertainty, HighestUncertainty), verdict, std::clamp(checks, 1, MostChecks)};
}

std::string ResultCode::text(const Result &given, const StarCode &star)
{
    const Result result = held(given.temperature, given.uncertainty, given.verdict, given.checks);
    const auto verdict
        = std::uint64_t(std::find(VerdictDigits.begin(), VerdictDigits.end(), result.verdict) - VerdictDigits.begin());
    std::uint64_t number = std::uint64_t((result.temperature - LowestTemperature) / Step);
    number = number * Uncertainties + std::uint64_t((result.uncertainty - LowestUncertainty) / Step);
    number = number * VerdictSlots + verdict;
    number = number * Checks + std::uint64_t(result.checks - 1);

    const std::uint64_t key = keyOf(star);
    return CodeText::written(permuted(number, key), Length, key);
}

ParsedResultCode ResultCode::parse(std::string_view text, const StarCode &star)
{
    const std::uint64_t key = keyOf(star);
    CodeText::Reading reading = CodeText::read(text, Length, key);
    ParsedResultCode parsed;
    parsed.character = std::move(reading.character);
    parsed.offset = reading.offset;
    parsed.length = reading.length;
    switch (reading.fault) {
    case CodeText::Fault::None:
        break;
    case CodeText::Fault::Empty:
        parsed.fault = ParsedResultCode::Fault::Empty;
        return parsed;
    case CodeText::Fault::UnknownCharacter:
        parsed.fault = ParsedResultCode::Fault::UnknownCharacter;
        return parsed;
    case CodeText::Fault::WrongLength:
        parsed.fault = ParsedResultCode::Fault::WrongLength;
        return parsed;
    case CodeText::Fault::FailedCheck:
        parsed.fault = ParsedResultCode::Fault::FailedCheck;
        return parsed;
    }

    std::uint64_t number = restored(CodeText::number(reading.values), key);
    const std::uint64_t verdict = number / Checks % VerdictSlots;
    if (number >= Results || verdict >= VerdictDigits.size()) {
        parsed.fault = ParsedResultCode::Fault::NotForThisStar;
        return parsed;
    }
    Result result{};
    result.checks = int(number % Checks) + 1;
    number /= Checks;
    result.verdict = VerdictDigits[verdict];
    number /= VerdictSlots;
    result.uncertainty = int(number % Uncertainties) * Step + LowestUncertainty;
    result.temperature = int(number / Uncertainties) * Step + LowestTemperature;
    parsed.result = result;
    return parsed;
}
