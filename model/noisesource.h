#pragma once

#include <cstdint>

// Instrument noise that comes out the same on every machine and with every
// standard library: a PCG32 generator (permuted congruential, XSH-RR output)
// and normal deviates from the sum of twelve uniform ones (Irwin-Hall), which
// needs no library function whose last bits might differ between platforms.
// The distributions of <random> are not specified to that level.
class NoiseSource
{
public:
    explicit NoiseSource(std::uint64_t seed, std::uint64_t stream = 54);

    std::uint32_t nextWord();
    double nextUniform();  // [0, 1), multiples of 2^-24
    double nextGaussian(); // mean 0, standard deviation 1, within +-6

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_increment = 0;
};
