#include <QImage>
#include <QTest>

#include <initializer_list>

// The icon in each size the program carries and installs, at exactly its
// nominal size: light on black inside a black frame. In title bars and task
// bars (16 and 32 pixels) letters would melt into grey, so there it is a mark
// of whole pixels; from 48 pixels on it is the lettering, whose strokes must
// still have fully light cores.
class TestProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void testIconIsLightOnBlackInsideABlackFrame_data();
    void testIconIsLightOnBlackInsideABlackFrame();
    void testSmallIconIsAMarkOfWholePixelsWithoutGrey_data();
    void testSmallIconIsAMarkOfWholePixelsWithoutGrey();
    void testLetteringStrokesHaveFullyLightCores_data();
    void testLetteringStrokesHaveFullyLightCores();
};

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb Light = qRgb(240, 240, 240);

void addSizes(std::initializer_list<int> sizes)
{
    QTest::addColumn<int>("size");
    for (int size : sizes)
        QTest::addRow("%dx%d", size, size) << size;
}

QImage icon(int size)
{
    return QImage(QStringLiteral(":/icons/tavelin-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestProgramIcon::testIconIsLightOnBlackInsideABlackFrame_data()
{
    addSizes({16, 32, 48, 64, 128, 256});
}

void TestProgramIcon::testIconIsLightOnBlackInsideABlackFrame()
{
    QFETCH(int, size);

    const QImage image = icon(size);
    QCOMPARE(image.size(), QSize(size, size));
    int light = 0;
    int black = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QCOMPARE(qAlpha(pixel), 255);
            if (qGray(pixel) >= 160)
                ++light;
            else if (qGray(pixel) == 0)
                ++black;
        }
    }
    for (int i = 0; i < size; ++i) {
        QCOMPARE(qGray(image.pixel(i, 0)), 0);
        QCOMPARE(qGray(image.pixel(0, i)), 0);
        QCOMPARE(qGray(image.pixel(i, size - 1)), 0);
        QCOMPARE(qGray(image.pixel(size - 1, i)), 0);
    }
    QVERIFY2(light > 0, "nothing light on the black");
    QVERIFY2(black > size * size / 2, qPrintable(QString::number(black)));
}

void TestProgramIcon::testSmallIconIsAMarkOfWholePixelsWithoutGrey_data()
{
    addSizes({16, 32});
}

// Every pixel black or fully light: no antialiased edge turns to grey smudge.
// And a bold mark, light in at least a fifth of the square, not a hairline.
void TestProgramIcon::testSmallIconIsAMarkOfWholePixelsWithoutGrey()
{
    QFETCH(int, size);

    const QImage image = icon(size);
    QCOMPARE(image.size(), QSize(size, size));
    int light = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(pixel == Black || pixel == Light,
                     qPrintable(QStringLiteral("pixel (%1, %2) is #%3").arg(x).arg(y).arg(pixel, 8, 16)));
            light += pixel == Light;
        }
    }
    QVERIFY2(light * 5 >= size * size, qPrintable(QString::number(light)));
}

void TestProgramIcon::testLetteringStrokesHaveFullyLightCores_data()
{
    addSizes({48, 64, 128, 256});
}

// Letters too small for their size are all edge: grey pixels and hardly a
// fully light one (the lettering at 32 pixels had 7 in 100). Readable strokes
// are fully light inside; at least 15 in 100 of the pixels with ink are.
void TestProgramIcon::testLetteringStrokesHaveFullyLightCores()
{
    QFETCH(int, size);

    const QImage image = icon(size);
    QCOMPARE(image.size(), QSize(size, size));
    int inked = 0;
    int fullyLight = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int grey = qGray(image.pixel(x, y));
            inked += grey > 0;
            fullyLight += grey >= qGray(Light) - 10;
        }
    }
    QVERIFY2(fullyLight * 100 >= inked * 15, qPrintable(QStringLiteral("%1 of %2").arg(fullyLight).arg(inked)));
}

QTEST_GUILESS_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
