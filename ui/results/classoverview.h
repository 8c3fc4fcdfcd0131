#pragma once

#include "gradebook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSizeF>

class QPainter;

// The picture of a class's results a teacher shows in the next lesson, as an
// A4 PDF: how many were consistent; every graded student's T ± ΔT as a
// distance from their own star's key, numbered as the table below it, so
// that answers read from the maxima instead of the slope, some 3,000 K off,
// stand apart from those within the honest range; and the table of all rows,
// continued on further pages.
class ClassOverview
{
    Q_DECLARE_TR_FUNCTIONS(ClassOverview)

public:
    // How many table rows the first page holds below the plot, and each
    // further page.
    static constexpr int RowsOnFirstPage = 22;
    static constexpr int RowsPerPage = 46;

    static int pages(std::size_t rows);
    // One page on a painter whose printable area starts at (0, 0) and has
    // size area; page counts from 1.
    static void paintPage(QPainter &painter, const QSizeF &area, const std::vector<Gradebook::Row> &rows,
                          const Gradebook::Key &key, int page);
    // The whole PDF; empty where it could not be made.
    static QByteArray pdf(const std::vector<Gradebook::Row> &rows, const Gradebook::Key &key);
    // "Tavelin Spektrum – Klassenübersicht": the PDF's title.
    static QString documentTitle();
};
