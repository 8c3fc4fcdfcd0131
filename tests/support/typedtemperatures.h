#pragma once

#include "language.h"

#include <QTest>

// Temperatures as a user types them, in the program's two languages, for every
// place that reads them: the box and the command line. Each language groups
// thousands its own way, and the other's separator is its decimal mark.
// kelvin is 0 where the text is refused.
inline void addTypedTemperatureRows()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kelvin");

    const Language de = Language::German;
    const Language en = Language::English;
    QTest::newRow("de plain digits") << de << "25000" << 25000;
    QTest::newRow("de dot between the thousands") << de << "25.000" << 25000;
    QTest::newRow("de space between the thousands") << de << "25 000 K" << 25000;
    QTest::newRow("de comma is the decimal mark") << de << "25,000" << 0;
    QTest::newRow("de thousands grouped wrongly") << de << "2.5000" << 0;
    QTest::newRow("en plain digits") << en << "25000" << 25000;
    QTest::newRow("en comma between the thousands") << en << "25,000" << 25000;
    QTest::newRow("en comma and unit") << en << "25,000 K" << 25000;
    QTest::newRow("en no-break space between the thousands") << en << QStringLiteral("25\u00a0000") << 25000;
    QTest::newRow("en comma, rounded to 10 K") << en << "12,345" << 12350;
    QTest::newRow("en dot is the decimal mark") << en << "25.000" << 0;
    QTest::newRow("en decimal fraction") << en << "25000.5" << 0;
    QTest::newRow("en thousands grouped wrongly") << en << "2,5000" << 0;
    QTest::newRow("en comma, below the range") << en << "9,999" << 0;
    QTest::newRow("en comma, above the range") << en << "40,001" << 0;
}
