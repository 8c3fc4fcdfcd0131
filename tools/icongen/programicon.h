#pragma once

#include <QImage>

#include <array>

// The program's icon: the star's name "Tavelin" over "Spek", the beginning of
// "Spektrum", in light letters on black. Drawn from the letters' outlines at
// every size, so each size is sharp instead of a scaled copy of another.
class ProgramIcon
{
public:
    static constexpr std::array<int, 6> Sizes = {16, 32, 48, 64, 128, 256};

    static QImage render(int size);
};
