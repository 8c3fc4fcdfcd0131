#include "chartpicture.h"
#include "curvemapping.h"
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

QTEST_MAIN(TestStarPicture)
#include "tst_starpicture.moc"
