#include "chartlayers.h"
#include "testcode.h"

#include <QPainter>
#include <QTest>

#include <utility>

Q_DECLARE_METATYPE(ChartState)

// The chart's tools as one list of layers: its order, and for the layers
// that move with the curve, that what they paint stays in the area they
// name and that a change repaints every pixel it changes, which the screen
// relies on to repaint no more than that.

namespace {

// A state with the curve on at kelvin and zoom, the tools off, on Tavelin or
// the practice star of that code.
ChartState stateAt(int kelvin, int zoom, const QString &star = QString())
{
    ChartState state;
    if (!star.isEmpty())
        state.star = ChartStar(testCode(star));
    state.settings = {kelvin, zoom};
    state.curveOn = true;
    return state;
}

// What layer paints of state, alone on a transparent chart.
QImage painted(const ChartLayer &layer, const ChartState &state, const ChartPainting::StaticLayout &layout)
{
    QImage image(CurveMapping::Width, CurveMapping::Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (layer.isShown(state)) {
        QPainter painter(&image);
        layer.paint(painter, state, layout);
    }
    return image;
}

// The first pixel that differs between a and b outside region, as text;
// empty where there is none.
QString differenceOutside(const QImage &a, const QImage &b, const QRegion &region)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && !region.contains(QPoint(x, y)))
                return QStringLiteral("(%1, %2) outside %3 rectangles").arg(x).arg(y).arg(region.rectCount());
    return {};
}

} // namespace

class TestChartLayers : public QObject
{
    Q_OBJECT

private slots:
    void testTheListIsInTheChartsOrder();
    void testChangedCoversWhatChanged_data();
    void testChangedCoversWhatChanged();
};

void TestChartLayers::testTheListIsInTheChartsOrder()
{
    QStringList names;
    QStringList kept;
    QStringList screenOnly;
    for (const ChartLayer *layer : ChartLayers::all()) {
        names << QString::fromLatin1(layer->name());
        if (layer->isKept())
            kept << names.back();
        if (!layer->inPictures())
            screenOnly << names.back();
        QCOMPARE(ChartLayers::named(layer->name()), layer);
    }
    QCOMPARE(names, (QStringList{"residuals", "wien", "lyman", "pins", "guide"}));
    // One image holds the kept layers: they follow each other.
    QCOMPARE(kept, (QStringList{"lyman", "pins"}));
    QCOMPARE(names.indexOf(kept.back()) - names.indexOf(kept.front()), kept.size() - 1);
    QCOMPARE(screenOnly, QStringList{"guide"});
    QCOMPARE(ChartLayers::named("focus"), nullptr);
}

void TestChartLayers::testChangedCoversWhatChanged_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<ChartState>("before");
    QTest::addColumn<ChartState>("after");
    QTest::addColumn<bool>("repainted");

    auto wien = [](int kelvin, int zoom, bool lyman = false) {
        ChartState state = stateAt(kelvin, zoom);
        state.wienMark = true;
        state.lymanMarks = lyman;
        return state;
    };
    // One step of the bar often leaves the mark as it is; a few more move
    // its value before the mark.
    QTest::newRow("Wien mark, a step that leaves it") << "wien" << wien(25000, 281) << wien(25010, 281) << false;
    // A step that changes the mark's value and leaves its place.
    int valueAlone = 20000;
    while (valueAlone < 30000
           && !(ChartPainting::wienLook(valueAlone).place == ChartPainting::wienLook(valueAlone + 10).place
                && ChartPainting::wienLook(valueAlone).text != ChartPainting::wienLook(valueAlone + 10).text))
        valueAlone += 10;
    QVERIFY(valueAlone < 30000);
    QTest::newRow("Wien mark, its value alone")
        << "wien" << wien(valueAlone, 281) << wien(valueAlone + 10, 281) << true;
    QTest::newRow("Wien mark, moved") << "wien" << wien(25000, 281) << wien(27000, 281) << true;
    QTest::newRow("Wien mark, the zoom alone") << "wien" << wien(25000, 281) << wien(25000, 350) << false;
    QTest::newRow("Wien mark, beside the Lyman labels")
        << "wien" << wien(30000, 300, true) << wien(31000, 300, true) << true;
    QTest::newRow("Wien mark, onto the left edge") << "wien" << wien(34000, 281) << wien(40000, 150) << true;
    QTest::newRow("Wien mark, off the right edge") << "wien" << wien(12000, 419) << wien(20000, 419) << true;
    ChartState curveOff = wien(25000, 281);
    curveOff.curveOn = false;
    QTest::newRow("Wien mark, the curve switched off") << "wien" << wien(25000, 281) << curveOff << true;

    auto strip = [](int kelvin, int zoom, const QString &star = QString()) {
        ChartState state = stateAt(kelvin, zoom, star);
        state.residuals = true;
        return state;
    };
    QTest::newRow("residual strip, a step") << "residuals" << strip(25000, 281) << strip(25010, 281) << true;
    QTest::newRow("residual strip, another zoom") << "residuals" << strip(25000, 281) << strip(25000, 200) << true;
    QTest::newRow("residual strip of a practice star")
        << "residuals" << strip(21700, 264, "2222-2222") << strip(30000, 264, "2222-2222") << true;
    QTest::newRow("residual strip of the star at the range's other end")
        << "residuals" << strip(21700, 264, "ZZZZ-ZZZ6") << strip(21710, 264, "ZZZZ-ZZZ6") << true;

    auto guide = [](std::optional<QPoint> at, std::optional<double> wavelength = std::nullopt) {
        ChartState state = stateAt(25000, 281);
        state.guide = at;
        state.guideWavelength = wavelength;
        return state;
    };
    QTest::newRow("guide, moved") << "guide" << guide(QPoint(300, 200)) << guide(QPoint(301, 200)) << true;
    QTest::newRow("guide, to the left edge") << "guide" << guide(QPoint(300, 200)) << guide(QPoint(0, 0)) << true;
    QTest::newRow("guide, to the bottom right corner")
        << "guide" << guide(QPoint(300, 200)) << guide(QPoint(979, 579)) << true;
    QTest::newRow("guide, its wavelength alone")
        << "guide" << guide(QPoint(300, 200)) << guide(QPoint(300, 200), 121.6) << true;
    QTest::newRow("guide, gone") << "guide" << guide(QPoint(300, 200)) << guide(std::nullopt) << true;
    QTest::newRow("guide, the curve moved") << "guide" << guide(QPoint(300, 200)) << [&] {
        ChartState state = guide(QPoint(300, 200));
        state.settings = {30000, 300};
        return state;
    }() << false;
}

void TestChartLayers::testChangedCoversWhatChanged()
{
    QFETCH(QString, layer);
    QFETCH(ChartState, before);
    QFETCH(ChartState, after);
    QFETCH(bool, repainted);

    const ChartLayer *tested = ChartLayers::named(layer.toLatin1().constData());
    QVERIFY(tested);
    QVERIFY(!tested->isKept());
    // The screen lays the kept layers out anew where they change; here the
    // layout stays.
    const ChartPainting::StaticLayout layout = ChartLayers::layout(before);
    QVERIFY(ChartLayers::isLayoutOf(layout, after));

    const QImage was = painted(*tested, before, layout);
    const QImage is = painted(*tested, after, layout);
    QCOMPARE(tested->changes(before, after), repainted);
    const QRegion wasArea = tested->isShown(before) ? tested->area(before, layout) : QRegion();
    const QRegion isArea = tested->isShown(after) ? tested->area(after, layout) : QRegion();
    const QRegion changed = repainted ? tested->repaint(before, after, wasArea, isArea) : QRegion();
    QCOMPARE(differenceOutside(was, is, changed), QString());
    // Each picture also stays in the layer's own area.
    for (const auto &[state, image] : {std::pair{&before, &was}, std::pair{&after, &is}}) {
        if (!tested->isShown(*state))
            continue;
        QImage empty(image->size(), image->format());
        empty.fill(Qt::transparent);
        QCOMPARE(differenceOutside(*image, empty, tested->area(*state, layout)), QString());
    }
}

QTEST_MAIN(TestChartLayers)
#include "tst_chartlayers.moc"
