#include "bandedcopy.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

// Device pixel rows per band: up to three rectangles side by side stay below
// the 96 spans at which Qt 6.4.2's raster painting hands a fill to threads
// of its own, whose waking up costs more than the fill (docs/performance.md).
// On a later Qt, measure again with scripts/bench before changing it.
constexpr int BandPixels = 24;

} // namespace

void drawInBands(QPainter &painter, const QImage &image, const QRegion &area)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect bounds = area.boundingRect();
    const QRect pixels(QPoint(0, 0), image.size());
    const int rows = std::max(1, int(BandPixels / ratio));
    for (int top = bounds.top(); top <= bounds.bottom(); top += rows) {
        const QRect band(bounds.left(), top, bounds.width(), std::min(rows, bounds.bottom() - top + 1));
        if (!area.intersects(band))
            continue;
        const QRect part
            = QRectF(QPointF(band.topLeft()) * ratio, QSizeF(band.size()) * ratio).toAlignedRect() & pixels;
        if (part.isEmpty())
            continue;
        // The band's lines of the picture itself, not a copy of them.
        QImage strip(image.constScanLine(part.top()) + part.left() * qsizetype(image.depth() / 8), part.width(),
                     part.height(), image.bytesPerLine(), image.format());
        strip.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(part.topLeft()) / ratio, strip);
    }
}
