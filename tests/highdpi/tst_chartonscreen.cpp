#include "curveimage.h"
#include "shownchart.h"
#include "tform1.h"

#include <QBackingStore>
#include <QTest>

namespace {

// What the window's backing store holds in a widget's area, at device
// resolution: the pixels the screen shows, one for one.
QImage shownAtDeviceResolution(QWidget *window, QWidget *area)
{
    settle();
    QPaintDevice *device = window->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {};
    const QImage &store = *static_cast<QImage *>(device);
    const int ratio = qRound(window->devicePixelRatioF());
    const QPoint origin = area->mapTo(window, QPoint(0, 0));
    return store.copy(origin.x() * ratio, origin.y() * ratio, area->width() * ratio, area->height() * ratio)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The chart as the window shows it on a screen of the device pixel ratio that
// TAVELIN_SCREEN_RATIO names: at 1 the chart picture itself, at 2 the one of
// twice its size, in both cases pixel for pixel. The ratio comes from the
// offscreen platform's screen configuration that the test runs with.
class TestChartOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void testChartAreaShowsThePictureOfTheScreensRatioPixelForPixel();
    void testCurvePixelIsASquareOfTheScreensRatioAsTheCurveMoves();
};

void TestChartOnScreen::testChartAreaShowsThePictureOfTheScreensRatioPixelForPixel()
{
    const int ratio = qEnvironmentVariableIntValue("TAVELIN_SCREEN_RATIO");
    QVERIFY2(ratio == 1 || ratio == 2, "TAVELIN_SCREEN_RATIO must be 1 or 2");
    const QImage expected = QImage(ratio == 1 ? QStringLiteral(":/chart.png") : QStringLiteral(":/chart@2x.png"))
                                .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(expected.size(), QSize(980, 580) * ratio);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), qreal(ratio));
    QTest::mouseClick(form.controls().Button3, Qt::LeftButton);

    // The logical geometry stays that of the chart's own size.
    QCOMPARE(form.controls().Image1->size(), QSize(980, 580));
    const QImage shown = shownAtDeviceResolution(&form, form.controls().Image1);
    QCOMPARE(shown.size(), expected.size());

    // The title label lies over the chart; everything else is the picture.
    const QPoint titleInChart
        = form.controls().Label4->mapTo(&form, QPoint(0, 0)) - form.controls().Image1->mapTo(&form, QPoint(0, 0));
    const QRect title(titleInChart * ratio, form.controls().Label4->size() * ratio);
    int differing = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (title.contains(x, y) || shown.pixel(x, y) == expected.pixel(x, y))
                continue;
            if (differing++ == 0)
                first = QPoint(x, y);
        }
    }
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 instead of %5")
                            .arg(differing)
                            .arg(first.x())
                            .arg(first.y())
                            .arg(shown.pixel(first), 8, 16)
                            .arg(expected.pixel(first), 8, 16)));
}

// The drawing surface repaints only what changes from one curve to the next;
// what it shows must still be the whole new curve over the chart, each curve
// pixel a square of device pixels.
void TestChartOnScreen::testCurvePixelIsASquareOfTheScreensRatioAsTheCurveMoves()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.controls().Button3, Qt::LeftButton);
    const QImage bare = shownChart(&form);
    QCOMPARE(bare.size(), QSize(980, 580) * qRound(form.devicePixelRatioF()));
    QTest::mouseClick(form.controls().CheckBox1, Qt::LeftButton);

    for (const ChartSettings &settings :
         {ChartSettings{25000, 419}, ChartSettings{25010, 419}, ChartSettings{25010, 530}, ChartSettings{40000, 530}}) {
        form.controls().ScrollBar1->setValue(settings.temperaturePosition());
        form.controls().ScrollBar3->setValue(settings.zoom);
        QCOMPARE(imageDifference(shownChart(&form), withCurve(bare, settings)), QString());
    }
}

QTEST_MAIN(TestChartOnScreen)
#include "tst_chartonscreen.moc"
