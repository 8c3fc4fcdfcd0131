#pragma once

#include "resultpicture.h"
#include "starcode.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

// The teacher's solution to a class's worksheets, the key as a PDF: for each
// page of the sheet, in its order, the star's code, its key temperature and
// its chart with the curve that fits the slope and the honest range drawn as
// two comparison curves, each with its height fitted again. A4 landscape, as
// a saved chart, to be shown in the next lesson.
class SolutionSheet
{
    Q_DECLARE_TR_FUNCTIONS(SolutionSheet)

public:
    // What reading the star's slope by eye honestly gives: its own step, the
    // distance from the key at which the curve, its height fitted again,
    // moves by one sigma of the noise at 140 nm; to 10 K.
    static int honestRange(const ChartStar &star);

    // The chart of a star's solution: the key's curve at the zoom that puts
    // it on the slope, and the range's ends.
    static ResultScene scene(const StarCode &code);

    static void paintPage(QPainter &painter, const QSizeF &area, const StarCode &code, const QString &className,
                          int page, int pages);
    // The whole PDF; empty where it could not be made.
    static QByteArray pdf(const std::vector<StarCode> &codes, const QString &className);
    // "Tavelin Spektrum – Lösung": the PDF's title.
    static QString documentTitle();
};
