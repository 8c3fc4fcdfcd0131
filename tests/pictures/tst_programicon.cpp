#include <QImage>
#include <QTest>

// The icon in each size the program carries and installs: light letters on
// black, at exactly its nominal size.
class TestProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void testIconIsLightLetteringOnBlack_data();
    void testIconIsLightLetteringOnBlack();
};

void TestProgramIcon::testIconIsLightLetteringOnBlack_data()
{
    QTest::addColumn<int>("size");

    for (int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestProgramIcon::testIconIsLightLetteringOnBlack()
{
    QFETCH(int, size);

    QImage icon;
    QVERIFY(icon.load(QStringLiteral(":/icons/tavelin-%1.png").arg(size)));
    QCOMPARE(icon.size(), QSize(size, size));
    icon = icon.convertToFormat(QImage::Format_ARGB32);

    int light = 0;
    int black = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            QCOMPARE(qAlpha(pixel), 255);
            if (qGray(pixel) >= 160)
                ++light;
            else if (qGray(pixel) == 0)
                ++black;
        }
    }
    // A frame of black all round the lettering.
    for (int i = 0; i < size; ++i) {
        QCOMPARE(qGray(icon.pixel(i, 0)), 0);
        QCOMPARE(qGray(icon.pixel(0, i)), 0);
        QCOMPARE(qGray(icon.pixel(i, size - 1)), 0);
        QCOMPARE(qGray(icon.pixel(size - 1, i)), 0);
    }
    QVERIFY2(light > 0, "no lettering");
    QVERIFY2(black > size * size / 2, qPrintable(QString::number(black)));
}

QTEST_GUILESS_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
