/*
 * Checks how a Planck curve is laid on the chart: which column and row each step of the sweep
 * lands in, how values are rounded, and how columns and wavelengths convert into each other.
 * curvePoints() collects what CurveMapping::forEachPoint reports, in order, and visibleRows()
 * reduces that to one row per column. Rows count downwards, so a smaller y is higher and a
 * negative one lies above the chart.
 */
#include "curvemapping.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

struct Point
{
    // One more than the point's index in curvePoints(): points[93] is step 94.
    int step; // 1 to 1201
    int x;
    int y;
};

std::vector<Point> curvePoints(int kelvin, int zoom)
{
    std::vector<Point> points;
    CurveMapping::forEachPoint(PlanckCurve(kelvin), zoom, [&points](int x, int y) {
        // The size is read before the point is added, so the first one becomes step 1.
        points.push_back({int(points.size()) + 1, x, y});
    });
    return points;
}

// Per column of the chart, the row of the point drawn last there: a later
// point's stamp covers an earlier one's.
std::map<int, int> visibleRows(int kelvin, int zoom)
{
    // Columns left and right of the chart are dropped, but rows are kept as they come, negative
    // ones included. The tests of curves that leave the chart at the top need those.
    std::map<int, int> rows;
    for (const Point &point : curvePoints(kelvin, zoom))
        if (point.x >= 0 && point.x < CurveMapping::Width)
            rows[point.x] = point.y;
    return rows;
}

} // namespace

class TestCurveMapping : public QObject
{
    Q_OBJECT

private slots:
    void testCurvePassesThroughPoint_data();
    void testCurvePassesThroughPoint();
    void testHighestRowInsideTheChart_data();
    void testHighestRowInsideTheChart();
    void testStepsLandInColumnsMinus91To1080();
    void testStep400LandsInColumn298ByTheSweepsDrift();
    void testExactly24ColumnsGetTwoPoints();
    void testZoomZeroLaysTheCurveOnTheBaseline();
    void testCurveAt25000KelvinZoom1200LiesWhollyAboveTheChart();
    void testRoundingIsToNearestWithTiesToEven_data();
    void testRoundingIsToNearestWithTiesToEven();
    void testWavelengthAtColumn_data();
    void testWavelengthAtColumn();
    void testEveryColumnsWavelengthMapsBackToThatColumn();
};

// The pairs at zoom 1200 catch the curve crossing the top edge: at 10000 K column 812 is in row 0
// and column 813 in row -1, so an error of a single row shows.
void TestCurveMapping::testCurvePassesThroughPoint_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("10000 K zoom 419 starts at the left edge") << 10000 << 419 << 0 << 541;
    QTest::newRow("10000 K zoom 419 at column 298") << 10000 << 419 << 298 << 513;
    QTest::newRow("10000 K zoom 419 at column 494") << 10000 << 419 << 494 << 466;
    QTest::newRow("10000 K zoom 419 at column 689") << 10000 << 419 << 689 << 399;
    QTest::newRow("10000 K zoom 419 at column 884") << 10000 << 419 << 884 << 326;
    QTest::newRow("10000 K zoom 419 ends at the right edge") << 10000 << 419 << 979 << 292;
    QTest::newRow("25000 K zoom 419 starts") << 25000 << 419 << 0 << 194;
    QTest::newRow("25000 K zoom 419 ends") << 25000 << 419 << 979 << 285;
    QTest::newRow("40000 K zoom 419 ends") << 40000 << 419 << 979 << 457;
    QTest::newRow("10000 K zoom 1200 starts") << 10000 << 1200 << 0 << 537;
    QTest::newRow("10000 K zoom 1200 reaches the top row") << 10000 << 1200 << 812 << 0;
    QTest::newRow("10000 K zoom 1200 leaves the chart") << 10000 << 1200 << 813 << -1;
    QTest::newRow("10000 K zoom 1200 ends far above") << 10000 << 1200 << 979 << -176;
    QTest::newRow("40000 K zoom 1200 starts far above") << 40000 << 1200 << 0 << -546;
    QTest::newRow("40000 K zoom 1200 enters the chart") << 40000 << 1200 << 475 << -1;
    QTest::newRow("40000 K zoom 1200 at the top row") << 40000 << 1200 << 476 << 0;
    QTest::newRow("40000 K zoom 1200 ends") << 40000 << 1200 << 979 << 297;
}

void TestCurveMapping::testCurvePassesThroughPoint()
{
    QFETCH(int, kelvin);
    QFETCH(int, zoom);
    QFETCH(int, x);
    QFETCH(int, y);

    // at() throws for a column without a point, so x has to lie between 0 and 979.
    QCOMPARE(visibleRows(kelvin, zoom).at(x), y);
}

void TestCurveMapping::testHighestRowInsideTheChart_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<int>("highestRow");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("pointsOnIt");

    QTest::newRow("10000 K rises to the right edge") << 10000 << 292 << 978 << 979 << 2;
    // Columns 236 to 286 are 51 columns, yet 52 points lie on the row: column 257 gets two, as
    // listed in testExactly24ColumnsGetTwoPoints().
    QTest::newRow("25000 K peaks around 116 nm") << 25000 << 124 << 236 << 286 << 52;
    QTest::newRow("40000 K falls from the left edge") << 40000 << 163 << 0 << 2 << 3;
}

void TestCurveMapping::testHighestRowInsideTheChart()
{
    QFETCH(int, kelvin);
    QFETCH(int, highestRow);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);
    QFETCH(int, pointsOnIt);

    std::vector<Point> inside;
    for (const Point &point : curvePoints(kelvin, 419))
        if (point.x >= 0 && point.x < CurveMapping::Width)
            inside.push_back(point);
    // The highest point has the smallest y. The result is dereferenced at once, so there must be a
    // point inside the chart.
    const int top
        = std::min_element(inside.begin(), inside.end(), [](const Point &a, const Point &b) { return a.y < b.y; })->y;
    // Copying keeps the order of the sweep, so the first and last entries are the leftmost and
    // rightmost points of that row.
    std::vector<Point> onTop;
    std::copy_if(inside.begin(), inside.end(), std::back_inserter(onTop),
                 [top](const Point &point) { return point.y == top; });

    QCOMPARE(top, highestRow);
    QCOMPARE(onTop.front().x, firstColumn);
    QCOMPARE(onTop.back().x, lastColumn);
    QCOMPARE(int(onTop.size()), pointsOnIt);
}

// The sweep runs beyond both edges; only steps 94 to 1097 fall on the chart.
void TestCurveMapping::testStepsLandInColumnsMinus91To1080()
{
    const std::vector<Point> points = curvePoints(25000, 419);

    QCOMPARE(points.front().x, -91);
    QCOMPARE(points.back().x, 1080);
    QCOMPARE(points[92].x, -1);    // step 93
    QCOMPARE(points[93].x, 0);     // step 94
    QCOMPARE(points[1096].x, 979); // step 1097
    QCOMPARE(points[1097].x, 980); // step 1098
    // 1200 moves cover 1171 columns, a little less than one each. So a step either stays in its
    // column or goes on by one, and the curve has no gaps.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const int move = points[i].x - points[i - 1].x;
        QVERIFY2(move == 0 || move == 1, qPrintable(QStringLiteral("step %1").arg(points[i].step)));
    }
}

// 120 nm lies at 298.5, half way between two columns, so the smallest deviation in the wavelength
// decides the side. Steps 399 and 400 share column 298 and step 401 is the first in 299, while
// 120.0 itself goes to 299.
void TestCurveMapping::testStep400LandsInColumn298ByTheSweepsDrift()
{
    const std::vector<Point> points = curvePoints(10000, 419);

    QCOMPARE(points[398].x, 298);
    QCOMPARE(points[399].x, 298);
    QCOMPARE(points[400].x, 299);
    // On the decimal grid, 120 nm would round up to the next column.
    QCOMPARE(CurveMapping::column(120.0), 299);
}

// Steps 94 to 1097 are 1004 points on 980 columns, which leaves 24 to double up. They come every
// 41 or 42 columns.
void TestCurveMapping::testExactly24ColumnsGetTwoPoints()
{
    std::map<int, int> pointsPerColumn;
    for (const Point &point : curvePoints(10000, 419))
        if (point.x >= 0 && point.x < CurveMapping::Width)
            ++pointsPerColumn[point.x];

    std::vector<int> doubled;
    for (const auto &[x, count] : pointsPerColumn) {
        QVERIFY(count == 1 || count == 2);
        if (count == 2)
            doubled.push_back(x);
    }
    // The map holds only columns that were hit, so its size shows that none was left empty.
    QCOMPARE(int(pointsPerColumn.size()), CurveMapping::Width);
    const std::vector<int> expected{11,  52,  93,  134, 175, 216, 257, 298, 340, 381, 422, 463,
                                    504, 545, 586, 627, 668, 710, 751, 792, 833, 874, 915, 956};
    QCOMPARE(doubled, expected);
}

void TestCurveMapping::testZoomZeroLaysTheCurveOnTheBaseline()
{
    // Points beyond the edges are checked too, as curvePoints() leaves nothing out.
    for (int kelvin : {10000, 22970, 40000})
        for (const Point &point : curvePoints(kelvin, 0))
            QCOMPARE(point.y, CurveMapping::BaselineRow);
}

void TestCurveMapping::testCurveAt25000KelvinZoom1200LiesWhollyAboveTheChart()
{
    const std::map<int, int> rows = visibleRows(25000, 1200);
    // "lowest" and "highest" go by row number, so lowest is the point furthest up, at -657. Even
    // the one nearest the chart, at its right edge, is 195 rows above row 0.
    const auto [lowest, highest] = std::minmax_element(
        rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    QCOMPARE(lowest->second, -657);
    QCOMPARE(highest->second, -195);
    QCOMPARE(highest->first, 979);
}

// The halves tell this from rounding away from zero, which would make 0.5 a 1, 2.5 a 3 and -0.5 a
// -1.
void TestCurveMapping::testRoundingIsToNearestWithTiesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");

    QTest::newRow("half rounds down to even") << 0.5 << 0;
    QTest::newRow("one and a half rounds up to even") << 1.5 << 2;
    QTest::newRow("two and a half rounds down to even") << 2.5 << 2;
    QTest::newRow("minus half rounds to zero") << -0.5 << 0;
    QTest::newRow("just above half rounds up") << 0.5000000001 << 1;
}

void TestCurveMapping::testRoundingIsToNearestWithTiesToEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);

    QCOMPARE(CurveMapping::roundToEven(value), rounded);
}

// From 100 to 120 nm is 195.25 columns, or about 0.10243 nm each. Column 298 is half a column left
// of the 120 nm tick: 120 - 0.0512 = 119.9488. Ticks fall between columns, so the column is a
// double.
void TestCurveMapping::testWavelengthAtColumn_data()
{
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("wavelength");

    QTest::newRow("left edge") << 0.0 << 89.4238;
    QTest::newRow("right edge") << 979.0 << 189.7055;
    QTest::newRow("100 nm tick") << 103.25 << 100.0;
    QTest::newRow("120 nm tick") << 298.5 << 120.0;
    QTest::newRow("140 nm tick") << 493.75 << 140.0;
    QTest::newRow("180 nm tick") << 884.25 << 180.0;
    QTest::newRow("column 298, left of the 120 nm tick") << 298.0 << 119.9488;
    QTest::newRow("column 299, right of the 120 nm tick") << 299.0 << 120.0512;
}

void TestCurveMapping::testWavelengthAtColumn()
{
    QFETCH(double, column);
    QFETCH(double, wavelength);

    const double found = CurveMapping::wavelengthAtColumn(column);
    // Half a unit of the fourth decimal, the precision the expected values are written in.
    QVERIFY2(std::abs(found - wavelength) < 0.00005, qPrintable(QString::number(found, 'f', 6)));
}

void TestCurveMapping::testEveryColumnsWavelengthMapsBackToThatColumn()
{
    // The read-out names, for each column, a wavelength the curve is drawn in.
    for (int x = 0; x < CurveMapping::Width; ++x)
        QCOMPARE(CurveMapping::column(CurveMapping::wavelengthAtColumn(x)), x);
}

// Runs without an application object, which is enough for plain arithmetic.
QTEST_APPLESS_MAIN(TestCurveMapping)
#include "tst_curvemapping.moc"
