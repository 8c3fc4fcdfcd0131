/*
 * Draws the chart from a star's spectrum and compares the result pixel by pixel. Tavelin's chart
 * must equal the shipped pictures at both pixel ratios, and a star with another temperature and
 * noise must differ above the axis only. The font is checked before anything is drawn, as all
 * comparisons but the last are exact.
 */
#include "chartpicture.h"
#include "curvemapping.h"
#include "star.h"

#include <QImage>
#include <QTest>

// The chart picture as the program draws it from a star's spectrum.
class TestChartRender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testTavelinsChartIsTheShippedPicture_data();
    void testTavelinsChartIsTheShippedPicture();
    void testAnotherStarChangesTheDataAlone();
};

// Qt Test runs this first and skips the tests if it fails, so a missing font is reported as such
// and not as differing pixels.
void TestChartRender::initTestCase()
{
    QVERIFY2(ChartPicture::hasItsFont(), "Liberation Sans is missing (Debian package fonts-liberation)");
}

void TestChartRender::testTavelinsChartIsTheShippedPicture_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("shipped");

    QTest::newRow("ratio 1, chart.png") << 1 << ":/chart.png";
    QTest::newRow("ratio 2, chart@2x.png") << 2 << ":/chart@2x.png";
}

void TestChartRender::testTavelinsChartIsTheShippedPicture()
{
    QFETCH(int, ratio);
    QFETCH(QString, shipped);

    // Brought to one byte per pixel, as the drawn picture has, so that the loop below can compare
    // bytes.
    const QImage expected = QImage(shipped).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!expected.isNull());
    const QImage drawn = ChartPicture::render(Star::tavelin().spectrum(), ratio);
    QCOMPARE(drawn.devicePixelRatio(), qreal(ratio));
    QCOMPARE(drawn.format(), QImage::Format_Grayscale8);
    // The size is in real pixels: 980 columns become 1960 at ratio 2.
    QCOMPARE(drawn.size(), QSize(CurveMapping::Width * ratio, CurveMapping::Height * ratio));
    // Every pixel; the first that differs and how many do, if any.
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < drawn.height(); ++y) {
        const uchar *got = drawn.constScanLine(y);
        const uchar *want = expected.constScanLine(y);
        for (int x = 0; x < drawn.width(); ++x) {
            // The count goes up only where the bytes differ, and the point is kept only while it
            // was still 0.
            if (got[x] != want[x] && differing++ == 0)
                first = QPoint(x, y);
        }
    }
    QVERIFY2(
        differing == 0,
        qPrintable(
            QStringLiteral("%1 pixels differ, the first at (%2, %3)").arg(differing).arg(first.x()).arg(first.y())));
}

void TestChartRender::testAnotherStarChangesTheDataAlone()
{
    Star star = Star::tavelin();
    star.temperature = 30000.0;
    star.noiseSeed = 7;
    const QImage tavelin = ChartPicture::render(Star::tavelin().spectrum());
    const QImage other = ChartPicture::render(star.spectrum());
    // The axis, its ticks and its lettering are the same; the data above the
    // axis are the star's own.
    const QRect below(0, CurveMapping::AxisRow, CurveMapping::Width, CurveMapping::Height - CurveMapping::AxisRow);
    QCOMPARE(other.copy(below), tavelin.copy(below));
    const QRect above(0, 0, CurveMapping::Width, CurveMapping::AxisRow);
    // One differing pixel is enough.
    QVERIFY(other.copy(above) != tavelin.copy(above));
}

QTEST_MAIN(TestChartRender)
#include "tst_chartrender.moc"
