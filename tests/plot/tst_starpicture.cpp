#include "chartpainting.h"
#include "chartpicture.h"
#include "curvemapping.h"
#include "fitmeasure.h"
#include "lessonfigures.h"
#include "residualstrip.h"
#include "starpicture.h"
#include "testcode.h"
#include "windowstyle.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>

// The chart picture and the title of the star shown.
class TestStarPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testTavelinKeepsTheShippedPictures();
    void testAPracticeStarIsDrawnFromItsSpectrumAlike_data();
    void testAPracticeStarIsDrawnFromItsSpectrumAlike();
    void testTwoCodesDrawDifferentData();
    void testTitleNamesTheStarAndFitsItsWhite_data();
    void testTitleNamesTheStarAndFitsItsWhite();
    void testResidualStripCoversNoDataNorFittedCurve_data();
    void testResidualStripCoversNoDataNorFittedCurve();
};

void TestStarPicture::initTestCase()
{
    QVERIFY2(ChartPicture::hasItsFont(), "Liberation Sans is missing (Debian package fonts-liberation)");
}

void TestStarPicture::testTavelinKeepsTheShippedPictures()
{
    QCOMPARE(StarPicture::of(Star::tavelin(), 1), QImage(QStringLiteral(":/chart.png")));
    QCOMPARE(StarPicture::of(Star::tavelin(), 2), QImage(QStringLiteral(":/chart@2x.png")));
}

void TestStarPicture::testAPracticeStarIsDrawnFromItsSpectrumAlike_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ratio");

    QTest::newRow("cool star, ratio 1") << "X2WX-FTJ2" << 1;
    QTest::newRow("cool star, ratio 2") << "X2WX-FTJ2" << 2;
    QTest::newRow("hot star, ratio 1") << "ZZZZ-ZZZ6" << 1;
    QTest::newRow("hot star, ratio 2") << "ZZZZ-ZZZ6" << 2;
}

void TestStarPicture::testAPracticeStarIsDrawnFromItsSpectrumAlike()
{
    QFETCH(QString, text);
    QFETCH(int, ratio);

    const Star star = testCode(text).star();
    const QImage drawn = ChartPicture::render(star.spectrum(), ratio);
    // Once drawn, once kept from the first time, and once more after other
    // stars have pushed it out of the cache: the same pixels every time.
    // The other size drawn between, as a screen of the other ratio would.
    const QImage first = StarPicture::of(star, ratio);
    StarPicture::of(star, 3 - ratio);
    const QImage kept = StarPicture::of(star, ratio);
    for (const char *other : {"2222-2222", "2222-223Y", "7FS4-Z4W8"})
        StarPicture::of(testCode(other).star(), ratio);
    const QImage again = StarPicture::of(star, ratio);
    for (const QImage &picture : {first, kept, again}) {
        QCOMPARE(picture.size(), QSize(CurveMapping::Width * ratio, CurveMapping::Height * ratio));
        QCOMPARE(picture.devicePixelRatio(), qreal(ratio));
        QCOMPARE(picture, drawn);
    }
}

void TestStarPicture::testTwoCodesDrawDifferentData()
{
    // Numbers 0 and 1: the least two codes can differ.
    const QImage first = StarPicture::of(testCode("2222-2222").star());
    const QImage second = StarPicture::of(testCode("2222-223Y").star());
    const QRect axis(0, CurveMapping::AxisRow, CurveMapping::Width, CurveMapping::Height - CurveMapping::AxisRow);
    QCOMPARE(first.copy(axis), second.copy(axis));
    const QRect data(0, 0, CurveMapping::Width, CurveMapping::AxisRow);
    QVERIFY(first.copy(data) != second.copy(data));
}

void TestStarPicture::testTitleNamesTheStarAndFitsItsWhite_data()
{
    QTest::addColumn<QString>("text"); // empty for Tavelin
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");

    QTest::newRow("Tavelin") << QString() << "UV-Spektrum von Tavelin"
                             << "Tavelin";
    QTest::newRow("a practice star, by its code as shown") << "k7qf2mxt"
                                                           << "UV-Spektrum von Übungsstern K7QF-2MXT"
                                                           << "Übungsstern K7QF-2MXT";
    QTest::newRow("the widest letters") << "WWWW-WWWJ"
                                        << "UV-Spektrum von Übungsstern WWWW-WWWJ"
                                        << "Übungsstern WWWW-WWWJ";
}

void TestStarPicture::testTitleNamesTheStarAndFitsItsWhite()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, name);

    const std::optional<StarCode> star = text.isEmpty() ? std::nullopt : std::optional(testCode(text));
    QCOMPARE(StarPicture::starName(star), name);
    QCOMPARE(StarPicture::chartTitle(star), title);
    const QRect rect = StarPicture::titleRect(star);
    // Where Tavelin's always stood, the white as wide as it always was or as
    // the letters need, and clear of the data: no star's spectrum reaches
    // above row 46.
    QCOMPARE(rect.topLeft(), WindowStyle::TitleRect.topLeft());
    QCOMPARE(rect.height(), WindowStyle::TitleRect.height());
    if (text.isEmpty())
        QCOMPARE(rect, WindowStyle::TitleRect);
    QVERIFY(rect.width() >= QFontMetrics(WindowStyle::titleFont()).horizontalAdvance(title));
    QVERIFY(rect.bottom() < 46);
}

Q_DECLARE_METATYPE(Star)

void TestStarPicture::testResidualStripCoversNoDataNorFittedCurve_data()
{
    QTest::addColumn<Star>("star");
    QTest::addColumn<QString>("code"); // for the title; empty for Tavelin
    QTest::addColumn<int>("top");      // of the strip's box; -1 any, -2 any above its own place

    const auto starAt = [](double temperature, double longPieceScale, std::uint64_t noiseSeed) {
        Star star;
        star.temperature = temperature;
        star.longPieceScale = longPieceScale;
        star.shortPieceScale = Star::ShortPieceScales.highest;
        star.noiseSeed = noiseSeed;
        return star;
    };
    QTest::newRow("Tavelin, in the strip's own place") << Star::tavelin() << QString() << 40;
    // The practice range's ends, at the long piece's brightest and faintest
    // scales; the brightest needs the most room, the seed its highest noise
    // of 200 tried.
    QTest::newRow("coolest, brightest") << starAt(24000.0, 340.0, 137) << "K7QF-2MXT" << -2;
    QTest::newRow("coolest, faintest") << starAt(24000.0, 200.0, 1) << "K7QF-2MXT" << 40;
    QTest::newRow("hottest, brightest") << starAt(36000.0, 340.0, 1) << "K7QF-2MXT" << 40;
    QTest::newRow("hottest, faintest") << starAt(36000.0, 200.0, 1) << "K7QF-2MXT" << 40;
    for (const char *code : {"K7QF-2MXT", "X2WX-FTJ2", "ASF2-J6HU", "2222-2222", "ZZZZ-ZZZ6"})
        QTest::newRow(code) << testCode(QString::fromLatin1(code)).star() << QString::fromLatin1(code) << -1;
}

// The strip's box holds none of the star's data pixels and none of the
// curve fitted to its slope, and stays clear of the title; it moves only
// where it must.
void TestStarPicture::testResidualStripCoversNoDataNorFittedCurve()
{
    QFETCH(Star, star);
    QFETCH(QString, code);
    QFETCH(int, top);

    const Spectrum spectrum = star.spectrum();
    const QImage picture = StarPicture::of(star, 1, &spectrum).convertToFormat(QImage::Format_Grayscale8);
    const std::optional<StarCode> starCode = code.isEmpty() ? std::nullopt : std::optional(testCode(code));
    const QRect title = StarPicture::titleRect(starCode);
    const QRect box = ChartSpace::of(picture, title)->residualBox();
    if (top >= 0)
        QCOMPARE(box.top(), top);
    if (top == -2)
        QVERIFY(box.top() < ResidualStrip::Box.top());
    QCOMPARE(box.size(), ResidualStrip::Box.size());
    QVERIFY(box.top() >= 0);
    QVERIFY(!box.intersects(title));

    // No data pixel in the box, nor in the gap kept below it.
    const QRect kept = box.adjusted(0, 0, 0, ResidualStrip::DataGap);
    for (int y = kept.top(); y <= kept.bottom(); ++y)
        for (int x = kept.left(); x <= kept.right(); ++x)
            QVERIFY2(qGray(picture.pixel(x, y)) == 255, qPrintable(QStringLiteral("data at %1,%2").arg(x).arg(y)));

    // The curve of the slope's temperature, fitted in height, passes below.
    const PlanckCurve curve(LessonFigures::of(star).key);
    const double zoom = FitMeasure::of(curve, 1.0, spectrum)->fittedZoom;
    CurveMapping::forEachPoint(curve, zoom, [&box](int x, int y) {
        QVERIFY2(!box.adjusted(0, 0, 0, 1).contains(x, y), qPrintable(QStringLiteral("curve at %1,%2").arg(x).arg(y)));
    });
}

QTEST_MAIN(TestStarPicture)
#include "tst_starpicture.moc"
