#pragma once

#include <QImage>

#include <array>

// The program's icon: the star's name "Tavelin" over "Spek", the beginning of
// "Spektrum", in light letters on black. Drawn from the letters' outlines at
// every size where they can be read, so each size is sharp instead of a scaled
// copy of another. Smaller, in title bars and task bars, letters of two or
// three pixels melt into grey; there the icon is a bold "T" in the same
// colours, placed pixel by pixel.
class ProgramIcon
{
public:
    static constexpr std::array<int, 6> Sizes = {16, 32, 48, 64, 128, 256};
    // The largest size that shows the "T" instead of the lettering.
    static constexpr int LargestMarkSize = 32;

    static QImage render(int size);
};
