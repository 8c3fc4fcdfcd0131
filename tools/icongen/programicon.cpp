#include "programicon.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <stdexcept>

namespace {

const QColor Light(240, 240, 240);

// The "T" on a grid of 16 pixels, every edge on a pixel's edge so that no
// stroke turns grey: a crossbar of three rows over a stem of four columns,
// two pixels of black all round. Other sizes take whole multiples of it.
constexpr int MarkGrid = 16;
constexpr std::array<QRect, 2> MarkOnGrid = {QRect(2, 2, 12, 3), QRect(6, 5, 4, 9)};

QImage mark(int size)
{
    if (size % MarkGrid != 0)
        throw std::invalid_argument("the T is drawn only at whole multiples of 16 pixels");
    const int pixel = size / MarkGrid;
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::black);
    QPainter painter(&icon);
    for (const QRect &rect : MarkOnGrid)
        painter.fillRect(QRect(rect.topLeft() * pixel, rect.size() * pixel), Light);
    return icon;
}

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

QImage lettering(int size)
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
    painter.setBrush(Light);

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

} // namespace

QImage ProgramIcon::render(int size)
{
    return size <= LargestMarkSize ? mark(size) : lettering(size);
}
