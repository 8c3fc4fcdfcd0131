/*
 * Produces a PDF by calling back for each page's content, straight to a device or into memory.
 */
#include "pdfdocument.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

bool PdfDocument::write(QIODevice *device, const QString &title, const QPageLayout &layout, int pageCount,
                        const PaintPage &paintPage)
{
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Tavelin Spektrum"));
    writer.setTitle(title);
    // Set before the painter starts, as that begins the first page.
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    // Only the size is passed on: the painter's origin already lies inside the margins.
    const QSize area = writer.pageLayout().paintRectPixels(writer.resolution()).size();
    for (int page = 0; page < pageCount; ++page) {
        // Page 0 is already begun, so three pages take two calls.
        if (page > 0 && !writer.newPage())
            return false;
        paintPage(painter, area, page);
    }
    return painter.end();
}

QByteArray PdfDocument::bytes(const QString &title, const QPageLayout &layout, int pageCount,
                              const PaintPage &paintPage)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Drops whatever part of a PDF a failed write left in the buffer.
    if (!write(&buffer, title, layout, pageCount, paintPage))
        return {};
    return bytes;
}
