#include "timage.h"

#include "bandedcopy.h"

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

void TImage::setPicture(const QImage &picture, const QImage &doubled)
{
    m_opaque = isOpaque(picture) && (doubled.isNull() || isOpaque(doubled));
    // Kept as given, which for the chart is 8-bit grey, a quarter of the
    // memory: only the picture the screen needs is converted, when it is first
    // painted.
    m_picture = picture;
    m_picture.setDevicePixelRatio(1.0);
    m_doubled = doubled;
    m_makeDoubled = nullptr;
    // Set here rather than trusted to the file name: an image loaded as
    // "name@2x.png" comes with ratio 2, one built in memory with 1.
    if (!m_doubled.isNull())
        m_doubled.setDevicePixelRatio(2.0);
    m_shown = QImage();
    coverWhenOpaque();
    // The drawing surface above learns of a new picture with the star it
    // shows, from the chart's model.
    update();
}

void TImage::setPicture(const QImage &picture, std::function<QImage()> makeDoubled)
{
    setPicture(picture);
    m_makeDoubled = std::move(makeDoubled);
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
    // Any ratio above 1 takes the finer picture: scaled down to 1.5 it keeps
    // lines of even width, where the small one scaled up would not.
    const qreal ratio = devicePixelRatioF();
    if (ratio > 1.0 && m_doubled.isNull() && m_makeDoubled) {
        m_doubled = m_makeDoubled();
        m_doubled.setDevicePixelRatio(2.0);
        m_makeDoubled = nullptr;
    }
    const QImage &source = ratio > 1.0 && !m_doubled.isNull() ? m_doubled : m_picture;
    QPainter painter(this);
    if (m_opaque && ratio == source.devicePixelRatio()) {
        // One picture pixel to one device pixel: the changed area converted
        // as it is copied, which spares keeping the picture a second time,
        // four times the size, in the window's format. The drawing surface
        // above asks for it only where what it shows beneath changes.
        drawInBands(painter, source, event->region());
        return;
    }
    // In a format that blends or scales without converting each time.
    if (m_shown.isNull() || m_shown.devicePixelRatio() != source.devicePixelRatio())
        m_shown = source.convertToFormat(m_opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    const QImage &shown = m_shown;
    // Any other ratio resamples. The whole picture is drawn, clipped to the
    // changed region, so that neighbouring repaints sample alike and leave no
    // seams.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), shown.deviceIndependentSize()), shown);
}
