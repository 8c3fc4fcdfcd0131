#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the program's codes share, the star codes and the result codes: one
// alphabet a teacher can read aloud and a student can type, the reading of
// what was typed, and a check character that catches every single mistyped
// character and every swap of two.
namespace CodeText {

// Digits and capitals without the ones that pass for each other when read,
// written by hand or typed in lower case: 0 and O, 1, I and l. With L gone
// too there are 31, a prime, for the check below.
inline constexpr std::string_view Alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::uint64_t Radix = Alphabet.size();
// Distinct weights below the radix for every character: longer codes would
// need another scheme.
inline constexpr std::size_t MaximumLength = Radix - 1;

// How many numbers `digits` characters of the alphabet write.
constexpr std::uint64_t numbers(std::size_t digits)
{
    std::uint64_t result = 1;
    for (std::size_t i = 0; i < digits; ++i)
        result *= Radix;
    return result;
}

// Why a text is no code, in enough detail for a one-line message that
// repeats the user's own text.
enum class Fault {
    None,
    Empty,            // nothing but spaces and hyphens
    UnknownCharacter, // see character and offset
    WrongLength,      // see length
    FailedCheck,      // a character mistyped or two swapped
};

struct Reading
{
    Fault fault = Fault::None;
    // The characters' places in the alphabet, exactly length of them where
    // the fault is None or FailedCheck.
    std::vector<std::uint64_t> values;
    // The first character outside the alphabet, as typed (UTF-8, one code
    // point, or one byte where the text is no valid UTF-8), and its byte
    // offset in the text.
    std::string character;
    std::size_t offset = 0;
    // How many characters of the alphabet the text holds; where one outside
    // it was found, how many came before it.
    std::size_t length = 0;
};

// Reads what a user typed: capitals or small letters, with spaces, hyphens
// and dashes anywhere. Checks that there are length characters whose check
// holds for salt.
Reading read(std::string_view text, std::size_t length, std::uint64_t salt = 0);

// The last character's value that makes the weighted sum of values, the
// last one left out, and salt a multiple of the radix. The weights run from
// the code's length down to 1 at the check character, distinct and below
// the radix, a prime: a single wrong character changes the sum by weight
// times difference, two swapped characters, neighbours or not, by the
// difference of their weights times the difference of their values, and
// neither is a multiple of the radix. The salt adds the same to every code,
// so it keeps both properties and makes a code valid in one context only.
std::uint64_t checkValue(const std::vector<std::uint64_t> &values, std::uint64_t salt = 0);

// SplitMix64's output function: every bit of the input reaches every bit of
// the output, so that neighbouring numbers give unrelated ones.
constexpr std::uint64_t mixed(std::uint64_t z)
{
    z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31u);
}

// The characters in upper case, in groups of four joined by hyphens.
std::string grouped(const std::vector<std::uint64_t> &values);

// A code of length characters: number (below numbers(length - 1)) in the
// alphabet, the highest digit first, then its check character for salt,
// grouped.
std::string written(std::uint64_t number, std::size_t length, std::uint64_t salt = 0);
// The number that a code's values write, its check character left out.
std::uint64_t number(const std::vector<std::uint64_t> &values);

} // namespace CodeText
