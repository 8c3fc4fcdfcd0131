#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// A PDF file as a printer's software reads it, through Debian's poppler-utils:
// what a test would otherwise learn only by opening the file and looking.
namespace PdfPages {

// What an external tool prints on standard output, or a line saying how it
// failed.
QString run(const QString &program, const QStringList &arguments);

// The document's pages, page size, title and embedded images, one line each:
// "pages 1", "size 842 x 595 pts (A4)", "title …", "image 1960 x 1160".
QStringList summary(const QString &path);

// The stroke colour, as "#0000ff", of each stroked path on the first
// page that has at least minimumSegments straight pieces: the lines that
// were drawn as lines and not as pixels.
QStringList longLines(const QString &path, int minimumSegments);

// The first page in pixels, at dotsPerInch.
QImage page(const QString &path, int dotsPerInch);

} // namespace PdfPages
