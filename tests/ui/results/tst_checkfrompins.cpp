/*
 * Checks the button that fills the answer check's temperature and uncertainty from the pinned
 * curves. All tests but the last build the dialog directly and hand it the pinned temperatures in
 * CheckDialog::Start; the last pins curves in the main window and opens the check from there,
 * which covers the way the values take into the dialog. The button only fills in the two boxes and
 * leaves the verdict empty. With fewer than two curves it is disabled and the boxes keep their
 * values.
 */
#include "charttools.h"
#include "checkdialog.h"
#include "language.h"
#include "messagebox.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

// "aus festgehaltenen Kurven" in the answer check: T and ΔT from the warmest
// and the coolest pinned comparison curve.

Q_DECLARE_METATYPE(Language)

class TestCheckFromPins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void testPinnedCurvesGiveMidpointAndHalfTheirDifference_data();
    void testPinnedCurvesGiveMidpointAndHalfTheirDifference();
    void testFewerThanTwoCurvesLeaveTheButtonOff_data();
    void testFewerThanTwoCurvesLeaveTheButtonOff();
    void testButtonIsReachedByKeysAndSpoken_data();
    void testButtonIsReachedByKeysAndSpoken();
    void testWindowHandsItsPinnedCurvesToTheCheck();
};

void TestCheckFromPins::initTestCase()
{
    setUpWindowTests();
}

void TestCheckFromPins::cleanup()
{
    // The installed language holds for the whole process. Without this, the English row would
    // leave the tests after it with English texts.
    ProgramLanguage::install(Language::German);
}

void TestCheckFromPins::testPinnedCurvesGiveMidpointAndHalfTheirDifference_data()
{
    QTest::addColumn<std::vector<int>>("pins");
    QTest::addColumn<int>("temperature");
    QTest::addColumn<int>("uncertainty");

    // (24000 + 26000) / 2 = 25000 and (26000 - 24000) / 2 = 1000. The next row swaps the pins, so
    // the order of pinning must not matter nor make the uncertainty negative.
    QTest::newRow("two curves 2000 K apart") << std::vector<int>{24000, 26000} << 25000 << 1000;
    QTest::newRow("the warmer pinned first") << std::vector<int>{26000, 24000} << 25000 << 1000;
    // Tells the midpoint from the mean: (24500 + 25600) / 2 = 25050, while the mean of all three
    // would be 25100.
    QTest::newRow("a third between them changes nothing") << std::vector<int>{24500, 25200, 25600} << 25050 << 550;
    QTest::newRow("the warmest and coolest of three, pinned last and first")
        << std::vector<int>{24400, 25100, 25700} << 25050 << 650;
    // 24 505 K and 495 K: halves of 10 K go upwards.
    QTest::newRow("a midpoint on 5 K rounds up to 10 K") << std::vector<int>{24010, 25000} << 24510 << 500;
    // The box takes no uncertainty below 10 K.
    QTest::newRow("two equal curves") << std::vector<int>{25000, 25000} << 25000 << 10;
    // Half of 30000 K is 15000 K, so the uncertainty box has to accept that much; a spin box with
    // a lower maximum would silently cut the value.
    QTest::newRow("the ends of the temperature bar") << std::vector<int>{10000, 40000} << 25000 << 15000;
}

void TestCheckFromPins::testPinnedCurvesGiveMidpointAndHalfTheirDifference()
{
    QFETCH(std::vector<int>, pins);
    QFETCH(int, temperature);
    QFETCH(int, uncertainty);

    CheckDialog::Start start;
    // No row expects 20000, so a button that did nothing would be noticed.
    start.temperature = 20000;
    start.pinnedKelvins = pins;
    CheckDialog dialog(start);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A click on a disabled button is ignored, so this is checked first to make the cause of a
    // failure plain.
    QVERIFY(dialog.fromPinsButton()->isEnabled());
    QTest::mouseClick(dialog.fromPinsButton(), Qt::LeftButton);
    QCOMPARE(dialog.temperatureBox()->value(), temperature);
    QCOMPARE(dialog.uncertaintyBox()->value(), uncertainty);
    // Filled in, not yet checked: the student checks.
    QVERIFY(dialog.answerLabel()->text().isEmpty());
    // The button passes the focus on to the temperature instead of keeping it.
    QCOMPARE(QApplication::focusWidget(), dialog.temperatureBox());
}

void TestCheckFromPins::testFewerThanTwoCurvesLeaveTheButtonOff_data()
{
    QTest::addColumn<std::vector<int>>("pins");
    QTest::newRow("none") << std::vector<int>{};
    QTest::newRow("one") << std::vector<int>{25000};
}

void TestCheckFromPins::testFewerThanTwoCurvesLeaveTheButtonOff()
{
    QFETCH(std::vector<int>, pins);

    CheckDialog::Start start;
    // Values of their own, compared again at the end to show that opening the dialog and tabbing
    // through it leave them alone.
    start.temperature = 21000;
    start.uncertainty = 700;
    start.pinnedKelvins = pins;
    CheckDialog dialog(start);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.fromPinsButton()->isEnabled());
    // It says what it needs, and the Tab cycle passes it by.
    QVERIFY(dialog.fromPinsButton()->accessibleDescription().startsWith(
        QStringLiteral("Halten Sie dazu mindestens zwei Kurven fest")));
    dialog.uncertaintyBox()->setFocus();
    QTest::keyClick(dialog.uncertaintyBox(), Qt::Key_Tab);
    // Past the verdict too, which is empty before a check.
    QCOMPARE(QApplication::focusWidget(), dialog.checkButton());
    QCOMPARE(dialog.temperatureBox()->value(), 21000);
    QCOMPARE(dialog.uncertaintyBox()->value(), 700);
}

void TestCheckFromPins::testButtonIsReachedByKeysAndSpoken_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name");

    QTest::newRow("German") << Language::German << QStringLiteral("aus festgehaltenen Kurven");
    QTest::newRow("English") << Language::English << QStringLiteral("From Pinned Curves");
}

void TestCheckFromPins::testButtonIsReachedByKeysAndSpoken()
{
    QFETCH(Language, language);
    QFETCH(QString, name);

    // Installed before the dialog is built, so that its texts are made in this language.
    ProgramLanguage::install(language);
    CheckDialog::Start start;
    start.pinnedKelvins = {23000, 27000};
    CheckDialog dialog(start);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Only an active window has a focus widget, which the Tab steps below rely on.
    QApplication::setActiveWindow(&dialog);

    // Asks for what a screen reader is given. Qt keeps the interface, so it is not deleted here.
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(dialog.fromPinsButton());
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), name);
    QVERIFY(!button->text(QAccessible::Description).isEmpty());

    // Tab from the uncertainty, then Space.
    dialog.uncertaintyBox()->setFocus();
    QTest::keyClick(dialog.uncertaintyBox(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.fromPinsButton());
    QTest::keyClick(dialog.fromPinsButton(), Qt::Key_Space);
    // From 23000 and 27000: the midpoint is 25000, half the difference 2000.
    QCOMPARE(dialog.temperatureBox()->value(), 25000);
    QCOMPARE(dialog.uncertaintyBox()->value(), 2000);
}

void TestCheckFromPins::testWindowHandsItsPinnedCurvesToTheCheck()
{
    TForm1 form;
    form.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    QTest::mouseClick(form.controls().Button3, Qt::LeftButton);
    QTest::mouseClick(form.controls().CheckBox1, Qt::LeftButton);
    // The bar counts in steps of 10 K, so these are 24300, 25500 and 24900 K. The one in the
    // middle is pinned last, so taking the first and the last pin would give a wrong uncertainty.
    for (const int position : {2430, 2550, 2490}) {
        form.controls().ScrollBar1->setValue(position);
        form.chartTools()->pinAction()->trigger();
    }
    // Moves the live curve to 20000 K, cooler than every pin. If it were counted, the result would
    // be 22750 and 2750 instead of 24900 and 600.
    form.controls().ScrollBar1->setValue(2000);

    int temperature = 0;
    int uncertainty = 0;
    // The values are copied out and compared afterwards, because a failing QCOMPARE within the
    // lambda would leave only the lambda, not the test.
    useAnswerCheck(form, [&](CheckDialog *dialog) {
        dialog->fromPinsButton()->click();
        temperature = dialog->temperatureBox()->value();
        uncertainty = dialog->uncertaintyBox()->value();
    });
    QCOMPARE(temperature, 24900);
    QCOMPARE(uncertainty, 600);
}

QTEST_MAIN(TestCheckFromPins)
#include "tst_checkfrompins.moc"
