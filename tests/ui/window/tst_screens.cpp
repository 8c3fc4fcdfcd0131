/*
 * Checks the window on four test screens that lie side by side, and in a size too small for its
 * controls. A _data slot fills a table and Qt Test calls the test of the same name once per row,
 * where QFETCH reads the columns by name and type, so both sides must agree. One test compares the
 * restored rectangle with a written-out one, then maximizes and restores the window. The other
 * sends keys to the focus and checks that the focused control lies wholly in the scrolled view.
 */
#include "language.h"
#include "shownchart.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Returns null for an unknown name, so a caller must check the result before use.
QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

} // namespace

// The window on the screens of school machines: from a wide one, where the
// designed restored place has room, down to a small one, where it has not.
class TestScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testRestoredWindowLiesOnItsScreen_data();
    void testRestoredWindowLiesOnItsScreen();
    void testFocusedControlIsScrolledIntoView_data();
    void testFocusedControlIsScrolledIntoView();
};

void TestScreens::initTestCase()
{
    setUpWindowTests();
    // The rows below look screens up by name and count on their places; a failure here keeps Qt
    // Test from running the tests.
    QCOMPARE(QGuiApplication::screens().size(), 4);
}

void TestScreens::testRestoredWindowLiesOnItsScreen_data()
{
    QTest::addColumn<QString>("screen"); // as tests/offscreen-screens.json names it
    QTest::addColumn<QRect>("restored");

    QTest::newRow("2560 x 1440: the designed place") << "Wide" << QRect(161, 261, 1148, 1000);
    // The x offset is the width of the screens to the left. 261 + 1000 would pass the bottom at
    // 1080, so the top moves up to 1080 - 1000 = 80.
    QTest::newRow("1920 x 1080: moved up") << "FullHD" << QRect(2560 + 161, 80, 1148, 1000);
    QTest::newRow("1366 x 768: moved up, shrunk to the height") << "Laptop" << QRect(4480 + 161, 0, 1148, 768);
    // 1148 is wider than this screen, so the left edge goes to the screen's own, 2560 + 1920 +
    // 1366 = 5846.
    QTest::newRow("1024 x 768: moved, shrunk to the screen") << "Small" << QRect(5846, 0, 1024, 768);
}

void TestScreens::testRestoredWindowLiesOnItsScreen()
{
    QFETCH(QString, screen);
    QFETCH(QRect, restored);

    QScreen *on = screenNamed(screen);
    QVERIFY(on);
    TForm1 form;
    form.setScreen(on);
    form.fitRestoredGeometry();
    QCOMPARE(form.geometry(), restored);

    // Maximized and restored again, it comes back to that place.
    form.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.screen(), on);
    form.showNormal();
    // Retried, as a window system may take up the new state only after some events have run.
    QTRY_VERIFY2(on->availableGeometry().contains(form.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
}

void TestScreens::testFocusedControlIsScrolledIntoView_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("control");

    QTest::newRow("zum Programm at start") << QList<Qt::Key>{} << "Button3";
    QTest::newRow("the curve switch after zum Programm") << QList<Qt::Key>{Qt::Key_Return} << "CheckBox1";
    QTest::newRow("Ende, back with Shift+Tab") << QList<Qt::Key>{Qt::Key_Return, Qt::Key_Backtab} << "Button2";
    QTest::newRow("Info again with F1") << QList<Qt::Key>{Qt::Key_Return, Qt::Key_F1} << "Button3";
}

void TestScreens::testFocusedControlIsScrolledIntoView()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, control);

    // A window far smaller than its controls: the strip with the buttons and
    // "zum Programm" lie below its bottom edge at first.
    TForm1 form;
    form.resize(600, 400);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    settle();
    // The focus is asked for anew before each key, since the key before may have moved it.
    for (Qt::Key key : keys)
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    settle();

    auto *widget = form.findChild<QWidget *>(control);
    QCOMPARE(QApplication::focusWidget(), widget);
    const QRect seen = form.controls().scrollArea->viewport()->rect();
    // Mapped to the viewport, whose own rectangle starts at 0,0; a control only partly in view
    // fails the check.
    const QRect placed(widget->mapTo(form.controls().scrollArea->viewport(), QPoint(0, 0)), widget->size());
    QVERIFY2(seen.contains(placed),
             qPrintable(QStringLiteral("%1 at %2,%3 outside %4x%5")
                            .arg(control)
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(seen.width())
                            .arg(seen.height())));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
