#pragma once

#include "language.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// Every CSV file the program writes, written one way: as spreadsheets of its
// language read it (German: ';' between the fields and a decimal comma, as
// a German spreadsheet takes it; English: ',' and a decimal point), in
// UTF-8 with a line feed after each line. A field that holds a comma, a
// semicolon, a tab, a quote or a line break is quoted, so that a spreadsheet
// that splits on all three separators at once still finds the columns and
// reads "93,1" as one number. A text that a spreadsheet would take for a
// formula is made harmless: see text().
class CsvText
{
public:
    explicit CsvText(const Language &language);
    // For the language whose numbers the locale writes; QLocale() for the
    // program's own.
    explicit CsvText(const QLocale &locale);

    QChar separator() const { return m_separator; }
    // The language's numbers, without group separators: a spreadsheet would
    // take "20.000" for twenty in German.
    const QLocale &locale() const { return m_locale; }

    // A field of text as typed: a name, a class, a heading. One that starts
    // with =, +, -, @, a tab or a carriage return, which a spreadsheet would
    // run as a formula, gets an apostrophe in front, which it shows.
    CsvText &text(const QString &field);
    // A number with decimals digits after the decimal mark.
    CsvText &number(double value, int decimals);
    CsvText &number(qint64 value);
    CsvText &empty();
    // Ends the line.
    CsvText &endLine();

    const QString &lines() const { return m_lines; }
    QByteArray bytes() const { return m_lines.toUtf8(); }

    // The fields of one line as any of the program's CSV files writes it, or
    // as a teacher types or a spreadsheet saves one: separated by ';', a tab
    // or ',', the first of these found outside quotes; quoted fields
    // unquoted. Spaces around the fields are left to the caller.
    static QStringList split(const QString &line);

private:
    void add(const QString &field);

    QLocale m_locale;
    QChar m_separator;
    QString m_lines;
    bool m_lineStarted = false;
};
