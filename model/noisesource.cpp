#include "noisesource.h"

NoiseSource::NoiseSource(std::uint64_t seed, std::uint64_t stream)
    : m_increment((stream << 1u) | 1u)
{
    // The reference seeding sequence of PCG32.
    nextWord();
    m_state += seed;
    nextWord();
}

std::uint32_t NoiseSource::nextWord()
{
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

double NoiseSource::nextUniform()
{
    // 24 bits fit a double's mantissa exactly, so the sum below is exact too.
    return (nextWord() >> 8u) * (1.0 / 16777216.0);
}

double NoiseSource::nextGaussian()
{
    double sum = 0.0;
    for (int i = 0; i < 12; ++i)
        sum += nextUniform();
    return sum - 6.0;
}
