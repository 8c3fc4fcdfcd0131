#include "timage.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{ }

namespace {

bool isOpaque(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return true;
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

void TImage::setPicture(const QImage &picture)
{
    // Converted once here, so that every repaint is a plain copy: an opaque
    // picture in the window's own format is copied line by line, with no
    // blending.
    m_opaque = isOpaque(picture);
    m_picture = picture.convertToFormat(m_opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    coverWhenOpaque();
    update();
}

void TImage::resizeEvent(QResizeEvent *)
{
    coverWhenOpaque();
}

void TImage::coverWhenOpaque()
{
    // A picture that covers the whole widget hides what lies beneath, so Qt
    // need not paint the window's background there first.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 m_opaque && !m_picture.isNull() && m_picture.width() >= width() && m_picture.height() >= height());
}

void TImage::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    for (const QRect &rect : event->region())
        painter.drawImage(rect.topLeft(), m_picture, rect);
}
