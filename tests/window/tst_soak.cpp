/*
 * Drives the real TForm1 window with randomly drawn clicks, keys, typing, resizes and hide/show
 * steps, and compares what it shows with a number and a picture computed from the scroll bar
 * positions. A reference chart is made once; then the test seeds the generator, opens the window
 * and loops: draw an action, perform it, check. The check remembers the last positions and whether
 * text was typed, so it has to run after each action. The first broken rule ends the run and
 * reports the seed and the latest actions.
 */
#include "curveimage.h"
#include "shownchart.h"
#include "tform1.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <random>

// Thousands of random user actions on the real window; after each one the
// window must still keep its promises. TAVELIN_SOAK_ACTIONS sets how many
// (a short run by default, for CI), TAVELIN_SOAK_SEED which ones.
class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testRandomUserActionsKeepTheWindowConsistent();

private:
    struct Action
    {
        const char *name;
        std::function<void()> perform;
    };

    std::vector<Action> actions();
    void clickAt(QPoint inClient);
    void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString brokenPromise();

    std::unique_ptr<TForm1> m_form;
    QImage m_bareChart;
    // One generator serves both the choice of action and the arguments inside it, so an extra draw
    // anywhere shifts everything that follows for a given seed.
    std::mt19937 m_random;
    // While this is set, the read-out may hold anything; brokenPromise() clears it once a position
    // has changed.
    bool m_typedSinceDraw = false;
    int m_lastPosition = 0;
    int m_lastZoom = 0;
};

void TestSoak::initTestCase()
{
    // Set before the window exists, so that its look does not depend on the desktop's own style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    m_bareChart = bareChart();
    // A failure here makes Qt Test skip the random run, which would have no usable reference
    // picture.
    QCOMPARE(m_bareChart.size(), QSize(980, 580));
}

void TestSoak::clickAt(QPoint inClient)
{
    // The click lands on whatever lies on top there, as a user's would.
    QWidget *target = m_form->clientArea->childAt(inClient);
    if (!target)
        target = m_form->clientArea;
    // mouseClick() expects the target's own coordinates: for a child with its corner at (900,
    // 610), the client point (916, 624) becomes (16, 14).
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(m_form->clientArea, inClient));
}

void TestSoak::keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Without a focused widget the key is dropped and the action does nothing.
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, key, modifiers);
}

std::vector<TestSoak::Action> TestSoak::actions()
{
    // Gives 0 to n - 1, so n must be above zero. The plain remainder keeps the numbers the same
    // with every standard library, which the standard distributions do not promise.
    auto pick = [this](int n) { return int(m_random() % unsigned(n)); };
    auto keyOnBar = [pick](QScrollBar *bar) {
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        // Returning before pick() means a hidden bar uses up no random number.
        if (!bar->isVisible())
            return;
        bar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bar, keys[pick(8)]);
    };
    // The test picks an entry by its index modulo the list's size, so adding, removing or
    // reordering entries changes what a known seed plays.
    return {
        {"click Info", [this] { clickAt(QPoint(916, 624)); }},
        {"click zum Programm", [this] { clickAt(QPoint(512, 632)); }},
        {"click the curve switch", [this] { clickAt(QPoint(712, 639)); }},
        {"click into the temperature bar", [this, pick] { clickAt(QPoint(50 + pick(330), 650)); }},
        {"click into the zoom bar", [this, pick] { clickAt(QPoint(450 + pick(180), 650)); }},
        {"key on the temperature bar", [this, keyOnBar] { keyOnBar(m_form->ScrollBar1); }},
        {"key on the zoom bar", [this, keyOnBar] { keyOnBar(m_form->ScrollBar3); }},
        {"Tab", [this] { keyToFocus(Qt::Key_Tab); }},
        {"Shift+Tab", [this] { keyToFocus(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"type into the read-out",
         [this, pick] {
             if (!m_form->Edit1->isVisible())
                 return;
             m_form->Edit1->setFocus(Qt::TabFocusReason);
             QTest::keyClicks(m_form->Edit1, QStringList{"7", "x", "12,5", " ", "K"}[pick(5)]);
             m_typedSinceDraw = true;
         }},
        {"hide and show the window",
         [this] {
             m_form->hide();
             settle();
             m_form->show();
             // The check that follows takes a picture of the window, so it has to be on screen
             // again first.
             QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
         }},
        {"resize the window", [this, pick] { m_form->resize(1000 + pick(280), 700 + pick(300)); }},
        {"repaint the window", [this] { m_form->update(); }},
    };
}

QString TestSoak::brokenPromise()
{
    const int position = m_form->ScrollBar1->value();
    const int zoom = m_form->ScrollBar3->value();
    // isVisibleTo() leaves out whether the window itself is shown, so the rule also holds while it
    // is hidden.
    if (m_form->Panel3->isVisibleTo(m_form.get()) != m_form->CheckBox1->isChecked())
        return QStringLiteral("the settings group is not shown exactly when the switch is on");
    if (position < 1000 || position > 4000 || zoom < 0 || zoom > 1200)
        return QStringLiteral("positions out of range: %1, %2").arg(position).arg(zoom);

    // Every position change draws, and a draw replaces what was typed.
    if (position != m_lastPosition || zoom != m_lastZoom)
        m_typedSinceDraw = false;
    // Typing "x" at position 2000 is excused; a key that moves the bar to 2001 clears the flag,
    // and a remaining "x" is reported. A key that leaves both bars where they were keeps the
    // excuse.
    m_lastPosition = position;
    m_lastZoom = zoom;
    const QString readOut = m_form->Edit1->text();
    if (!m_typedSinceDraw && !readOut.isEmpty() && readOut != QString::number(ChartSettings::fromPositions(position, zoom).kelvin))
        return QStringLiteral("read-out shows %1 at position %2").arg(readOut).arg(position);
    if (!readOut.isEmpty() && !m_typedSinceDraw
        && !QRegularExpression(QStringLiteral("^[0-9]+$")).match(readOut).hasMatch())
        return QStringLiteral("read-out is not plain digits: %1").arg(readOut);

    if (!m_form->isVisible())
        return {};
    const QImage shown = shownChart(m_form.get());
    // The information screen covers the chart, so only leaking curve colour is looked for, not a
    // full match.
    if (m_form->Panel2->isVisible()) {
        if (hasCurveColour(shown))
            return QStringLiteral("curve pixels show through the information screen");
        return {};
    }
    // Built afresh from the bare chart each time, so remains of an earlier curve show up as a
    // difference.
    const QImage expected = m_form->CheckBox1->isChecked() ? withCurve(m_bareChart, ChartSettings::fromPositions(position, zoom)) : m_bareChart;
    const QString difference = imageDifference(shown, expected);
    if (!difference.isEmpty())
        return QStringLiteral("chart area at %1 K, zoom %2, switch %3: %4")
            .arg(ChartSettings::fromPositions(position, zoom).kelvin)
            .arg(zoom)
            .arg(m_form->CheckBox1->isChecked() ? "on" : "off", difference);
    return {};
}

void TestSoak::testRandomUserActionsKeepTheWindowConsistent()
{
    const int count = qEnvironmentVariableIsSet("TAVELIN_SOAK_ACTIONS")
        ? qEnvironmentVariableIntValue("TAVELIN_SOAK_ACTIONS")
        : 1500;
    const unsigned seed = qEnvironmentVariableIsSet("TAVELIN_SOAK_SEED")
        ? unsigned(qEnvironmentVariableIntValue("TAVELIN_SOAK_SEED"))
        : 20261216u;
    m_random.seed(seed);
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Keyboard focus belongs to the active window; without one keyToFocus() may find no widget.
    QApplication::setActiveWindow(m_form.get());
    // Starting from 0 instead would make the first check see a move, clear the typed flag and
    // report text typed by the first action.
    m_lastPosition = m_form->ScrollBar1->value();
    m_lastZoom = m_form->ScrollBar3->value();

    std::vector<Action> all = actions();
    std::deque<QString> recent;
    for (int i = 1; i <= count; ++i) {
        const Action &action = all[m_random() % all.size()];
        action.perform();
        recent.push_back(QString::fromLatin1(action.name));
        // Recorded before the check, the breaking action is the last of at most eight names.
        if (recent.size() > 8)
            recent.pop_front();
        const QString broken = brokenPromise();
        if (!broken.isEmpty()) {
            QStringList history(recent.begin(), recent.end());
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2 (%3) broke it: %4\nlast actions: %5")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(QString::fromLatin1(action.name), broken, history.join(QStringLiteral(", ")))));
        }
    }
    qInfo("%d random actions from seed %u", count, seed);
    m_form.reset();
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
