#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

// The window's own fonts and colours, for the window and for the pictures
// that show what it shows.
namespace WindowStyle {

// Sizes are pixel heights: the layout is laid out in pixels, and the fonts
// must keep their size relative to it whatever the screen's dots per inch.
QFont sansSerif(int pixelSize, bool bold);

inline QFont windowFont()
{
    return sansSerif(13, true);
}
inline QFont titleFont()
{
    return sansSerif(16, false);
}

const QColor WindowColour(85, 85, 85);
const QColor StripColour(72, 72, 72);
const QColor InformationColour(75, 75, 75);

// The chart title's place on the chart, in the chart's own pixels.
inline constexpr QRect TitleRect(16, 16, 184, 20);

} // namespace WindowStyle
