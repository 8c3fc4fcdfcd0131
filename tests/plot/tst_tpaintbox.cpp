#include "tpaintbox.h"

#include <QTest>

// The drawing surface on its own: what it hands out of its canvas.
class TestTPaintBox : public QObject
{
    Q_OBJECT

private slots:
    void testCanvasTakenEarlierKeepsItsPixels();
};

void TestTPaintBox::testCanvasTakenEarlierKeepsItsPixels()
{
    TPaintBox box;
    box.resize(980, 580);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.SetPixel(10, 20, qRgb(0, 0, 255));
    const QImage before = box.canvas();

    // Writes go straight into the box's buffer; a canvas handed out before
    // must not see them, nor the wipe.
    box.SetPixel(11, 20, qRgb(180, 180, 255));
    const QImage between = box.canvas();
    box.Refresh();

    QCOMPARE(before.pixel(10, 20), qRgb(0, 0, 255));
    QCOMPARE(before.pixel(11, 20), 0u);
    QCOMPARE(between.pixel(11, 20), qRgb(180, 180, 255));
    QCOMPARE(box.canvas().pixel(10, 20), 0u);
    QCOMPARE(box.canvas().pixel(11, 20), 0u);
}

QTEST_MAIN(TestTPaintBox)
#include "tst_tpaintbox.moc"
