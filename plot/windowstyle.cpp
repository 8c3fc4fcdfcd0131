/*
 * Builds one sans-serif font per call, sized in pixels.
 */
#include "windowstyle.h"

namespace WindowStyle {

QFont sansSerif(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Steers Qt's substitute where Liberation Sans is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace WindowStyle
