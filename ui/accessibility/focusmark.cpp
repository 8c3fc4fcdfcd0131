#include "focusmark.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace FocusMark {

namespace {

double luminance(const QColor &colour)
{
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

double contrast(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor against(std::initializer_list<QColor> surroundings)
{
    // A deep blue on light faces, a warm yellow on dark panels, and black or
    // white where one face is light and the other dark.
    static const QColor candidates[] = {QColor(0x0b, 0x3d, 0x91), QColor(0xff, 0xd2, 0x4d), Qt::black, Qt::white};
    QColor best = candidates[0];
    double bestContrast = 0.0;
    for (const QColor &candidate : candidates) {
        double worst = 21.0;
        for (const QColor &surrounding : surroundings)
            worst = std::min(worst, contrast(candidate, surrounding));
        if (worst > bestContrast) {
            bestContrast = worst;
            best = candidate;
        }
    }
    return best;
}

QColor onWhite()
{
    // WCAG 2.1 contrast; a page's edge around the ring is white as well.
    return QColor(0x1f, 0x5f, 0xbf);
}

void paint(QPainter &painter, const QRect &rect, const QColor &colour, int width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QRect outer = rect;
    const QRect inner = rect.adjusted(width, width, -width, -width);
    painter.drawRect(QRect(outer.left(), outer.top(), outer.width(), width));
    painter.drawRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width));
    painter.drawRect(QRect(outer.left(), inner.top(), width, inner.height()));
    painter.drawRect(QRect(inner.right() + 1, inner.top(), width, inner.height()));
    painter.restore();
}

} // namespace FocusMark
