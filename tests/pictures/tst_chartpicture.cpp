#include "curvemapping.h"
#include "lymanseries.h"

#include <QImage>
#include <QTest>

#include <cmath>

// The chart as the program carries it. The curve drawing is fixed to this
// picture's axes, so ticks and data must sit on CurveMapping's scale.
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

private:
    int grey(int x, int y) const { return m_chart.constScanLine(y)[x]; }
    // The measured line's topmost dark pixel in a column, or the axis row
    // where the line lies on the axis.
    int traceRow(int x) const;
    static int columnOf(double wavelength)
    {
        return static_cast<int>(std::lround(CurveMapping::exactColumn(wavelength)));
    }

    QImage m_original;
    QImage m_chart; // 8-bit grey
};

void TestChartPicture::initTestCase()
{
    QVERIFY(m_original.load(QStringLiteral(":/chart.png")));
    m_chart = m_original.convertToFormat(QImage::Format_Grayscale8);
}

int TestChartPicture::traceRow(int x) const
{
    for (int y = 0; y < CurveMapping::AxisRow; ++y) {
        if (grey(x, y) < 100)
            return y;
    }
    return CurveMapping::AxisRow;
}

void TestChartPicture::testChartHasTheChartAreasSizeAndNoColour()
{
    QCOMPARE(m_original.size(), QSize(CurveMapping::Width, CurveMapping::Height));
    QVERIFY(m_original.allGray());
}

void TestChartPicture::testAxisLineIsTwoBlackRowsAcrossTheWidth()
{
    for (int x = 0; x < CurveMapping::Width; ++x) {
        QVERIFY2(grey(x, CurveMapping::AxisRow) < 32 && grey(x, CurveMapping::AxisRow + 1) < 32, qPrintable(QString::number(x)));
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
    double weight = 0.0;
    double moment = 0.0;
    int darkest = near;
    for (int x = near - 3; x <= near + 3; ++x) {
        const double ink = 255 - grey(x, row);
        weight += ink;
        moment += ink * x;
        if (grey(x, row) < grey(darkest, row))
            darkest = x;
    }
    QVERIFY(weight > 0.0);
    const double centre = moment / weight;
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

QTEST_GUILESS_MAIN(TestChartPicture)
#include "tst_chartpicture.moc"
