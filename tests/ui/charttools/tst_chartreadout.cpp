/*
 * Steps a read-out along the chart's wavelength axis by key presses and checks the outcome as
 * text, as painted state and as pixels. A new window is built before each test row, with the curve
 * on at 25 000 K and zoom 281, and the expected numbers rest on that state. The key tests first
 * move the focus to the chart by focusChart(), then send keys, then compare the read-out object,
 * the overlay's record of what it painted and the announced text. The fit sentence is tested
 * without keys: once straight from given measures, and once inside the chart's accessible
 * description.
 */
#include "chartoverlay.h"
#include "chartreadout.h"
#include "charttools.h"
#include "fitstatement.h"
#include "language.h"
#include "shownchart.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>

#include <memory>

// The chart's read-out by the keyboard, driven through the real window: Tab
// to the chart, keys on it, what it shows and what screen readers are given
// to speak.

namespace {

// Presses keys written as "Right shift+Right 3*Left" on widget.
void pressKeys(QWidget *widget, const QString &keys)
{
    // Each word is worked off as count, then modifier, then key, so a count goes in front:
    // "3*shift+Left" is right, "shift+3*Left" is not. "2*Right" gives times 2 and name "Right".
    for (const QString &word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString name = word;
        int times = 1;
        // A star at position 0 has no count before it and stays part of the name.
        if (const qsizetype star = name.indexOf(QLatin1Char('*')); star > 0) {
            times = name.left(star).toInt();
            name = name.mid(star + 1);
        }
        Qt::KeyboardModifiers modifiers;
        // The prefix must be in lower case. "Shift+Right" would pass into the key sequence
        // instead, and its modifier would be lost below, where only the bare key is taken.
        if (name.startsWith(QLatin1String("shift+"))) {
            modifiers = Qt::ShiftModifier;
            name = name.mid(6);
        }
        const QKeySequence sequence = QKeySequence::fromString(name);
        // A failure here returns from this helper only, and the calling test runs on. A caller
        // that must stop asks QTest::currentTestFailed() afterwards.
        QVERIFY2(!sequence.isEmpty(), qPrintable(word));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(widget, sequence[0].key(), modifiers);
    }
}

} // namespace

// Qt Test runs each private slot as a test, except the set-up and clean-up slots and those ending
// in _data, which supply the rows for the test of the same name. init() and cleanup() enclose each
// row, so no row sees the read-out position, focus or language left by another.
class TestChartReadOut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testKeysReadOut_data();
    void testKeysReadOut();
    void testEscapeEndsTheReadOutAndTheNextKeyResumes();
    void testReadOutEndsWithTheFocus();
    void testFocusRingShowsOnlyWhileTheChartHasTheFocus();
    void testOtherKeysAreLeftToTheWindow();
    void testFitStatement_data();
    void testFitStatement();
    void testDescriptionSaysHowTheCurveFits_data();
    void testDescriptionSaysHowTheCurveFits();

private:
    void focusChart();

    std::unique_ptr<TForm1> m_form;
    // Not owned: it is fetched from the chart tools of m_form, and so must be fetched again
    // whenever the window is rebuilt.
    ChartReadOut *m_readOut = nullptr;
};

void TestChartReadOut::initTestCase()
{
    // Fusion is drawn by Qt itself, so the pictures compared here do not depend on the desktop's
    // own style. It is set before the first window exists, and QApplication takes ownership of it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestChartReadOut::init()
{
    // Rows in another language switch only after the window is built, so they also check that a
    // standing window follows the change.
    ProgramLanguage::install(Language::German);
    m_form = std::make_unique<TForm1>();
    m_readOut = m_form->chartTools()->keyboardReadOut();
    m_form->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Without an active window QApplication::focusWidget() is null, and the focus checks could not
    // hold.
    QApplication::setActiveWindow(m_form.get());
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    // This click switches the curve on, so one more click in a test switches it off.
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    // The scroll bar counts in tens of kelvin: 2500 stands for 25 000 K.
    m_form->controls().ScrollBar1->setValue(2500);
    m_form->controls().ScrollBar3->setValue(281);
    settle();
}

void TestChartReadOut::cleanup()
{
    // m_readOut dangles from here until the next init() sets it.
    m_form.reset();
    ProgramLanguage::install(Language::German);
}

void TestChartReadOut::focusChart()
{
    // The chart closes the Tab cycle: backwards from the first button.
    m_form->controls().Button1->setFocus(Qt::OtherFocusReason);
    // Going backwards by a real key press also proves that the chart can be reached by Tab, which
    // setting the focus directly would not.
    QTest::keyClick(m_form->controls().Button1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_form->controls().PaintBox1);
}

void TestChartReadOut::testKeysReadOut_data()
{
    // Each row gives the whole key sequence from a fresh window, so its first arrow only shows the
    // read-out and the later ones move it. "Right 38*Left" shows 150 nm and then goes 38 nm down
    // to 112 nm.
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("curveOn");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spoken");

    // The curve is 25 000 K at zoom 281. The spectrum's values are the bins'
    // of Tavelin (0.2 nm wide: 150.0 and 150.1 nm share one); the curve's,
    // 281 times the normalised Planck function at 0.1 nm less, as the chart
    // draws it, computed apart from the program. In pixels above the zero line.
    QTest::newRow("first key starts at 150 nm") << Language::German << true << "Right"
                                                << "λ = 150,0 nm: Spektrum 242,3, Kurve 243,3, Abweichung -1,1";
    QTest::newRow("first key Left starts there too") << Language::German << true << "Left"
                                                     << "λ = 150,0 nm: Spektrum 242,3, Kurve 243,3, Abweichung -1,1";
    // The deviation is rounded from the exact difference, not taken from the two rounded values,
    // so the last digit may seem off by one. At 150 nm, 242,3 less 243,3 looks like -1,0, yet -1,1
    // is expected.
    QTest::newRow("Right one nanometre") << Language::German << true << "Right Right"
                                         << "λ = 151,0 nm: Spektrum 241,4, Kurve 241,6, Abweichung -0,2";
    QTest::newRow("Left one nanometre") << Language::German << true << "Right Left"
                                        << "λ = 149,0 nm: Spektrum 243,6, Kurve 245,1, Abweichung -1,4";
    // The tenth moves only the curve: the spectrum stays at 242,3 while the curve falls from 243,3
    // to 243,2 and the deviation goes from -1,1 to -0,9.
    QTest::newRow("Shift+Right a tenth, in the same bin")
        << Language::German << true << "Right shift+Right"
        << "λ = 150,1 nm: Spektrum 242,3, Kurve 243,2, Abweichung -0,9";
    QTest::newRow("Shift+Left back again") << Language::German << true << "Right shift+Right shift+Left"
                                           << "λ = 150,0 nm: Spektrum 242,3, Kurve 243,3, Abweichung -1,1";
    // End and Home go straight to their edge even as the first key; the start at 150 nm holds for
    // the arrows.
    QTest::newRow("End, the right edge, data above the curve")
        << Language::German << true << "End"
        << "λ = 189,7 nm: Spektrum 177,5, Kurve 172,8, Abweichung +4,8";
    QTest::newRow("Right stops at the right edge") << Language::German << true << "End Right shift+Right"
                                                   << "λ = 189,7 nm: Spektrum 177,5, Kurve 172,8, Abweichung +4,8";
    QTest::newRow("Home, the left edge, no data yet") << Language::German << true << "Home"
                                                      << "λ = 89,4 nm: keine Messung, Kurve 234,1";
    QTest::newRow("Left stops at the left edge") << Language::German << true << "Home Left shift+Left"
                                                 << "λ = 89,4 nm: keine Messung, Kurve 234,1";
    QTest::newRow("the gap between the pieces") << Language::German << true << "Right 38*Left"
                                                << "λ = 112,0 nm: keine Messung, Kurve 280,1";
    QTest::newRow("the short piece, far under the curve")
        << Language::German << true << "Right 50*Left"
        << "λ = 100,0 nm: Spektrum 239,2, Kurve 265,4, Abweichung -26,1";
    // A deviation needs both values, so it drops out when either the curve or the measurement is
    // absent.
    QTest::newRow("curve off") << Language::German << false << "Right"
                               << "λ = 150,0 nm: Spektrum 242,3, keine Kurve";
    QTest::newRow("curve off in the gap") << Language::German << false << "Right 38*Left"
                                          << "λ = 112,0 nm: keine Messung, keine Kurve";
    QTest::newRow("English") << Language::English << true << "Right"
                             << "λ = 150.0 nm: spectrum 242.3, curve 243.3, difference -1.1";
    QTest::newRow("English, data above the curve") << Language::English << true << "End"
                                                   << "λ = 189.7 nm: spectrum 177.5, curve 172.8, difference +4.8";
    QTest::newRow("English, no data, no curve") << Language::English << false << "Home"
                                                << "λ = 89.4 nm: no measurement, no curve";
}

void TestChartReadOut::testKeysReadOut()
{
    QFETCH(Language, language);
    QFETCH(bool, curveOn);
    QFETCH(QString, keys);
    QFETCH(QString, spoken);

    ProgramLanguage::install(language);
    if (!curveOn)
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    // Confirms the starting state the click relied on, as the click toggles and does not set.
    QCOMPARE(m_form->controls().CheckBox1->isChecked(), curveOn);
    focusChart();
    pressKeys(m_form->controls().PaintBox1, keys);
    // A key that could not be parsed has failed only inside pressKeys(), so the test must stop
    // here itself.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(m_readOut->spoken(), spoken);
    QCOMPARE(announced(m_form->controls().PaintBox1), spoken);
    // The guide stands in the wavelength's column, labelled with it.
    const QString shownWavelength = spoken.section(QLatin1Char(':'), 0, 0);
    // With no read-out the 0.0 stands in, so the comparison below reports a mismatch instead of
    // reading an empty optional.
    const double wavelength = m_readOut->wavelength().value_or(0.0);
    // The text before the first colon, such as "λ = 150,0 nm", must match the wavelength held as a
    // number, in the row's language.
    QCOMPARE(ChartTexts::wavelength(wavelength), shownWavelength);
    ChartOverlay *overlay = m_form->chartTools()->overlay();
    QVERIFY(overlay->painted().guide);
    // Compared exactly, as optionals use plain equality: the overlay must have painted the very
    // value the read-out holds.
    QCOMPARE(overlay->painted().guideWavelength, std::optional(wavelength));
    const double column = CurveMapping::exactColumn(wavelength);
    // The exact column may fall between pixels, so the guide may stand up to half a pixel from it.
    QVERIFY2(std::abs(overlay->painted().guide->x() - column) <= 0.5,
             qPrintable(QString::number(overlay->painted().guide->x())));
}

void TestChartReadOut::testEscapeEndsTheReadOutAndTheNextKeyResumes()
{
    focusChart();
    // Taken with the focus already on the chart, so the ring is in both pictures and only the
    // read-out can make them differ.
    const QImage focused = shownWindow(m_form.get());
    // The first Right shows 150 nm and the next two step to 152 nm, the value expected again at
    // the end.
    pressKeys(m_form->controls().PaintBox1, QStringLiteral("Right 2*Right"));
    QVERIFY(m_form->chartTools()->overlay()->painted().guide);
    QVERIFY(shownWindow(m_form.get()) != focused);

    QTest::keyClick(m_form->controls().PaintBox1, Qt::Key_Escape);
    QCOMPARE(m_readOut->wavelength(), std::nullopt);
    QCOMPARE(m_form->chartTools()->overlay()->painted().guide, std::nullopt);
    QCOMPARE(QApplication::focusWidget(), m_form->controls().PaintBox1);
    QVERIFY(shownWindow(m_form.get()) == focused);

    // The next key shows the read-out where it was left, without a step.
    QTest::keyClick(m_form->controls().PaintBox1, Qt::Key_Left);
    // A step would have given 151; 152 shows that Left only brought the read-out back.
    QCOMPARE(m_readOut->wavelength(), std::optional(152.0));
}

void TestChartReadOut::testReadOutEndsWithTheFocus()
{
    focusChart();
    pressKeys(m_form->controls().PaintBox1, QStringLiteral("Right"));
    QVERIFY(m_form->chartTools()->overlay()->painted().guide);
    QTest::keyClick(m_form->controls().PaintBox1, Qt::Key_Tab);
    // The chart is last in the Tab cycle, so Tab wraps round to the first button.
    QCOMPARE(QApplication::focusWidget(), m_form->controls().Button1);
    QCOMPARE(m_readOut->wavelength(), std::nullopt);
    QCOMPARE(m_form->chartTools()->overlay()->painted().guide, std::nullopt);

    // The information screen covers the chart: out of the Tab cycle then.
    focusChart();
    pressKeys(m_form->controls().PaintBox1, QStringLiteral("Right"));
    QTest::keyClick(m_form->controls().PaintBox1, Qt::Key_F1);
    // F1 hides the chart, and that must end the read-out just as moving the focus by Tab does.
    QVERIFY(!m_form->controls().PaintBox1->isVisible());
    QCOMPARE(m_readOut->wavelength(), std::nullopt);
    QCOMPARE(m_form->chartTools()->overlay()->painted().guide, std::nullopt);
    for (int i = 0; i < 3; ++i) {
        // Each Tab goes to whichever widget holds the focus at that moment, so the loop follows
        // the cycle as a user would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != m_form->controls().PaintBox1);
    }
}

void TestChartReadOut::testFocusRingShowsOnlyWhileTheChartHasTheFocus()
{
    // Button1 has the focus both now and after the closing Tab, so the two window pictures can be
    // equal; another starting widget would leave its own focus mark as a difference.
    m_form->controls().Button1->setFocus(Qt::OtherFocusReason);
    const QImage before = shownWindow(m_form.get());
    const QImage chartBefore = shownChart(m_form.get());

    focusChart();
    const QImage chart = shownChart(m_form.get());
    // A blue ring three pixels wide, two inside the chart's edge, as the
    // information page's frame; nothing else changes.
    const QRgb blue = qRgb(0x1f, 0x5f, 0xbf);
    // The ring covers columns 2 to 4 and 975 to 977, and rows 2 to 4 and 575 to 577. With two
    // pixels left outside it, that fits a chart of 980 by 580.
    for (const QPoint &at :
         {QPoint(2, 2), QPoint(4, 300), QPoint(977, 577), QPoint(975, 300), QPoint(490, 3), QPoint(490, 576)})
        QCOMPARE(chart.pixel(at), blue);
    // These points lie just outside and just inside each side of the ring, plus one in the middle,
    // so a ring one pixel too wide or shifted fails.
    for (const QPoint &at : {QPoint(1, 300), QPoint(5, 300), QPoint(978, 300), QPoint(974, 300), QPoint(490, 1),
                             QPoint(490, 5), QPoint(490, 578), QPoint(490, 574), QPoint(490, 300)})
        QCOMPARE(chart.pixel(at), chartBefore.pixel(at));

    QTest::keyClick(m_form->controls().PaintBox1, Qt::Key_Tab);
    QVERIFY(!m_form->controls().PaintBox1->hasFocus());
    QVERIFY(shownWindow(m_form.get()) == before);
}

void TestChartReadOut::testOtherKeysAreLeftToTheWindow()
{
    focusChart();
    // The window's keys still work from the chart: Ctrl+2 the Wien mark.
    QTest::keyClick(m_form->controls().PaintBox1, Qt::Key_2, Qt::ControlModifier);
    QVERIFY(m_form->chartTools()->wienAction()->isChecked());
    // Ctrl with an arrow is no read-out key.
    QTest::keyClick(m_form->controls().PaintBox1, Qt::Key_Right, Qt::ControlModifier);
    // No read-out has been started in this test, so a value here could only come from the
    // Ctrl+Right above.
    QCOMPARE(m_readOut->wavelength(), std::nullopt);
    // Escape without a read-out does nothing to the chart.
    QTest::keyClick(m_form->controls().PaintBox1, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), m_form->controls().PaintBox1);
    QVERIFY(m_form->controls().PaintBox1->isVisible());
}

void TestChartReadOut::testFitStatement_data()
{
    // The sign of a measure picks the word and the number is shown without it: offset above zero
    // is too high, below too low; tilt above zero is too steep, below too flat.
    QTest::addColumn<Language>("language");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("quality");
    QTest::addColumn<QString>("text");

    QTest::newRow("too high, too flat")
        << Language::German << 11.1317 << -8.6090 << 10.3762
        << QStringLiteral("Anpassung 140–190 nm: Kurve 11,1\u00a0% zu hoch, fällt 8,6\u00a0% zu flach ab, Güte 10,4 (1 "
                          "= so gut, wie das Rauschen erlaubt).");
    QTest::newRow("too low, too steep")
        << Language::German << -10.5622 << 7.5272 << 9.7260
        << QStringLiteral(
               "Anpassung 140–190 nm: Kurve 10,6\u00a0% zu tief, fällt 7,5\u00a0% zu steil ab, Güte 9,7 (1 = "
               "so gut, wie das Rauschen erlaubt).");
    // Both measures round to 0,0 at one decimal, as -0.0263 and 0.0499 are below 0.05 in size, so
    // words without a number or direction are expected.
    QTest::newRow("within a twentieth of a percent: right")
        << Language::German << -0.0263 << 0.0499 << 0.9966
        << QStringLiteral("Anpassung 140–190 nm: Kurve in der Höhe passend, fällt wie die Daten ab, Güte 1,0 (1 = so "
                          "gut, wie das Rauschen erlaubt).");
    // English writes the percent sign straight after the number, while German puts a no-break
    // space between them.
    QTest::newRow("English") << Language::English << -64.2951 << 0.1679 << 59.9616
                             << QStringLiteral("Fit 140–190 nm: curve 64.3% too low, falls 0.2% too steeply, quality "
                                               "60.0 (1 = as good as the noise allows).");
}

void TestChartReadOut::testFitStatement()
{
    QFETCH(Language, language);
    QFETCH(double, offset);
    QFETCH(double, tilt);
    QFETCH(double, quality);
    QFETCH(QString, text);

    ProgramLanguage::install(language);
    // The last two values are the same for every row, and no expected text shows them.
    QCOMPARE(FitStatement::text(FitMeasure{offset, tilt, quality, 250, 280.0}), text);
    // The row may have left English on, and the sentence below is expected in German.
    ProgramLanguage::install(Language::German);
    QCOMPARE(FitStatement::text(std::nullopt), QStringLiteral("Anpassung 140–190 nm: nicht messbar."));
}

void TestChartReadOut::testDescriptionSaysHowTheCurveFits_data()
{
    QTest::addColumn<int>("kelvin"); // 0: the curve off
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("fit");

    // The fit measures of Tavelin's bins, as the model's tests give them.
    QTest::newRow("the lesson's best fit")
        << 25000 << 281
        << QStringLiteral("Kurve 0,3\u00a0% zu hoch, fällt 0,2\u00a0% zu steil ab, Güte 1,0 (1 = so gut, wie das "
                          "Rauschen erlaubt).");
    // Rows ending in an open bracket are only the start of the sentence, which is enough because
    // the test searches for the text within the description.
    QTest::newRow("too cold") << 23000 << 281
                              << QStringLiteral("Kurve 11,1\u00a0% zu hoch, fällt 8,6\u00a0% zu flach ab, Güte 10,4 (");
    QTest::newRow("too hot") << 27000 << 281
                             << QStringLiteral("Kurve 10,6\u00a0% zu tief, fällt 7,5\u00a0% zu steil ab, Güte 9,7 (");
    QTest::newRow("curve off") << 0 << 281 << "";
}

void TestChartReadOut::testDescriptionSaysHowTheCurveFits()
{
    QFETCH(int, kelvin);
    QFETCH(int, zoom);
    QFETCH(QString, fit);

    if (kelvin == 0)
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    else
        m_form->controls().ScrollBar1->setValue(kelvin / 10);
    // The description is asked for only after both settings are made, so it has to reflect the
    // current curve and not the one from init().
    m_form->controls().ScrollBar3->setValue(zoom);
    const QString description
        = QAccessible::queryAccessibleInterface(m_form->controls().PaintBox1)->text(QAccessible::Description);
    if (fit.isEmpty()) {
        QVERIFY2(description.startsWith(QStringLiteral("Keine Planck-Kurve.")), qPrintable(description));
        // Without a curve there is nothing to fit, so even the opening of the fit sentence must be
        // absent.
        QVERIFY(!description.contains(QStringLiteral("Anpassung 140")));
        return;
    }
    const QString curve = QStringLiteral("Planck-Kurve %1, ").arg(ChartTexts::kelvin(kelvin));
    const QString sentence = QStringLiteral("Anpassung 140–190 nm: ") + fit;
    QVERIFY2(description.contains(curve), qPrintable(description));
    QVERIFY2(description.contains(sentence), qPrintable(description));
    // The order matters to a listener: the curve is named before its fit is judged.
    QVERIFY(description.indexOf(curve) < description.indexOf(sentence));
}

// Supplies main() with a QApplication and runs the slots. The moc file is included below because
// the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestChartReadOut)
#include "tst_chartreadout.moc"
