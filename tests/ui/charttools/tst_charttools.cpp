// Mouse events through the window, as the platform delivers them: a right
// click then also brings the context menu event, and lands on whatever lies
// on top at that point.
#define QTEST_QPA_MOUSE_HANDLING

#include "chartoverlay.h"
#include "charttools.h"
#include "curveimage.h"
#include "focusmark.h"
#include "language.h"
#include "shownchart.h"
#include "temperatureinput.h"
#include "testcode.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <list>
#include <memory>
#include <numeric>

// The tools on the chart, driven through the real window as a user would:
// the temperature box, the marks, the comparison curves, the read-out and the
// chart's menu.

enum class Finish { Return, Escape, Tab };
// Registers the enum with Qt's meta-type system, because addColumn and QFETCH carry a row's values
// through QVariant-like storage. The other enums used as test columns get the same line, and a new
// one needs it too if it is to be a column type.
Q_DECLARE_METATYPE(Finish)

enum class Marks { None, Wien, Lyman, Both };
Q_DECLARE_METATYPE(Marks)

enum class MenuTrigger { RightClickOnChart, RightClickOnTitle, MenuKeyOnScrollBar, ShiftF10OnButton, MenuKeyInBox };
Q_DECLARE_METATYPE(MenuTrigger)

enum class FocusOn { TemperatureBox, TemperatureBar, ZoomBar, CurveSwitch, InformationPage };
Q_DECLARE_METATYPE(FocusOn)

// The chart's menu entries in their order; None for a key that reaches none.
enum class ChartEntry {
    // testChartShortcutsWorkWhereverTheFocusIs compares int(entry) with a running index that
    // starts at 0. The value -1 equals no index, so a row with None demands a trigger count of 0
    // from the whole menu.
    None = -1,
    ReadOut,
    Wien,
    Lyman,
    Residuals,
    Pin,
    Unpin,
    FitSound,
    SpectrumSound,
    Copy,
    Save,
    Print,
    Table,
    Check,
    PracticeStar,
    Tavelin,
    // Must stay the last enumerator: the shortcut test takes int(OpenStar) + 1, here 15 + 1 = 16,
    // as the number of entries the menu has to hold. A new menu entry therefore needs its
    // enumerator at the matching place, or the indexes after it point at the wrong action.
    OpenStar
};
Q_DECLARE_METATYPE(ChartEntry)

enum class MenuRequest { MenuKey, ShiftF10, RightClick };
Q_DECLARE_METATYPE(MenuRequest)

namespace {

// This and GuideColour are compared for exact equality in columnCounts, so they must match the
// painted colour bit for bit. Pixels softened by antialiasing do not count.
const QRgb WienColour = qRgb(178, 34, 52);
const QRgb GuideColour = qRgb(64, 64, 64);

// The comparison curves' colours, written out: centre and the pixels above and
// below it.
const QRgb FirstPinCentre = qRgb(0xd5, 0x5e, 0x00);
const QRgb FirstPinEdge = qRgb(0xf3, 0xc7, 0xa6);
const QRgb SecondPinCentre = qRgb(0x00, 0x8a, 0x4b);
const QRgb SecondPinEdge = qRgb(0xa6, 0xdc, 0xbf);
const QRgb ThirdPinCentre = qRgb(0xa3, 0x17, 0x9a);
const QRgb ThirdPinEdge = qRgb(0xe3, 0xb0, 0xdf);
// The labels' text colours: the marks' own, and darker shades of the
// comparison curves' that read on white.
const QRgb LymanColour = qRgb(0, 100, 130);
// The index is the comparison curve's slot, the same as in PinCurves. The label test looks a text
// colour up here to find the curve it belongs to, so the two arrays must keep the same order and
// the colours must differ from one another.
const QRgb PinTexts[] = {qRgb(0x9c, 0x44, 0x00), qRgb(0x00, 0x6b, 0x3a), qRgb(0xa3, 0x17, 0x9a)};
// Three styles, one for each slot. Tests that index this by the position of a pin in their row can
// thus list at most three pins.
const CurveMapping::CurveStyle PinCurves[]
    = {{FirstPinCentre, FirstPinEdge}, {SecondPinCentre, SecondPinEdge}, {ThirdPinCentre, ThirdPinEdge}};

// "21700@264" as the settings it names.
ChartSettings settingsOf(const QString &text)
{
    // The text must have both numbers with an @ between them, since the parts are indexed without
    // a check. An empty list of pins does not get here, because the caller splits it with
    // SkipEmptyParts.
    const QStringList parts = text.split(QLatin1Char('@'));
    return {parts[0].toInt(), parts[1].toInt()};
}

// How far colour lies from white towards text, 0 to 1, as the letters'
// antialiased edges do; -1 where it is not on that way.
double blendOf(QRgb colour, QRgb text)
{
    // The summed distance of the full text colour from white over the three channels. For the Wien
    // colour (178, 34, 52) it is 77 + 221 + 203 = 501.
    const int reach = (255 - qRed(text)) + (255 - qGreen(text)) + (255 - qBlue(text));
    // The share of that distance which colour has covered. For (217, 145, 154) against the Wien
    // colour it is (38 + 110 + 101) / 501, about 0.50. If text itself is white, reach is 0 and t
    // becomes infinite or not a number; the test t <= 1.0 then fails and the result is -1.
    const double t = double((255 - qRed(colour)) + (255 - qGreen(colour)) + (255 - qBlue(colour))) / reach;
    // The sum alone would accept a different hue of equal darkness, so each channel is also
    // checked against the value t predicts. In the example red should be 255 - 0.497 * 77, about
    // 216.7, and 217 is shown. Up to 4 levels of difference are allowed for rounding.
    const auto near = [t](int shown, int full) { return std::abs(255 - t * (255 - full) - shown) <= 4; };
    const bool onTheWay = t <= 1.0 && near(qRed(colour), qRed(text)) && near(qGreen(colour), qGreen(text))
        && near(qBlue(colour), qBlue(text));
    // Callers use the sign as the answer to whether the pixel can be part of such a letter. White
    // gives 0, which is still on the way, so plain background passes a check for >= 0.
    return onTheWay ? t : -1.0;
}

// Types text as keys; characters beyond Latin-1 arrive as the text of an
// otherwise unknown key, as an input method delivers them.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        // The border is 0x80, not the end of Latin-1: letters such as ä and the no-break space
        // take the second path as well. The overload of keyClick used here takes a char and
        // derives the key from it, which suits plain ASCII.
        if (character.unicode() < 0x80)
            QTest::keyClick(widget, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// Per column, how many pixels of colour lie in rows from top to bottom.
std::vector<int> columnCounts(const QImage &image, QRgb colour, int top, int bottom)
{
    // Both top and bottom are included and must lie within the image. The alpha byte is set to
    // opaque before comparing because qRgb colours are opaque; colour must therefore have been
    // made with qRgb. The result has one element for each column, so callers can index it by x.
    std::vector<int> counts(std::size_t(image.width()), 0);
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            counts[std::size_t(x)] += (image.pixel(x, y) | 0xff000000) == colour;
    return counts;
}

// Records what opens over the window, a menu by its first entry and a dialog
// by its title, and closes it again at once: a menu or a dialog that runs in
// an event loop of its own then hands the test back.
class OpenedRecorder : public QObject
{
public:
    // In the order of opening. A menu without actions adds an empty string, so it still shows up
    // as an opening and makes a comparison with an empty list fail.
    QStringList opened;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees events of objects that are not widgets
        // too, such as the native windows, which also receive Show. The cast gives null for them
        // and the next condition passes them by.
        auto *widget = qobject_cast<QWidget *>(watched);
        // Child widgets get a Show event of their own when their window appears; isWindow() keeps
        // them out. Tool tips are windows but neither menus nor dialogs, so they pass both casts
        // below unrecorded.
        if (event->type() != QEvent::Show || !widget || !widget->isWindow())
            return false;
        if (auto *menu = qobject_cast<QMenu *>(widget)) {
            // The ampersands that mark mnemonics are removed, so the tests can compare with the
            // text as a user reads it.
            opened << (menu->actions().isEmpty() ? QString() : menu->actions().constFirst()->text().remove(u'&'));
            // Queued, because the filter runs before the widget has handled its own Show event.
            // The call is carried out when events are next processed, which for a menu run with
            // exec() is inside its own loop; that loop then ends and the test goes on.
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        } else if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            opened << dialog->windowTitle();
            // Ends the dialog as Escape would, so that nothing it offers is accepted. The call is
            // queued for the same reason as the menu's.
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        // False lets the event go on to the widget; the recorder watches and does not stop the
        // window from being shown.
        return false;
    }
};

// The keys pressed in a widget that reach it, the modifiers on their own left
// out.
class KeyRecorder : public QObject
{
public:
    // The filter is not removed by hand: Qt drops it when the recorder is destroyed at the end of
    // the test. The widget has to exist when the recorder is made, and keys pressed earlier are
    // not in the list.
    explicit KeyRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QList<QKeyCombination> keys;

protected:
    // QTest offers a key to the shortcuts first and delivers a KeyPress if none of them took it. A
    // key in the list therefore means that it got as far as the widget and did not end in a
    // shortcut.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QKeyCombination pressed = static_cast<QKeyEvent *>(event)->keyCombination();
        // QTest presses the modifiers as keys of their own before the key they belong to. Without
        // this condition Ctrl+C would be recorded as two presses, and the comparison with a list
        // of one combination would fail.
        if (!QList{Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta}.contains(pressed.key()))
            keys << pressed;
        return false;
    }
};

// The menu's actions in order, without separators. For the menu as the window builds it, the
// position in the result is the value of the matching ChartEntry; actions a test adds to the menu
// follow at the end.
QList<QAction *> menuEntries(const QMenu *menu)
{
    QList<QAction *> entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action;
    return entries;
}

// The column where the sweep puts the curve's largest value, -1 and 980 for
// beyond the left and right edge.
int drawnMaximumColumn(int kelvin)
{
    // Repeats the walk over the sweep and keeps the first of equally large values, because the
    // comparison is strict. The value is taken at step.sample but the column comes from
    // step.stepped; mixing the two up would shift the result against the drawn curve.
    const PlanckCurve curve(kelvin);
    double largest = 0.0;
    int largestAt = 0;
    WavelengthSweep sweep;
    for (SweepStep step; sweep.next(step);) {
        const double value = curve.NormalisedValue(step.sample);
        if (value > largest) {
            largest = value;
            largestAt = CurveMapping::column(step.stepped);
        }
    }
    // Brings columns outside the chart to the two values the tests use, so a maximum far to the
    // left and one just beyond the edge both give -1. On the right the bound is Width, one more
    // than the last column 979.
    return std::clamp(largestAt, -1, CurveMapping::Width);
}

} // namespace

// Qt Test calls initTestCase once, and init and cleanup around each test function and each of its
// data rows. A row thus starts with a new window and the curve switched on, and nothing set in one
// row's window reaches the next. A function whose name ends in _data fills the table for the test
// of the same name.
class TestChartTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testTypedTemperature_data();
    void testTypedTemperature();
    void testWienMarkStandsAtTheCurvesMaximum_data();
    void testWienMarkStandsAtTheCurvesMaximum();
    void testWienMarkIsInTheDrawnMaximumsColumnAtEveryTemperature();
    void testPinnedCurvesLieBeneathTheLiveCurveInTheirColours();
    void testFourthPinnedCurveReplacesTheOldest();
    void testPinnedCurvesStayUntilRemoved();
    void testLabelsReadAndHideNothing_data();
    void testLabelsReadAndHideNothing();
    void testWindowWithEveryToolSwitchedOffAgainIsAsBefore();
    void testReadOutLabelGivesTheColumnsWavelength_data();
    void testReadOutLabelGivesTheColumnsWavelength();
    void testReadOutFollowsThePointerRepaintingOnlyItsStrips();
    void testChartMenuOpens_data();
    void testChartMenuOpens();
    void testChartShortcutsWorkWhereverTheFocusIs_data();
    void testChartShortcutsWorkWhereverTheFocusIs();
    void testBoxKeepsTheKeysItEdits_data();
    void testBoxKeepsTheKeysItEdits();
    void testEditingInTheBoxOutlivesChartEntriesOnItsKeys_data();
    void testEditingInTheBoxOutlivesChartEntriesOnItsKeys();
    void testMenuKeysOnTheScrollBarsOpenTheChartsMenuNotTheirOwn_data();
    void testMenuKeysOnTheScrollBarsOpenTheChartsMenuNotTheirOwn();
    void testScrollBarsMoveInFineAndLargeSteps_data();
    void testScrollBarsMoveInFineAndLargeSteps();
    void testZoomBarTellsTheZoom_data();
    void testZoomBarTellsTheZoom();
    void testTypedTemperatureFollowsTheProgramsLanguage_data();
    void testTypedTemperatureFollowsTheProgramsLanguage();

private:
    void setCurve(const ChartSettings &settings);

    // Owns the window and everything reached through it. Made anew in init and destroyed in
    // cleanup.
    std::unique_ptr<TForm1> m_form;
    // Belongs to the window and is not deleted here. It is valid from init to cleanup and is set
    // again with the next window.
    ChartTools *m_tools = nullptr;
    // The chart without a curve, taken once and then used as the ground on which the tests draw
    // the picture they expect. Tests that add to it work on a copy.
    QImage m_bareChart;
};

void TestChartTools::initTestCase()
{
    setUpWindowTests();
    m_bareChart = bareChart();
    // Several tests use the size as plain numbers, such as row 579 as the last and 980 columns. A
    // picture of another size would make them read outside the image or look in the wrong place,
    // so the run stops here first.
    QCOMPARE(m_bareChart.size(), QSize(980, 580));
}

void TestChartTools::init()
{
    m_form = std::make_unique<TForm1>();
    m_tools = m_form->chartTools();
    // The window has to be on screen before the clicks below: with QTEST_QPA_MOUSE_HANDLING they
    // travel through the window to whatever lies at that point, and there must be a shown layout
    // for them to hit.
    QVERIFY(showMaximized(m_form.get()));
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    // Confirms that the click arrived. Tests that click the switch again rely on it being on, as
    // the same click would otherwise turn the curve on instead of off.
    QVERIFY(m_form->controls().CheckBox1->isChecked());
    settle();
}

void TestChartTools::cleanup()
{
    // A check that fails returns from the test at once and can leave a menu open. cleanup runs
    // after a failure too, so the popup is closed here and cannot take the next row's clicks and
    // keys.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // The tool tip belongs to the process and not to the form, so it would outlast the reset
    // below. Later rows compare QToolTip::isVisible().
    QToolTip::hideText();
    m_form.reset();
    // Some rows install English, and init does not choose a language. Setting German here, also
    // after a failed row, lets the following tests compare with German texts.
    ProgramLanguage::install(Language::German);
}

// Goes through the two scroll bars, so the window redraws as it does when a user moves them. The
// temperature bar counts in steps of 10 K, so {25000, 419} puts it at 2500, and the zoom bar takes
// its number as it is. A chart that already shows these settings gets no change of value.
void TestChartTools::setCurve(const ChartSettings &settings)
{
    m_form->controls().ScrollBar1->setValue(settings.temperaturePosition());
    m_form->controls().ScrollBar3->setValue(settings.zoom);
}

void TestChartTools::testTypedTemperature_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    // The temperature that holds after the finishing key, which is the typed one only where it was
    // accepted. The rows with letters, with nothing, with Escape and with Tab expect the starting
    // 25000.
    QTest::addColumn<int>("kelvin");
    QTest::addColumn<bool>("refused");

    // The box starts at 25 000 K. What the parse takes and refuses is
    // tst_temperatureinput's; these rows are the box's part.
    QTest::newRow("plain digits") << "30000" << Finish::Return << 30000 << false;
    // Accepted, though it changes nothing. The row shows that the grouping dot and the unit
    // disappear, since the box must read 25000 afterwards.
    QTest::newRow("the temperature already shown") << "25.000 K" << Finish::Return << 25000 << false;
    QTest::newRow("letters") << "heiss" << Finish::Return << 25000 << true;
    QTest::newRow("empty") << "" << Finish::Return << 25000 << true;
    // A valid number is typed on purpose: that the box returns to 25000 comes from the key, not
    // from a refusal, and so no tool tip may appear.
    QTest::newRow("Escape puts the temperature back") << "30000" << Finish::Escape << 25000 << false;
    QTest::newRow("leaving the box puts the temperature back") << "30000" << Finish::Tab << 25000 << false;
}

void TestChartTools::testTypedTemperature()
{
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(int, kelvin);
    QFETCH(bool, refused);

    setCurve({25000, 419});
    m_form->controls().Edit1->setFocus(Qt::TabFocusReason);
    m_form->controls().Edit1->selectAll();
    // Deletes the selection, so that the row with nothing typed really leaves an empty box. For
    // the others it makes sure the typed characters stand alone.
    QTest::keyClick(m_form->controls().Edit1, Qt::Key_Delete);
    typeText(m_form->controls().Edit1, typed);
    // Checked before the finishing key, so that a character lost on the way in is told apart from
    // a number the box refused.
    QCOMPARE(m_form->controls().Edit1->text(), typed);

    const Qt::Key key = finish == Finish::Return ? Qt::Key_Return
        : finish == Finish::Escape               ? Qt::Key_Escape
                                                 : Qt::Key_Tab;
    QTest::keyClick(m_form->controls().Edit1, key);

    // The temperature is checked in three places: in the settings, in the box and, at the end, in
    // the picture. The zoom of 419 has to come through unchanged. The box shows plain digits,
    // without the thousands separator or the unit.
    QCOMPARE(m_form->chartSettings(), (ChartSettings{kelvin, 419}));
    QCOMPARE(m_form->controls().Edit1->text(), QString::number(kelvin));
    QCOMPARE(QToolTip::isVisible(), refused);
    // The refusal's wording is tst_temperatureinput's table; here it names
    // what was typed.
    if (refused)
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("„%1“ ").arg(typed)), qPrintable(QToolTip::text()));
    QCOMPARE(imageDifference(shownChart(m_form.get()), withCurve(m_bareChart, {kelvin, 419})), QString());
}

void TestChartTools::testWienMarkStandsAtTheCurvesMaximum_data()
{
    // Differs from kelvin in all rows, so the mark is first drawn elsewhere and has to move. A
    // mark that stayed put would fail both at the old and at the new column.
    QTest::addColumn<int>("fromKelvin");
    QTest::addColumn<int>("kelvin");
    // The column of the dashed line, where the drawn curve has its largest
    // value; -1 and 980 for the arrow at the left and right edge when the
    // maximum lies beyond it.
    QTest::addColumn<int>("column");

    // The columns fit the read-out's wavelengths: column 0 is 89.4 nm and column 979 is 189.7 nm,
    // about 0.102 nm a column. Column 260 thus lies near 89.4 + 26.6 = 116.0 nm.
    QTest::newRow("25000 K, 116.0 nm") << 20000 << 25000 << 260;
    QTest::newRow("20000 K, 145.1 nm") << 25000 << 20000 << 545;
    QTest::newRow("30000 K, 96.7 nm") << 25000 << 30000 << 72;
    QTest::newRow("21700 K, 133.7 nm, the maxima's answer") << 25000 << 21700 << 433;
    // This row and the next bracket the right edge with a single 10 K step: the maximum is in the
    // last column 979 at 15300 K and outside at 15290 K. The rows for 32500 K and 32510 K do the
    // same at the left edge.
    QTest::newRow("15300 K, 189.6 nm, at the right edge") << 25000 << 15300 << 979;
    QTest::newRow("15290 K, 189.7 nm, beyond the right edge") << 25000 << 15290 << 980;
    QTest::newRow("32500 K, 89.3 nm, at the left edge") << 25000 << 32500 << 0;
    QTest::newRow("32510 K, 89.2 nm, beyond the left edge") << 25000 << 32510 << -1;
    QTest::newRow("40000 K, 72.5 nm, far beyond the left edge") << 25000 << 40000 << -1;
}

void TestChartTools::testWienMarkStandsAtTheCurvesMaximum()
{
    QFETCH(int, fromKelvin);
    QFETCH(int, kelvin);
    QFETCH(int, column);

    // Checks the table against the sweep before the mark is looked at. A failure here means the
    // expected column is at odds with the curve, not that the mark is misplaced.
    QCOMPARE(drawnMaximumColumn(kelvin), column);

    setCurve({fromKelvin, 419});
    m_tools->wienAction()->trigger();
    // It moves with the temperature, leaving nothing where it stood.
    setCurve({kelvin, 419});
    const QImage shown = shownChart(m_form.get());

    // Beside its label (and arrow), only the line has the mark's colour.
    ChartLabel label;
    // Returns the area of the whole mark and fills in its label through the pointer. The static
    // layout goes in because the Wien label has to find its place among the labels already set
    // there.
    const QRect mark = ChartPainting::wienMarkRect(kelvin, m_tools->overlay()->staticLayout(), &label);
    const bool onChart = column >= 0 && column < CurveMapping::Width;
    QImage lineOnly = shown;
    // On the chart only the label is blanked, so the line remains to be counted. Beyond an edge
    // the whole mark is blanked; column is then -1 or 980, equals no x in the loop, and so no
    // column may hold the mark's colour. The temporary painter ends with the statement, before the
    // image is read.
    QPainter(&lineOnly).fillRect(onChart ? ChartPainting::labelArea(label) : mark, Qt::white);
    const std::vector<int> line = columnCounts(lineOnly, WienColour, 48, CurveMapping::AxisRow - 1);
    for (int x = 0; x < CurveMapping::Width; ++x) {
        // The line is dashed and the live curve may lie over it, so the count stays below the
        // number of rows looked at; more than 200 pixels tells a line from a stray letter. The
        // neighbouring columns must have none at all.
        if (x == column)
            QVERIFY2(line[std::size_t(x)] > 200, qPrintable(QString::number(line[std::size_t(x)])));
        else
            QVERIFY2(line[std::size_t(x)] == 0, qPrintable(QStringLiteral("column %1").arg(x)));
    }
    // Off the chart, the arrow and its value stand at the edge beyond which the
    // maximum lies.
    if (!onChart) {
        // The copy starts at the mark's corner, so its rows run from 0 to its height less one, not
        // from the mark's place on the chart.
        const std::vector<int> drawn = columnCounts(shown.copy(mark), WienColour, 0, mark.height() - 1);
        QVERIFY(std::accumulate(drawn.begin(), drawn.end(), 0) > 20);
        // Both comparisons are between two truth values, so they also check the opposite: an arrow
        // at the left edge must not reach the last 60 columns on the right, and the other way
        // round.
        QCOMPARE(mark.left() < 60, column < 0);
        QCOMPARE(mark.right() > CurveMapping::Width - 60, column >= CurveMapping::Width);
    }
    // The live curve lies on top of the mark, unchanged.
    const QImage expected = withCurve(m_bareChart, {kelvin, 419});
    // Compares only the pixels where the expected picture has the curve's centre colour. The rest
    // may differ, because the mark and its label are meant to be there.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if ((expected.pixel(x, y) | 0xff000000) == CurveMapping::CentreColour)
                QCOMPARE(shown.pixel(x, y) | 0xff000000, CurveMapping::CentreColour);
}

// Steps through the temperature bar's positions from 10000 to 40000 K, both ends included, which
// at 10 K a step makes 3001 temperatures. It compares two calculations and no pictures, which
// keeps so many cases quick; the placing on screen is checked by the test above for chosen
// temperatures.
void TestChartTools::testWienMarkIsInTheDrawnMaximumsColumnAtEveryTemperature()
{
    // Where the sweep's own maximum lies beyond its end (below 14 510 K), it
    // is the last step's column, not the curve's maximum; both lie beyond the
    // right edge.
    for (int kelvin = ChartSettings::MinimumKelvin; kelvin <= ChartSettings::MaximumKelvin;
         kelvin += ChartSettings::KelvinPerPosition)
        QVERIFY2(ChartPainting::wienPlace(kelvin) == drawnMaximumColumn(kelvin), qPrintable(QString::number(kelvin)));
}

// The second curve is pinned at zoom 300 while the others use 419. The comparison would therefore
// fail if a pinned curve followed the live zoom instead of keeping the one it was pinned with.
void TestChartTools::testPinnedCurvesLieBeneathTheLiveCurveInTheirColours()
{
    setCurve({20000, 419});
    m_tools->pinAction()->trigger();
    setCurve({30000, 300});
    m_tools->pinAction()->trigger();
    setCurve({25000, 419});

    // The order of drawing is part of the expectation: where curves cross, the later one covers
    // the earlier, and the live curve comes last. Its colours are written out as numbers here, so
    // a change of the program's constants shows up as a failure.
    QImage expected = withCurve(m_bareChart, {20000, 419}, {FirstPinCentre, FirstPinEdge});
    expected = withCurve(expected, {30000, 300}, {SecondPinCentre, SecondPinEdge});
    expected = withCurve(expected, {25000, 419}, {qRgb(0, 0, 255), qRgb(180, 180, 255)});
    QImage shown = shownChart(m_form.get());
    // The temperatures written beside the curves are left out of the comparison.
    for (const ChartLabel &label : m_tools->overlay()->staticLayout().labels) {
        // An empty box would mean that the label found no place. The area blanked below would then
        // not cover it, and the comparison would fail with a less telling message.
        QVERIFY(!label.box.isEmpty());
        QPainter blank(&shown);
        // The same area is made black in both pictures, so they agree there whatever the label
        // looks like. Anything the label changed outside its area still counts as a difference.
        blank.fillRect(ChartPainting::labelArea(label), Qt::black);
        QPainter same(&expected);
        same.fillRect(ChartPainting::labelArea(label), Qt::black);
    }
    QCOMPARE(imageDifference(shown, expected), QString());
}

// Covers the limit of three pinned curves: the list stays in order of pinning, while the colour
// slots are handed on. A slot number therefore does not tell a curve's age once a curve has been
// replaced.
void TestChartTools::testFourthPinnedCurveReplacesTheOldest()
{
    for (int kelvin : {15000, 20000, 25000, 30000}) {
        setCurve({kelvin, 419});
        m_tools->pinAction()->trigger();
    }
    // 15000, 20000 and 25000 K take the slots 0, 1 and 2. Pinning 30000 K drops the oldest, 15000
    // K, and frees slot 0 for the new one. So the list begins with slot 1 and ends with slot 0.
    const std::vector<PinnedCurve> expected{{{20000, 419}, 1}, {{25000, 419}, 2}, {{30000, 419}, 0}};
    QVERIFY(m_tools->pinnedCurves() == expected);
    // The curve of 15 000 K is gone; the one of 30 000 K took its colour.
    setCurve({40000, 0});
    const QImage shown = shownChart(m_form.get());
    // On plain white the picture holds nothing but the one curve, so a pixel with the centre
    // colour gives the row where that curve runs.
    QImage blank(shown.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    const QImage expectedFirst = withCurve(blank, {30000, 419}, {FirstPinCentre, FirstPinEdge});
    const QImage gone = withCurve(blank, {15000, 419}, {FirstPinCentre, FirstPinEdge});
    const std::vector<int> first = columnCounts(shown, FirstPinCentre, 0, 579);
    // Three columns spread over the chart stand for the whole curve. In each, the first slot's
    // colour may occur once, so the old curve cannot still be there beside the new one. The loop
    // then checks that the one pixel is where the curve of 30000 K runs.
    for (int x : {100, 600, 900}) {
        QCOMPARE(first[std::size_t(x)], 1);
        for (int y = 0; y < CurveMapping::Height; ++y) {
            if (gone.pixel(x, y) == FirstPinCentre)
                QVERIFY(shown.pixel(x, y) != FirstPinCentre);
            if (expectedFirst.pixel(x, y) == FirstPinCentre)
                QCOMPARE(shown.pixel(x, y), FirstPinCentre);
        }
    }
}

// Takes one picture with a pinned curve and compares it after the chart was left and after the
// window was hidden. Both ways back must give the same pixels, so nothing may be lost or drawn
// twice.
void TestChartTools::testPinnedCurvesStayUntilRemoved()
{
    setCurve({20000, 419});
    m_tools->pinAction()->trigger();
    const QImage pinned = shownChart(m_form.get());

    QTest::mouseClick(m_form->controls().Button1, Qt::LeftButton);
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    QCOMPARE(imageDifference(shownChart(m_form.get()), pinned), QString());
    m_form->hide();
    settle();
    m_form->showMaximized();
    // A hidden window is shown again asynchronously. Without the wait the picture could be taken
    // before the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(imageDifference(shownChart(m_form.get()), pinned), QString());

    // With the curve off only the comparison curve is left, and cannot be
    // pinned again.
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    // Pinning copies the live curve, so with the curve switched off the action has to be disabled.
    // The other half, that unpinning is disabled once no curve is left, is checked at the end.
    QVERIFY(!m_tools->pinAction()->isEnabled());
    const QImage curveOff = shownChart(m_form.get());
    QCOMPARE(columnCounts(curveOff, CurveMapping::CentreColour, 0, 579), std::vector<int>(980, 0));
    const std::vector<int> pin = columnCounts(curveOff, FirstPinCentre, 0, 579);
    // Roughly one centre pixel falls in a column, so a curve over the chart's 980 columns gives
    // more than 900. Zero for the live colour and this number together show that just the
    // comparison curve remains.
    QVERIFY(std::accumulate(pin.begin(), pin.end(), 0) > 900);

    m_tools->unpinAction()->trigger();
    QCOMPARE(imageDifference(shownChart(m_form.get()), m_bareChart), QString());
    QVERIFY(!m_tools->unpinAction()->isEnabled());
}

void TestChartTools::testLabelsReadAndHideNothing_data()
{
    // An empty text means no pins. The position in the list is also the colour slot, so the first
    // is drawn in the first style and the list may hold no more than three.
    QTest::addColumn<QString>("pins"); // kelvin@zoom, oldest first
    QTest::addColumn<QString>("curve");
    QTest::addColumn<Marks>("marks");
    // Labels that found no place free of everything else, and show it
    // through a halo around their letters.
    QTest::addColumn<int>("haloLabels");
    // A practice star's code, or none for Tavelin.
    QTest::addColumn<QString>("star");

    // Pin and live curve have the same settings, so the live curve covers the pinned one
    // completely. The pin's label must still be there and stand beside it.
    QTest::newRow("pinned after the maxima step, with the Lyman marks")
        << "21700@264"
        << "21700@264" << Marks::Lyman << 0 << QString();
    QTest::newRow("three pins over the peak and the Lyman lines, both marks")
        << "21700@264 30000@264 35000@264"
        << "21700@264" << Marks::Both << 0 << QString();
    // The curves cross the labels of the series limit, Lyβ and Lyα, which
    // cannot move, and the middle curve runs too close to the others to leave
    // its label a free place.
    QTest::newRow("three pins close together, both marks") << "24000@419 25000@419 26000@419"
                                                           << "25000@281" << Marks::Both << 4 << QString();
    QTest::newRow("pins at the edges, no marks") << "12000@600 40000@150"
                                                 << "25000@419" << Marks::None << 0 << QString();
    QTest::newRow("one pin, the Wien mark on the slope") << "25000@281"
                                                         << "20000@419" << Marks::Wien << 0 << QString();
    // Between the Lyγ mark and the steep rise at 104 nm no place is free.
    QTest::newRow("Wien mark among the Lyman lines") << ""
                                                     << "30000@300" << Marks::Both << 1 << QString();
    QTest::newRow("Wien arrow at the left edge beside the Lyman labels")
        << ""
        << "40000@150" << Marks::Both << 0 << QString();
    QTest::newRow("Wien arrow at the right edge") << "12000@419"
                                                  << "12000@419" << Marks::Wien << 0 << QString();
    // A practice star's data lie elsewhere than Tavelin's: the labels keep
    // off its picture, not Tavelin's.
    QTest::newRow("practice star, comparison curves over its peak, both marks")
        << "21700@264 30000@264 35000@264"
        << "21700@264" << Marks::Both << 0 << "2222-2222";
    QTest::newRow("another practice star, comparison curves over its peak")
        << "21700@264 30000@264 35000@264"
        << "30000@300" << Marks::Lyman << 0 << "A7CN-8S8F";
    QTest::newRow("practice star, the Wien mark beyond its slope") << "25000@281"
                                                                   << "15000@500" << Marks::Wien << 0 << "8ZHA-ZQCY";
}

// Builds three things side by side: beneath, the picture the labels must not hide; textColours,
// the colour of each expected label; and shown, the real chart. It then checks the labels one by
// one for their place, for what they cover, for overlap with earlier ones and for legibility on
// screen.
void TestChartTools::testLabelsReadAndHideNothing()
{
    QFETCH(QString, pins);
    QFETCH(QString, curve);
    QFETCH(Marks, marks);
    QFETCH(int, haloLabels);
    QFETCH(QString, star);

    // Grows by the pinned curves further down, but does not take in the live curve or the lines of
    // the marks. Those may lie under or over a label without counting as hidden here.
    QImage beneath = m_bareChart;
    const ChartStar practiceStar = star.isEmpty() ? ChartStar() : ChartStar(testCode(star));
    if (!star.isEmpty()) {
        // Its chart bare, then back to Tavelin: the practice star comes last,
        // and the labels in place must move off its picture.
        m_form->chartModel()->setStar(practiceStar);
        // The picture is taken with the curve switched off and the switch is then put back,
        // because the later steps, pinning above all, need the curve on.
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
        beneath = shownChart(m_form.get());
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
        m_form->chartModel()->setStar(ChartStar());
    }
    QList<QRgb> textColours;
    const QStringList pinList = pins.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The comparison curves belong to their star: pinned on the practice
    // star, they come back with it after Tavelin was shown in between.
    if (!star.isEmpty())
        m_form->chartModel()->setStar(practiceStar);
    for (int i = 0; i < pinList.size(); ++i) {
        setCurve(settingsOf(pinList[i]));
        m_tools->pinAction()->trigger();
        // Drawn in the order of pinning, with the style of the same slot, so that crossings look
        // as they do in the window.
        beneath = withCurve(beneath, settingsOf(pinList[i]), PinCurves[i]);
    }
    if (!star.isEmpty())
        m_form->chartModel()->setStar(ChartStar());
    if (marks == Marks::Lyman || marks == Marks::Both) {
        m_tools->lymanAction()->trigger();
        // One colour for each of the four Lyman labels. The order of filling this list must be
        // that of the labels: Lyman first, then the pins from the oldest, then Wien. Otherwise a
        // label would be tested against another one's colour.
        textColours << LymanColour << LymanColour << LymanColour << LymanColour;
    }
    for (int i = 0; i < pinList.size(); ++i)
        textColours << PinTexts[i];
    const ChartSettings live = settingsOf(curve);
    // Set after the pinning, which had moved the bars to the pins' own settings. The Wien mark is
    // switched on after this, for the live temperature.
    setCurve(live);
    if (marks == Marks::Wien || marks == Marks::Both) {
        m_tools->wienAction()->trigger();
        textColours << WienColour;
    }
    m_form->chartModel()->setStar(practiceStar);
    const QImage shown = shownChart(m_form.get());

    // A copy, because the Wien label is added to it. That label moves with the temperature and is
    // not part of the static layout, so it is worked out separately and put last, as in
    // textColours.
    std::vector<ChartLabel> labels = m_tools->overlay()->staticLayout().labels;
    if (marks == Marks::Wien || marks == Marks::Both) {
        ChartLabel wien;
        ChartPainting::wienMarkRect(live.kelvin, m_tools->overlay()->staticLayout(), &wien);
        labels.push_back(wien);
    }
    // Guards the indexing below, where a label and its colour are taken by the same number. A
    // missing or an extra label ends the test here.
    QCOMPARE(labels.size(), std::size_t(textColours.size()));
    QStringList halos;
    QImage black(shown.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    // Drawn on black so that a pixel which is not black belongs to the live curve, its lighter
    // edge included. On white the pale edge would be harder to tell from the ground.
    const QImage liveCurve = withCurve(black, live);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ChartLabel &label = labels[i];
        const QRgb text = textColours[qsizetype(i)];
        const QString name
            = label.text + QLatin1String(" at ") + QStringLiteral("%1,%2").arg(label.box.left()).arg(label.box.top());
        // The box has fractional coordinates; this is the smallest rectangle of whole pixels
        // around it, so partly covered border pixels are examined too.
        const QRect box = label.box.toAlignedRect();
        QVERIFY2(QRect(QPoint(0, 0), shown.size()).contains(box), qPrintable(name));

        // Nothing of the chart picture or a comparison curve lies beneath a
        // boxed label; beneath one with a halo, all of it shows but within
        // the halo's reach of its letters.
        const auto nearLetters = [&](int px, int py) {
            for (int y = std::max(0, py - 3); y <= std::min(shown.height() - 1, py + 3); ++y)
                for (int x = std::max(0, px - 3); x <= std::min(shown.width() - 1, px + 3); ++x)
                    if (blendOf(shown.pixel(x, y), text) >= 0.25)
                        return true;
            return false;
        };
        // bottom() and right() of a QRect are the last row and column inside it, hence <= in these
        // loops.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (beneath.pixel(x, y) == qRgb(255, 255, 255))
                    continue;
                // A boxed label fails on the first pixel beneath it that is not white. One with a
                // halo may cover such a pixel, but only within 3 pixels, sideways or up and down,
                // of a point that is at least a quarter of the way to the text colour.
                QVERIFY2(!label.boxed, qPrintable(name + QStringLiteral(" hides %1,%2").arg(x).arg(y)));
                QVERIFY2(shown.pixel(x, y) == beneath.pixel(x, y) || nearLetters(x, y),
                         qPrintable(name + QStringLiteral(" hides %1,%2 away from its letters").arg(x).arg(y)));
            }
        }
        if (!label.boxed)
            halos << label.text;
        // Compares with the earlier labels only, which covers each pair once. The boxes are
        // compared with their fractional coordinates, before rounding to pixels.
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!label.box.intersects(labels[j].box),
                     qPrintable(name + QLatin1String(" covers ") + labels[j].text));

        // On screen: its letters, in full colour at their cores, on white;
        // nothing else but the live curve above it and what shows through.
        int letters = 0;
        // The two start at the opposite ends: strongest at white with blend 0, lightest at the
        // text colour with blend 1. The first pixels found replace them, and after the loops they
        // hold the darkest letter pixel and the lightest ground.
        QRgb strongest = qRgb(255, 255, 255);
        QRgb lightest = text;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                // The halo's soft edge blends what lies beneath with white.
                if ((liveCurve.pixel(x, y) != qRgb(0, 0, 0) && pixel == liveCurve.pixel(x, y))
                    || (!label.boxed && blendOf(pixel, beneath.pixel(x, y)) >= 0.0))
                    continue;
                // By now the live curve's pixels and those showing through a halo are skipped.
                // What is left must lie between white and the text colour; the first foreign
                // colour gives -1 and fails with its place.
                const double blend = blendOf(pixel, text);
                QVERIFY2(blend >= 0.0,
                         qPrintable(name + QStringLiteral(": %1 at %2,%3").arg(pixel, 0, 16).arg(x).arg(y)));
                // Adds 1 for a pixel at least halfway to the text colour. At least 20 of them are
                // asked for below, so a label that was placed but not painted does not pass as a
                // clean white box.
                letters += blend >= 0.5;
                if (blend > blendOf(strongest, text))
                    strongest = pixel;
                if (blend < blendOf(lightest, text))
                    lightest = pixel;
            }
        }
        QVERIFY2(letters >= 20, qPrintable(name + QStringLiteral(": %1 pixels of letters").arg(letters)));
        // Its cores reach the text's colour, short of what a stem between
        // two pixels leaves.
        QVERIFY2(std::abs(qRed(strongest) - qRed(text)) <= 6 && std::abs(qGreen(strongest) - qGreen(text)) <= 6
                     && std::abs(qBlue(strongest) - qBlue(text)) <= 6,
                 qPrintable(name + QStringLiteral(": letters in %1").arg(strongest, 0, 16)));
        // Taken from the colours found on screen and not from the nominal ones, so letters that
        // come out too pale or a ground that is not quite white lower the ratio.
        const double ratio = FocusMark::contrast(QColor(strongest), QColor(lightest));
        QVERIFY2(ratio >= 4.5, qPrintable(name + QStringLiteral(": %1 : 1").arg(ratio)));

        // A comparison curve's label stands beside its own curve.
        if (text == PinTexts[0] || text == PinTexts[1] || text == PinTexts[2]) {
            // The slot follows from the text colour, and it is also the index in the row's list of
            // pins. The curve is then drawn alone on black, so its centre pixels cannot be
            // confused with another curve's.
            const int slot = int(std::find(std::begin(PinTexts), std::end(PinTexts), text) - std::begin(PinTexts));
            const QImage own = withCurve(black, settingsOf(pinList[slot]), PinCurves[slot]);
            int near = 0;
            // The label's box widened by 6 pixels on each side and cut to the picture, since
            // pixel() needs coordinates inside it. A single centre pixel of the curve in this area
            // is enough.
            const QRect around = box.adjusted(-6, -6, 6, 6) & own.rect();
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    near += own.pixel(x, y) == PinCurves[slot].centre;
            QVERIFY2(near > 0, qPrintable(name + QLatin1String(" stands away from its curve")));
        }
    }
    // The number must match exactly, so a label that gives up its box without need fails as well
    // as one that should have done so. The message names the labels with a halo.
    QVERIFY2(halos.size() == haloLabels, qPrintable(halos.join(QLatin1String(", "))));
}

void TestChartTools::testWindowWithEveryToolSwitchedOffAgainIsAsBefore()
{
    setCurve({25000, 281});
    const QImage before = shownWindow(m_form.get());

    // The pointer is put on the chart before the read-out is switched on and moved once more
    // afterwards, so that a guide line is there to be taken away again.
    QTest::mouseMove(m_form->controls().PaintBox1, QPoint(400, 300));
    for (QAction *toggle : {m_tools->readOutAction(), m_tools->wienAction(), m_tools->lymanAction()})
        toggle->trigger();
    m_tools->pinAction()->trigger();
    QTest::mouseMove(m_form->controls().PaintBox1, QPoint(420, 320));
    // Makes sure the tools changed the window. If they had drawn nothing, the comparison at the
    // end would succeed without showing anything.
    QVERIFY(shownWindow(m_form.get()) != before);

    for (QAction *toggle : {m_tools->readOutAction(), m_tools->wienAction(), m_tools->lymanAction()})
        toggle->trigger();
    m_tools->unpinAction()->trigger();
    QVERIFY(!m_tools->overlay()->isShown());
    QCOMPARE(imageDifference(shownWindow(m_form.get()), before), QString());
}

void TestChartTools::testReadOutLabelGivesTheColumnsWavelength_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label");

    // The rows cover both ends of the chart and the two columns around the 120 nm tick, whose
    // labels 119,9 and 120,1 lie on either side of it. The last row repeats a column in English,
    // where only the decimal mark changes.
    QTest::newRow("left edge") << Language::German << 0 << QStringLiteral("λ = 89,4 nm");
    QTest::newRow("left of the 120 nm tick") << Language::German << 298 << QStringLiteral("λ = 119,9 nm");
    QTest::newRow("right of the 120 nm tick") << Language::German << 299 << QStringLiteral("λ = 120,1 nm");
    QTest::newRow("right edge") << Language::German << 979 << QStringLiteral("λ = 189,7 nm");
    QTest::newRow("English decimal point") << Language::English << 298 << QStringLiteral("λ = 119.9 nm");
}

void TestChartTools::testReadOutLabelGivesTheColumnsWavelength()
{
    QFETCH(Language, language);
    QFETCH(int, column);
    QFETCH(QString, label);

    ProgramLanguage::install(language);
    // The text must be made while the row's language is installed. The comparison follows after
    // the change back, on the finished text.
    const QString shown = ChartTexts::wavelength(CurveMapping::wavelengthAtColumn(column));
    ProgramLanguage::install(Language::German);
    QCOMPARE(shown, label);
}

namespace {

// Collects the areas a widget is asked to repaint.
class PaintRecorder : public QObject
{
public:
    // The union of the regions of the paint events since the recorder was installed, in the
    // widget's coordinates.
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

void TestChartTools::testReadOutFollowsThePointerRepaintingOnlyItsStrips()
{
    setCurve({25000, 419});
    m_tools->readOutAction()->trigger();
    QTest::mouseMove(m_form->controls().PaintBox1, QPoint(300, 200));
    QCOMPARE(m_tools->overlay()->painted().guide, std::optional(QPoint(300, 200)));
    // Lets the repainting for the first position finish before the recorder is installed.
    // Otherwise paint events still waiting from switching on the read-out would be counted with
    // the move.
    settle();

    PaintRecorder recorder;
    m_form->controls().PaintBox1->installEventFilter(&recorder);
    QTest::mouseMove(m_form->controls().PaintBox1, QPoint(500, 260));
    QCOMPARE(m_tools->overlay()->painted().guide, std::optional(QPoint(500, 260)));
    const QImage shown = shownChart(m_form.get());

    // A move has to repaint two strips: the old one to remove the guide and its label, and the new
    // one to draw them. For this test they belong to the positions (300, 200) and (500, 260).
    const QRegion strips = QRegion(ChartPainting::guideRect(*ChartStar().space(), {300, 200}))
        + ChartPainting::guideRect(*ChartStar().space(), {500, 260});
    // Without this the next check would also hold if nothing had been painted, because subtracting
    // from an empty region leaves it empty.
    QVERIFY(!recorder.painted.isEmpty());
    QCOMPARE(recorder.painted - strips, QRegion());
    // The guide line, beneath the live curve.
    const std::vector<int> guide = columnCounts(shown, GuideColour, 0, 579);
    // The line runs over most of the 580 rows; the live curve and other things may interrupt it,
    // hence more than 500. The column of the earlier position must have no pixel left.
    QVERIFY2(guide[500] > 500, qPrintable(QString::number(guide[500])));
    QCOMPARE(guide[300], 0);
    // Looks at column 500, where the line now stands. Rows in which the curve changes the bare
    // chart must show the curve's own pixel, so the line lies under it.
    const QImage curve = withCurve(m_bareChart, {25000, 419});
    for (int y = 0; y < CurveMapping::Height; ++y)
        if (curve.pixel(500, y) != m_bareChart.pixel(500, y))
            QCOMPARE(shown.pixel(500, y), curve.pixel(500, y));

    // Leaving the chart takes the guide away.
    QTest::mouseMove(m_form->controls().Button1);
    QCOMPARE(m_tools->overlay()->painted().guide, std::nullopt);
}

void TestChartTools::testChartMenuOpens_data()
{
    QTest::addColumn<MenuTrigger>("trigger");
    QTest::addColumn<bool>("chartMenu");

    QTest::newRow("right click on the chart") << MenuTrigger::RightClickOnChart << true;
    QTest::newRow("right click on the chart's title") << MenuTrigger::RightClickOnTitle << true;
    QTest::newRow("Menu key on a scroll bar") << MenuTrigger::MenuKeyOnScrollBar << true;
    QTest::newRow("Shift+F10 on a button") << MenuTrigger::ShiftF10OnButton << true;
    QTest::newRow("Menu key in the temperature box keeps its own menu") << MenuTrigger::MenuKeyInBox << false;
}

void TestChartTools::testChartMenuOpens()
{
    QFETCH(MenuTrigger, trigger);
    QFETCH(bool, chartMenu);

    switch (trigger) {
    case MenuTrigger::RightClickOnChart:
        QTest::mouseClick(m_form->controls().PaintBox1, Qt::RightButton, Qt::NoModifier, QPoint(500, 300));
        break;
    case MenuTrigger::RightClickOnTitle:
        // The title is a widget of its own lying over the chart. Its centre is converted to the
        // chart's coordinates, because the click is given relative to PaintBox1; it travels
        // through the window and lands on the title on top.
        QTest::mouseClick(m_form->controls().PaintBox1, Qt::RightButton, Qt::NoModifier,
                          m_form->controls().Label4->geometry().center() - m_form->controls().PaintBox1->pos());
        break;
    case MenuTrigger::MenuKeyOnScrollBar:
        m_form->controls().ScrollBar1->setFocus();
        QTest::keyClick(m_form->controls().ScrollBar1, Qt::Key_Menu);
        break;
    case MenuTrigger::ShiftF10OnButton:
        m_form->controls().Button1->setFocus();
        QTest::keyClick(m_form->controls().Button1, Qt::Key_F10, Qt::ShiftModifier);
        break;
    case MenuTrigger::MenuKeyInBox:
        m_form->controls().Edit1->setFocus();
        QTest::keyClick(m_form->controls().Edit1, Qt::Key_Menu);
        break;
    }
    // The menu may open a little after the key or click, so the check is repeated until a popup is
    // there or the time runs out.
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Compares two truth values: in the temperature box a menu has to open as well, but it must
    // not be the chart's.
    QCOMPARE(menu == m_tools->menu(), chartMenu);
    if (chartMenu) {
        // Text and shortcut are joined by a tab, so one list checks the names, the keys and the
        // order together. The shortcuts are in native form, which gives the German key names such
        // as Strg and Umschalt.
        QStringList entries;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                entries << action->text() + QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
        QCOMPARE(entries,
                 (QStringList{QStringLiteral("Wellenlänge am Mauszeiger\tStrg+1"),
                              QStringLiteral("Wien-Maximum markieren\tStrg+2"),
                              QStringLiteral("Lyman-Linien markieren\tStrg+3"),
                              QStringLiteral("Abweichung zeigen\tStrg+4"), QStringLiteral("Kurve festhalten\tStrg+F"),
                              QStringLiteral("Festgehaltene Kurven entfernen\tStrg+Umschalt+F"),
                              QStringLiteral("Anpassung anhören\tT"), QStringLiteral("Spektrum anhören\tS"),
                              QStringLiteral("Bild kopieren\tStrg+C"), QStringLiteral("Bild speichern …\tStrg+S"),
                              QStringLiteral("Drucken …\tStrg+P"), QStringLiteral("Messwerte als Tabelle …\tStrg+T"),
                              QStringLiteral("Ergebnis prüfen …\tStrg+E"), QStringLiteral("Übungsstern\tStrg+N"),
                              QStringLiteral("Tavelin\t"), QStringLiteral("Stern öffnen …\tStrg+O")}));
    }
    menu->close();
}

void TestChartTools::testChartShortcutsWorkWhereverTheFocusIs_data()
{
    QTest::addColumn<FocusOn>("focus");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<ChartEntry>("entry");
    QTest::addColumn<QString>("dialog"); // the title of the dialog the entry opens

    // Right after typing a temperature the focus is in the box; on desktops
    // with Linux key bindings the box itself knows Ctrl+E (end of line), and
    // keeps it.
    const FocusOn box = FocusOn::TemperatureBox;
    // Which action gets Ctrl+E in the box depends on the platform's bindings. They are asked at
    // run time, so the same table expects the right outcome on each desktop; on the bars and the
    // information page the key goes to the chart in either case.
    const QKeySequence ctrlE(Qt::CTRL | Qt::Key_E);
    if (QKeySequence::keyBindings(QKeySequence::MoveToEndOfLine).contains(ctrlE))
        QTest::newRow("Ctrl+E in the box moves to its end") << box << ctrlE << ChartEntry::None << QString();
    else
        QTest::newRow("Ctrl+E in the box") << box << ctrlE << ChartEntry::Check << "Ergebnis prüfen";
    QTest::newRow("Ctrl+1 in the box") << box << QKeySequence(Qt::CTRL | Qt::Key_1) << ChartEntry::ReadOut << QString();
    QTest::newRow("Ctrl+2 in the box") << box << QKeySequence(Qt::CTRL | Qt::Key_2) << ChartEntry::Wien << QString();
    QTest::newRow("Ctrl+3 in the box") << box << QKeySequence(Qt::CTRL | Qt::Key_3) << ChartEntry::Lyman << QString();
    QTest::newRow("Ctrl+4 in the box") << box << QKeySequence(Qt::CTRL | Qt::Key_4) << ChartEntry::Residuals
                                       << QString();
    QTest::newRow("Ctrl+F in the box") << box << QKeySequence(Qt::CTRL | Qt::Key_F) << ChartEntry::Pin << QString();
    QTest::newRow("Ctrl+Shift+F in the box")
        << box << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F) << ChartEntry::Unpin << QString();
    QTest::newRow("Ctrl+S in the box") << box << QKeySequence(Qt::CTRL | Qt::Key_S) << ChartEntry::Save
                                       << "Bild speichern";
    QTest::newRow("Ctrl+P in the box") << box << QKeySequence(Qt::CTRL | Qt::Key_P) << ChartEntry::Print << "Drucken";
    QTest::newRow("Ctrl+T in the box") << box << QKeySequence(Qt::CTRL | Qt::Key_T) << ChartEntry::Table
                                       << "Messwerte von Tavelin";
    // Ctrl+C is also the shortcut of the chart's copy entry. In the box it belongs to the text, so
    // no entry may be triggered, and the test then looks at the clipboard.
    QTest::newRow("Ctrl+C in the box copies its text")
        << box << QKeySequence(Qt::CTRL | Qt::Key_C) << ChartEntry::None << QString();
    QTest::newRow("Ctrl+E on the temperature bar")
        << FocusOn::TemperatureBar << QKeySequence(Qt::CTRL | Qt::Key_E) << ChartEntry::Check << "Ergebnis prüfen";
    QTest::newRow("Ctrl+E on the zoom bar")
        << FocusOn::ZoomBar << QKeySequence(Qt::CTRL | Qt::Key_E) << ChartEntry::Check << "Ergebnis prüfen";
    QTest::newRow("Ctrl+F on the curve switch")
        << FocusOn::CurveSwitch << QKeySequence(Qt::CTRL | Qt::Key_F) << ChartEntry::Pin << QString();
    QTest::newRow("Ctrl+E on the information page")
        << FocusOn::InformationPage << QKeySequence(Qt::CTRL | Qt::Key_E) << ChartEntry::Check << "Ergebnis prüfen";
}

// Presses the row's keys with the focus on the given control and counts the triggers of the whole
// menu. The expected entry must fire once and the others not at all; the dialogs that opened are
// compared too.
void TestChartTools::testChartShortcutsWorkWhereverTheFocusIs()
{
    QFETCH(FocusOn, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(ChartEntry, entry);
    QFETCH(QString, dialog);

    // So that there is something to remove.
    m_tools->pinAction()->trigger();
    QWidget *target = nullptr;
    switch (focus) {
    case FocusOn::TemperatureBox:
        target = m_form->controls().Edit1;
        break;
    case FocusOn::TemperatureBar:
        target = m_form->controls().ScrollBar1;
        break;
    case FocusOn::ZoomBar:
        target = m_form->controls().ScrollBar3;
        break;
    case FocusOn::CurveSwitch:
        target = m_form->controls().CheckBox1;
        break;
    case FocusOn::InformationPage:
        QTest::mouseClick(m_form->controls().Button1, Qt::LeftButton);
        target = m_form->controls().Image2;
        break;
    }
    // By Tab, which selects the box's text.
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    QApplication::clipboard()->clear();

    const QList<QAction *> entries = menuEntries(m_tools->menu());
    // Ties the menu to ChartEntry before the positions are compared with it. An entry added on one
    // side only stops the test here.
    QCOMPARE(entries.size(), int(ChartEntry::OpenStar) + 1);
    // A list, because QSignalSpy can be neither copied nor moved; a vector would have to move its
    // elements as it grows.
    std::list<QSignalSpy> triggered;
    for (QAction *action : entries)
        triggered.emplace_back(action, &QAction::triggered);
    OpenedRecorder recorder;
    qApp->installEventFilter(&recorder);
    QTest::keySequence(target, keys);
    // Carries out the closing calls the recorder has queued, and whatever the keys themselves left
    // waiting, before the counts are read.
    QCoreApplication::processEvents();

    int index = 0;
    for (const QSignalSpy &spy : triggered) {
        QVERIFY2(spy.count() == (index == int(entry) ? 1 : 0), qPrintable(entries[index]->text()));
        ++index;
    }
    QCOMPARE(recorder.opened, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    if (keys == QKeySequence(Qt::CTRL | Qt::Key_C))
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("10000"));
}

void TestChartTools::testBoxKeepsTheKeysItEdits_data()
{
    QTest::addColumn<QKeySequence>("keys");

    // The keys a line edit knows, as this platform binds them: a chart entry
    // on any of them must leave it to the box.
    const std::pair<QKeySequence::StandardKey, const char *> editing[] = {
        {QKeySequence::Undo, "Undo"},
        {QKeySequence::Redo, "Redo"},
        {QKeySequence::SelectAll, "SelectAll"},
        {QKeySequence::Copy, "Copy"},
        {QKeySequence::Cut, "Cut"},
        {QKeySequence::Paste, "Paste"},
        {QKeySequence::Delete, "Delete"},
        {QKeySequence::Backspace, "Backspace"},
        {QKeySequence::DeleteStartOfWord, "DeleteStartOfWord"},
        {QKeySequence::DeleteEndOfWord, "DeleteEndOfWord"},
        {QKeySequence::DeleteEndOfLine, "DeleteEndOfLine"},
        {QKeySequence::DeleteCompleteLine, "DeleteCompleteLine"},
        {QKeySequence::MoveToNextChar, "MoveToNextChar"},
        {QKeySequence::MoveToPreviousChar, "MoveToPreviousChar"},
        {QKeySequence::MoveToNextWord, "MoveToNextWord"},
        {QKeySequence::MoveToPreviousWord, "MoveToPreviousWord"},
        {QKeySequence::MoveToStartOfLine, "MoveToStartOfLine"},
        {QKeySequence::MoveToEndOfLine, "MoveToEndOfLine"},
        {QKeySequence::SelectNextChar, "SelectNextChar"},
        {QKeySequence::SelectPreviousChar, "SelectPreviousChar"},
        {QKeySequence::SelectNextWord, "SelectNextWord"},
        {QKeySequence::SelectPreviousWord, "SelectPreviousWord"},
        {QKeySequence::SelectStartOfLine, "SelectStartOfLine"},
        {QKeySequence::SelectEndOfLine, "SelectEndOfLine"},
    };
    // One row for each key bound to the action on this platform; an action without a binding adds
    // none. The row's name has both the action and the key, as several actions can share a key or
    // have more than one.
    for (const auto &[key, name] : editing)
        for (const QKeySequence &keys : QKeySequence::keyBindings(key))
            QTest::addRow("%s %s", name, qPrintable(keys.toString())) << keys;
    // Named as a user knows them; Ctrl+Y is redo only on some platforms
    // (Ctrl+Shift+Z on Linux desktops), and elsewhere a chart key may use it.
    for (const Qt::Key letter : {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Y, Qt::Key_Z}) {
        const QKeySequence keys(Qt::CTRL | letter);
        // Ctrl+Y is tested only where it is bound to redo. Elsewhere the box has no use for it,
        // and the expectation that no shortcut fires would not hold.
        if (letter != Qt::Key_Y || QKeySequence::keyBindings(QKeySequence::Redo).contains(keys))
            QTest::addRow("%s", qPrintable(keys.toString())) << keys;
    }
}

void TestChartTools::testBoxKeepsTheKeysItEdits()
{
    QFETCH(QKeySequence, keys);

    // A new chart entry on the key, beside the real ones.
    auto *probe = new QAction(QStringLiteral("Probe"), m_form.get());
    probe->setShortcut(keys);
    m_tools->menu()->addAction(probe);
    m_form->addAction(probe);
    std::list<QSignalSpy> triggered;
    for (QAction *action : menuEntries(m_tools->menu()))
        triggered.emplace_back(action, &QAction::triggered);

    m_form->controls().Edit1->setFocus(Qt::TabFocusReason);
    QVERIFY(m_form->controls().Edit1->hasFocus());
    KeyRecorder reached(m_form->controls().Edit1);
    OpenedRecorder recorder;
    qApp->installEventFilter(&recorder);
    QTest::keySequence(m_form->controls().Edit1, keys);
    QCoreApplication::processEvents();

    // The key must reach the box exactly once. Together with the zero counts below this tells a
    // key that the box received from one that was lost, for which the counts would be zero as
    // well.
    QCOMPARE(reached.keys, QList<QKeyCombination>{keys[0]});
    for (const QSignalSpy &spy : triggered)
        QCOMPARE(spy.count(), 0);
    QCOMPARE(recorder.opened, QStringList());
}

// The probe rows of the test before show where a key goes; these rows show that the editing itself
// still works, by the box's text and the clipboard after a chain of keys. A chain can have four
// steps at most, since that is what a QKeySequence holds.
void TestChartTools::testEditingInTheBoxOutlivesChartEntriesOnItsKeys_data()
{
    QTest::addColumn<QString>("keys"); // after typing 123 over the selected 10000
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("undo") << "Ctrl+Z"
                          << "10000" << QString();
    // The platform's own key for redo is put into the chain, as it is not the same everywhere.
    // Undo brings back 10000 and redo the 123.
    QTest::newRow("undo, redo") << "Ctrl+Z, " + QKeySequence(QKeySequence::Redo).toString() << "123" << QString();
    QTest::newRow("select all, cut") << "Ctrl+A, Ctrl+X" << QString() << "123";
    // End drops the selection and puts the cursor behind the text, so pasting appends: 123 becomes
    // 123123. Without it the paste would replace the selected text and leave 123.
    QTest::newRow("select all, copy, end, paste") << "Ctrl+A, Ctrl+C, End, Ctrl+V"
                                                  << "123123"
                                                  << "123";
}

void TestChartTools::testEditingInTheBoxOutlivesChartEntriesOnItsKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    // A chart entry on each of the keys.
    const QKeySequence pressed(keys);
    // The chain is taken apart into single keys, and each gets its own action. One action with the
    // whole chain as its shortcut would not compete for the first key in the same way.
    for (int i = 0; i < pressed.count(); ++i) {
        auto *probe = new QAction(QStringLiteral("Probe %1").arg(i), m_form.get());
        probe->setShortcut(QKeySequence(pressed[i]));
        m_tools->menu()->addAction(probe);
        m_form->addAction(probe);
    }
    m_form->controls().Edit1->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->clear();
    // Focus by Tab has selected the 10000, so the typing replaces it. The check after it fixes the
    // state from which the chain starts.
    typeText(m_form->controls().Edit1, QStringLiteral("123"));
    QCOMPARE(m_form->controls().Edit1->text(), QStringLiteral("123"));

    QTest::keySequence(m_form->controls().Edit1, pressed);
    QCoreApplication::processEvents();

    QCOMPARE(m_form->controls().Edit1->text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void TestChartTools::testMenuKeysOnTheScrollBarsOpenTheChartsMenuNotTheirOwn_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<MenuRequest>("request");
    QTest::addColumn<QString>("menu"); // the first entry of the menu that opens

    // A right click points at the bar, not at the chart: no menu, as on the
    // buttons and the switch beside it.
    const QString chart = QStringLiteral("Wellenlänge am Mauszeiger");
    // The bars are given by object name, as the table is built from texts and the test finds them
    // with findChild. Both bars must behave alike in the three cases.
    for (const char *bar : {"ScrollBar1", "ScrollBar3"}) {
        QTest::addRow("%s, Menu key", bar) << bar << MenuRequest::MenuKey << chart;
        QTest::addRow("%s, Shift+F10", bar) << bar << MenuRequest::ShiftF10 << chart;
        QTest::addRow("%s, right click", bar) << bar << MenuRequest::RightClick << QString();
    }
}

void TestChartTools::testMenuKeysOnTheScrollBarsOpenTheChartsMenuNotTheirOwn()
{
    QFETCH(QString, bar);
    QFETCH(MenuRequest, request);
    QFETCH(QString, menu);

    // Away from the ends of both bars, so that a key or click that moved one in either direction
    // would show in the settings compared at the end.
    setCurve({25000, 281});
    auto *target = m_form->findChild<TScrollBar *>(bar);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    OpenedRecorder recorder;
    qApp->installEventFilter(&recorder);
    switch (request) {
    case MenuRequest::MenuKey: {
        // As the X11 platform delivers the key: a context menu event for the
        // focused control first, then the key itself.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        // Sent to the native window and not to the bar, so that it takes the path to the focused
        // control. With the key that follows there are two requests, and the comparison with a
        // list of one menu fails if both open it.
        QApplication::sendEvent(m_form->windowHandle(), &event);
        QTest::keyClick(target, Qt::Key_Menu);
        break;
    }
    case MenuRequest::ShiftF10:
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
        break;
    case MenuRequest::RightClick:
        // In the track, away from the thumb.
        QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, QPoint(target->width() - 20, target->height() / 2));
        break;
    }
    // One case expects that nothing opens, and there is no event to wait for. A fixed time lets a
    // late menu appear and be recorded, and lets its queued close run.
    QTest::qWait(50);
    QCOMPARE(recorder.opened, menu.isEmpty() ? QStringList() : QStringList{menu});
    QCOMPARE(m_form->chartSettings(), (ChartSettings{25000, 281}));
}

void TestChartTools::testScrollBarsMoveInFineAndLargeSteps_data()
{
    // from and to are positions of the bar, not temperatures: on ScrollBar1 one position is 10 K,
    // so 2500 is 25000 K. On ScrollBar3 they are the zoom itself.
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("from");
    QTest::addColumn<Qt::Key>("key"); // Key_unknown: turns of the wheel instead
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<QPoint>>("wheel"); // angle deltas, 120 a notch; y > 0 away from the user
    QTest::addColumn<int>("to");

    const QString temperature = QStringLiteral("ScrollBar1");
    const QString zoom = QStringLiteral("ScrollBar3");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::Key wheel = Qt::Key_unknown;
    QTest::newRow("Right, 10 K up") << temperature << 2500 << Qt::Key_Right << none << QList<QPoint>() << 2501;
    QTest::newRow("Page Down, 10 K up") << temperature << 2500 << Qt::Key_PageDown << none << QList<QPoint>() << 2501;
    QTest::newRow("Ctrl+Right, 1000 K up") << temperature << 2500 << Qt::Key_Right << ctrl << QList<QPoint>() << 2600;
    QTest::newRow("Ctrl+Left, 1000 K down") << temperature << 2500 << Qt::Key_Left << ctrl << QList<QPoint>() << 2400;
    QTest::newRow("Ctrl+Down, as Ctrl+Right") << temperature << 2500 << Qt::Key_Down << ctrl << QList<QPoint>() << 2600;
    QTest::newRow("Ctrl+Up, as Ctrl+Left") << temperature << 2500 << Qt::Key_Up << ctrl << QList<QPoint>() << 2400;
    // 3950 + 100 would be 4050, beyond the end, so the bar stops at 4000, which is 40000 K. The
    // step is cut short and not refused; 1099 - 100 = 999 likewise ends at 1000.
    QTest::newRow("Ctrl+Right stops at 40000 K")
        << temperature << 3950 << Qt::Key_Right << ctrl << QList<QPoint>() << 4000;
    QTest::newRow("Ctrl+Left stops at 10000 K")
        << temperature << 1099 << Qt::Key_Left << ctrl << QList<QPoint>() << 1000;
    QTest::newRow("zoom, Ctrl+Right, 100 up") << zoom << 281 << Qt::Key_Right << ctrl << QList<QPoint>() << 381;
    QTest::newRow("zoom, Ctrl+Left stops at 0") << zoom << 50 << Qt::Key_Left << ctrl << QList<QPoint>() << 0;
    // One notch of 120 moves 10 positions, which is 100 K on the temperature bar and 10 on the
    // zoom bar. Towards the user raises the value.
    QTest::newRow("a notch towards the user, 100 K up")
        << temperature << 2500 << wheel << none << QList<QPoint>{{0, -120}} << 2510;
    QTest::newRow("a notch away from the user, 100 K down")
        << temperature << 2500 << wheel << none << QList<QPoint>{{0, 120}} << 2490;
    QTest::newRow("tilted to the left, 100 K down")
        << temperature << 2500 << wheel << none << QList<QPoint>{{120, 0}} << 2490;
    // Three events of 40 make one notch of 120 and must move as far as a single event of 120 does.
    // Rounding each part on its own or dropping the parts would end elsewhere than at 2510.
    QTest::newRow("a notch in three parts, as from a touchpad")
        << temperature << 2500 << wheel << none << QList<QPoint>{{0, -40}, {0, -40}, {0, -40}} << 2510;
    QTest::newRow("a notch beyond 40000 K") << temperature << 3995 << wheel << none << QList<QPoint>{{0, -120}} << 4000;
    QTest::newRow("zoom, a notch towards the user, 10 up")
        << zoom << 281 << wheel << none << QList<QPoint>{{0, -120}} << 291;
}

void TestChartTools::testScrollBarsMoveInFineAndLargeSteps()
{
    QFETCH(QString, bar);
    QFETCH(int, from);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<QPoint>, wheel);
    QFETCH(int, to);

    auto *target = m_form->findChild<TScrollBar *>(bar);
    QVERIFY(target);
    target->setValue(from);
    target->setFocus(Qt::TabFocusReason);
    if (key != Qt::Key_unknown) {
        QTest::keyClick(target, key, modifiers);
    } else {
        const QPointF at = target->rect().center();
        for (const QPoint &angle : wheel) {
            // Sent straight to the bar, with an empty pixel delta, so that the angle alone decides
            // the step. No modifier is held, and the phase is that of an ordinary wheel.
            QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        }
    }
    QCOMPARE(target->value(), to);
    // Drawn as for any other move: the box shows the temperature.
    QCOMPARE(m_form->controls().Edit1->text(), QString::number(m_form->chartSettings().kelvin));
}

void TestChartTools::testZoomBarTellsTheZoom_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("text");

    // Digits not grouped, as in the chart's description and the picture's
    // caption.
    QTest::newRow("de 281") << Language::German << 281 << "Zoom 281";
    QTest::newRow("de 0") << Language::German << 0 << "Zoom 0";
    QTest::newRow("en 1200") << Language::English << 1200 << "Zoom 1200";
}

// Checks the tool tip and the accessible value together, since both must give the same words. The
// language is changed after the window was made, so a text fixed at construction would fail the
// English row.
void TestChartTools::testZoomBarTellsTheZoom()
{
    QFETCH(Language, language);
    QFETCH(int, zoom);
    QFETCH(QString, text);

    ProgramLanguage::install(language);
    // Away from where the window put it, so that the texts must follow.
    TScrollBar *bar = m_form->controls().ScrollBar3;
    QCOMPARE(bar->value(), 419);
    bar->setValue(zoom);

    const QPoint at = bar->rect().center();
    // The event that a resting pointer would cause, sent directly so that the test need not wait
    // for the tool tip's delay.
    QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &help);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), text);

    // Qt keeps the interface in its own cache, so it is not deleted here. The value is checked
    // twice, as the words a screen reader speaks and as the plain number.
    QAccessibleInterface *slider = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(slider && slider->valueInterface());
    QCOMPARE(slider->text(QAccessible::Value), text);
    QCOMPARE(slider->valueInterface()->currentValue().toInt(), zoom);
    // Said once, as the value; not again as the description.
    QCOMPARE(slider->text(QAccessible::Description), QString());
}

void TestChartTools::testTypedTemperatureFollowsTheProgramsLanguage_data()
{
    // Each language's reading is tst_temperatureinput's table; these rows
    // show the box following the language.
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("kelvin");

    QTest::newRow("de dot between the thousands") << Language::German << "25.000" << 25000;
    QTest::newRow("en comma between the thousands") << Language::English << "25,000" << 25000;
    // 0 stands for a refusal, which is unambiguous because it lies outside the permitted 10000 to
    // 40000 K. The same text is accepted in the German row above it.
    QTest::newRow("en dot is the decimal mark") << Language::English << "25.000" << 0;
}

// Asks the parser first and then the box, so a failure shows whether the reading of the number or
// the box's handling of it is wrong. Both follow the language installed at the start.
void TestChartTools::testTypedTemperatureFollowsTheProgramsLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, typed);
    QFETCH(int, kelvin);

    ProgramLanguage::install(language);
    QCOMPARE(TemperatureInput::parse(typed), kelvin ? std::optional(kelvin) : std::nullopt);

    // Through the box: from 20 000 K, so that an accepted temperature moves the
    // curve.
    setCurve({20000, 419});
    m_form->controls().Edit1->setFocus(Qt::TabFocusReason);
    m_form->controls().Edit1->selectAll();
    QTest::keyClick(m_form->controls().Edit1, Qt::Key_Delete);
    typeText(m_form->controls().Edit1, typed);
    QTest::keyClick(m_form->controls().Edit1, Qt::Key_Return);
    // After a refusal the temperature stays at the 20000 K set before. Starting from 25000
    // instead, an accepted and a refused 25.000 would leave the same settings.
    const int shown = kelvin ? kelvin : 20000;
    QCOMPARE(m_form->chartSettings(), (ChartSettings{shown, 419}));
    QCOMPARE(m_form->controls().Edit1->text(), QString::number(shown));
    QCOMPARE(QToolTip::isVisible(), kelvin == 0);
    if (kelvin == 0)
        QCOMPARE(QToolTip::text(),
                 language == Language::English
                     ? QStringLiteral("“25.000” is not a whole number. Please enter a temperature between 10,000 "
                                      "and 40,000 K.")
                     : QStringLiteral("„%1“ ist keine ganze Zahl. Bitte eine Temperatur zwischen 10\u00a0000 und "
                                      "40\u00a0000 K eingeben.")
                           .arg(typed));
}

// Provides main() with an application object and runs the class. The moc file included after it is
// needed because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestChartTools)
#include "tst_charttools.moc"
