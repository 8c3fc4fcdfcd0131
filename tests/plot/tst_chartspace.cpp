#include "chartpainting.h"
#include "residualstrip.h"

#include <QTest>

#include <memory>

// What the chart already takes up (ChartSpace) and where the tools' labels
// go on it: on a free chart where each label wants to stand, beside what is
// taken where that is in the way, and at the chart's edges.

using Rects = QList<QRect>;

namespace {

std::shared_ptr<const ChartSpace> spaceTaking(const Rects &taken)
{
    auto space = std::make_shared<ChartSpace>();
    for (const QRect &area : taken)
        space->take(area);
    space->seal();
    return space;
}

const QRect WholeChart(0, 0, 980, 580);

// The chart picture's white, with a grey pixel at each of dark.
QImage pictureWith(const QList<QPoint> &dark, QSize size = WholeChart.size())
{
    QImage picture(size, QImage::Format_Grayscale8);
    picture.fill(255);
    for (const QPoint &pixel : dark)
        picture.setPixel(pixel, qRgb(254, 254, 254));
    return picture;
}

} // namespace

class TestChartSpace : public QObject
{
    Q_OBJECT

private slots:
    void testCovered_data();
    void testCovered();
    void testTakenAfterSealingCountsOnceSealed();
    void testSpaceOfAStarsPicture_data();
    void testSpaceOfAStarsPicture();
    void testCopyOfAStarsSpaceBeforeItIsRead();
    void testWienLabel_data();
    void testWienLabel();
    void testWienLabelMovesToTheNearestFreeRow();
    void testLymanLabels_data();
    void testLymanLabels();
    void testComparisonCurveLabelHidesNothing_data();
    void testComparisonCurveLabelHidesNothing();
};

void TestChartSpace::testCovered_data()
{
    QTest::addColumn<Rects>("taken");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("covered");

    QTest::newRow("empty space") << Rects{} << QRectF(100, 100, 50, 20) << 0;
    QTest::newRow("on a taken rectangle") << Rects{{100, 100, 10, 10}} << QRectF(100, 100, 10, 10) << 100;
    QTest::newRow("over a taken rectangle's corner") << Rects{{100, 100, 10, 10}} << QRectF(105, 105, 10, 10) << 25;
    QTest::newRow("beside a taken rectangle") << Rects{{100, 100, 10, 10}} << QRectF(110, 100, 10, 10) << 0;
    // 100 + 100 - the 25 they share.
    QTest::newRow("taken areas overlapping each other")
        << Rects{{0, 0, 10, 10}, {5, 5, 10, 10}} << QRectF(0, 0, 20, 20) << 175;
    QTest::newRow("a pixel taken within a larger box") << Rects{{300, 200, 1, 1}} << QRectF(250, 150, 100, 100) << 1;
    // (10, 10) to (12, 12): the box's pixels as far as it touches them.
    QTest::newRow("a box between pixels takes all it touches")
        << Rects{{11, 11, 1, 1}} << QRectF(10.5, 10.5, 1, 1) << 1;
    QTest::newRow("beyond the left edge") << Rects{} << QRectF(-5, 10, 10, 10) << 50;
    QTest::newRow("beyond the top edge") << Rects{} << QRectF(10, -3, 10, 10) << 30;
    // 100 pixels, 25 of them on the chart.
    QTest::newRow("beyond the bottom right corner") << Rects{} << QRectF(975, 575, 10, 10) << 75;
    QTest::newRow("wholly off the chart") << Rects{} << QRectF(1000, 0, 10, 10) << 100;
    QTest::newRow("taken at the right edge, the box beyond it")
        << Rects{{970, 0, 10, 10}} << QRectF(975, 0, 10, 10) << 100;
    QTest::newRow("taken beyond the chart is not kept") << Rects{{-10, -10, 15, 15}} << QRectF(0, 0, 10, 10) << 25;
    QTest::newRow("the whole chart taken") << Rects{WholeChart} << QRectF(WholeChart) << 980 * 580;
}

void TestChartSpace::testCovered()
{
    QFETCH(Rects, taken);
    QFETCH(QRectF, box);
    QFETCH(int, covered);

    const auto space = spaceTaking(taken);

    QCOMPARE(space->covered(box), covered);
    QCOMPARE(space->isFree(box), covered == 0);
}

void TestChartSpace::testTakenAfterSealingCountsOnceSealed()
{
    ChartSpace space;
    space.take(QRect(10, 10, 4, 4));
    space.seal();
    space.take(20, 20);
    QCOMPARE(space.covered(QRectF(0, 0, 30, 30)), 16);
    space.seal();
    QCOMPARE(space.covered(QRectF(0, 0, 30, 30)), 17);
}

void TestChartSpace::testSpaceOfAStarsPicture_data()
{
    QTest::addColumn<QList<QPoint>>("dark");
    QTest::addColumn<QRect>("title");
    QTest::addColumn<int>("covered"); // of the whole chart
    QTest::addColumn<QRect>("residualBox");

    const QRect strip = ResidualStrip::Box; // (424, 40) to (969, 235)
    QTest::newRow("white, no title") << QList<QPoint>{} << QRect() << 0 << strip;
    QTest::newRow("the faintest grey is taken") << QList<QPoint>{{10, 300}, {979, 579}} << QRect() << 2 << strip;
    QTest::newRow("the title") << QList<QPoint>{} << QRect(10, 10, 100, 30) << 3000 << strip;
    QTest::newRow("the title over a grey pixel") << QList<QPoint>{{20, 20}} << QRect(10, 10, 100, 30) << 3000 << strip;
    // The box's bottom keeps 6 rows above the data: row 230 - 6 - 236 moves
    // it up by 12.
    QTest::newRow("data reaching into the strip's place")
        << QList<QPoint>{{500, 230}} << QRect() << 1 << QRect(424, 28, 546, 196);
    QTest::newRow("data under the strip's right column")
        << QList<QPoint>{{969, 230}} << QRect() << 1 << QRect(424, 28, 546, 196);
    QTest::newRow("data high under the strip: up to row 2")
        << QList<QPoint>{{500, 100}} << QRect() << 1 << QRect(424, 2, 546, 196);
    QTest::newRow("data just low enough") << QList<QPoint>{{500, 242}} << QRect() << 1 << strip;
    QTest::newRow("data beside the strip, left") << QList<QPoint>{{423, 100}} << QRect() << 1 << strip;
}

void TestChartSpace::testSpaceOfAStarsPicture()
{
    QFETCH(QList<QPoint>, dark);
    QFETCH(QRect, title);
    QFETCH(int, covered);
    QFETCH(QRect, residualBox);

    const auto space = ChartSpace::of(pictureWith(dark), title);

    QCOMPARE(space->covered(QRectF(WholeChart)), covered);
    for (const QPoint &pixel : dark)
        QCOMPARE(space->covered(QRectF(pixel, QSizeF(1, 1))), 1);
    QCOMPARE(space->residualBox(), residualBox);
}

// The picture is read at the first question; a copy made before that, with
// more taken in it, must still hold the picture's pixels, and the original
// nothing of the copy's.
void TestChartSpace::testCopyOfAStarsSpaceBeforeItIsRead()
{
    const auto star = ChartSpace::of(pictureWith({{20, 20}, {500, 230}}), QRect(10, 10, 100, 30));
    ChartSpace copy(*star);
    copy.take(QRect(600, 400, 10, 10));
    copy.seal();

    QCOMPARE(copy.residualBox(), QRect(424, 28, 546, 196));
    QCOMPARE(copy.covered(QRectF(WholeChart)), 3000 + 1 + 100);
    QCOMPARE(star->covered(QRectF(WholeChart)), 3000 + 1);
    QCOMPARE(star->residualBox(), QRect(424, 28, 546, 196));
}

void TestChartSpace::testWienLabel_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<Rects>("taken");
    QTest::addColumn<QString>("side"); // of the line or of the chart
    QTest::addColumn<bool>("boxed");

    // Longer wavelengths lie to the right: the maximum at 25,000 K stands in
    // the chart's middle, at 15,500 K too near the right edge for the label
    // beside it, and beyond the right and left edges at 10,000 and 40,000 K.
    QTest::newRow("free: right of the line, at the foot") << 25000 << Rects{} << "right" << true;
    QTest::newRow("near the right edge: left of the line") << 15500 << Rects{} << "left" << true;
    QTest::newRow("taken right of the line: left of it")
        << 25000 << Rects{{ChartPainting::wienPlace(25000) + 1, 400, 300, 140}} << "left" << true;
    QTest::newRow("all taken: where it wanted to stand, unboxed") << 25000 << Rects{WholeChart} << "right" << false;
    QTest::newRow("maximum beyond the right edge") << 10000 << Rects{} << "right edge" << true;
    QTest::newRow("maximum beyond the left edge") << 40000 << Rects{} << "left edge" << true;
    QTest::newRow("beyond the left edge, all taken") << 40000 << Rects{WholeChart} << "left edge" << false;
}

void TestChartSpace::testWienLabel()
{
    QFETCH(int, kelvin);
    QFETCH(Rects, taken);
    QFETCH(QString, side);
    QFETCH(bool, boxed);

    const ChartPainting::StaticLayout around = ChartPainting::layoutStatic(spaceTaking(taken), false, {});
    ChartLabel label;
    ChartPainting::wienMarkRect(kelvin, around, &label);

    const int place = ChartPainting::wienPlace(kelvin);
    QCOMPARE(label.text, ChartTexts::wienMaximum(ChartPainting::wienWavelength(kelvin)));
    QCOMPARE(label.boxed, boxed);
    // At the foot of the chart, beneath the spectrum.
    QCOMPARE(label.box.top(), 462.0);
    // 4 pixels from the line (1 wide) or 4 + 13 for the arrow from the edge.
    if (side == QLatin1String("right"))
        QCOMPARE(label.box.left(), place + 5.0);
    else if (side == QLatin1String("left"))
        QCOMPARE(label.box.right(), place - 4.0);
    else if (side == QLatin1String("left edge"))
        QCOMPARE(label.box.left(), 17.0);
    else
        QCOMPARE(label.box.right(), 963.0);
}

void TestChartSpace::testWienLabelMovesToTheNearestFreeRow()
{
    // Both sides of the line taken from row 420 down: the label goes up in
    // steps of 4 rows from 462, to the first whose box and its 2 pixels of
    // clearance hide nothing.
    const ChartPainting::StaticLayout around
        = ChartPainting::layoutStatic(spaceTaking({QRect(0, 420, 980, 160)}), false, {});
    ChartLabel label;
    ChartPainting::wienMarkRect(25000, around, &label);

    QVERIFY(label.boxed);
    QCOMPARE(int(label.box.top()) % 4, 462 % 4);
    const QRect clearance = label.box.toAlignedRect().adjusted(-2, -2, 2, 2);
    QVERIFY(clearance.bottom() < 420);
    QVERIFY(clearance.bottom() + 4 >= 420);
    QCOMPARE(label.box.left(), ChartPainting::wienPlace(25000) + 5.0);
}

void TestChartSpace::testLymanLabels_data()
{
    QTest::addColumn<Rects>("taken");
    QTest::addColumn<bool>("boxed");

    QTest::newRow("free") << Rects{} << true;
    QTest::newRow("under the marks taken") << Rects{{0, 60, 980, 200}} << false;
    // The labels' columns lie between 60 and 300 on the 980 columns.
    QTest::newRow("taken only beside them") << Rects{{600, 0, 380, 580}} << true;
}

void TestChartSpace::testLymanLabels()
{
    QFETCH(Rects, taken);
    QFETCH(bool, boxed);

    const ChartPainting::StaticLayout layout = ChartPainting::layoutStatic(spaceTaking(taken), true, {});

    QCOMPARE(layout.labels.size(), std::size_t(4));
    for (const ChartLabel &label : layout.labels) {
        // Turned, under its mark: the mark runs from row 48 for 10 rows, the
        // label 2 rows beneath.
        QVERIFY(label.turned);
        QCOMPARE(label.box.top(), 60.0);
        QVERIFY(label.box.height() > label.box.width());
        QCOMPARE(label.boxed, boxed);
    }
    // The marks and their labels are taken for whatever is placed next.
    for (const ChartLabel &label : layout.labels)
        QVERIFY(!layout.space().isFree(label.box));
}

void TestChartSpace::testComparisonCurveLabelHidesNothing_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<int>("zoom");

    QTest::newRow("10,000 K, low") << 10000 << 100;
    QTest::newRow("25,000 K") << 25000 << 281;
    QTest::newRow("40,000 K, high") << 40000 << 500;
}

void TestChartSpace::testComparisonCurveLabelHidesNothing()
{
    QFETCH(int, kelvin);
    QFETCH(int, zoom);

    const std::vector<PinnedCurve> pins{{ChartSettings{kelvin, zoom}, 0}, {ChartSettings{kelvin, zoom / 2}, 1}};
    const ChartPainting::StaticLayout layout = ChartPainting::layoutStatic(spaceTaking({}), false, pins);

    QCOMPARE(layout.labels.size(), std::size_t(2));
    for (const ChartLabel &label : layout.labels) {
        QVERIFY(label.boxed);
        // Within the plot: 4 from the sides, 2 from the top and the axis.
        QVERIFY(label.box.left() >= 4 && label.box.right() <= 976);
        QVERIFY(label.box.top() >= 2 && label.box.bottom() <= 540);
        // Off both curves, which the layout has taken.
        QVERIFY(layout.space().isFree(label.box.adjusted(-2, -2, 2, 2)));
    }
    QVERIFY(!layout.labels[0].box.intersects(layout.labels[1].box));
}

QTEST_MAIN(TestChartSpace)
#include "tst_chartspace.moc"
