#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <functional>

class QIODevice;
class QPainter;

// The program's PDF files, written alike: the result picture, the worksheets,
// their solution sheet and the class overview. Each gives its title, its page
// and how to paint each page; the program's name is their creator.
namespace PdfDocument {

// Paints page `page` (counted from 0) on painter, whose page is area pixels
// large at the writer's resolution.
using PaintPage = std::function<void(QPainter &painter, QSize area, int page)>;

// pageCount pages to device; false where a page could not be begun or the
// file could not be finished.
bool write(QIODevice *device, const QString &title, const QPageLayout &layout, int pageCount,
           const PaintPage &paintPage);
// The same in memory; empty where it failed.
QByteArray bytes(const QString &title, const QPageLayout &layout, int pageCount, const PaintPage &paintPage);

} // namespace PdfDocument
