/*
 * Checks AnswerCheck::judge against a table of answers whose expected verdicts are worked out by
 * hand. A row carries its own copy of a star's figures, the answer's T and dT, and the verdict,
 * and testVerdict reads them back by column name. The rows also fix precedence: a dT outside the
 * star's limits decides before the temperature counts, and a known mistake within dT outranks a
 * key within twice dT.
 */
#include "answercheck.h"

#include <QTest>

// Table cells are held by meta type, so both types are declared here, at global scope, ahead of
// their use in addColumn and QFETCH.
Q_DECLARE_METATYPE(AnswerCheck::Verdict)
Q_DECLARE_METATYPE(LessonFigures)

namespace {

// Two stars' figures, written out: one with Tavelin's gates, one hot star
// with gates from its step, where the mistakes lie far apart.
LessonFigures tavelinLike()
{
    LessonFigures figures;
    figures.key = 24880;
    figures.step = 460.0;
    figures.maximaAnswer = 21880;
    figures.unrefittedAnswer = 23880;
    figures.finestReadable = 300.0;
    figures.widestUseful = 2000.0;
    return figures;
}

LessonFigures hot()
{
    // With dT 1000 the Close zone ends at 30400 and the window around 27160 at 28160, which leaves
    // room between them for the 29000 row.
    LessonFigures figures;
    figures.key = 32400;
    figures.step = 1040.0;
    figures.maximaAnswer = 22320;
    figures.unrefittedAnswer = 27160;
    figures.finestReadable = 310.0;
    figures.widestUseful = 6250.0;
    return figures;
}

} // namespace

// The judgement of a student's T +- dT against a star's figures: every
// verdict, on both sides of the key and at the limits, for two stars. A side
// is told only for the two known mistakes; any other miss reads alike on
// either side.
class TestAnswerCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with testVerdict by the _data suffix and runs that test once for each
    // row.
    void testVerdict_data();
    void testVerdict();
};

void TestAnswerCheck::testVerdict_data()
{
    // Rows must stream their cells in this order and with exactly these types, hence 24880.0 and
    // not 24880. Swapping temperature and uncertainty would go unnoticed, as both are double.
    QTest::addColumn<LessonFigures>("star");
    QTest::addColumn<double>("temperature");
    QTest::addColumn<double>("uncertainty");
    QTest::addColumn<AnswerCheck::Verdict>("verdict");

    using V = AnswerCheck::Verdict;
    const LessonFigures t = tavelinLike();
    QTest::newRow("on the key") << t << 24880.0 << 500.0 << V::Consistent;
    QTest::newRow("the slope's answer of an independent fit") << t << 24970.0 << 460.0 << V::Consistent;
    // The limits belong to the verdict: 24880 - 24580 is exactly dT, 300, and 600 off at 24280 is
    // still Close, while 610 off is not.
    QTest::newRow("on the lower edge") << t << 24580.0 << 300.0 << V::Consistent;
    QTest::newRow("on the upper edge") << t << 25180.0 << 300.0 << V::Consistent;
    QTest::newRow("just beyond the lower edge") << t << 24570.0 << 300.0 << V::Close;
    QTest::newRow("just beyond the upper edge") << t << 25190.0 << 300.0 << V::Close;
    QTest::newRow("twice dT below") << t << 24280.0 << 300.0 << V::Close;
    QTest::newRow("twice dT above") << t << 25480.0 << 300.0 << V::Close;
    QTest::newRow("beyond twice dT below") << t << 24270.0 << 300.0 << V::Inconsistent;
    QTest::newRow("beyond twice dT above") << t << 25490.0 << 300.0 << V::Inconsistent;
    QTest::newRow("far above") << t << 30000.0 << 500.0 << V::Inconsistent;
    QTest::newRow("far below, no mistake within dT") << t << 20000.0 << 500.0 << V::Inconsistent;
    QTest::newRow("maxima matched") << t << 21900.0 << 1000.0 << V::MaximaCompared;
    QTest::newRow("maxima matched, at the edge of dT") << t << 22380.0 << 500.0 << V::MaximaCompared;
    QTest::newRow("maxima matched, beyond dT") << t << 22390.0 << 500.0 << V::Inconsistent;
    QTest::newRow("height not refitted") << t << 23800.0 << 300.0 << V::HeightNotRefitted;
    // Both readings fit here: 680 from the key is within twice dT, 800, but 320 from 23880 is
    // within dT, so the mistake is named.
    QTest::newRow("height not refitted, within twice dT too") << t << 24200.0 << 400.0 << V::HeightNotRefitted;
    QTest::newRow("finest readable dT") << t << 24880.0 << 300.0 << V::Consistent;
    QTest::newRow("just too precise, on the key") << t << 24880.0 << 299.0 << V::TooPrecise;
    QTest::newRow("too precise, far below") << t << 10000.0 << 10.0 << V::TooPrecise;
    QTest::newRow("too precise, far above") << t << 40000.0 << 10.0 << V::TooPrecise;
    QTest::newRow("no dT at all") << t << 24880.0 << 0.0 << V::TooPrecise;
    QTest::newRow("negative dT") << t << 24880.0 << -500.0 << V::TooPrecise;
    // At 1120 from the key this is consistent, and 23880 stays out of reach at 2120.
    QTest::newRow("widest useful dT") << t << 26000.0 << 2000.0 << V::Consistent;
    QTest::newRow("just too vague, holding the key") << t << 24880.0 << 2001.0 << V::TooVague;
    QTest::newRow("too vague, far below") << t << 15000.0 << 4000.0 << V::TooVague;
    QTest::newRow("too vague, far above") << t << 40000.0 << 4000.0 << V::TooVague;

    const LessonFigures h = hot();
    QTest::newRow("hot: on the key, dT of s") << h << 32400.0 << 1040.0 << V::Consistent;
    QTest::newRow("hot: close below") << h << 30500.0 << 1000.0 << V::Close;
    QTest::newRow("hot: close above") << h << 34300.0 << 1000.0 << V::Close;
    QTest::newRow("hot: off below") << h << 29000.0 << 1000.0 << V::Inconsistent;
    QTest::newRow("hot: off above") << h << 35800.0 << 1000.0 << V::Inconsistent;
    QTest::newRow("hot: maxima matched") << h << 22000.0 << 1000.0 << V::MaximaCompared;
    QTest::newRow("hot: height not refitted") << h << 27500.0 << 1000.0 << V::HeightNotRefitted;
    // Right for the other star, yet 2280 and 2560 from this one's mistakes, so the verdict must
    // come from the figures passed in.
    QTest::newRow("hot: Tavelin's answer") << h << 24880.0 << 1000.0 << V::Inconsistent;
    // The same dT of 300 is accepted for the first star, whose limit is 300 and not 310.
    QTest::newRow("hot: just too precise") << h << 32400.0 << 300.0 << V::TooPrecise;
    QTest::newRow("hot: widest useful") << h << 38000.0 << 6250.0 << V::Consistent;
    QTest::newRow("hot: just too vague") << h << 32400.0 << 6260.0 << V::TooVague;
}

void TestAnswerCheck::testVerdict()
{
    QFETCH(LessonFigures, star);
    QFETCH(double, temperature);
    QFETCH(double, uncertainty);
    QFETCH(AnswerCheck::Verdict, verdict);

    QCOMPARE(AnswerCheck::judge(temperature, uncertainty, star), verdict);
}

QTEST_APPLESS_MAIN(TestAnswerCheck)
#include "tst_answercheck.moc"
