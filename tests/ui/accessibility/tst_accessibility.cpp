/*
 * Drives the window, two dialogs and a page view in-process with synthetic keys and clicks, then
 * checks what QAccessible reports, what was notified, where the focus went and how drawn pixels
 * contrast. Where a test has a _data partner, Qt Test runs it once per row, with init before and
 * cleanup after. Tests of the window fill m_form through openWindow or openWindowWithTheCurve, and
 * cleanup empties it. The language is set program-wide, so a test installs its own before opening
 * the window. Notifications counts from its construction, so it is made after the set-up and
 * before the keys it watches.
 */
#include "charttools.h"
#include "checkdialog.h"
#include "controlaccessibility.h"
#include "focusmark.h"
#include "infopageview.h"
#include "language.h"
#include "shownchart.h"
#include "spokenfit.h"
#include "staractions.h"
#include "starcodedialog.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <map>
#include <memory>

// The window as a blind, a keyboard-only and an English-speaking student meet
// it: what a screen reader reads of each control, where the focus goes, how
// well the focus marks stand out, and the texts in both languages.

enum class Screen { Information, Chart };
// addColumn and QFETCH pass their values through Qt's metatype system. Q_DECLARE_METATYPE has to
// stand at global scope, so these lines cannot move into the anonymous namespace below, and
// neither can Screen without changing how it is declared here.
Q_DECLARE_METATYPE(Screen)
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// Reads one text of a widget as a screen reader would ask for it. A widget without an interface
// gives a marker text instead of a null access, so a comparison fails with a readable message and
// a check for an empty text fails too.
QString accessibleText(QWidget *widget, QAccessible::Text text)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    return interface ? interface->text(text) : QStringLiteral("<no interface>");
}

// The notifications that screen readers are given to speak from now on.
class Notifications
{
public:
    // The spoken record is a running total for the program, so this is a difference: if it stood
    // at 7 when the object was made and stands at 9 now, the result is 2.
    int count() const { return ControlAccessibility::spoken().count - m_before; }
    // Empty until something is spoken after construction. Without the check of count(), a message
    // left over from the set-up or from an earlier test could satisfy a comparison.
    QString last() const { return count() > 0 ? ControlAccessibility::spoken().last : QString(); }

private:
    // Read at construction, which makes the place of the declaration in a test matter: whatever is
    // spoken before it is not counted.
    int m_before = ControlAccessibility::spoken().count;
};

} // namespace

// The private slots are the tests, found by name through the meta-object, so a data function must
// be called exactly like its test with _data added. The helpers stand under plain private, because
// a private slot would be run as a test.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testControlReadsAs_data();
    void testControlReadsAs();
    void testChartDescriptionFollowsTheCurve_data();
    void testChartDescriptionFollowsTheCurve();
    void testFocusGoesToWhatIsShown();
    void testCoveredControlsAreNotShowing_data();
    void testCoveredControlsAreNotShowing();
    void testMenuEntryReadsAs_data();
    void testMenuEntryReadsAs();
    void testAnswerCheckReadsInOrder();
    void testRefusalIsSpoken();
    void testActionIsSpoken_data();
    void testActionIsSpoken();
    void testOpenedMenuIsSpokenAsAMenu_data();
    void testOpenedMenuIsSpokenAsAMenu();
    void testFitIsSpokenWhenKeysRest();
    void testTypedNumberOnABar_data();
    void testTypedNumberOnABar();
    void testTypedValueReadsWhole_data();
    void testTypedValueReadsWhole();
    void testMenuOpenedByKeysIsOnItsFirstEntry();
    void testAnswerCheckSaysWhatItFilledIn();
    void testPageLineBrokenAtSoftHyphenIsReadWhole_data();
    void testPageLineBrokenAtSoftHyphenIsReadWhole();
    void testFocusMarkStandsOut_data();
    void testFocusMarkStandsOut();
    void testLanguageFromTheEnvironment_data();
    void testLanguageFromTheEnvironment();
    void testTextsOfTheControls_data();
    void testTextsOfTheControls();
    void testTemperatureBoxReadsInADarkTheme();

private:
    void openWindow();
    // The window past the information page, with the curve on at 25 000 K
    // and zoom 281, where it fits Tavelin's slope.
    void openWindowWithTheCurve();

    // Owned here and null between tests. The tests that build their own dialog or page, and the
    // one that reads the environment, leave it null throughout.
    std::unique_ptr<TForm1> m_form;
};

// Runs once, after QTEST_MAIN has made the application object and before the first init, so the
// style and the settings folder are in place when the first window is built.
void TestAccessibility::initTestCase()
{
    setUpWindowTests();
}

void TestAccessibility::init()
{
    // Runs before each data row as well as before each plain test. Tests that install no language
    // compare against German texts and rely on this; the others install theirs afterwards and
    // override it.
    ProgramLanguage::install(Language::German);
}

void TestAccessibility::cleanup()
{
    // The window goes first, so that none is open while the language changes back. Qt Test calls
    // cleanup after a failed row too, so a failure does not hand its window or its language to the
    // next one.
    m_form.reset();
    ProgramLanguage::install(Language::German);
}

void TestAccessibility::openWindowWithTheCurve()
{
    openWindow();
    // The window opens on the information page, which covers the chart and its controls. Button3
    // leaves that page, so it has to be clicked before the curve switch can be reached.
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    // ScrollBar1 counts in steps of 10 K, so 2500 stands for 25 000 K. ScrollBar3 holds the zoom
    // itself. Setting the values directly leaves the focus where it is, and the tests then place
    // it themselves.
    m_form->controls().ScrollBar1->setValue(2500);
    m_form->controls().ScrollBar3->setValue(281);
}

void TestAccessibility::openWindow()
{
    m_form = std::make_unique<TForm1>();
    QVERIFY(showMaximized(m_form.get()));
}

void TestAccessibility::testControlReadsAs_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value"); // what is read as the value, for the sliders its number as well

    // The chart shows the curve of 25 000 K at zoom 281.
    const Language de = Language::German;
    const Language en = Language::English;
    QTest::newRow("de Info") << de << "Button1" << QAccessible::Button << "Info" << QString();
    QTest::newRow("de Ende") << de << "Button2" << QAccessible::Button << "Ende" << QString();
    QTest::newRow("de zum Programm") << de << "Button3" << QAccessible::Button << "zum Programm" << QString();
    QTest::newRow("de curve switch") << de << "CheckBox1" << QAccessible::CheckBox
                                     << QStringLiteral("Planck\u00b4sche Strahlungskurve") << QString();
    // The part before the bar is the text read as the value, the part after it the number from the
    // value interface. That number is in kelvin: 25000, although the scroll bar itself stands at
    // 2500.
    QTest::newRow("de temperature slider") << de << "ScrollBar1" << QAccessible::Slider << "Temperatur (Kelvin)"
                                           << QStringLiteral("25\u00a0000\u00a0K|25000");
    QTest::newRow("de zoom slider") << de << "ScrollBar3" << QAccessible::Slider << "y-Achsen-Zoom"
                                    << "Zoom 281|281";
    QTest::newRow("de temperature box") << de << "Edit1" << QAccessible::EditableText << "Temperatur (Kelvin)"
                                        << "25000";
    QTest::newRow("de chart") << de << "PaintBox1" << QAccessible::Chart << "UV-Spektrum von Tavelin" << QString();
    QTest::newRow("de window") << de << "Form1" << QAccessible::Window << "Tavelin - Spektrum" << QString();
    QTest::newRow("en Info") << en << "Button1" << QAccessible::Button << "Info" << QString();
    QTest::newRow("en Quit") << en << "Button2" << QAccessible::Button << "Quit" << QString();
    QTest::newRow("en Go to the Program") << en << "Button3" << QAccessible::Button << "Go to the Program" << QString();
    QTest::newRow("en curve switch") << en << "CheckBox1" << QAccessible::CheckBox << "Planck's radiation curve"
                                     << QString();
    // The grouping follows the language: a comma here where the German row has a no-break space.
    // The number after the bar is the same in both, since it is no text.
    QTest::newRow("en temperature slider") << en << "ScrollBar1" << QAccessible::Slider << "Temperature (K)"
                                           << "25,000\u00a0K|25000";
    QTest::newRow("en zoom slider") << en << "ScrollBar3" << QAccessible::Slider << "y-axis zoom"
                                    << "Zoom 281|281";
    QTest::newRow("en temperature box") << en << "Edit1" << QAccessible::EditableText << "Temperature (K)"
                                        << "25000";
    QTest::newRow("en chart") << en << "PaintBox1" << QAccessible::Chart << "UV spectrum of Tavelin" << QString();
    QTest::newRow("en window") << en << "Form1" << QAccessible::Window << "Tavelin - Spectrum" << QString();
}

void TestAccessibility::testControlReadsAs()
{
    QFETCH(Language, language);
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, value);

    ProgramLanguage::install(language);
    openWindowWithTheCurve();

    // findChild looks through descendants only and would not find the form, so the window rows are
    // matched by the form's own object name first.
    auto *widget = control == m_form->objectName() ? m_form.get() : m_form->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(interface);
    QCOMPARE(interface->role(), role);
    QCOMPARE(interface->text(QAccessible::Name), name);
    // An empty column means that the value is not checked, not that it must be empty. Buttons, the
    // curve switch, the chart and the window end here after role and name.
    if (value.isEmpty())
        return;
    const QStringList parts = value.split(QLatin1Char('|'));
    QCOMPARE(interface->text(QAccessible::Value), parts.constFirst());
    // Only the slider rows have a second part. The temperature box has text but no number to
    // compare, so its row ends with the text above.
    if (parts.size() > 1) {
        QVERIFY(interface->valueInterface());
        QCOMPARE(interface->valueInterface()->currentValue().toInt(), parts[1].toInt());
    }
}

void TestAccessibility::testChartDescriptionFollowsTheCurve_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("curve");

    // From 25 000 K at zoom 281, the temperature slider focused.
    QTest::newRow("one step up") << Qt::Key_Right
                                 << QStringLiteral("Planck-Kurve 25\u00a0010\u00a0K, Maximum bei 116,0 nm, Zoom 281.");
    // The maximum moves as 1/T: 290,1 nm at 10 000 K gives a quarter of that, 72,5 nm, at 40 000
    // K. The spectrum runs from 89 to 190 nm, so the hottest curve peaks left of it and the
    // coolest right of it.
    QTest::newRow("to the hottest") << Qt::Key_End
                                    << QStringLiteral("Planck-Kurve 40\u00a0000\u00a0K, Maximum bei 72,5 nm (links "
                                                      "außerhalb des Diagramms), Zoom 281.");
    QTest::newRow("to the coolest") << Qt::Key_Home
                                    << QStringLiteral("Planck-Kurve 10\u00a0000\u00a0K, Maximum bei 290,1 nm (rechts "
                                                      "außerhalb des Diagramms), Zoom 281.");
}

void TestAccessibility::testChartDescriptionFollowsTheCurve()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, curve);

    openWindowWithTheCurve();
    const QString before = accessibleText(m_form->controls().PaintBox1, QAccessible::Description);
    // What changes first: the curve, how it fits the slope and what to do
    // about it; the spectrum, which stays, after.
    QVERIFY2(before.startsWith(QStringLiteral("Planck-Kurve 25\u00a0000\u00a0K, Maximum bei 116,0 nm, Zoom 281. "
                                              "Anpassung 140–190 nm: Kurve 0,3\u00a0% zu hoch, fällt 0,2\u00a0% zu "
                                              "steil ab, Güte 1,0 (1 = so gut, wie das Rauschen erlaubt). Zoom "
                                              "senken, kühler. Im Rauschen (Güte bis 1,5). Das UV-Spektrum von "
                                              "Tavelin über Wellenlängen von 89 bis 190 nm")),
             qPrintable(before));

    // That screen readers hear of the change through AT-SPI is for the
    // end-to-end test: without a bridge Qt sends no events.
    m_form->controls().ScrollBar1->setFocus();
    // End and Home jump to the ends of the bar and Right moves it one step, which is 10 K. The
    // description is asked for again straight after the key, so it must already follow the new
    // value.
    QTest::keyClick(m_form->controls().ScrollBar1, key);

    // Beyond the curve's own sentence only the start of the fit is compared. Its figures change
    // with the temperature and are checked in full for 25 000 K above.
    const QString after = accessibleText(m_form->controls().PaintBox1, QAccessible::Description);
    QVERIFY2(after.startsWith(curve + QStringLiteral(" Anpassung 140–190 nm: ")), qPrintable(after));

    // The curve is on from the set-up, so this click turns it off. The description then has to
    // open by saying that there is none and go straight on to the spectrum.
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    QVERIFY(accessibleText(m_form->controls().PaintBox1, QAccessible::Description)
                .startsWith(QStringLiteral("Keine Planck-Kurve. Das UV-Spektrum von Tavelin")));
}

void TestAccessibility::testFocusGoesToWhatIsShown()
{
    openWindow();
    // A new window shows the information page with the focus on the button that leaves it, so
    // Return alone is enough to get to the chart.
    QCOMPARE(QApplication::focusWidget(), m_form->controls().Button3);
    // The covered controls are out of reach, for the keys and for a screen
    // reader's list of what can take the focus.
    for (QWidget *covered :
         {static_cast<QWidget *>(m_form->controls().Button1), static_cast<QWidget *>(m_form->controls().CheckBox1)})
        QVERIFY(!QAccessible::queryAccessibleInterface(covered)->state().focusable
                || QAccessible::queryAccessibleInterface(covered)->state().disabled);

    // Leaving the page must move the focus as well, because the button that held it is covered
    // from then on. It lands on the curve switch.
    QTest::keyClick(m_form->controls().Button3, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), m_form->controls().CheckBox1);
    // F1 brings the page back and Escape closes it again. Both ways the focus has to move to a
    // control that can be seen: to Button3 with the page, to the curve switch without it.
    QTest::keyClick(m_form->controls().CheckBox1, Qt::Key_F1);
    QVERIFY(m_form->controls().Panel2->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_form->controls().Button3);
    QTest::keyClick(m_form->controls().Button3, Qt::Key_Escape);
    QVERIFY(!m_form->controls().Panel2->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_form->controls().CheckBox1);
    // The Info button opens the same page as F1 did, so the focus must end on Button3 here too and
    // not stay on the button, which is now covered.
    QTest::mouseClick(m_form->controls().Button1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), m_form->controls().Button3);
}

void TestAccessibility::testCoveredControlsAreNotShowing_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("showing");

    // Each name gives two rows with opposite expectations, so a control that reports the same
    // state on both screens fails one of them. Button3 belongs to the information screen and is
    // expected the other way round below.
    for (const char *control : {"Label4", "PaintBox1", "Button1", "CheckBox1", "ScrollBar1", "Edit1"}) {
        QTest::addRow("%s under the information screen", control) << Screen::Information << control << false;
        QTest::addRow("%s on the chart screen", control) << Screen::Chart << control << true;
    }
    QTest::newRow("zum Programm on the information screen") << Screen::Information << "Button3" << true;
    QTest::newRow("zum Programm on the chart screen") << Screen::Chart << "Button3" << false;
}

void TestAccessibility::testCoveredControlsAreNotShowing()
{
    QFETCH(Screen, screen);
    QFETCH(QString, control);
    QFETCH(bool, showing);

    openWindow();
    // For the chart rows the curve is switched on as well, so the bars and the temperature box are
    // looked at with the curve showing. The information rows stay on the page that a new window
    // opens with.
    if (screen == Screen::Chart) {
        QTest::keyClick(m_form->controls().Button3, Qt::Key_Return);
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    }
    auto *widget = m_form->findChild<QWidget *>(control);
    QVERIFY(widget);
    // A screen reader's review reads every object not reported invisible.
    QCOMPARE(!QAccessible::queryAccessibleInterface(widget)->state().invisible, showing);
}

void TestAccessibility::testMenuEntryReadsAs_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keyBinding");

    const Language de = Language::German;
    const Language en = Language::English;
    const QAccessible::Role toggle = QAccessible::CheckBox;
    // The binding has three fields separated by semicolons, as AT-SPI writes them: mnemonic, key
    // sequence and shortcut. The first two are empty here, and the third is worded in the
    // program's language, so Strg+1 in German is Ctrl+1 in English.
    QTest::newRow("de read-out, off") << de << QStringLiteral("guide") << false << toggle
                                      << QStringLiteral("Wellenlänge am Mauszeiger") << ";;Strg+1";
    QTest::newRow("de Wien mark, on") << de << QStringLiteral("wien") << true << toggle
                                      << QStringLiteral("Wien-Maximum markieren") << ";;Strg+2";
    QTest::newRow("de Lyman marks, off") << de << QStringLiteral("lyman") << false << toggle
                                         << QStringLiteral("Lyman-Linien markieren") << ";;Strg+3";
    QTest::newRow("de residual strip, off")
        << de << QStringLiteral("residuals") << false << toggle << QStringLiteral("Abweichung zeigen") << ";;Strg+4";
    // Pinning is done once and has no state, so this entry must read as a plain menu item, and the
    // test expects it to be neither checkable nor checked.
    QTest::newRow("de pin, a plain entry") << de << QStringLiteral("pin") << false << QAccessible::MenuItem
                                           << QStringLiteral("Kurve festhalten") << ";;Strg+F";
    QTest::newRow("en read-out, on") << en << QStringLiteral("guide") << true << toggle
                                     << QStringLiteral("Wavelength at Pointer") << ";;Ctrl+1";
    QTest::newRow("en Lyman marks, off") << en << QStringLiteral("lyman") << false << toggle
                                         << QStringLiteral("Mark Lyman Lines") << ";;Ctrl+3";
}

void TestAccessibility::testMenuEntryReadsAs()
{
    QFETCH(Language, language);
    QFETCH(QString, entry);
    QFETCH(bool, on);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, keyBinding);
    const QAccessible::Role toggle = QAccessible::CheckBox;

    ProgramLanguage::install(language);
    openWindow();
    QTest::keyClick(m_form->controls().Button3, Qt::Key_Return);
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    ChartTools *tools = m_form->chartTools();
    QAction *action = tools->menuEntry(entry);
    QVERIFY(action);
    // Set before the menu opens, so that the state read later is the one the row names. For the
    // pin entry the row says false, which leaves a plain action as it is.
    action->setChecked(on);
    tools->showMenu(m_form->mapToGlobal(QPoint(300, 300)));
    QVERIFY(QTest::qWaitForWindowExposed(tools->menu()));
    // Makes the entry the active one, as the arrow keys would. The check of the focused state
    // further down depends on it.
    tools->menu()->setActiveAction(action);

    // The entry as the menu hands it out; a switch is one whatever its state.
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(tools->menu());
    // The place in the list of actions serves as the child's index, so the accessible menu has to
    // count its entries in the same order, with separators included.
    const int index = int(tools->menu()->actions().indexOf(action));
    QAccessibleInterface *item = menu->child(index);
    QVERIFY(item);
    // A screen reader drops an entry that has no place in its menu.
    QCOMPARE(menu->indexOfChild(item), index);
    QCOMPARE(item->parent(), menu);
    QCOMPARE(item->role(), role);
    QCOMPARE(item->text(QAccessible::Name), name);
    // The bit fields are turned into bool so that QCOMPARE gets the same type on both sides.
    // Checkable must hold exactly for the switches, whether they are on or off.
    QCOMPARE(bool(item->state().checkable), role == toggle);
    QCOMPARE(bool(item->state().checked), on);
    QVERIFY(item->state().focused);
    QVERIFY(!item->state().invisible);
    QAccessibleActionInterface *actions = item->actionInterface();
    QVERIFY(actions);
    // The two kinds offer different actions: a switch is toggled, a plain entry pressed. The list
    // compared next must hold that one name and no other.
    const QString press
        = role == toggle ? QAccessibleActionInterface::toggleAction() : QAccessibleActionInterface::pressAction();
    QCOMPARE(actions->actionNames(), QStringList{press});
    QCOMPARE(actions->keyBindingsForAction(press), QStringList{keyBinding});

    // Done through the screen reader, as by a click: the tool switches (or
    // the curve is pinned) and the menu closes.
    actions->doAction(press);
    // A switch must end opposite to the state it was given. The pin entry is judged by its effect
    // instead: the window is new and had no pins, so there must be exactly one now.
    if (role == toggle)
        QCOMPARE(action->isChecked(), !on);
    else
        QCOMPARE(tools->pinnedCurves().size(), std::size_t(1));
    // Closing may need a turn of the event loop, so this waits for it. The entry's state is read
    // only after that, through the same interface, and must then say that it cannot be seen.
    QTRY_VERIFY(!tools->menu()->isVisible());
    QVERIFY(item->state().invisible);
}

void TestAccessibility::testAnswerCheckReadsInOrder()
{
    CheckDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    // The close button is found by elimination, as the last QPushButton of the dialog that is not
    // the check button. The null check stops the test if the dialog has no such button.
    QAbstractButton *close = nullptr;
    for (auto *button : dialog.findChildren<QPushButton *>())
        if (button != dialog.checkButton())
            close = button;
    QVERIFY(close);

    // Tab goes round every field and both buttons, in reading order; the
    // verdict, still empty, is no stop.
    dialog.temperatureBox()->setFocus(Qt::OtherFocusReason);
    // The list ends with the box the walk starts from, which proves that Tab closes the circle. A
    // stop too many, such as the empty verdict, would shift the order and fail at that step.
    const std::array<QWidget *, 4> cycle{dialog.uncertaintyBox(), dialog.checkButton(), close, dialog.temperatureBox()};
    for (QWidget *next : cycle) {
        // The key goes to whatever has the focus, not to a fixed widget, so each step continues
        // from where the previous one really ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // Enter checks; the verdict takes the focus, so that it is read out, and
    // a second check, with the focus still there, changes the name it reads.
    dialog.temperatureBox()->setValue(21000);
    // 21 000 K gives a verdict that begins with not compatible and 25 000 K, tried further down,
    // one that begins with compatible. The different starts show that the second check really
    // replaced the text.
    QTest::keyClick(dialog.temperatureBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.answerLabel());
    // The same interface is used for both verdicts. A name fixed when the interface was made would
    // still read the first one after the second check.
    QAccessibleInterface *verdict = QAccessible::queryAccessibleInterface(dialog.answerLabel());
    QVERIFY2(verdict->text(QAccessible::Name).startsWith(QStringLiteral("Nicht verträglich:")),
             qPrintable(verdict->text(QAccessible::Name)));
    QVERIFY(verdict->state().focused);
    dialog.temperatureBox()->setValue(25000);
    // Enter is sent to the verdict itself, since the focus stayed on it. The dialog has to take
    // the key from there and keep the focus there as well.
    QTest::keyClick(dialog.answerLabel(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog.answerLabel());
    QVERIFY2(verdict->text(QAccessible::Name).startsWith(QStringLiteral("Verträglich:")),
             qPrintable(verdict->text(QAccessible::Name)));
    // With a verdict, it is a stop after the fields, to be read again.
    dialog.uncertaintyBox()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(dialog.uncertaintyBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.answerLabel());
}

void TestAccessibility::testRefusalIsSpoken()
{
    openWindow();
    QTest::keyClick(m_form->controls().Button3, Qt::Key_Return);
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    TEdit *box = m_form->controls().Edit1;
    box->setFocus(Qt::TabFocusReason);
    // Finds the tool tip on the screen, or null if there is none. QTipLabel is a private class of
    // Qt, so it can only be recognised by its class name, and a hidden one is passed over because
    // Qt may keep it for a while.
    const auto shownTip = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto tip = std::find_if(windows.cbegin(), windows.cend(), [](QWidget *window) {
            return window->inherits("QTipLabel") && window->isVisible();
        });
        return tip == windows.cend() ? nullptr : QAccessible::queryAccessibleInterface(*tip);
    };

    // Screen readers speak the refusal as it appears, which they would not
    // for a tool tip.
    const QStringList refusals{QStringLiteral("„abc“ ist keine ganze Zahl. Bitte eine Temperatur zwischen 10\u00a0000 "
                                              "und 40\u00a0000 K eingeben."),
                               QStringLiteral("„5“ liegt nicht zwischen 10\u00a0000 und 40\u00a0000 K.")};
    // Both texts go through the same box one after the other, with the first tip possibly still
    // up, so the second round also shows that a new refusal replaces the old one.
    for (const auto &[typed, refusal] :
         {std::pair{QStringLiteral("abc"), refusals.at(0)}, std::pair{QStringLiteral("5"), refusals.at(1)}}) {
        // Selecting everything makes the typed text replace what the box holds. Without it the
        // second round would append to the first and another text would be refused.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QAccessibleInterface *tip = shownTip();
        QVERIFY2(tip, qPrintable(typed));
        // The tip that is seen and the notification that is spoken have to carry the same
        // sentence. They are read in two ways: from the tip's own name and from the notification
        // held by the box.
        QCOMPARE(tip->text(QAccessible::Name), refusal);
        QCOMPARE(announced(box), refusal);
    }

    // A tool tip of the pointer's stays one.
    QToolTip::showText(m_form->mapToGlobal(QPoint(100, 100)), QStringLiteral("Zeiger"), m_form.get());
    // A refusal's tip may still be on the screen, so this waits until the new text is shown. Then
    // the role is checked, which must be that of an ordinary tool tip again.
    QTRY_VERIFY(shownTip() && shownTip()->text(QAccessible::Name) == QStringLiteral("Zeiger"));
    QCOMPARE(shownTip()->role(), QAccessible::ToolTip);
    // It would otherwise lie over the next test's window.
    QToolTip::hideText();
}

// Each action of the method answers with a notification, from the control
// that has the focus (here the chart), which keeps it. From 25 000 K at zoom
// 281 on Tavelin.
void TestAccessibility::testActionIsSpoken_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spoken"); // the start of the last notification

    const Language de = Language::German;
    const Language en = Language::English;
    // Shared by the first two rows: a fourth pin begins with the same sentence and adds which one
    // it replaced.
    const QString pin = QStringLiteral("Kurve festgehalten: 25\u00a0000\u00a0K bei Zoom 281.");
    QTest::newRow("de pin") << de << "Ctrl+F" << pin;
    // Three pins are kept, so the fourth pushes one out. All four are taken at the same
    // temperature and zoom, which is why the old and the new one read alike. Four key combinations
    // are also the most that one QKeySequence holds.
    QTest::newRow("de a fourth pin replaces the oldest")
        << de << "Ctrl+F, Ctrl+F, Ctrl+F, Ctrl+F"
        << pin + QStringLiteral(" Sie ersetzt die älteste, 25\u00a0000\u00a0K bei Zoom 281.");
    QTest::newRow("de pins removed") << de << "Ctrl+F, Ctrl+Shift+F"
                                     << QStringLiteral("Festgehaltene Kurven entfernt.");
    QTest::newRow("de Wien mark on") << de << "Ctrl+2" << QStringLiteral("Wien-Maximum markieren: ein");
    // Only the last notification is compared, so this row ends with the strip off. If the second
    // key did nothing, the text would still say that it is on.
    QTest::newRow("de residual strip on and off") << de << "Ctrl+4, Ctrl+4" << QStringLiteral("Abweichung zeigen: aus");
    QTest::newRow("de the chart's keys")
        << de << "H"
        << QStringLiteral("Tasten am Diagramm: Links und Rechts lesen Spektrum und Kurve ab, in Schritten von 1 nm, "
                          "mit Umschalt von 0,1 nm; Pos1 und Ende springen an die Enden. T spielt die Anpassung als "
                          "Ton, S das Spektrum, Strg+Links und Strg+Rechts das Spektrum links und rechts der "
                          "Ablesestelle; Plus und Minus ändern das Tempo; Escape beendet Ton und Ablesen.");
    QTest::newRow("de the fit again")
        << de << "F5"
        << QStringLiteral("25\u00a0000\u00a0K, Zoom 281. Anpassung 140–190 nm: Kurve 0,3\u00a0% zu hoch, fällt "
                          "0,2\u00a0% zu steil ab, Güte 1,0 (1 = so gut, wie das Rauschen erlaubt). Zoom senken, "
                          "kühler. Im Rauschen (Güte bis 1,5).");
    QTest::newRow("de information page by its heading")
        << de << "F1" << QStringLiteral("Das UV-Spektrum von Tavelin und die Planck’sche Strahlungskurve");
    // The text stops before the star's code, which the row leaves open. The comparison looks at
    // the start only, so whatever code follows is accepted.
    QTest::newRow("de practice star by its code") << de << "Ctrl+N" << QStringLiteral("UV-Spektrum von Übungsstern ");
    QTest::newRow("en pin") << en << "Ctrl+F" << QStringLiteral("Curve pinned: 25,000\u00a0K at zoom 281.");
    QTest::newRow("en Lyman marks on") << en << "Ctrl+3" << QStringLiteral("Mark Lyman Lines: on");
    QTest::newRow("en the fit again") << en << "F5"
                                      << QStringLiteral("25,000\u00a0K, zoom 281. Fit 140–190 nm: curve 0.3% too high");
}

void TestAccessibility::testActionIsSpoken()
{
    QFETCH(Language, language);
    QFETCH(QString, keys);
    QFETCH(QString, spoken);

    ProgramLanguage::install(language);
    openWindowWithTheCurve();
    m_form->controls().PaintBox1->setFocus(Qt::TabFocusReason);
    // Made after the focus has moved to the chart, so that nothing spoken while the window opened
    // or while the focus changed can pass for the answer to the keys.
    Notifications notifications;
    // The keys are parsed as portable text, where the modifier is called Ctrl in any language.
    // Read as native text, the same string could depend on the translation in force.
    QTest::keySequence(m_form->controls().PaintBox1, QKeySequence(keys, QKeySequence::PortableText));
    QVERIFY2(notifications.last().startsWith(spoken), qPrintable(notifications.last()));
    // The description names the sound keys, and the key that names them all.
    if (keys == QStringLiteral("H"))
        QVERIFY(accessibleText(m_form->controls().PaintBox1, QAccessible::Description)
                    .endsWith(QStringLiteral("Tasten: T spielt die Anpassung als Ton, S das Spektrum, Strg+Links und "
                                             "Strg+Rechts das Spektrum neben der Ablesestelle, Plus und Minus das "
                                             "Tempo, Escape hält an; H nennt alle Tasten.")));
    // The pins are told apart by their height, in the chart's description too.
    if (keys.startsWith(QStringLiteral("Ctrl+F, Ctrl+F")))
        QVERIFY(accessibleText(m_form->controls().PaintBox1, QAccessible::Description)
                    .contains(QStringLiteral("Festgehaltene Kurven: 25\u00a0000\u00a0K bei Zoom 281, ")));
}

// A menu opened from the keyboard is said as a menu, on its entry, after
// the window's activation that would otherwise speak last; the entry's state
// follows the tool.
void TestAccessibility::testOpenedMenuIsSpokenAsAMenu_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("de Shift+F10") << Language::German << "Shift+F10"
                                  << QStringLiteral("Menü Diagramm: Wellenlänge am Mauszeiger, aus, Strg+1");
    // The first key turns the read-out on and is answered by a notification of its own. The menu
    // must then name the entry as on, which shows that the state is read when the menu opens.
    QTest::newRow("de with the read-out on") << Language::German << "Ctrl+1, Shift+F10"
                                             << QStringLiteral("Menü Diagramm: Wellenlänge am Mauszeiger, ein, Strg+1");
    QTest::newRow("en menu key") << Language::English << "Menu"
                                 << QStringLiteral("Menu Chart: Wavelength at Pointer, off, Ctrl+1");
}

void TestAccessibility::testOpenedMenuIsSpokenAsAMenu()
{
    QFETCH(Language, language);
    QFETCH(QString, keys);
    QFETCH(QString, spoken);

    ProgramLanguage::install(language);
    openWindow();
    QTest::keyClick(m_form->controls().Button3, Qt::Key_Return);
    m_form->controls().PaintBox1->setFocus(Qt::TabFocusReason);
    Notifications notifications;
    QTest::keySequence(m_form->controls().PaintBox1, QKeySequence(keys, QKeySequence::PortableText));
    // The sentence comes after the window's activation, not during the key event, so the
    // comparison is repeated until it matches or the time is up.
    QTRY_COMPARE(notifications.last(), spoken);
    // The menu is taken as the active popup rather than asked of the chart tools, which also
    // proves that it is really open and holds the keyboard.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    // Said once for each opening.
    QCOMPARE(notifications.last(), spoken);
    // Reads the record itself and not through the helper, so the sentence about the menu must
    // still be the last one spoken after Escape has closed it.
    QCOMPARE(ControlAccessibility::spoken().last, spoken);
}

// The fit follows the bars and the typed temperature once the keys rest: one
// notification for a burst of keys, none before.
void TestAccessibility::testFitIsSpokenWhenKeysRest()
{
    openWindowWithTheCurve();
    m_form->controls().ScrollBar1->setFocus(Qt::TabFocusReason);
    Notifications notifications;
    // Three steps of 10 K from 25 000 K lead to 25 030 K, the only temperature that may be spoken.
    // A message for each key would make the count three.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(m_form->controls().ScrollBar1, Qt::Key_Right);
    // Checked straight after the last key, before the rest time is over. The next line then waits
    // for the one message to arrive.
    QVERIFY(notifications.count() == 0);
    QTRY_COMPARE(notifications.count(), 1);
    QVERIFY2(notifications.last().startsWith(QStringLiteral("25\u00a0030\u00a0K, Zoom 281. Anpassung 140–190 nm: ")),
             qPrintable(notifications.last()));
    QCOMPARE(QApplication::focusWidget(), m_form->controls().ScrollBar1);

    // The zoom bar's steps, and a temperature typed, even the one shown.
    m_form->controls().ScrollBar3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_form->controls().ScrollBar3, Qt::Key_Left);
    // The count runs on over the whole test: 1 for the temperature bar, 2 for this step of the
    // zoom from 281 to 280, then 3 and 4 for the two typed temperatures.
    QTRY_COMPARE(notifications.count(), 2);
    QVERIFY(notifications.last().startsWith(QStringLiteral("25\u00a0030\u00a0K, Zoom 280.")));
    m_form->controls().Edit1->setFocus(Qt::TabFocusReason);
    // The second round types the temperature that is already shown. Nothing changes in the chart
    // then, and still an answer is expected, since someone who presses Enter waits for one.
    for (int time = 0; time < 2; ++time) {
        m_form->controls().Edit1->selectAll();
        QTest::keyClicks(m_form->controls().Edit1, QStringLiteral("26000"));
        QTest::keyClick(m_form->controls().Edit1, Qt::Key_Return);
        QTRY_COMPARE(notifications.count(), 3 + time);
        QVERIFY(notifications.last().startsWith(QStringLiteral("26\u00a0000\u00a0K, Zoom 280.")));
    }
    // Nothing while the curve is off.
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    // Moves the bar to 30 000 K, a change that would be spoken if the curve were on.
    m_form->controls().ScrollBar1->setValue(3000);
    // Twice the rest time, so a message due after one rest would have come by now. qWait keeps the
    // event loop running, without which a timer could not fire and the check would prove nothing.
    QTest::qWait(SpokenFit::RestMs * 2);
    QCOMPARE(notifications.count(), 4);
}

// Digits typed on a bar, then Enter, set its value in the bar's spoken unit;
// a number out of range changes nothing and says so, repeating what was typed.
void TestAccessibility::testTypedNumberOnABar_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("typed"); // "<" stands for Backspace, "!" for Escape
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("zoom") << "ScrollBar3"
                          << "319" << 319 << QString();
    QTest::newRow("zoom 0, the lowest") << "ScrollBar3"
                                        << "0" << 0 << QString();
    QTest::newRow("zoom 1200, the highest") << "ScrollBar3"
                                            << "1200" << 1200 << QString();
    // Backspace takes back the last digit only: 3199 becomes 319. If it were ignored, the number
    // would be out of range and refused.
    QTest::newRow("zoom, one digit taken back") << "ScrollBar3"
                                                << "3199<" << 319 << QString();
    // One above the highest zoom. The number is not pulled back to 1200: the bar stays at the 281
    // it was set to, and the refusal names what was typed.
    QTest::newRow("zoom 1201") << "ScrollBar3"
                               << "1201" << 281
                               << QStringLiteral("„1201“ geht nicht: bitte eine Zahl von 0 bis 1200 eingeben.");
    // Escape empties what was typed, so the Enter that follows finds nothing to set and nothing to
    // refuse.
    QTest::newRow("digits dropped by Escape") << "ScrollBar3"
                                              << "9!" << 281 << QString();
    // Twelve digits are typed and nine are kept, as the refusal shows. Nine digits still fit in a
    // 32-bit int, whereas twelve would not.
    QTest::newRow("more digits than any range")
        << "ScrollBar3"
        << "123456789123" << 281 << QStringLiteral("„123456789“ geht nicht: bitte eine Zahl von 0 bis 1200 eingeben.");
    // The number is meant in kelvin while the bar counts tens: 26004 is rounded to 26000 and
    // becomes position 2600.
    QTest::newRow("temperature in kelvin, to the nearest 10 K") << "ScrollBar1"
                                                                << "26004" << 2600 << QString();
    // The lowest temperature is 10000, so 9990 is one step of 10 K too low and the bar keeps its
    // 2500. The limits in the refusal are in kelvin as well, not in positions.
    QTest::newRow("temperature 9990 K") << "ScrollBar1"
                                        << "9990" << 2500
                                        << QStringLiteral(
                                               "„9990“ geht nicht: bitte eine Zahl von 10000 bis 40000 eingeben.");
}

void TestAccessibility::testTypedNumberOnABar()
{
    QFETCH(QString, bar);
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(QString, refusal);

    openWindowWithTheCurve();
    auto *scrollBar = m_form->findChild<TScrollBar *>(bar);
    scrollBar->setFocus(Qt::TabFocusReason);
    Notifications notifications;
    // The digits are sent one by one as key presses to the bar, with the two placeholder
    // characters turned into their keys. Enter follows after the loop in each row.
    for (const QChar key : typed) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(scrollBar, Qt::Key_Backspace);
        else if (key == QLatin1Char('!'))
            QTest::keyClick(scrollBar, Qt::Key_Escape);
        else
            QTest::keyClick(scrollBar, key.toLatin1());
    }
    QTest::keyClick(scrollBar, Qt::Key_Return);
    QCOMPARE(scrollBar->value(), position);
    // Enter ends the typing in either case. A number left standing after a refusal would be joined
    // to the next digits.
    QCOMPARE(scrollBar->typed(), QString());
    // Where the row has no refusal, nothing may have been spoken yet. The fit for a new value is
    // announced only after the keys rest, so it does not interfere here.
    QCOMPARE(notifications.last(), refusal);
    QToolTip::hideText();
}

// The typed values are read whole: the text is one run of attributes, which
// Orca would otherwise cut one character short.
void TestAccessibility::testTypedValueReadsWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("temperature box") << "temperature box"
                                     << "10010";
    QTest::newRow("code box") << "code box"
                              << "k7qf 2mxx";
    // The answer check's spin boxes answer for their text themselves, as
    // Qt's line edit does; their line edits are read whole.
    QTest::newRow("the check's temperature, its line edit") << "check's temperature" << QStringLiteral("25\u00a0000 K");
    QTest::newRow("the check's result code") << "result code"
                                             << "3RGF-7ABS-47WE";
    // A letter outside ASCII shows that the length is counted in characters: the value has six,
    // though its UTF-8 form is a byte longer.
    QTest::newRow("the check's name") << "name"
                                      << "Ada Ö.";
}

void TestAccessibility::testTypedValueReadsWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, value);

    openWindow();
    // Both dialogs live on the stack and have the window as parent. They are destroyed when the
    // function ends, before cleanup destroys the window, which would otherwise delete its children
    // itself.
    StarCodeDialog codeDialog(m_form.get());
    CheckDialog::Start start;
    start.temperature = 25000;
    CheckDialog checkDialog(start, m_form.get());
    // The widgets are collected anew for each row, and the labels must match those in the data
    // function: at() throws for a name that is not in the map.
    const std::map<QString, QWidget *> fields{
        {QStringLiteral("temperature box"), m_form->controls().Edit1},
        {QStringLiteral("code box"), codeDialog.codeBox()},
        {QStringLiteral("check's temperature"), checkDialog.temperatureBox()->findChild<QLineEdit *>()},
        {QStringLiteral("result code"), checkDialog.resultCodeBox()},
        {QStringLiteral("name"), checkDialog.nameBox()},
    };
    QWidget *widget = fields.at(field);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(value);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(widget)->textInterface();
    QVERIFY(text);
    const int length = int(value.size());
    QCOMPARE(text->characterCount(), length);
    QCOMPARE(text->text(0, length), value);
    // Asked at the first and at the last character, because a run that is split anywhere gives
    // different limits at the two ends. For 10010 the offsets are 0 and 4, and both must answer 0
    // to 5, the end being exclusive.
    for (const int offset : {0, length - 1}) {
        // Starting at -1 makes sure that limits which are never filled in fail the comparison,
        // which a start at 0 would not do for runStart.
        int runStart = -1;
        int runEnd = -1;
        text->attributes(offset, &runStart, &runEnd);
        QCOMPARE(runStart, 0);
        QCOMPARE(runEnd, length);
    }
}

// Shift+F10 opens the chart's menu on its first entry, so that a screen reader
// hears a menu; the star pair are radio entries.
void TestAccessibility::testMenuOpenedByKeysIsOnItsFirstEntry()
{
    openWindow();
    QTest::keyClick(m_form->controls().Button3, Qt::Key_Return);
    ChartTools *tools = m_form->chartTools();
    // The key goes to whatever has the focus after leaving the page, not to the chart itself, so
    // the menu must open from there as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(tools->menu()->isVisible());
    // The entry must be active as soon as the menu is up. A menu opened without one has no focused
    // child, and the accessible checks below would find nothing to read.
    QCOMPARE(tools->menu()->activeAction(), tools->readOutAction());
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(tools->menu());
    QCOMPARE(menu->role(), QAccessible::PopupMenu);
    QVERIFY(menu->focusChild());
    QCOMPARE(menu->focusChild()->text(QAccessible::Name), QStringLiteral("Wellenlänge am Mauszeiger"));
    // Both entries are radio buttons, and a new window shows Tavelin, so its entry must be checked
    // and the practice star's must not.
    for (QAction *kind : {m_form->starActions()->practiceAction(), m_form->starActions()->tavelinAction()}) {
        QAccessibleInterface *entry = menu->child(int(tools->menu()->actions().indexOf(kind)));
        QCOMPARE(entry->role(), QAccessible::RadioButton);
        QCOMPARE(bool(entry->state().checked), kind == m_form->starActions()->tavelinAction());
    }
    // An open popup takes the mouse and keyboard input, so it is closed before the window goes
    // away.
    tools->menu()->close();
}

// The values filled in from the pins are said once the focus is on them; with
// fewer than two pins the uncertainty says why the button cannot be used.
void TestAccessibility::testAnswerCheckSaysWhatItFilledIn()
{
    CheckDialog::Start start;
    // The values come from the two ends: (24 000 + 26 000) / 2 = 25 000 K, and half the distance,
    // 1000 K, as uncertainty. The mean of the three would be about 25 033 K. The list is out of
    // order on purpose of the check, so the ends have to be searched for.
    start.pinnedKelvins = {26000, 24000, 25100};
    CheckDialog dialog(start);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    // With enough pins there is nothing to explain. The description must be empty here, and filled
    // in for the single pin below.
    QVERIFY(accessibleText(dialog.uncertaintyBox(), QAccessible::Description).isEmpty());
    Notifications notifications;
    dialog.fromPinsButton()->click();
    // The click has to move the focus to the first of the filled boxes. The message names both
    // values and the range they came from, since the focus alone would read out only one box.
    QCOMPARE(QApplication::focusWidget(), dialog.temperatureBox());
    QCOMPARE(notifications.last(),
             QStringLiteral("Eingetragen: T 25\u00a0000\u00a0K, ΔT 1\u00a0000\u00a0K, aus den festgehaltenen Kurven "
                            "von 24\u00a0000\u00a0K bis 26\u00a0000\u00a0K."));

    // This second dialog is never shown: the state of the button and the explanation must be right
    // as soon as it is built. One pin has no range, so no uncertainty could be taken from it.
    start.pinnedKelvins = {25000};
    CheckDialog onePin(start);
    QVERIFY(!onePin.fromPinsButton()->isEnabled());
    QVERIFY2(accessibleText(onePin.uncertaintyBox(), QAccessible::Description)
                 .startsWith(QStringLiteral("„aus festgehaltenen Kurven“ ist nicht verfügbar. Halten Sie dazu "
                                            "mindestens zwei Kurven fest")),
             qPrintable(accessibleText(onePin.uncertaintyBox(), QAccessible::Description)));
}

void TestAccessibility::testPageLineBrokenAtSoftHyphenIsReadWhole_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("brokenAfter"); // the text of the first line as laid out, up to its soft hyphen
    QTest::addColumn<QStringList>("lines");

    // The soft hyphen splits the word in the layout only. What is read must join both parts
    // without it and run on to the space before the next word.
    QTest::newRow("one break") << QStringLiteral("<p>Ein Haupt&shy;stern leuchtet</p>") << QStringLiteral("Ein Haupt")
                               << QStringList{QStringLiteral("Ein Hauptstern "), QStringLiteral("leuchtet")};
    // Here the line after the broken word begins at a br. The joined line therefore ends with a
    // newline where the other row has a space.
    QTest::newRow("break, then a line of its own")
        << QStringLiteral("<p>Strahlungs&shy;kurve<br>Wien</p>") << QStringLiteral("Strahlungs")
        << QStringList{QStringLiteral("Strahlungskurve\n"), QStringLiteral("Wien")};
}

void TestAccessibility::testPageLineBrokenAtSoftHyphenIsReadWhole()
{
    QFETCH(QString, html);
    QFETCH(QString, brokenAfter);
    QFETCH(QStringList, lines);

    InfoPageView page;
    page.setHtml(html);
    // Without the margin the wrap width belongs to the text alone, and the width measured below is
    // the width the line really gets.
    page.document()->setDocumentMargin(0);
    // As narrow as the first part with its hyphen, so that the layout breaks
    // the word at its soft hyphen.
    page.setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The visible hyphen is measured along with the text because the layout draws one at the
    // break. The 2 extra pixels leave room for rounding without letting another letter in.
    page.setLineWrapColumnOrWidth(page.fontMetrics().horizontalAdvance(brokenAfter + QLatin1Char('-')) + 2);
    page.resize(400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QTextBlock first = page.document()->firstBlock();
    QVERIFY(first.layout()->lineCount() >= 2);
    const QTextLine broken = first.layout()->lineAt(0);
    // Makes sure that the layout did break at the soft hyphen. Otherwise the checks below would
    // pass or fail on an ordinary line and say nothing about this case. The hyphen itself still
    // belongs to the first line's text.
    QCOMPARE(first.text().mid(broken.textStart(), broken.textLength()), brokenAfter + QChar(QChar::SoftHyphen));

    // Line by line from the start, as a screen reader reads down the page.
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&page)->textInterface();
    QVERIFY(text);
    QStringList read;
    int start = -1;
    int end = -1;
    read << text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    // start and end carry the position from one line to the next. The loop ends at the end of the
    // text or on an empty answer, and the limit on the size lets in one line more than expected
    // and then stops, so that a line repeated for ever cannot hang the test.
    while (end < text->characterCount() && read.size() <= lines.size()) {
        const QString next = text->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
        if (next.isEmpty())
            break;
        read << next;
    }
    // Compared as one string, so that a missing, extra or wrong line shows up together with all
    // the others in a single message.
    QCOMPARE(read.join(QLatin1Char('|')), lines.join(QLatin1Char('|')));
    // The caret on the second part reads the same line as on the first.
    const int inSecondPart = int(brokenAfter.size()) + 1;
    // For the first row the part before the break has 9 characters, at offsets 0 to 8. The soft
    // hyphen is at 9, so the second part begins at 10, which is the size plus one.
    QCOMPARE(text->textAtOffset(inSecondPart, QAccessible::LineBoundary, &start, &end), lines.constFirst());

    // Down from the first line reads the next one, not the broken word's
    // line again; Up comes back to it.
    page.setFocus(Qt::OtherFocusReason);
    page.moveCursor(QTextCursor::Start);
    QTest::keyClick(&page, Qt::Key_Down);
    // Read at the caret's new place, because the page has to move the caret past both parts of the
    // word. One laid-out line down would still be inside the same line as it is read.
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), lines.at(1));
    QTest::keyClick(&page, Qt::Key_Up);
    QCOMPARE(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end), lines.constFirst());
}

void TestAccessibility::testFocusMarkStandsOut_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("control");

    QTest::newRow("Info") << Screen::Chart << "Button1";
    QTest::newRow("Ende") << Screen::Chart << "Button2";
    QTest::newRow("curve switch, on the dark strip") << Screen::Chart << "CheckBox1";
    QTest::newRow("zoom slider, a thin bar") << Screen::Chart << "ScrollBar3";
    QTest::newRow("temperature box") << Screen::Chart << "Edit1";
    QTest::newRow("temperature slider, a thin bar") << Screen::Chart << "ScrollBar1";
    QTest::newRow("zum Programm, on the information screen") << Screen::Information << "Button3";
    QTest::newRow("information page") << Screen::Information << "Image2";
}

void TestAccessibility::testFocusMarkStandsOut()
{
    QFETCH(Screen, screen);
    QFETCH(QString, control);

    openWindow();
    if (screen == Screen::Chart) {
        QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
        QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    }
    auto *widget = m_form->findChild<QWidget *>(control);
    QVERIFY(widget);
    // A neighbour takes the focus, so that the control is seen without it.
    QWidget *other
        = screen == Screen::Chart ? static_cast<QWidget *>(m_form->controls().Button2) : m_form->controls().Image2;
    // For the row of the button Ende, the neighbour would be the control itself and both pictures
    // would show the focus.
    if (other == widget)
        other = m_form->controls().Button1;
    // Takes the picture from the screen once the drawing has settled, 3 pixels wider on each side
    // than the control. That brings in a mark drawn around it and the surroundings it has to stand
    // out from.
    const auto grab = [&] {
        settle();
        const QRect area(widget->mapTo(m_form.get(), QPoint(-3, -3)), widget->size() + QSize(6, 6));
        return m_form->screen()
            ->grabWindow(m_form->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The two pictures cover the same area and differ by the focus alone, so a pixel that changed
    // belongs to the mark.
    other->setFocus(Qt::OtherFocusReason);
    const QImage without = grab();
    widget->setFocus(Qt::OtherFocusReason);
    const QImage with = grab();

    // The mark: what focusing changed. Its surroundings: the unchanged pixels
    // that touch it. Every one of them must stand 3 : 1 apart from the mark
    // pixel it touches, but for the odd one where the mark meets the
    // antialiased edge of a letter.
    int markPixels = 0;
    std::vector<double> contrasts;
    // The outermost row and column are left out, so that the four neighbours looked at below lie
    // inside the picture.
    for (int y = 1; y < with.height() - 1; ++y) {
        for (int x = 1; x < with.width() - 1; ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++markPixels;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint next(x + step.x(), y + step.y());
                // Only a neighbour that stayed the same counts as surroundings. Where both pixels
                // changed, they are inside the mark and their contrast does not matter.
                if (with.pixel(next) == without.pixel(next))
                    contrasts.push_back(FocusMark::contrast(QColor(with.pixel(x, y)), QColor(with.pixel(next))));
            }
        }
    }
    // Comes before the list is used: a control whose focus draws nothing stops here, not at an
    // index into an empty list.
    QVERIFY2(markPixels >= 20, qPrintable(QString::number(markPixels)));
    std::sort(contrasts.begin(), contrasts.end());
    // Skips the lowest fiftieth of the sorted values: of 400 contrasts the 8 lowest are passed
    // over and the ninth is judged. With fewer than 50 the index is 0 and the lowest itself has to
    // pass.
    const double nearlyLeast = contrasts[contrasts.size() / 50];
    QVERIFY2(nearlyLeast >= 3.0,
             qPrintable(QStringLiteral("contrast %1 (least %2) over %3 mark pixels")
                            .arg(nearlyLeast)
                            .arg(contrasts.front())
                            .arg(markPixels)));
}

void TestAccessibility::testLanguageFromTheEnvironment_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<Language>("expected");

    // The four texts stand for LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order, and an empty
    // one means that the variable is not set.
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "" << Language::German;
    QTest::newRow("C") << ""
                       << ""
                       << ""
                       << "C" << Language::German;
    QTest::newRow("POSIX") << ""
                           << ""
                           << ""
                           << "POSIX" << Language::German;
    QTest::newRow("German") << ""
                            << ""
                            << ""
                            << "de_DE.UTF-8" << Language::German;
    QTest::newRow("US English") << ""
                                << ""
                                << ""
                                << "en_US.UTF-8" << Language::English;
    // LC_MESSAGES names English and LANG German, so the row fails if the order of the two is
    // turned round.
    QTest::newRow("British English in LC_MESSAGES") << ""
                                                    << ""
                                                    << "en_GB.UTF-8"
                                                    << "de_DE.UTF-8" << Language::English;
    QTest::newRow("LC_ALL before LC_MESSAGES") << ""
                                               << "de_AT.UTF-8"
                                               << "en_GB.UTF-8"
                                               << "" << Language::German;
    // LANGUAGE may hold a list in order of preference. Its first entry, en, decides, against the
    // second entry and against a German LC_ALL.
    QTest::newRow("LANGUAGE first") << "en:de"
                                    << "de_DE.UTF-8"
                                    << ""
                                    << "" << Language::English;
    // A language the program does not have ends in German, as do an empty environment and the C
    // and POSIX locales.
    QTest::newRow("French") << ""
                            << ""
                            << ""
                            << "fr_FR.UTF-8" << Language::German;
}

void TestAccessibility::testLanguageFromTheEnvironment()
{
    QFETCH(QString, language);
    QFETCH(QString, all);
    QFETCH(QString, messages);
    QFETCH(QString, lang);
    QFETCH(Language, expected);

    const std::pair<const char *, QString> variables[]
        = {{"LANGUAGE", language}, {"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}};
    std::vector<std::pair<const char *, QByteArray>> saved;
    for (const auto &[name, value] : variables) {
        // Saved before it is changed. A variable that was not set gives a null array, which the
        // loop that restores them needs in order to remove it again and not leave it set but
        // empty.
        saved.emplace_back(name, qgetenv(name));
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    // The answer is kept and compared only after the variables are back. A failing QCOMPARE
    // returns at once, and the changed environment would otherwise stay for the rest of the
    // program.
    const Language found = ProgramLanguage::fromEnvironment();
    for (const auto &[name, value] : saved) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QCOMPARE(found, expected);
}

void TestAccessibility::testTextsOfTheControls_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("texts"); // window title, then the controls with a caption in the form's order
    QTest::addColumn<QStringList>("menu");

    QTest::newRow("German") << Language::German
                            << QStringList{"Tavelin - Spektrum",
                                           "UV-Spektrum von Tavelin",
                                           "Info",
                                           "Ende",
                                           QStringLiteral("Planck\u00b4sche Strahlungskurve"),
                                           "y-Achsen-Zoom",
                                           "Temperatur (Kelvin)",
                                           "Tavelin - Spektrum, 2026",
                                           "zum Programm"}
                            << QStringList{"Wellenlänge am Mauszeiger",
                                           "Wien-Maximum markieren",
                                           "Lyman-Linien markieren",
                                           "Abweichung zeigen",
                                           "Kurve festhalten",
                                           "Festgehaltene Kurven entfernen",
                                           "Anpassung anhören",
                                           "Spektrum anhören",
                                           "Bild kopieren",
                                           "Bild speichern …",
                                           "Drucken …",
                                           "Messwerte als Tabelle …",
                                           "Ergebnis prüfen …",
                                           "Übungsstern",
                                           "Tavelin",
                                           "Stern öffnen …"};
    QTest::newRow("English") << Language::English
                             << QStringList{"Tavelin - Spectrum",
                                            "UV spectrum of Tavelin",
                                            "Info",
                                            "Quit",
                                            "Planck's radiation curve",
                                            "y-axis zoom",
                                            "Temperature (K)",
                                            "Tavelin - Spectrum, 2026",
                                            "Go to the Program"}
                             << QStringList{"Wavelength at Pointer",
                                            "Mark Wien Maximum",
                                            "Mark Lyman Lines",
                                            "Show Deviation",
                                            "Pin Curve",
                                            "Remove Pinned Curves",
                                            "Listen to Fit",
                                            "Listen to Spectrum",
                                            "Copy Picture",
                                            "Save Picture…",
                                            "Print…",
                                            "Measured Values as Table…",
                                            "Check Result…",
                                            "Practice Star",
                                            "Tavelin",
                                            "Open Star…"};
}

void TestAccessibility::testTextsOfTheControls()
{
    QFETCH(Language, language);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, menu);

    ProgramLanguage::install(language);
    openWindow();
    QStringList shown{m_form->windowTitle()};
    // The order has to be that of the expected texts. It does not follow the numbers: Label2, the
    // caption of the zoom, comes before Label1, the caption of the temperature.
    const QList<QWidget *> captioned{
        m_form->controls().Label4, m_form->controls().Button1, m_form->controls().Button2, m_form->controls().CheckBox1,
        m_form->controls().Label2, m_form->controls().Label1,  m_form->controls().Label3,  m_form->controls().Button3};
    // Labels, buttons and the check box have no common base class with a text, but each has a
    // property of that name, so they can be read alike without casts.
    for (QWidget *control : captioned)
        shown << control->property("text").toString();
    QCOMPARE(shown, texts);
    QStringList entries;
    // Separators are actions too, without a caption, and would put empty strings between the
    // expected entries.
    for (QAction *action : m_form->chartTools()->menu()->actions())
        if (!action->isSeparator())
            entries << action->text();
    QCOMPARE(entries, menu);

    // Each caption fits its control at the fixed layout, in the control's own
    // font: nothing clipped, nothing elided.
    for (QWidget *control : captioned) {
        const QString text = control->property("text").toString();
        const QFontMetrics metrics(control->font());
        // The room starts as the contents of the control, which is right for the labels. The check
        // box and the buttons have less of it and replace it below.
        QRect room = control->contentsRect();
        int flags = Qt::AlignLeft | Qt::AlignTop;
        if (control == m_form->controls().CheckBox1) {
            // Beside the box, wrapped onto two lines.
            QStyleOptionButton option;
            // The option carries the size, state and font of the control, from which the style
            // works out where the text beside the box may go.
            option.initFrom(control);
            room = control->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, control);
            flags |= Qt::TextWordWrap;
        } else if (qobject_cast<QPushButton *>(control)) {
            // Inside the button's frame and margins.
            const int margin = control->style()->pixelMetric(QStyle::PM_ButtonMargin);
            // The margin left and right is the style's own, and 2 pixels are kept free above and
            // below.
            room = control->rect().adjusted(margin, 2, -margin, -2);
        }
        // The rectangle returned is what the text needs and may reach beyond the room. An
        // unwrapped text grows to the right, a wrapped one downwards, so a third line beside the
        // check box would fail here.
        const QRect needed = metrics.boundingRect(room, flags, text);
        QVERIFY2(room.contains(needed),
                 qPrintable(QStringLiteral("%1 \"%2\" needs %3 x %4 at (%5, %6), has %7 x %8")
                                .arg(control->objectName(), text)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(needed.x())
                                .arg(needed.y())
                                .arg(room.width())
                                .arg(room.height())));
    }
}

void TestAccessibility::testTemperatureBoxReadsInADarkTheme()
{
    // A dark desktop's palette, as a dark theme gives it to every program.
    const QPalette light = QApplication::palette();
    // Starts as a copy, so that colours which are not set here stay those of the usual palette.
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    // Set before the window is built, as for a program started on such a desktop. It applies to
    // the whole application and has to be taken back.
    QApplication::setPalette(dark);
    openWindow();
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    m_form->controls().ScrollBar1->setValue(2500);
    settle();
    // One pixel inside the box on each side, so that the colour of its frame is not counted as
    // background or mistaken for that of the digits.
    const QRect box(m_form->controls().Edit1->mapTo(m_form.get(), QPoint(1, 1)),
                    m_form->controls().Edit1->size() - QSize(2, 2));
    const QImage shown = m_form->screen()
                             ->grabWindow(m_form->winId(), box.x(), box.y(), box.width(), box.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    // Put back as soon as the picture is taken and before the check, since a failing check returns
    // at once and would leave the later windows dark.
    QApplication::setPalette(light);

    // The box's own colour is the one most of its pixels have; the digits'
    // is the one that stands out most from it.
    QMap<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ++counts[shown.pixel(x, y)];
    // The digits cover less of the box than its background does, so the most frequent colour is
    // the background, whatever the palette has made of it.
    const QRgb background = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first;
    // Starts at 1.0, the ratio of two equal colours, so a box whose digits cannot be seen keeps
    // that value and fails. The paler pixels at the edges of the digits do no harm, because the
    // highest contrast wins.
    double digits = 1.0;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        digits = std::max(digits, FocusMark::contrast(QColor(*it), QColor(background)));
    QVERIFY2(digits >= 4.5, qPrintable(QString::number(digits)));
}

// Makes the application object and runs the slots. The moc file has to be included after the
// class, because a Q_OBJECT class defined in a source file gets its meta-object code from there.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
