#include "restoredgeometry.h"

#include <algorithm>

namespace RestoredGeometry {

QRect fit(const QRect &wanted, const QRect &available)
{
    if (available.isEmpty() || available.contains(wanted))
        return wanted;
    // Moved first, as little as it takes, keeping the size where it fits.
    const auto place = [](int start, int length, int roomStart, int roomLength) {
        return length >= roomLength ? roomStart : std::clamp(start, roomStart, roomStart + roomLength - length);
    };
    const QPoint topLeft(place(wanted.x(), wanted.width(), available.x(), available.width()),
                         place(wanted.y(), wanted.height(), available.y(), available.height()));
    return {topLeft, wanted.size().boundedTo(available.size())};
}

} // namespace RestoredGeometry
