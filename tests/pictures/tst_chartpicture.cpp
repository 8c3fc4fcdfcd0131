#include "curvemapping.h"
#include "lymanseries.h"

#include <QImage>
#include <QTest>

#include <cmath>

namespace {

int grey(const QImage &chart, int x, int y)
{
    return chart.constScanLine(y)[x];
}

// The measured line's topmost dark pixel in a column, or the axis line's upper
// row where the line lies on the axis.
int traceRow(const QImage &chart, int x, int axisRow)
{
    for (int y = 0; y < axisRow; ++y) {
        if (grey(chart, x, y) < 100)
            return y;
    }
    return axisRow;
}

// The ink of lettering within an area: the smallest rectangle holding every
// pixel darker than mid grey.
QRect inkBounds(const QImage &chart, const QRect &area)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (grey(chart, x, y) < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Intensity-weighted centre of the ink in one row, within three pixels either
// side of a column.
double inkCentre(const QImage &chart, int near, int row)
{
    double weight = 0.0;
    double moment = 0.0;
    for (int x = near - 3; x <= near + 3; ++x) {
        const double ink = 255 - grey(chart, x, row);
        weight += ink;
        moment += ink * x;
    }
    return weight > 0.0 ? moment / weight : -1.0;
}

} // namespace

// The chart as the program carries it, at its own size and at twice that size
// for high-resolution screens. The curve drawing is fixed to this picture's
// axes, so ticks and data must sit on CurveMapping's scale; in the larger
// picture chart pixel k is device pixels 2k and 2k + 1 in each direction.
class TestChartPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testChartHasTheChartAreasSizeAndNoColour();
    void testAxisLineIsTwoBlackRowsAcrossTheWidth();
    void testTickLiesOnTheCurveScale_data();
    void testTickLiesOnTheCurveScale();
    void testCornerUnderTheTitleLabelIsBlank();
    void testLymanTroughReachesTheAxis_data();
    void testLymanTroughReachesTheAxis();
    void testShortPieceRisesSteeplyToTheHighestPoint();
    void testLongPieceHasItsBroadMaximumNear130nm();

    void testDoubledChartHasTwiceTheSizeAndNoColour();
    void testDoubledAxisLineIsFourBlackRowsAcrossTheWidth();
    void testDoubledTickLiesOnTheDoubledColumn_data();
    void testDoubledTickLiesOnTheDoubledColumn();
    void testDoubledStepLineStandsOnTwiceTheRows_data();
    void testDoubledStepLineStandsOnTwiceTheRows();
    void testDoubledLetteringHasTwiceTheSize_data();
    void testDoubledLetteringHasTwiceTheSize();

private:
    int grey(int x, int y) const { return ::grey(m_chart, x, y); }
    int traceRow(int x) const { return ::traceRow(m_chart, x, CurveMapping::AxisRow); }
    static int columnOf(double wavelength)
    {
        return static_cast<int>(std::lround(CurveMapping::exactColumn(wavelength)));
    }

    QImage m_original;
    QImage m_chart; // 8-bit grey
    QImage m_doubledOriginal;
    QImage m_doubled; // 8-bit grey
};

void TestChartPicture::initTestCase()
{
    QVERIFY(m_original.load(QStringLiteral(":/chart.png")));
    m_chart = m_original.convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(m_doubledOriginal.load(QStringLiteral(":/chart@2x.png")));
    m_doubled = m_doubledOriginal.convertToFormat(QImage::Format_Grayscale8);
}

void TestChartPicture::testChartHasTheChartAreasSizeAndNoColour()
{
    QCOMPARE(m_original.size(), QSize(CurveMapping::Width, CurveMapping::Height));
    QVERIFY(m_original.allGray());
}

void TestChartPicture::testAxisLineIsTwoBlackRowsAcrossTheWidth()
{
    for (int x = 0; x < CurveMapping::Width; ++x) {
        QVERIFY2(grey(x, CurveMapping::AxisRow) < 32 && grey(x, CurveMapping::AxisRow + 1) < 32,
                 qPrintable(QString::number(x)));
        // Nothing reaches below the ticks, which end in row 546.
        QVERIFY2(grey(x, 547) == 255, qPrintable(QString::number(x)));
    }
}

void TestChartPicture::testTickLiesOnTheCurveScale_data()
{
    QTest::addColumn<int>("wavelength");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("bottomRow"); // the axis line's 543 where the tick stops at it

    for (int wavelength = 100; wavelength <= 185; wavelength += 5) {
        const bool major = wavelength % 20 == 0;
        const int bottom = major ? 546 : wavelength <= 155 ? 544 : 543;
        QTest::addRow("%d nm", wavelength) << wavelength << (major ? 533 : 538) << bottom;
    }
}

void TestChartPicture::testTickLiesOnTheCurveScale()
{
    QFETCH(int, wavelength);
    QFETCH(int, topRow);
    QFETCH(int, bottomRow);

    // Below the axis line only the ticks are drawn; above it the walls of
    // the Lyman alpha trough come down next to the 120 nm tick.
    const int row = bottomRow > CurveMapping::AxisRow + 1 ? bottomRow : 539;
    const double exact = CurveMapping::exactColumn(wavelength);
    const int near = columnOf(wavelength);
    int darkest = near;
    for (int x = near - 3; x <= near + 3; ++x) {
        if (grey(x, row) < grey(darkest, row))
            darkest = x;
    }
    const double centre = inkCentre(m_chart, near, row);
    QVERIFY2(std::abs(centre - exact) <= 0.5, qPrintable(QStringLiteral("centre %1, scale %2").arg(centre).arg(exact)));

    for (int y = topRow; y <= bottomRow; ++y)
        QVERIFY2(grey(darkest, y) < 128, qPrintable(QStringLiteral("row %1").arg(y)));
    QVERIFY(grey(darkest, topRow - 1) > 192);
    QVERIFY(grey(darkest, bottomRow + 1) > 192);
}

void TestChartPicture::testCornerUnderTheTitleLabelIsBlank()
{
    // The title label covers columns 16 to 200, rows 16 to 36; a margin
    // around it keeps the spectrum from peeking out.
    for (int y = 0; y <= 45; ++y) {
        for (int x = 0; x <= 215; ++x)
            QVERIFY2(grey(x, y) == 255, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }
}

void TestChartPicture::testLymanTroughReachesTheAxis_data()
{
    QTest::addColumn<double>("wavelength");

    QTest::newRow("Lyman gamma") << LymanSeries::Gamma;
    QTest::newRow("Lyman beta") << LymanSeries::Beta;
    QTest::newRow("Lyman alpha") << LymanSeries::Alpha;
}

void TestChartPicture::testLymanTroughReachesTheAxis()
{
    QFETCH(double, wavelength);

    int deepest = 0;
    for (int x = columnOf(wavelength - 0.6); x <= columnOf(wavelength + 0.6); ++x)
        deepest = std::max(deepest, traceRow(x));
    QVERIFY2(deepest >= CurveMapping::AxisRow - 15, qPrintable(QString::number(deepest)));
}

void TestChartPicture::testShortPieceRisesSteeplyToTheHighestPoint()
{
    int topRow = CurveMapping::Height;
    int topColumn = -1;
    for (int x = 0; x < CurveMapping::Width; ++x) {
        const int row = traceRow(x);
        if (row < topRow) {
            topRow = row;
            topColumn = x;
        }
    }
    QVERIFY2(topRow >= 60 && topRow <= 66, qPrintable(QString::number(topRow)));
    const double topWavelength = CurveMapping::wavelengthAtColumn(topColumn);
    QVERIFY2(topWavelength >= 108.9 && topWavelength <= 110.1, qPrintable(QString::number(topWavelength)));

    // From the foot of the Lyman beta trough nearly the whole height.
    QVERIFY(traceRow(columnOf(103.0)) >= CurveMapping::AxisRow - 15);
    QVERIFY(traceRow(columnOf(107.0)) <= 120);
}

void TestChartPicture::testLongPieceHasItsBroadMaximumNear130nm()
{
    // The maximum of the line smoothed over 4 nm: the broad hump, not the
    // noisiest bin on it.
    constexpr int HalfWindow = 20;
    const int first = columnOf(118.0);
    const int last = CurveMapping::Width - 1 - HalfWindow;
    double bestRow = CurveMapping::Height;
    int bestColumn = -1;
    for (int x = first; x <= last; ++x) {
        double sum = 0.0;
        for (int dx = -HalfWindow; dx <= HalfWindow; ++dx)
            sum += traceRow(x + dx);
        const double row = sum / (2 * HalfWindow + 1);
        if (row < bestRow) {
            bestRow = row;
            bestColumn = x;
        }
    }
    const double peak = CurveMapping::wavelengthAtColumn(bestColumn);
    QVERIFY2(peak >= 127.0 && peak <= 136.0, qPrintable(QString::number(peak)));
    QVERIFY2(bestRow >= 265.0 && bestRow <= 290.0, qPrintable(QString::number(bestRow)));

    // The slow fall to the right edge.
    const int edgeRow = traceRow(CurveMapping::Width - 1);
    QVERIFY2(edgeRow > bestRow + 50 && edgeRow < 480, qPrintable(QString::number(edgeRow)));
}

void TestChartPicture::testDoubledChartHasTwiceTheSizeAndNoColour()
{
    QCOMPARE(m_doubledOriginal.size(), QSize(1960, 1160));
    QVERIFY(m_doubledOriginal.allGray());
}

void TestChartPicture::testDoubledAxisLineIsFourBlackRowsAcrossTheWidth()
{
    for (int x = 0; x < 1960; ++x) {
        for (int y = 1084; y <= 1087; ++y)
            QVERIFY2(::grey(m_doubled, x, y) < 32, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        // Nothing reaches below the ticks, which end in row 1093.
        QVERIFY2(::grey(m_doubled, x, 1094) == 255, qPrintable(QString::number(x)));
    }
}

void TestChartPicture::testDoubledTickLiesOnTheDoubledColumn_data()
{
    QTest::addColumn<int>("wavelength");
    QTest::addColumn<double>("centre"); // 2c + 0.5 for the column c of the chart's own scale
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("bottomRow"); // the axis line's 1087 where the tick stops at it

    QTest::newRow("100 nm") << 100 << 207.000 << 1066 << 1093;
    QTest::newRow("105 nm") << 105 << 304.625 << 1076 << 1089;
    QTest::newRow("110 nm") << 110 << 402.250 << 1076 << 1089;
    QTest::newRow("115 nm") << 115 << 499.875 << 1076 << 1089;
    QTest::newRow("120 nm") << 120 << 597.500 << 1066 << 1093;
    QTest::newRow("125 nm") << 125 << 695.125 << 1076 << 1089;
    QTest::newRow("130 nm") << 130 << 792.750 << 1076 << 1089;
    QTest::newRow("135 nm") << 135 << 890.375 << 1076 << 1089;
    QTest::newRow("140 nm") << 140 << 988.000 << 1066 << 1093;
    QTest::newRow("145 nm") << 145 << 1085.625 << 1076 << 1089;
    QTest::newRow("150 nm") << 150 << 1183.250 << 1076 << 1089;
    QTest::newRow("155 nm") << 155 << 1280.875 << 1076 << 1089;
    QTest::newRow("160 nm") << 160 << 1378.500 << 1066 << 1093;
    QTest::newRow("165 nm") << 165 << 1476.125 << 1076 << 1087;
    QTest::newRow("170 nm") << 170 << 1573.750 << 1076 << 1087;
    QTest::newRow("175 nm") << 175 << 1671.375 << 1076 << 1087;
    QTest::newRow("180 nm") << 180 << 1769.000 << 1066 << 1093;
    QTest::newRow("185 nm") << 185 << 1866.625 << 1076 << 1087;
}

void TestChartPicture::testDoubledTickLiesOnTheDoubledColumn()
{
    QFETCH(int, wavelength);
    QFETCH(double, centre);
    QFETCH(int, topRow);
    QFETCH(int, bottomRow);

    // Measured where only the tick is drawn, as in the chart's own size.
    const int row = bottomRow > 1087 ? bottomRow : 1078;
    const int near = static_cast<int>(std::lround(centre));
    const double measured = inkCentre(m_doubled, near, row);
    QVERIFY2(std::abs(measured - centre) <= 0.25,
             qPrintable(QStringLiteral("%1 nm: centre %2, expected %3").arg(wavelength).arg(measured).arg(centre)));

    // Four device pixels wide, so the two nearest the centre are fully inked
    // from the top row down to the bottom row.
    for (int x : {near - 1, near}) {
        for (int y = topRow; y <= bottomRow; ++y)
            QVERIFY2(::grey(m_doubled, x, y) < 128, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        QVERIFY(::grey(m_doubled, x, topRow - 1) > 192);
        QVERIFY(::grey(m_doubled, x, bottomRow + 1) > 192);
    }
}

void TestChartPicture::testDoubledStepLineStandsOnTwiceTheRows_data()
{
    // A stretch of one instrument's 0.2 nm bins: the first bin's left edge and
    // the wavelength no bin reaches beyond.
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");

    QTest::newRow("short piece, Lyman gamma to the highest point") << 93.0 << 110.0;
    QTest::newRow("long piece, wing of Lyman alpha") << 115.0 << 130.0;
    QTest::newRow("long piece, continuum to the right edge") << 130.0 << 189.8;
}

void TestChartPicture::testDoubledStepLineStandsOnTwiceTheRows()
{
    QFETCH(double, from);
    QFETCH(double, to);

    int checked = 0;
    for (int bin = 0; from + 0.2 * (bin + 1) <= to + 1e-9; ++bin) {
        // The pixel columns nearest the bin's centre: a bin is about two chart
        // pixels wide, so the antialiased risers at its edges stay lighter
        // than the trace's threshold there, in both sizes.
        const double paintX = CurveMapping::exactColumn(from + 0.2 * bin + 0.1) + 0.5;
        const int column = static_cast<int>(std::floor(paintX));
        const int doubledColumn = static_cast<int>(std::floor(2.0 * paintX));
        const int row = traceRow(column);
        // Only where the step is black, clear of the grey model curve drawn
        // over it, which may hide it in either size.
        if (row == CurveMapping::AxisRow || grey(column, row) >= 16)
            continue;
        ++checked;
        const QString where = QStringLiteral("bin from %1 nm").arg(from + 0.2 * bin);
        QVERIFY2(::traceRow(m_doubled, doubledColumn, 1084) == 2 * row, qPrintable(where));
        // Two device rows thick, as the one-pixel line of the chart's own
        // size: the second row black too, or under the grey model curve.
        QVERIFY2(::grey(m_doubled, doubledColumn, 2 * row + 1) <= 128, qPrintable(where));
    }
    QVERIFY2(checked >= 10, qPrintable(QString::number(checked)));
}

void TestChartPicture::testDoubledLetteringHasTwiceTheSize_data()
{
    QTest::addColumn<QRect>("area"); // in chart pixels, holding one label and nothing else

    QTest::newRow("label 100 nm") << QRect(80, 548, 48, 32);
    QTest::newRow("label 140 nm") << QRect(470, 548, 48, 32);
    QTest::newRow("label 180 nm") << QRect(860, 548, 48, 32);
    QTest::newRow("title") << QRect(780, 490, 200, 30);
}

void TestChartPicture::testDoubledLetteringHasTwiceTheSize()
{
    QFETCH(QRect, area);

    const QRect ink = inkBounds(m_chart, area);
    const QRect doubledInk = inkBounds(m_doubled, QRect(area.topLeft() * 2, area.size() * 2));
    QVERIFY(!ink.isEmpty());
    // Drawn anew at twice the pixel size, not enlarged: the same box in chart
    // pixels to the antialiasing of its edges, which in the finer picture
    // falls on other pixels.
    const QRectF box(ink);
    const QRectF halved(doubledInk.x() / 2.0, doubledInk.y() / 2.0, doubledInk.width() / 2.0,
                        doubledInk.height() / 2.0);
    const QString boxes = QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                              .arg(halved.x())
                              .arg(halved.y())
                              .arg(halved.width())
                              .arg(halved.height())
                              .arg(box.x())
                              .arg(box.y())
                              .arg(box.width())
                              .arg(box.height());
    QVERIFY2(std::abs(halved.left() - box.left()) <= 1.0 && std::abs(halved.top() - box.top()) <= 1.0
                 && std::abs(halved.right() - box.right()) <= 1.0 && std::abs(halved.bottom() - box.bottom()) <= 1.0,
             qPrintable(boxes));

    // Finer than the small picture enlarged, where each chart pixel would be
    // a block of four equal device pixels: the edges of the glyphs cut
    // through such blocks.
    int cutBlocks = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int first = ::grey(m_doubled, 2 * x, 2 * y);
            for (int other : {::grey(m_doubled, 2 * x + 1, 2 * y), ::grey(m_doubled, 2 * x, 2 * y + 1),
                              ::grey(m_doubled, 2 * x + 1, 2 * y + 1)}) {
                if (std::abs(other - first) > 64) {
                    ++cutBlocks;
                    break;
                }
            }
        }
    }
    QVERIFY2(cutBlocks >= 10, qPrintable(QString::number(cutBlocks)));
}

QTEST_GUILESS_MAIN(TestChartPicture)
#include "tst_chartpicture.moc"
