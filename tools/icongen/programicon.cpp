#include "programicon.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <stdexcept>

namespace {

// Narrow letters fill the square better with a seven-letter word.
QFont iconFont()
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setBold(true);
    font.setPixelSize(100);
    if (QFontInfo(font).family() != QLatin1String("Liberation Sans Narrow"))
        throw std::runtime_error("Liberation Sans Narrow is missing (Debian package fonts-liberation)");
    return font;
}

} // namespace

QImage ProgramIcon::render(int size)
{
    const QFont font = iconFont();
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Tavelin"));
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("Spek"));

    // Both lines in one letter size, set by whichever limit bites first: the
    // name's width or the two lines' height, inside a margin of a tenth.
    const QRectF nameBox = name.boundingRect();
    const QRectF wordBox = word.boundingRect();
    const double gap = 0.25 * nameBox.height();
    const double inkHeight = nameBox.height() + gap + wordBox.height();
    const double room = 0.8 * size;
    const double scale = std::min(room / nameBox.width(), room / inkHeight);
    const double top = (size - scale * inkHeight) / 2.0;

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::black);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 240, 240));

    const auto place = [&](const QPainterPath &line, const QRectF &box, double lineTop) {
        QTransform transform;
        transform.translate((size - scale * box.width()) / 2.0, lineTop);
        transform.scale(scale, scale);
        transform.translate(-box.left(), -box.top());
        painter.drawPath(transform.map(line));
    };
    place(name, nameBox, top);
    place(word, wordBox, top + scale * (nameBox.height() + gap));
    painter.end();
    return icon;
}
