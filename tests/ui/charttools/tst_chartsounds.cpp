#include "chartsounds.h"
#include "charttools.h"
#include "language.h"
#include "shownchart.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <memory>

// The chart's sounds in the real window, on a machine without sound output
// (the test points PULSE_SERVER at nothing): which keys ask for a sound, what
// the program says instead, and the speed. How the sounds sound is measured
// from the WAV files and a recording (tst_sound.py).

namespace {

// Presses keys written as "T + shift+plus ctrl+Left" on widget.
void pressKeys(QWidget *widget, const QString &keys)
{
    for (const QString &word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QKeySequence sequence = QKeySequence::fromString(word);
        QVERIFY2(!sequence.isEmpty(), qPrintable(word));
        QTest::keyClick(widget, sequence[0].key(), sequence[0].keyboardModifiers());
    }
}

} // namespace

class TestChartSounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testKeysOnTheChartAnswer_data();
    void testKeysOnTheChartAnswer();
    void testLettersInTheTemperatureBoxStayTheBoxs();
    void testTheMenuOffersTheSoundsWithTheirKeys();

private:
    void focusChart();

    std::unique_ptr<TForm1> m_form;
    ChartSounds *m_sounds = nullptr;
};

void TestChartSounds::initTestCase()
{
    setUpWindowTests();
}

void TestChartSounds::init()
{
    ProgramLanguage::install(Language::German);
    m_form = std::make_unique<TForm1>();
    m_sounds = m_form->chartTools()->sounds();
    QVERIFY(showMaximized(m_form.get()));
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    settle();
}

void TestChartSounds::cleanup()
{
    m_form.reset();
}

void TestChartSounds::focusChart()
{
    // The chart closes the Tab cycle: backwards from the first button.
    m_form->controls().Button1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(m_form->controls().Button1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_form->controls().PaintBox1);
}

void TestChartSounds::testKeysOnTheChartAnswer_data()
{
    QTest::addColumn<bool>("curveOn");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("spoken");

    const QString noOutput = QStringLiteral("Keine Tonausgabe gefunden; die Töne bleiben stumm.");
    QTest::newRow("T without the curve: no fit to hear")
        << false << QStringLiteral("T") << 1.0
        << QStringLiteral("Ohne Planck-Kurve gibt es keine Anpassung zu hören: erst die Kurve einschalten.");
    QTest::newRow("S without the curve: no sound output") << false << QStringLiteral("S") << 1.0 << noOutput;
    QTest::newRow("T: no sound output") << true << QStringLiteral("T") << 1.0 << noOutput;
    QTest::newRow("Ctrl+Right: no sound output") << true << QStringLiteral("Ctrl+Right") << 1.0 << noOutput;
    // Said once: after something else was said, the next sound says nothing.
    QTest::newRow("told once a run") << true << QStringLiteral("T + T S") << 1.5
                                     << QStringLiteral("Tempo 1,5: die Anpassung in 2,0 s");
    QTest::newRow("faster") << true << QStringLiteral("+") << 1.5
                            << QStringLiteral("Tempo 1,5: die Anpassung in 2,0 s");
    QTest::newRow("fastest, and no further")
        << true << QStringLiteral("+ + + +") << 2.0 << QStringLiteral("Tempo 2: die Anpassung in 1,5 s");
    QTest::newRow("slower") << true << QStringLiteral("-") << 0.75
                            << QStringLiteral("Tempo 0,75: die Anpassung in 4,0 s");
    QTest::newRow("slowest, and no further")
        << true << QStringLiteral("- - - -") << 0.5 << QStringLiteral("Tempo 0,5: die Anpassung in 6,0 s");
    QTest::newRow("Shift with + as some keyboards type it")
        << true << QStringLiteral("Shift++") << 1.5 << QStringLiteral("Tempo 1,5: die Anpassung in 2,0 s");
    // At the chart's left end nothing lies left of the read-out.
    QTest::newRow("nothing left of the chart's left end")
        << true << QStringLiteral("Home Ctrl+Left") << 1.0 << QString();
}

void TestChartSounds::testKeysOnTheChartAnswer()
{
    QFETCH(bool, curveOn);
    QFETCH(QString, keys);
    QFETCH(double, speed);
    QFETCH(QString, spoken);

    if (curveOn)
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    focusChart();
    pressKeys(m_form->controls().PaintBox1, keys);
    QCOMPARE(m_sounds->spoken(), spoken);
    QCOMPARE(m_sounds->speed(), speed);
    QVERIFY(!m_sounds->isPlaying());
    // The keys left the window as it was: the focus on the chart.
    QCOMPARE(QApplication::focusWidget(), m_form->controls().PaintBox1);
}

void TestChartSounds::testLettersInTheTemperatureBoxStayTheBoxs()
{
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    m_form->controls().Edit1->setFocus(Qt::OtherFocusReason);
    m_form->controls().Edit1->selectAll();
    QTest::keyClicks(m_form->controls().Edit1, QStringLiteral("ST"));
    QCOMPARE(m_form->controls().Edit1->text(), QStringLiteral("ST"));
    QCOMPARE(m_sounds->spoken(), QString());
}

void TestChartSounds::testTheMenuOffersTheSoundsWithTheirKeys()
{
    const QList<QAction *> entries = m_form->chartTools()->menu()->actions();
    for (const auto &[action, text, key] :
         {std::tuple{m_sounds->fitAction(), QStringLiteral("Anpassung anhören"), QStringLiteral("T")},
          std::tuple{m_sounds->spectrumAction(), QStringLiteral("Spektrum anhören"), QStringLiteral("S")}}) {
        QVERIFY(entries.contains(action));
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut().toString(QKeySequence::NativeText), key);
    }
    // From the menu as from the key.
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    m_sounds->fitAction()->trigger();
    QCOMPARE(m_sounds->spoken(), QStringLiteral("Keine Tonausgabe gefunden; die Töne bleiben stumm."));
}

QTEST_MAIN(TestChartSounds)
#include "tst_chartsounds.moc"
