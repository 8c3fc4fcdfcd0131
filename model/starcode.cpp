#include "starcode.h"

#include "codetext.h"

#include <vector>

namespace {

constexpr std::size_t NumberLength = StarCode::Length - 1;

constexpr std::uint64_t Numbers = CodeText::numbers(NumberLength);

// SplitMix64: every bit of the state reaches every bit of the output, so
// neighbouring numbers give unrelated stars.
class Mixer
{
public:
    explicit Mixer(std::uint64_t seed)
        : m_state(seed)
    { }

    std::uint64_t next() { return CodeText::mixed(m_state += 0x9e3779b97f4a7c15ULL); }

    // Uniform enough for a star: the bias of the remainder is below 1e-15.
    std::uint64_t below(std::uint64_t count) { return next() % count; }

private:
    std::uint64_t m_state;
};

// A whole number of steps above the lowest value, so that the double is
// exact and the same everywhere.
double steps(Mixer &mixer, Star::Range range, int step)
{
    const auto lowest = static_cast<std::int64_t>(range.lowest);
    const auto count = static_cast<std::uint64_t>((static_cast<std::int64_t>(range.highest) - lowest) / step + 1);
    return static_cast<double>(lowest + static_cast<std::int64_t>(mixer.below(count)) * step);
}

// Keeps the stars apart from whatever else this mixer might be seeded with.
constexpr std::uint64_t StarSalt = 0x53746572636f6465ULL;

} // namespace

StarCode StarCode::generate(std::uint64_t randomness)
{
    // Mixed first, so that counting up still gives codes that look unrelated.
    return StarCode(Mixer(randomness).next() % Numbers);
}

ParsedStarCode StarCode::parse(std::string_view text)
{
    CodeText::Reading reading = CodeText::read(text, Length);
    ParsedStarCode parsed;
    parsed.fault = reading.fault;
    parsed.character = std::move(reading.character);
    parsed.offset = reading.offset;
    parsed.length = reading.length;
    if (reading.fault != CodeText::Fault::None)
        return parsed;
    parsed.code = StarCode(CodeText::number(reading.values));
    return parsed;
}

std::string StarCode::text() const
{
    return CodeText::written(m_number, Length);
}

Star StarCode::star() const
{
    // The order of the draws is part of every code's meaning: never reorder.
    Mixer mixer(m_number ^ StarSalt);
    Star star;
    star.temperature = steps(mixer, Temperatures, TemperatureStep);
    star.noiseSeed = mixer.next();
    // Whole chart pixels per unit of flux, as Tavelin's calibrations are.
    star.shortPieceScale = steps(mixer, Star::ShortPieceScales, 1);
    star.longPieceScale = steps(mixer, Star::LongPieceScales, 1);
    return star;
}
