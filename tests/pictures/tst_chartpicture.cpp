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
    void testChartHasItsSizeAndNoColour_data();
    void testChartHasItsSizeAndNoColour();
    void testAxisLineIsBlackAcrossTheWidth_data();
    void testAxisLineIsBlackAcrossTheWidth();
    void testTickLiesOnTheCurveScale_data();
    void testTickLiesOnTheCurveScale();
    void testCornerUnderTheTitleLabelIsBlank();
    void testLymanTroughReachesTheAxis_data();
    void testLymanTroughReachesTheAxis();
    void testShortPieceRisesSteeplyToTheHighestPoint();
    void testLongPieceHasItsBroadMaximumNear130nm();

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

    // The picture of a device pixel ratio, as loaded and in 8-bit grey.
    const QImage &original(int ratio) const { return ratio == 1 ? m_original : m_doubledOriginal; }
    const QImage &picture(int ratio) const { return ratio == 1 ? m_chart : m_doubled; }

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

void TestChartPicture::testChartHasItsSizeAndNoColour_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QSize>("size");

    QTest::newRow("ratio 1") << 1 << QSize(980, 580);
    QTest::newRow("ratio 2") << 2 << QSize(1960, 1160);
}

void TestChartPicture::testChartHasItsSizeAndNoColour()
{
    QFETCH(int, ratio);
    QFETCH(QSize, size);

    QCOMPARE(original(ratio).size(), size);
    QVERIFY(original(ratio).allGray());
}

void TestChartPicture::testAxisLineIsBlackAcrossTheWidth_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("blankRow"); // the first below the ticks

    QTest::newRow("ratio 1, two rows") << 1 << 542 << 543 << 547;
    QTest::newRow("ratio 2, four rows") << 2 << 1084 << 1087 << 1094;
}

void TestChartPicture::testAxisLineIsBlackAcrossTheWidth()
{
    QFETCH(int, ratio);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(int, blankRow);

    const QImage &chart = picture(ratio);
    for (int x = 0; x < chart.width(); ++x) {
        for (int y = firstRow; y <= lastRow; ++y)
            QVERIFY2(::grey(chart, x, y) < 32, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        // Nothing reaches below the ticks.
        QVERIFY2(::grey(chart, x, blankRow) == 255, qPrintable(QString::number(x)));
    }
}

void TestChartPicture::testTickLiesOnTheCurveScale_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("wavelength");
    // The ink's centre in device pixels: r (c + 1/2) - 1/2 for the column c of
    // the chart's own scale, since a tick is centred on c + 1/2 in painter
    // coordinates.
    QTest::addColumn<double>("centre");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("bottomRow"); // the axis line's last row where the tick stops at it

    struct Tick
    {
        int wavelength;
        double column; // CurveMapping::exactColumn
        int topRow;    // in chart pixels
        int bottomRow;
    };
    // Long ticks every 20 nm reach below the axis to row 546, short ones
    // between them to row 544 up to 155 nm and stop at the axis beyond.
    const Tick ticks[] = {
        {100, 103.25, 533, 546}, {105, 152.0625, 538, 544}, {110, 200.875, 538, 544}, {115, 249.6875, 538, 544},
        {120, 298.5, 533, 546},  {125, 347.3125, 538, 544}, {130, 396.125, 538, 544}, {135, 444.9375, 538, 544},
        {140, 493.75, 533, 546}, {145, 542.5625, 538, 544}, {150, 591.375, 538, 544}, {155, 640.1875, 538, 544},
        {160, 689.0, 533, 546},  {165, 737.8125, 538, 543}, {170, 786.625, 538, 543}, {175, 835.4375, 538, 543},
        {180, 884.25, 533, 546}, {185, 933.0625, 538, 543},
    };
    for (int ratio : {1, 2}) {
        for (const Tick &tick : ticks) {
            QTest::addRow("%d nm, ratio %d", tick.wavelength, ratio)
                << ratio << tick.wavelength << ratio * (tick.column + 0.5) - 0.5 << ratio * tick.topRow
                << ratio * (tick.bottomRow + 1) - 1;
        }
    }
}

void TestChartPicture::testTickLiesOnTheCurveScale()
{
    QFETCH(int, ratio);
    QFETCH(int, wavelength);
    QFETCH(double, centre);
    QFETCH(int, topRow);
    QFETCH(int, bottomRow);

    const QImage &chart = picture(ratio);
    // Below the axis line only the ticks are drawn; above it the walls of
    // the Lyman alpha trough come down next to the 120 nm tick.
    const int axisBottom = ratio * (CurveMapping::AxisRow + 2) - 1;
    const int row = bottomRow > axisBottom ? bottomRow : ratio * 539;
    const int near = static_cast<int>(std::lround(centre));
    const double measured = inkCentre(chart, near, row);
    // Half a chart pixel, or a quarter in the finer picture.
    QVERIFY2(std::abs(measured - centre) <= 0.5 / ratio,
             qPrintable(QStringLiteral("%1 nm: centre %2, expected %3").arg(wavelength).arg(measured).arg(centre)));

    // Two chart pixels wide, so the device columns nearest the centre, one at
    // ratio 1 and two at ratio 2, are fully inked from the top row down to
    // the bottom row and blank beyond.
    for (int x = near - ratio + 1; x <= near; ++x) {
        for (int y = topRow; y <= bottomRow; ++y)
            QVERIFY2(::grey(chart, x, y) < 128, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        QVERIFY(::grey(chart, x, topRow - 1) > 192);
        QVERIFY(::grey(chart, x, bottomRow + 1) > 192);
    }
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
