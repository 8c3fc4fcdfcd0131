#pragma once

#include <QRect>

// Where the window stands when it is not maximized: the designed place where
// the screen has room for it; elsewhere moved onto the screen, and then, where
// it is still too large, shrunk to the room there is.
namespace RestoredGeometry {

QRect fit(const QRect &wanted, const QRect &available);

} // namespace RestoredGeometry
