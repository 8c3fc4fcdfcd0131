#pragma once

#include "codetext.h"
#include "star.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ParsedStarCode;

// The name of a practice star: eight characters a teacher can read aloud and
// a student can type, shown as two groups of four ("K7QF-2MXT"). The first
// seven carry the star's number, the last one checks them, so that a typo is
// told apart from another star instead of quietly opening one. The star
// follows from the number through integer arithmetic alone, so a code makes
// the same star on every machine, and through a mixing function, so that no
// character of a code says anything about the temperature.
class StarCode
{
public:
    static constexpr std::string_view Alphabet = CodeText::Alphabet;
    static constexpr std::size_t Length = 8;

    // What a practice star may be: a star on which the lesson happens
    // (LessonFigures::makesLesson). Its data fall over the slope, and
    // matching the maxima gives an answer at least 1,500 K and two steps s
    // below the slope's, which holds from 23,200 K up; 24,000 K leaves room
    // for the noise on the visible maximum. Up to 36,000 K, far enough inside
    // the curve's own range that the fit can land on either side of it.
    // Codes made for the earlier range, 14,000 to 36,000 K, name a star
    // still: the same draws give the same noise and scales, and the same
    // random number gives a temperature of this range.
    static constexpr Star::Range Temperatures{24000.0, 36000.0};
    static constexpr int TemperatureStep = 10; // K, the curve's own step

    // Any 64 bits make a valid code. The caller supplies them (the window
    // from the system's randomness), so that tests can make a code again.
    static StarCode generate(std::uint64_t randomness);
    // Reads what a user typed: capitals or small letters, with or without
    // the hyphen, with spaces and hyphens anywhere.
    static ParsedStarCode parse(std::string_view text);

    // Upper case, with the hyphen in the middle.
    std::string text() const;
    // What the star's own texts are bound to, as a result code is: the
    // number the first seven characters spell, below 31^7.
    std::uint64_t number() const { return m_number; }
    Star star() const;

    friend bool operator==(const StarCode &, const StarCode &) = default;

private:
    explicit StarCode(std::uint64_t number)
        : m_number(number)
    { }

    std::uint64_t m_number = 0; // below 31^7
};

// Why a text is no code, in enough detail for a one-line message that repeats
// the user's own text.
struct ParsedStarCode
{
    using Fault = CodeText::Fault;

    Fault fault = Fault::None;
    std::optional<StarCode> code; // exactly where fault is None
    // The first character outside the alphabet, as typed (UTF-8, one code
    // point, or one byte where the text is no valid UTF-8), and its byte
    // offset in the text.
    std::string character;
    std::size_t offset = 0;
    // How many characters of the alphabet the text holds; where one outside
    // it was found, how many came before it.
    std::size_t length = 0;
};
