#include "starcode.h"

#include <array>

namespace {

constexpr std::uint64_t Radix = StarCode::Alphabet.size();
constexpr std::size_t NumberLength = StarCode::Length - 1;

constexpr std::uint64_t power(std::uint64_t base, std::size_t exponent)
{
    std::uint64_t result = 1;
    for (std::size_t i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

constexpr std::uint64_t Numbers = power(Radix, NumberLength);

// The check character makes sum(weight * value) a multiple of the radix.
// The radix is a prime and the weights are distinct and below it, so a single
// wrong character changes the sum by weight * difference, and two swapped
// characters, neighbours or not, by the difference of their weights times
// the difference of their values: neither is a multiple of the radix.
constexpr std::array<std::uint64_t, StarCode::Length> Weights{8, 7, 6, 5, 4, 3, 2, 1};
static_assert(Radix == 31 && Weights.back() == 1);

std::uint64_t checkValue(const std::array<std::uint64_t, StarCode::Length> &values)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < NumberLength; ++i)
        sum += Weights[i] * values[i];
    return (Radix - sum % Radix) % Radix;
}

// SplitMix64: every bit of the state reaches every bit of the output, so
// neighbouring numbers give unrelated stars.
class Mixer
{
public:
    explicit Mixer(std::uint64_t seed)
        : m_state(seed)
    { }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31u);
    }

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

struct CodePoint
{
    char32_t value;
    std::size_t size; // bytes
};

// One code point from UTF-8; a byte that starts none is taken on its own,
// so that it can still be named to the user.
CodePoint decode(std::string_view text, std::size_t offset)
{
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t size = 1;
    char32_t value = lead;
    if (lead >= 0xf0 && lead < 0xf8) {
        size = 4;
        value = lead & 0x07u;
    } else if (lead >= 0xe0) {
        size = lead < 0xf0 ? 3 : 1;
        value = lead & 0x0fu;
    } else if (lead >= 0xc0) {
        size = 2;
        value = lead & 0x1fu;
    }
    if (size == 1 || offset + size > text.size())
        return {lead, 1};
    for (std::size_t i = 1; i < size; ++i) {
        const auto continuation = static_cast<unsigned char>(text[offset + i]);
        if ((continuation & 0xc0u) != 0x80u)
            return {lead, 1};
        value = (value << 6u) | (continuation & 0x3fu);
    }
    return {value, size};
}

// What people put between the groups or around a code, also when it was
// copied from a printed page: spaces of every width, hyphens, dashes and the
// minus sign.
bool isSeparator(char32_t c)
{
    switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\r':
    case U'-':
    case U'\u00a0': // no-break space
    case U'\u2009': // thin space
    case U'\u202f': // narrow no-break space
    case U'\u2010': // hyphen
    case U'\u2011': // non-breaking hyphen
    case U'\u2012': // figure dash
    case U'\u2013': // en dash
    case U'\u2212': // minus sign
        return true;
    default:
        return false;
    }
}

} // namespace

StarCode StarCode::generate(std::uint64_t randomness)
{
    // Mixed first, so that counting up still gives codes that look unrelated.
    return StarCode(Mixer(randomness).next() % Numbers);
}

ParsedStarCode StarCode::parse(std::string_view text)
{
    ParsedStarCode parsed;
    std::array<std::uint64_t, Length> values{};
    for (std::size_t offset = 0; offset < text.size();) {
        const CodePoint c = decode(text, offset);
        if (!isSeparator(c.value)) {
            const char32_t upper = c.value >= U'a' && c.value <= U'z' ? c.value - U'a' + U'A' : c.value;
            const std::size_t value = upper < 0x80 ? Alphabet.find(static_cast<char>(upper)) : std::string_view::npos;
            if (value == std::string_view::npos) {
                parsed.fault = ParsedStarCode::Fault::UnknownCharacter;
                parsed.character = std::string(text.substr(offset, c.size));
                parsed.offset = offset;
                return parsed;
            }
            if (parsed.length < Length)
                values[parsed.length] = value;
            ++parsed.length;
        }
        offset += c.size;
    }
    if (parsed.length == 0) {
        parsed.fault = ParsedStarCode::Fault::Empty;
        return parsed;
    }
    if (parsed.length != Length) {
        parsed.fault = ParsedStarCode::Fault::WrongLength;
        return parsed;
    }
    if (checkValue(values) != values.back()) {
        parsed.fault = ParsedStarCode::Fault::FailedCheck;
        return parsed;
    }
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < NumberLength; ++i)
        number = number * Radix + values[i];
    parsed.code = StarCode(number);
    return parsed;
}

std::string StarCode::text() const
{
    std::array<std::uint64_t, Length> values{};
    std::uint64_t rest = m_number;
    for (std::size_t i = NumberLength; i-- > 0;) {
        values[i] = rest % Radix;
        rest /= Radix;
    }
    values.back() = checkValue(values);

    std::string text;
    for (std::size_t i = 0; i < Length; ++i) {
        if (i == Length / 2)
            text += '-';
        text += Alphabet[values[i]];
    }
    return text;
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
