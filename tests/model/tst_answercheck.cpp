#include "answercheck.h"

#include <QTest>

Q_DECLARE_METATYPE(AnswerCheck::Verdict)

// The judgement of a student's T +- dT against a star's temperature: every
// verdict, on both sides of the star and at the limits, for two stars.
class TestAnswerCheck : public QObject
{
    Q_OBJECT

private slots:
    void testVerdict_data();
    void testVerdict();
};

void TestAnswerCheck::testVerdict_data()
{
    QTest::addColumn<double>("star");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("uncertainty");
    QTest::addColumn<AnswerCheck::Verdict>("verdict");

    using V = AnswerCheck::Verdict;
    QTest::newRow("25000: on the star") << 25000.0 << 25000.0 << 500.0 << V::Consistent;
    QTest::newRow("25000: on the lower edge") << 25000.0 << 24500.0 << 500.0 << V::Consistent;
    QTest::newRow("25000: on the upper edge") << 25000.0 << 25500.0 << 500.0 << V::Consistent;
    QTest::newRow("25000: just beyond the lower edge") << 25000.0 << 24490.0 << 500.0 << V::Close;
    QTest::newRow("25000: just beyond the upper edge") << 25000.0 << 25510.0 << 500.0 << V::Close;
    QTest::newRow("25000: twice dT below") << 25000.0 << 24000.0 << 500.0 << V::Close;
    QTest::newRow("25000: twice dT above") << 25000.0 << 26000.0 << 500.0 << V::Close;
    QTest::newRow("25000: beyond twice dT below") << 25000.0 << 23990.0 << 500.0 << V::TooLow;
    QTest::newRow("25000: beyond twice dT above") << 25000.0 << 26010.0 << 500.0 << V::TooHigh;
    QTest::newRow("25000: careful slope fit just off") << 25000.0 << 24200.0 << 700.0 << V::Close;
    QTest::newRow("25000: maxima matched") << 25000.0 << 21900.0 << 1000.0 << V::TooLow;
    QTest::newRow("25000: finest readable dT") << 25000.0 << 25000.0 << 300.0 << V::Consistent;
    QTest::newRow("25000: finest readable dT, off") << 25000.0 << 25700.0 << 300.0 << V::TooHigh;
    QTest::newRow("25000: just too precise, on the star") << 25000.0 << 25000.0 << 299.0 << V::TooPrecise;
    QTest::newRow("25000: too precise, far below") << 25000.0 << 10000.0 << 10.0 << V::TooPrecise;
    QTest::newRow("25000: too precise, far above") << 25000.0 << 40000.0 << 10.0 << V::TooPrecise;
    QTest::newRow("25000: no dT at all") << 25000.0 << 25000.0 << 0.0 << V::TooPrecise;
    QTest::newRow("25000: negative dT") << 25000.0 << 25000.0 << -500.0 << V::TooPrecise;
    QTest::newRow("25000: finest readable dT, twice dT below") << 25000.0 << 24400.0 << 300.0 << V::Close;
    QTest::newRow("25000: finest readable dT, beyond twice dT below") << 25000.0 << 24390.0 << 300.0 << V::TooLow;
    QTest::newRow("25000: widest useful dT") << 25000.0 << 26000.0 << 2000.0 << V::Consistent;
    QTest::newRow("25000: widest useful dT, far above") << 25000.0 << 31000.0 << 2000.0 << V::TooHigh;
    QTest::newRow("25000: just too vague, holding the star") << 25000.0 << 26000.0 << 2001.0 << V::TooVague;
    QTest::newRow("25000: too vague, far below") << 25000.0 << 15000.0 << 4000.0 << V::TooVague;
    QTest::newRow("25000: too vague, far above") << 25000.0 << 40000.0 << 4000.0 << V::TooVague;
    QTest::newRow("25000: widest useful dT, twice dT above") << 25000.0 << 29000.0 << 2000.0 << V::Close;
    QTest::newRow("25000: widest useful dT, beyond twice dT below") << 25000.0 << 20990.0 << 2000.0 << V::TooLow;

    QTest::newRow("17500: inside") << 17500.0 << 18000.0 << 600.0 << V::Consistent;
    QTest::newRow("17500: close below") << 17500.0 << 16500.0 << 600.0 << V::Close;
    QTest::newRow("17500: close above") << 17500.0 << 18600.0 << 600.0 << V::Close;
    QTest::newRow("17500: too low") << 17500.0 << 15000.0 << 1000.0 << V::TooLow;
    QTest::newRow("17500: the other star's answer, too high") << 17500.0 << 25000.0 << 1000.0 << V::TooHigh;
    QTest::newRow("17500: too precise") << 17500.0 << 17500.0 << 200.0 << V::TooPrecise;
    QTest::newRow("17500: too vague") << 17500.0 << 17500.0 << 2500.0 << V::TooVague;
}

void TestAnswerCheck::testVerdict()
{
    QFETCH(double, star);
    QFETCH(double, temperature);
    QFETCH(double, uncertainty);
    QFETCH(AnswerCheck::Verdict, verdict);

    QCOMPARE(AnswerCheck::judge(temperature, uncertainty, star), verdict);
}

QTEST_APPLESS_MAIN(TestAnswerCheck)
#include "tst_answercheck.moc"
