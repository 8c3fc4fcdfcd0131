#include "codetext.h"

namespace CodeText {

namespace {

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

Reading read(std::string_view text, std::size_t length, std::uint64_t salt)
{
    Reading reading;
    for (std::size_t offset = 0; offset < text.size();) {
        const CodePoint c = decode(text, offset);
        if (!isSeparator(c.value)) {
            const char32_t upper = c.value >= U'a' && c.value <= U'z' ? c.value - U'a' + U'A' : c.value;
            const std::size_t value = upper < 0x80 ? Alphabet.find(static_cast<char>(upper)) : std::string_view::npos;
            if (value == std::string_view::npos) {
                reading.fault = Fault::UnknownCharacter;
                reading.character = std::string(text.substr(offset, c.size));
                reading.offset = offset;
                reading.values.clear();
                return reading;
            }
            if (reading.length < length)
                reading.values.push_back(value);
            ++reading.length;
        }
        offset += c.size;
    }
    if (reading.length == 0) {
        reading.fault = Fault::Empty;
    } else if (reading.length != length) {
        reading.fault = Fault::WrongLength;
        reading.values.clear();
    } else if (checkValue(reading.values, salt) != reading.values.back()) {
        reading.fault = Fault::FailedCheck;
    }
    return reading;
}

std::uint64_t checkValue(const std::vector<std::uint64_t> &values, std::uint64_t salt)
{
    const std::size_t length = values.size();
    std::uint64_t sum = salt % Radix;
    for (std::size_t i = 0; i + 1 < length; ++i)
        sum += (length - i) * values[i];
    return (Radix - sum % Radix) % Radix;
}

std::string grouped(const std::vector<std::uint64_t> &values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            text += '-';
        text += Alphabet[values[i]];
    }
    return text;
}

std::string written(std::uint64_t number, std::size_t length, std::uint64_t salt)
{
    std::vector<std::uint64_t> values(length);
    for (std::size_t i = length - 1; i-- > 0;) {
        values[i] = number % Radix;
        number /= Radix;
    }
    values.back() = checkValue(values, salt);
    return grouped(values);
}

std::uint64_t number(const std::vector<std::uint64_t> &values)
{
    std::uint64_t number = 0;
    for (std::size_t i = 0; i + 1 < values.size(); ++i)
        number = number * Radix + values[i];
    return number;
}

} // namespace CodeText
