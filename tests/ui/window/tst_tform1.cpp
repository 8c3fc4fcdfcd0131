/*
 * Tests the main window from outside, through its controls: where they lie, which screen shows
 * after a user's steps, how focus and scroll bars answer to keys, and whether the curve on the
 * chart is exact to the pixel. init gives each test row a fresh maximized window and cleanup
 * destroys it, so rows share only the picture of the bare chart. Tests bring the window into a
 * state with perform or showChartWithCurve, then compare what shownChart reads back with the bare
 * chart, with or without a curve drawn on it by withCurve.
 */
#include "curveimage.h"
#include "handlerguard.h"
#include "language.h"
#include "shownchart.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>
#include <stdexcept>

// Test rows carry their values through Qt's meta types; this declares the key type there, as the
// lines below do for the two enums.
Q_DECLARE_METATYPE(Qt::Key)

// What a user does to the window, one step of a test's sequence.
enum class Action {
    ClickInfo,
    ClickEnde,
    ClickZumProgramm,
    ClickCurveSwitch,
    PressTab,
    PressSpace,
    PressEnter,
    PressF1,
    PressEscape,
    PressCtrlQ,
    CloseBox
};
Q_DECLARE_METATYPE(Action)

enum class Repaint { WholeWindow, HiddenAndShown, MinimizedAndRestored, Resized };
Q_DECLARE_METATYPE(Repaint)

namespace {

// The curve's two colours, written out.
const QColor Blue(0, 0, 255);
// Blue marks the centre pixel of a curve point, light blue the pixels right above and below it.
const QColor LightBlue(180, 180, 255);

} // namespace

class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises these three by name. It runs initTestCase once before the tests, and init
    // and cleanup around each data row.
    void initTestCase();
    void init();
    void cleanup();

    void testStartsOnTheInformationScreen();
    void testControlIsPlacedAndLabelledAsDesigned_data();
    void testControlIsPlacedAndLabelledAsDesigned();
    void testScreenAfterUserActions_data();
    void testScreenAfterUserActions();
    void testTabCyclesThroughControlsInOrder_data();
    void testTabCyclesThroughControlsInOrder();
    void testScrollBarKeyMovesPosition_data();
    void testScrollBarKeyMovesPosition();
    void testReadOutShowsTemperatureAsPlainDigits_data();
    void testReadOutShowsTemperatureAsPlainDigits();
    void testShownCurveEqualsMappedPoints_data();
    void testShownCurveEqualsMappedPoints();
    void testCurvePixelHasItsColour_data();
    void testCurvePixelHasItsColour();
    void testRedrawKeepsTheCursorOfSomeoneTypingInTheBox();
    void testCurveSurvivesRepaintOfTheWindow_data();
    void testCurveSurvivesRepaintOfTheWindow();
    void testExceptionInAHandlerIsReportedAndTheProgramGoesOn();
    void testStandardControlsSpeakGerman_data();
    void testStandardControlsSpeakGerman();
    void testWindowClosesAndProgramEnds_data();
    void testWindowClosesAndProgramEnds();

private:
    // Does one step at once, so that a row can spell out a user's path as a list.
    void perform(Action action);
    void showChartWithCurve();

    // Owned here and replaced for each row, so a pointer to one of its controls must not be kept
    // from one test to the next.
    std::unique_ptr<TForm1> m_form;
    // The chart without a curve, taken once; the expected pictures are built from it.
    QImage m_bareChart;
};

void TestTForm1::initTestCase()
{
    setUpWindowTests();
    m_bareChart = bareChart();
    QCOMPARE(m_bareChart.size(), QSize(980, 580));
    // Later tests take a curve colour as the sign of a curve, which works only if the chart itself
    // has neither of the two.
    QVERIFY(!hasCurveColour(m_bareChart));
}

// The global Form1 must point to the new window after construction, and cleanup checks that it is
// null again. The old window therefore has to be gone before the next one is made.
void TestTForm1::init()
{
    m_form = std::make_unique<TForm1>();
    QCOMPARE(Form1, m_form.get());
    QVERIFY(showMaximized(m_form.get()));
}

void TestTForm1::cleanup()
{
    m_form.reset();
    QCOMPARE(Form1, nullptr);
}

// Clicks go straight to the named control, at its centre, whatever may lie over it. Keys go to the
// widget that has the focus at that moment, as from a keyboard, so their effect depends on the
// steps before.
void TestTForm1::perform(Action action)
{
    switch (action) {
    case Action::ClickInfo:
        QTest::mouseClick(m_form->controls().Button1, Qt::LeftButton);
        break;
    case Action::ClickEnde:
        QTest::mouseClick(m_form->controls().Button2, Qt::LeftButton);
        break;
    case Action::ClickZumProgramm:
        QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
        break;
    case Action::ClickCurveSwitch:
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
        break;
    case Action::PressTab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Action::PressSpace:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        break;
    case Action::PressEnter:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case Action::PressF1:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        break;
    case Action::PressEscape:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        break;
    case Action::PressCtrlQ:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        break;
    case Action::CloseBox:
        m_form->close();
        break;
    }
}

// Expects a fresh window: the click toggles the switch, so a second call would turn the curve off.
// It leaves the chart with the starting settings, 10000 K and zoom 419.
void TestTForm1::showChartWithCurve()
{
    perform(Action::ClickZumProgramm);
    perform(Action::ClickCurveSwitch);
    // In a helper QVERIFY marks the test as failed but returns only from the helper; the calling
    // test goes on.
    QVERIFY(m_form->controls().CheckBox1->isChecked());
}

void TestTForm1::testStartsOnTheInformationScreen()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Tavelin - Spektrum"));
    QVERIFY(m_form->windowState() & Qt::WindowMaximized);
    // normalGeometry is the place the maximized window would be restored to, so this checks it
    // without restoring.
    QVERIFY(m_form->screen()->availableGeometry().contains(m_form->normalGeometry()));
    QVERIFY(m_form->controls().Panel2->isVisible());
    QVERIFY(!m_form->controls().CheckBox1->isChecked());
    // Asked relative to the window, so the answer is the group's own state, not that of the window
    // around it.
    QVERIFY(!m_form->controls().Panel3->isVisibleTo(m_form.get()));
    // The box stays empty until a first curve is drawn, although the bar already stands at 1000,
    // which means 10000 K.
    QCOMPARE(m_form->controls().Edit1->text(), QString());
    QCOMPARE(m_form->controls().ScrollBar1->value(), 1000);
    QCOMPARE(m_form->controls().ScrollBar3->value(), 419);
    // On what can be seen, not on the covered "Info".
    QCOMPARE(QApplication::focusWidget(), m_form->controls().Button3);
    QVERIFY(!hasCurveColour(m_form->controls().PaintBox1->canvas()));
    QVERIFY(m_form->controls().Image2->toPlainText().startsWith(QStringLiteral("Das UV-Spektrum von Tavelin")));
    QCOMPARE(m_form->controls().Image1->picture().size(), QSize(980, 580));
}

// Rectangles are in the coordinates of the client area, also for a control inside a panel. An
// empty text stands both for a control that shows none and for one that has no text at all.
void TestTForm1::testControlIsPlacedAndLabelledAsDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("inWindow");
    QTest::addColumn<QString>("text");

    QTest::newRow("chart picture") << "Image1" << QRect(8, 8, 980, 580) << QString();
    QTest::newRow("drawing surface") << "PaintBox1" << QRect(8, 8, 980, 580) << QString();
    QTest::newRow("chart title") << "Label4" << QRect(24, 24, 184, 20) << "UV-Spektrum von Tavelin";
    QTest::newRow("control strip") << "Panel1" << QRect(8, 592, 980, 89) << QString();
    QTest::newRow("Info button") << "Button1" << QRect(872, 612, 89, 25) << "Info";
    QTest::newRow("Ende button") << "Button2" << QRect(872, 644, 89, 25) << "Ende";
    QTest::newRow("curve switch") << "CheckBox1" << QRect(704, 622, 145, 35)
                                  << QStringLiteral("Planck\u00b4sche Strahlungskurve");
    QTest::newRow("settings group") << "Panel3" << QRect(16, 600, 649, 73) << QString();
    QTest::newRow("zoom label") << "Label2" << QRect(436, 621, 109, 16) << "y-Achsen-Zoom";
    QTest::newRow("temperature label") << "Label1" << QRect(32, 617, 137, 16) << "Temperatur (Kelvin)";
    QTest::newRow("zoom scroll bar") << "ScrollBar3" << QRect(432, 644, 217, 12) << QString();
    QTest::newRow("temperature read-out") << "Edit1" << QRect(176, 615, 49, 22) << QString();
    QTest::newRow("temperature scroll bar") << "ScrollBar1" << QRect(32, 644, 369, 12) << QString();
    QTest::newRow("information screen") << "Panel2" << QRect(8, 8, 985, 673) << QString();
    QTest::newRow("information page") << "Image2" << QRect(56, 40, 893, 551) << QString();
    QTest::newRow("credit line") << "Label3" << QRect(840, 656, 145, 16) << "Tavelin - Spektrum, 2026";
    QTest::newRow("zum Programm button") << "Button3" << QRect(440, 616, 145, 33) << "zum Programm";
}

void TestTForm1::testControlIsPlacedAndLabelledAsDesigned()
{
    QFETCH(QString, name);
    QFETCH(QRect, inWindow);
    QFETCH(QString, text);

    QWidget *widget = m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Mapping the control's own corner to the client area takes out the offsets of the panels
    // between them.
    const QRect placed(widget->mapTo(m_form->controls().clientArea, QPoint(0, 0)), widget->size());
    QCOMPARE(placed, inWindow);
    // Reading the text as a property works for buttons, labels and the line edit alike. A control
    // without that property gives an invalid variant, which is compared as an empty text.
    const QVariant shown = widget->property("text");
    QCOMPARE(shown.isValid() ? shown.toString() : QString(), text);
}

// curveOn is the state of the switch, curveSeen what the pixels show; they differ where the
// information screen covers a curve that is on.
void TestTForm1::testScreenAfterUserActions_data()
{
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<bool>("information");
    QTest::addColumn<bool>("curveOn");
    QTest::addColumn<bool>("curveSeen");
    QTest::addColumn<QString>("readOut");

    const Action info = Action::ClickInfo;
    const Action program = Action::ClickZumProgramm;
    const Action curveSwitch = Action::ClickCurveSwitch;
    const Action tab = Action::PressTab;
    const Action space = Action::PressSpace;

    // No curve has been drawn yet, so the read-out is still empty.
    QTest::newRow("zum Programm shows the bare chart") << QList{program} << false << false << false << "";
    QTest::newRow("ticking the switch draws the curve")
        << QList{program, curveSwitch} << false << true << true << "10000";
    // Clearing the switch leaves the last temperature in the box; only the curve goes.
    QTest::newRow("clearing the switch wipes the curve out")
        << QList{program, curveSwitch, curveSwitch} << false << false << false << "10000";
    QTest::newRow("Info covers the chart with the curve")
        << QList{program, curveSwitch, info} << true << true << false << "10000";
    // The switch cannot be ticked under the information screen, which hides
    // and disables what it covers: the curve it returns to was on before.
    QTest::newRow("back from Info the curve returns at once")
        << QList{program, curveSwitch, info, program} << false << true << true << "10000";
    QTest::newRow("Info from the bare chart") << QList{program, info} << true << false << false << "";
    // The focus starts on Button3. Tab moves it to Image2, where Space must not leave the screen;
    // two more Tabs pass Button3 and come back to Image2 for the second Space.
    QTest::newRow("keys on the information screen reach only what is shown")
        << QList{tab, space, tab, tab, space} << true << false << false << "";
    // Tab moves the focus from Button3 to the page, so Enter does not press the button and the
    // information screen stays.
    QTest::newRow("Tab and Enter at start do not end the program")
        << QList{tab, Action::PressEnter} << true << false << false << "";
    // Button3 has the focus at the start, so Enter works like a click on it.
    QTest::newRow("Enter at start goes to the program") << QList{Action::PressEnter} << false << false << false << "";
    QTest::newRow("F1 shows the information screen")
        << QList{program, curveSwitch, Action::PressF1} << true << true << false << "10000";
    QTest::newRow("Escape on the information screen goes to the program")
        << QList{program, curveSwitch, info, Action::PressEscape} << false << true << true << "10000";
}

void TestTForm1::testScreenAfterUserActions()
{
    QFETCH(QList<Action>, actions);
    QFETCH(bool, information);
    QFETCH(bool, curveOn);
    QFETCH(bool, curveSeen);
    QFETCH(QString, readOut);

    for (Action action : actions)
        perform(action);

    QCOMPARE(m_form->controls().Panel2->isVisible(), information);
    QCOMPARE(m_form->controls().CheckBox1->isChecked(), curveOn);
    QCOMPARE(m_form->controls().Panel3->isVisibleTo(m_form.get()), curveOn);
    QCOMPARE(m_form->controls().Edit1->text(), readOut);
    const QImage shown = shownChart(m_form.get());
    // With a curve in sight the area must equal the chart at 10000 K and zoom 419, without one the
    // bare chart. Under the information screen there is no chart to compare with, so only the
    // curve's colours are ruled out. Comparing the difference with an empty string puts its text
    // into the failure message.
    if (curveSeen)
        QCOMPARE(imageDifference(shown, withCurve(m_bareChart, {10000, 419})), QString());
    else if (!information)
        QCOMPARE(imageDifference(shown, m_bareChart), QString());
    else
        QVERIFY(!hasCurveColour(shown));
}

// focusOrder lists where the focus lands after each press, not where it starts. Where a list ends
// with the name it began with, it shows that the cycle closes.
void TestTForm1::testTabCyclesThroughControlsInOrder_data()
{
    QTest::addColumn<QList<Action>>("toScreen");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("focusOrder"); // from the focus the screen starts with

    const QList<Action> chart{Action::ClickZumProgramm};
    const QList<Action> settings{Action::ClickZumProgramm, Action::ClickCurveSwitch};
    // The start focus is Button3, so the first Tab already wraps round to the page.
    QTest::newRow("information screen") << QList<Action>{} << Qt::Key_Tab << QStringList{"Image2", "Button3", "Image2"};
    QTest::newRow("information screen, backwards")
        << QList<Action>{} << Qt::Key_Backtab << QStringList{"Image2", "Button3"};
    // The chart itself closes the cycle, for its read-out by the keyboard.
    QTest::newRow("chart, settings hidden")
        << chart << Qt::Key_Tab << QStringList{"PaintBox1", "Button1", "Button2", "CheckBox1", "PaintBox1"};
    // The clicked switch CheckBox1 has the focus at first. Seven presses go once round and back to
    // it, and the eighth repeats the first stop.
    QTest::newRow("chart, settings shown")
        << settings << Qt::Key_Tab << QStringList{"ScrollBar3", "Edit1",   "ScrollBar1", "PaintBox1",
                                                  "Button1",    "Button2", "CheckBox1",  "ScrollBar3"};
    // The same seven stops in reverse, ending on CheckBox1, where the focus began.
    QTest::newRow("chart, settings shown, backwards")
        << settings << Qt::Key_Backtab
        << QStringList{"Button2", "Button1", "PaintBox1", "ScrollBar1", "Edit1", "ScrollBar3", "CheckBox1"};
}

void TestTForm1::testTabCyclesThroughControlsInOrder()
{
    QFETCH(QList<Action>, toScreen);
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, focusOrder);

    for (Action action : toScreen)
        perform(action);

    QStringList visited;
    // As many presses as names expected; the whole list is compared afterwards, so a failure shows
    // at which stop the paths part.
    for (int i = 0; i < focusOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, focusOrder);
}

// Rows where from equals to test the ends of a bar: the key must change nothing there and cause no
// redraw.
void TestTForm1::testScrollBarKeyMovesPosition_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("to");

    QTest::newRow("temperature Right adds one") << "ScrollBar1" << 2000 << Qt::Key_Right << 2001;
    QTest::newRow("temperature Down adds one") << "ScrollBar1" << 2000 << Qt::Key_Down << 2001;
    QTest::newRow("temperature Left takes one") << "ScrollBar1" << 2000 << Qt::Key_Left << 1999;
    QTest::newRow("temperature Up takes one") << "ScrollBar1" << 2000 << Qt::Key_Up << 1999;
    // The page step is one as well, so Page Down moves as far as an arrow key.
    QTest::newRow("temperature Page Down adds one") << "ScrollBar1" << 2000 << Qt::Key_PageDown << 2001;
    QTest::newRow("temperature Page Up takes one") << "ScrollBar1" << 2000 << Qt::Key_PageUp << 1999;
    QTest::newRow("temperature Home goes to the minimum") << "ScrollBar1" << 2000 << Qt::Key_Home << 1000;
    QTest::newRow("temperature End goes to the maximum") << "ScrollBar1" << 2000 << Qt::Key_End << 4000;
    QTest::newRow("temperature Right at the maximum") << "ScrollBar1" << 4000 << Qt::Key_Right << 4000;
    QTest::newRow("temperature End at the maximum") << "ScrollBar1" << 4000 << Qt::Key_End << 4000;
    QTest::newRow("temperature Left at the minimum") << "ScrollBar1" << 1000 << Qt::Key_Left << 1000;
    QTest::newRow("temperature Page Up at the minimum") << "ScrollBar1" << 1000 << Qt::Key_PageUp << 1000;
    QTest::newRow("zoom Right adds one") << "ScrollBar3" << 419 << Qt::Key_Right << 420;
    QTest::newRow("zoom Left takes one") << "ScrollBar3" << 419 << Qt::Key_Left << 418;
    QTest::newRow("zoom Home goes to zero") << "ScrollBar3" << 419 << Qt::Key_Home << 0;
    QTest::newRow("zoom End goes to 1200") << "ScrollBar3" << 419 << Qt::Key_End << 1200;
    QTest::newRow("zoom Home at zero") << "ScrollBar3" << 0 << Qt::Key_Home << 0;
    QTest::newRow("zoom Page Down at 1200") << "ScrollBar3" << 1200 << Qt::Key_PageDown << 1200;
}

void TestTForm1::testScrollBarKeyMovesPosition()
{
    QFETCH(QString, bar);
    QFETCH(int, from);
    QFETCH(Qt::Key, key);
    QFETCH(int, to);

    showChartWithCurve();
    auto *scrollBar = m_form->findChild<QScrollBar *>(bar);
    scrollBar->setValue(from);
    scrollBar->setFocus();
    // Picture and typed text are set only after setValue, whose own redraw would otherwise
    // overwrite the text and make the picture out of date.
    const QImage before = shownChart(m_form.get());
    // A redraw would replace what the user typed with the temperature.
    m_form->controls().Edit1->setText(QStringLiteral("typed"));
    // Starts to listen only now, so that the setValue above is not counted.
    QSignalSpy changes(scrollBar, &QScrollBar::valueChanged);

    QTest::keyClick(scrollBar, key);

    QCOMPARE(scrollBar->value(), to);
    // A move must be announced exactly once, for a second signal would mean a second redraw; at
    // the end of the bar there must be none.
    QCOMPARE(changes.count(), from == to ? 0 : 1);
    const QImage after = shownChart(m_form.get());
    // At the end of the bar the typed text and the picture must both be untouched. After a move
    // the box shows the new temperature again, as the focus is on the bar and not in the box, and
    // the curve follows the new settings.
    if (from == to) {
        QCOMPARE(m_form->controls().Edit1->text(), QStringLiteral("typed"));
        QCOMPARE(imageDifference(after, before), QString());
    } else {
        QCOMPARE(m_form->controls().Edit1->text(), QString::number(m_form->chartSettings().kelvin));
        QCOMPARE(imageDifference(after, withCurve(m_bareChart, m_form->chartSettings())), QString());
    }
}

// One position is ten kelvin, so 2573 reads 25730, without the thousands separator a German number
// format would put in.
void TestTForm1::testReadOutShowsTemperatureAsPlainDigits_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("readOut");

    QTest::newRow("lowest") << 1000 << "10000";
    QTest::newRow("in between") << 2573 << "25730";
    QTest::newRow("highest") << 4000 << "40000";
}

void TestTForm1::testReadOutShowsTemperatureAsPlainDigits()
{
    QFETCH(int, position);
    QFETCH(QString, readOut);

    showChartWithCurve();
    m_form->controls().ScrollBar1->setValue(position);
    QCOMPARE(m_form->controls().Edit1->text(), readOut);
}

// Each row goes from one pair of positions to another. The first pair leaves a curve behind, and a
// pixel of it that was not wiped out shows up in the second comparison.
void TestTForm1::testShownCurveEqualsMappedPoints_data()
{
    QTest::addColumn<int>("fromPosition");
    QTest::addColumn<int>("fromZoom");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("zoom");

    // Both pairs are the same here, so setting the bars again changes nothing and the curve must
    // simply stay.
    QTest::newRow("start positions") << 1000 << 419 << 1000 << 419;
    QTest::newRow("25000 K") << 1000 << 419 << 2500 << 419;
    QTest::newRow("40000 K") << 1000 << 419 << 4000 << 419;
    QTest::newRow("zoom 0 on the axis line") << 1000 << 419 << 1000 << 0;
    QTest::newRow("zoom 1200 at 10000 K leaves the top") << 1000 << 419 << 1000 << 1200;
    QTest::newRow("zoom 1200 at 25000 K lies wholly above") << 1000 << 419 << 2500 << 1200;
    QTest::newRow("zoom 1200 at 40000 K") << 1000 << 419 << 4000 << 1200;
    QTest::newRow("over the chart title") << 1000 << 419 << 4000 << 530;
    QTest::newRow("largest value, peak on the top row") << 1000 << 419 << 2297 << 543;
    // The largest jump down: from a curve wholly above the chart to one that lies on the axis
    // line.
    QTest::newRow("from far above down to the axis") << 2500 << 1200 << 1000 << 0;
    QTest::newRow("from the axis up to the top") << 4000 << 0 << 1000 << 1200;
}

void TestTForm1::testShownCurveEqualsMappedPoints()
{
    QFETCH(int, fromPosition);
    QFETCH(int, fromZoom);
    QFETCH(int, position);
    QFETCH(int, zoom);

    showChartWithCurve();
    m_form->controls().ScrollBar1->setValue(fromPosition);
    m_form->controls().ScrollBar3->setValue(fromZoom);
    // Checks the first curve too, so that a failure after the move cannot come from a wrong start.
    QCOMPARE(imageDifference(shownChart(m_form.get()),
                             withCurve(m_bareChart, ChartSettings::fromPositions(fromPosition, fromZoom))),
             QString());

    // The bars move one after the other, so the window also draws a state in between. In the row
    // from 2500 and 1200 to 1000 and 0 that is 10000 K at zoom 1200, and nothing of it may stay.
    m_form->controls().ScrollBar1->setValue(position);
    m_form->controls().ScrollBar3->setValue(zoom);
    QCOMPARE(
        imageDifference(shownChart(m_form.get()), withCurve(m_bareChart, ChartSettings::fromPositions(position, zoom))),
        QString());
}

// Pixels and colours are written out as plain numbers instead of being drawn by withCurve, so
// these rows do not depend on that helper being right.
void TestTForm1::testCurvePixelHasItsColour_data()
{
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");

    // One point fills three rows of its column: its centre at 541 in blue, 540 and 542 in light
    // blue.
    QTest::newRow("10000 K zoom 419, first column, above") << 10000 << 419 << QPoint(0, 540) << LightBlue;
    QTest::newRow("10000 K zoom 419, first column, centre") << 10000 << 419 << QPoint(0, 541) << Blue;
    QTest::newRow("10000 K zoom 419, first column, below") << 10000 << 419 << QPoint(0, 542) << LightBlue;
    // Column 298 takes two points, of rows 290 and 291: the later point's
    // upper pixel covers the earlier one's centre.
    QTest::newRow("40000 K zoom 419, doubled column, above the first") << 40000 << 419 << QPoint(298, 289) << LightBlue;
    QTest::newRow("40000 K zoom 419, doubled column, first centre covered")
        << 40000 << 419 << QPoint(298, 290) << LightBlue;
    QTest::newRow("40000 K zoom 419, doubled column, second centre") << 40000 << 419 << QPoint(298, 291) << Blue;
    QTest::newRow("40000 K zoom 419, doubled column, below the second")
        << 40000 << 419 << QPoint(298, 292) << LightBlue;
    // Here the curve climbs: the later point has its centre at 457, one row above the earlier one
    // at 458, and its lower light pixel covers the earlier centre.
    QTest::newRow("10000 K zoom 1200, doubled column, second centre") << 10000 << 1200 << QPoint(298, 457) << Blue;
    QTest::newRow("10000 K zoom 1200, doubled column, first centre covered")
        << 10000 << 1200 << QPoint(298, 458) << LightBlue;
    QTest::newRow("25000 K zoom 419, top of the curve") << 25000 << 419 << QPoint(259, 124) << Blue;
}

void TestTForm1::testCurvePixelHasItsColour()
{
    QFETCH(int, kelvin);
    QFETCH(int, zoom);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);

    showChartWithCurve();
    // The bar counts positions, not kelvin, so the temperature is converted first; 25000 K is
    // position 2500.
    m_form->controls().ScrollBar1->setValue(ChartSettings{kelvin, zoom}.temperaturePosition());
    m_form->controls().ScrollBar3->setValue(zoom);
    QCOMPARE(shownChart(m_form.get()).pixelColor(pixel), colour);
}

// Setting a line edit's text moves its cursor to the end. The cursor is therefore put at 2 inside
// 25000, a redraw is caused by the zoom bar, and the cursor must still be at 2.
void TestTForm1::testRedrawKeepsTheCursorOfSomeoneTypingInTheBox()
{
    showChartWithCurve();
    // Set before the box gets the focus, so that it already shows 25000 when the typing is
    // imitated.
    m_form->controls().ScrollBar1->setValue(2500);
    m_form->controls().Edit1->setFocus();
    m_form->controls().Edit1->setCursorPosition(2);
    // The zoom bar moved with the wheel, which leaves the focus where it is.
    QWheelEvent wheel(QPointF(10, 6), m_form->controls().ScrollBar3->mapToGlobal(QPointF(10, 6)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the wheel step directly and returns when it has been handled, so the
    // results can be checked at once.
    QApplication::sendEvent(m_form->controls().ScrollBar3, &wheel);

    // Only the change is checked, as the distance of a wheel step depends on the system's scroll
    // setting. Without a change there would be no redraw and the checks below would prove nothing.
    QVERIFY(m_form->controls().ScrollBar3->value() != 419);
    QCOMPARE(m_form->controls().Edit1->text(), QStringLiteral("25000"));
    QCOMPARE(m_form->controls().Edit1->cursorPosition(), 2);
    QCOMPARE(QApplication::focusWidget(), m_form->controls().Edit1);
}

void TestTForm1::testCurveSurvivesRepaintOfTheWindow_data()
{
    QTest::addColumn<Repaint>("repaint");

    QTest::newRow("whole window repainted") << Repaint::WholeWindow;
    QTest::newRow("window hidden and shown again") << Repaint::HiddenAndShown;
    QTest::newRow("window minimized and restored") << Repaint::MinimizedAndRestored;
    QTest::newRow("window resized") << Repaint::Resized;
}

void TestTForm1::testCurveSurvivesRepaintOfTheWindow()
{
    QFETCH(Repaint, repaint);

    showChartWithCurve();
    m_form->controls().ScrollBar1->setValue(2500);
    const QImage expected = withCurve(m_bareChart, {25000, 419});
    // Makes sure the curve is right before the repaint, so that a later difference belongs to the
    // repaint.
    QCOMPARE(imageDifference(shownChart(m_form.get()), expected), QString());

    switch (repaint) {
    case Repaint::WholeWindow:
        // repaint paints at once, unlike update, which would leave it to the event loop.
        m_form->repaint();
        break;
    case Repaint::HiddenAndShown:
        m_form->hide();
        settle();
        m_form->show();
        break;
    case Repaint::MinimizedAndRestored:
        m_form->showMinimized();
        settle();
        m_form->showMaximized();
        break;
    case Repaint::Resized:
        // Leaves the maximized state first, as the size is meant for the normal window; 1100 x 900
        // still has room for the controls, which reach to 993 x 681.
        m_form->showNormal();
        settle();
        m_form->resize(1100, 900);
        break;
    }
    // The cases that hide, minimize or resize may need events before the window is on the screen
    // again; the picture is read only after that.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));

    QCOMPARE(imageDifference(shownChart(m_form.get()), expected), QString());
}

namespace {

// Stands for a handler that fails. Click is bound by its member pointer, so the class needs
// neither Q_OBJECT nor a slot.
class ThrowingHandler : public QObject
{
public:
    void Click() { throw std::runtime_error("Kein Speicher mehr"); }
};

} // namespace

// Binds a second, throwing handler to the Info button and clicks it. The exception must end up as
// a message box with its text, and the window must work on afterwards.
void TestTForm1::testExceptionInAHandlerIsReportedAndTheProgramGoesOn()
{
    perform(Action::ClickZumProgramm);
    ThrowingHandler thrower;
    bindHandler(m_form->controls().Button1, &QPushButton::clicked, &thrower, &ThrowingHandler::Click);

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The box is modal and holds up the click below until it is closed, so its answer has to be
    // arranged beforehand. The timer fires inside the box's own event loop, reads the box and
    // presses OK.
    QTimer::singleShot(0, m_form.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Without a box the variables keep their first values, and the comparison of the text
        // below fails.
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    perform(Action::ClickInfo);

    QCOMPARE(text, QStringLiteral("Kein Speicher mehr"));
    QCOMPARE(title, QCoreApplication::applicationName());
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The window's own handler ran before the throwing one, and the window still answers.
    QVERIFY(m_form->controls().Panel2->isVisible());
    // Info is not clicked again, as the throwing handler is still bound to it.
    perform(Action::ClickZumProgramm);
    perform(Action::ClickCurveSwitch);
    QCOMPARE(imageDifference(shownChart(m_form.get()), withCurve(m_bareChart, {10000, 419})), QString());
}

// The context is the Qt class that owns the text, and the English must be exactly its source text.
// Select All stands twice because the line edit and the page each bring their own.
void TestTForm1::testStandardControlsSpeakGerman_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    QTest::newRow("scroll bar menu") << "QScrollBar"
                                     << "Scroll here"
                                     << "Hierher scrollen";
    QTest::newRow("read-out menu") << "QLineEdit"
                                   << "Select All"
                                   << "Alles auswählen";
    QTest::newRow("information page menu") << "QWidgetTextControl"
                                           << "Select All"
                                           << "Alles auswählen";
}

void TestTForm1::testStandardControlsSpeakGerman()
{
    QFETCH(QString, context);
    QFETCH(QString, english);
    QFETCH(QString, german);

    // translate returns the English unchanged when it finds no translation, so a missing one fails
    // here.
    QCOMPARE(QCoreApplication::translate(context.toLatin1(), english.toLatin1()), german);
}

void TestTForm1::testWindowClosesAndProgramEnds_data()
{
    QTest::addColumn<QList<Action>>("actions");

    QTest::newRow("Ende clicked on the chart screen") << QList{Action::ClickZumProgramm, Action::ClickEnde};
    QTest::newRow("Ctrl+Q") << QList{Action::PressCtrlQ};
    // Tab first moves the focus from the button to the page, so the shortcut must work from there
    // too.
    QTest::newRow("Ctrl+Q on the information screen") << QList{Action::PressTab, Action::PressCtrlQ};
    QTest::newRow("close box") << QList{Action::CloseBox};
}

// Runs a real event loop and lets the steps close the window inside it. exec returns 0 when the
// closing of the last window ends the loop, and 1 when the time limit does.
void TestTForm1::testWindowClosesAndProgramEnds()
{
    QFETCH(QList<Action>, actions);

    // The test runner keeps its application alive when a window closes; the
    // program does not. Its event loop must end, as the program's does.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    // The steps wait for the loop to start. If the window closed before exec, the request to quit
    // would come too early and the loop would go on.
    QTimer::singleShot(0, m_form.get(), [this, actions] {
        for (Action action : actions)
            perform(action);
    });
    // Ends the loop after five seconds if the window stays open, so that the test fails instead of
    // hanging.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);

    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!m_form->isVisible());
    // The tests that follow close windows too and need the application to outlive them.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

QTEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
