#pragma once

#include "groupsave.h"
#include "starcode.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QPageLayout>
#include <QString>

#include <vector>

class QPainter;

// Worksheets for a class: one A4 page per practice star, each with the
// star's chart without a curve, its code, fields for name, class and date,
// and the task; and the teacher's key, the stars' codes and temperatures as
// CSV or as a PDF of the solution (SolutionSheet). Nothing on the pages gives a temperature: no curve, no Wien mark, no
// number in the text.
class Worksheet
{
    Q_DECLARE_TR_FUNCTIONS(Worksheet)

public:
    static constexpr int MaximumStars = 40;
    // Room on the class field's line at its font size.
    static constexpr int MaximumClassLength = 60;

    struct Request
    {
        QString file; // the PDF
        int stars = 1;
        QString className;                 // written into the class field; may be empty
        QString keyFile;                   // empty for none; CSV, or PDF by its suffix
        QDate date = QDate::currentDate(); // in the key
    };

    // The temperature a star's answers are judged against, which the key
    // gives: the colour temperature its slope gives (LessonFigures), in
    // whole kelvin.
    static int keyTemperature(const StarCode &code);

    // count practice stars with distinct codes, from the system's randomness.
    static std::vector<StarCode> drawStars(int count);

    // A4 portrait, with margins within what every printer reaches.
    static QPageLayout pageLayout();
    // "Tavelin Spektrum – Arbeitsblatt": the PDF's title.
    static QString documentTitle();

    // One page on a painter whose printable area starts at (0, 0) and has
    // size area; page counts from 1.
    static void paintPage(QPainter &painter, const QSizeF &area, const StarCode &code, const QString &className,
                          int page, int pages);
    // The sheets as a PDF file, a page per star; empty where it could not be made.
    static QByteArray pdf(const std::vector<StarCode> &codes, const QString &className);
    // "Code;Temperatur (K);Klasse;Datum;Blatt" and a line per star in German,
    // with commas in English (CsvText); the temperature in whole kelvin
    // without grouping, the date as yyyy-MM-dd, which spreadsheets of every
    // language read as a date.
    static QByteArray key(const std::vector<StarCode> &codes, const QString &className, const QDate &date);

    // Why the class name cannot be printed whole in its field: a character
    // the page's fonts have no glyph for, or a name too wide even at the
    // field's smallest size. One sentence that repeats it, or nothing.
    static QString classNameRefusal(const QString &className);

    // Writes the sheet, and the key where one is asked for, for codes, as a
    // group (GroupSave): the two are never one file, both are written in
    // full before either takes its place, and either both take their
    // places or neither. Returns an empty string on success, else one
    // sentence that names the file and the reason, and says which file is
    // new and which old where only part was written. fault is for tests.
    static QString save(const Request &request, const std::vector<StarCode> &codes, const GroupSave::Fault &fault = {});
};
