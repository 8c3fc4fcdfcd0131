/*
 * Drives one real window with a seeded stream of random actions and checks after each that its
 * state and its pixels still agree. initMain sets the time limit before the application starts;
 * initTestCase takes the picture of the bare chart that later pictures are compared with. The test
 * then creates the window, builds the list of actions for it, and repeats: draw an action, perform
 * it, call brokenPromise. One random engine picks the action and its details, so a seed replays a
 * run. The first complaint ends the run with the seed, the step and the latest actions.
 */
#include "chartoverlay.h"
#include "charttools.h"
#include "curveimage.h"
#include "language.h"
#include "shownchart.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolTip>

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

public:
    static void initMain();

private slots:
    void initTestCase();
    void testRandomUserActionsKeepTheWindowConsistent();

private:
    // perform returns an empty string when the action was done; other text ends the run as the
    // failure's reason.
    struct Action
    {
        const char *name;
        // Does the action; says what went wrong when it could not.
        std::function<QString()> perform;
    };

    std::vector<Action> actions();
    void clickAt(QPoint inClient);
    void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QString brokenPromise();

    std::unique_ptr<TForm1> m_form;
    QImage m_bareChart;
    // Shared by the choice of action and the choices within it. One draw more or fewer changes
    // what a seed does from there on.
    std::mt19937 m_random;
};

void TestSoak::initTestCase()
{
    setUpWindowTests();
    m_bareChart = bareChart();
    QCOMPARE(m_bareChart.size(), QSize(980, 580));
}

// inClient is in the client area's coordinates. childAt finds the visible child there, or null
// where none lies, and mapFrom turns the point into the target's own coordinates, which mouseClick
// expects.
void TestSoak::clickAt(QPoint inClient)
{
    // The click lands on whatever lies on top there, as a user's would.
    QWidget *target = m_form->controls().clientArea->childAt(inClient);
    if (!target)
        target = m_form->controls().clientArea;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(m_form->controls().clientArea, inClient));
}

void TestSoak::keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, key, modifiers);
}

std::vector<TestSoak::Action> TestSoak::actions()
{
    // Gives 0 to n - 1; n must be above zero. The standard fixes the numbers of mt19937 but not
    // those of its distributions, so the plain remainder keeps a seed's draws the same with other
    // standard libraries.
    auto pick = [this](int n) { return int(m_random() % unsigned(n)); };
    auto keyOnBar = [pick](QScrollBar *bar) {
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        if (bar->isVisible()) {
            bar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bar, keys[pick(8)]);
        }
    };
    // Most actions cannot fail; those that can report what went wrong.
    const auto always = [](auto act) {
        return std::function<QString()>([act] {
            act();
            return QString();
        });
    };
    // The actions below keep this pointer, so the list must be built after the form and holds only
    // for that form.
    ChartTools *tools = m_form->chartTools();
    // Points are in client coordinates. The first two are button centres: Info lies at 872,612
    // with 89 x 25, which gives 872 + 44 = 916 and 612 + 12 = 624. The bars are hit at x 50 to 379
    // and 450 to 629, inside their ends.
    return {
        {"click Info", always([this] { clickAt(QPoint(916, 624)); })},
        {"click zum Programm", always([this] { clickAt(QPoint(512, 632)); })},
        {"click the curve switch", always([this] { clickAt(QPoint(712, 639)); })},
        {"click into the temperature bar", always([this, pick] { clickAt(QPoint(50 + pick(330), 650)); })},
        {"click into the zoom bar", always([this, pick] { clickAt(QPoint(450 + pick(180), 650)); })},
        {"key on the temperature bar", always([this, keyOnBar] { keyOnBar(m_form->controls().ScrollBar1); })},
        {"key on the zoom bar", always([this, keyOnBar] { keyOnBar(m_form->controls().ScrollBar3); })},
        {"Tab", always([this] { keyToFocus(Qt::Key_Tab); })},
        {"Shift+Tab", always([this] { keyToFocus(Qt::Key_Backtab, Qt::ShiftModifier); })},
        {"type into the temperature box", always([this, pick] {
             if (m_form->controls().Edit1->isVisible()) {
                 // With the Tab reason a line edit that gains the focus selects its text, so the
                 // typing replaces it; if the box already had the focus, the text goes in at the
                 // cursor.
                 m_form->controls().Edit1->setFocus(Qt::TabFocusReason);
                 QTest::keyClicks(m_form->controls().Edit1,
                                  QStringList{"7", "x", "12,5", " ", "K", "2", "0", "0", "35 000", "99999"}[pick(10)]);
             }
         })},
        {"Enter, Escape or Backspace in the temperature box", always([this, pick] {
             if (m_form->controls().Edit1->hasFocus()) {
                 QTest::keyClick(m_form->controls().Edit1,
                                 std::array{Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Home}[pick(4)]);
             }
             QToolTip::hideText();
         })},
        {"switch a chart tool", always([tools, pick] {
             std::array{tools->readOutAction(), tools->wienAction(), tools->lymanAction(),
                        tools->residualsAction()}[pick(4)]
                 ->trigger();
         })},
        {"pin the curve", always([tools] { tools->pinAction()->trigger(); })},
        {"remove the pinned curves", always([tools, pick] {
             // Seldom, so that pinned curves pile up.
             if (pick(3) == 0)
                 tools->unpinAction()->trigger();
         })},
        {"move the pointer over the chart",
         always([this, pick] { QTest::mouseMove(m_form->controls().PaintBox1, QPoint(pick(980), pick(580))); })},
        {"hide and show the window",
         [this] {
             m_form->hide();
             settle();
             m_form->show();
             if (!QTest::qWaitForWindowExposed(m_form.get()))
                 return QStringLiteral("window not shown again");
             // Hiding takes the activation away, and without an active window there is no focus
             // widget for the key actions and the focus checks.
             QApplication::setActiveWindow(m_form.get());
             return QString();
         }},
        {"resize the window", always([this, pick] { m_form->resize(1000 + pick(280), 700 + pick(300)); })},
        {"repaint the window", always([this] { m_form->update(); })},
    };
}

// Returns the first broken rule as text, or an empty string. The checks of state come first; the
// pixels are compared last and only while the window is visible.
QString TestSoak::brokenPromise()
{
    const ChartSettings settings = m_form->chartSettings();
    const bool curveOn = m_form->controls().CheckBox1->isChecked();
    // isVisibleTo asks whether the group would show if the window did, so the rule also holds
    // while the window is hidden.
    if (m_form->controls().Panel3->isVisibleTo(m_form.get()) != curveOn)
        return QStringLiteral("the settings group is not shown exactly when the switch is on");
    if (settings.kelvin < 10000 || settings.kelvin > 40000 || settings.zoom < 0 || settings.zoom > 1200)
        return QStringLiteral("settings out of range: %1 K, zoom %2").arg(settings.kelvin).arg(settings.zoom);

    // The keyboard acts on nothing the user cannot see.
    if (QWidget *focus = QApplication::focusWidget()) {
        if (!focus->isVisible())
            return QStringLiteral("the focus rests on the hidden %1").arg(focus->objectName());
        if (m_form->controls().Panel2->isVisible() && !m_form->controls().Panel2->isAncestorOf(focus))
            return QStringLiteral("the focus rests on %1 under the information screen").arg(focus->objectName());
    }

    // Unless someone is typing in it, the box shows the curve's temperature,
    // once there has been a curve.
    const QString readOut = m_form->controls().Edit1->text();
    if (!m_form->controls().Edit1->hasFocus() && !readOut.isEmpty() && readOut != QString::number(settings.kelvin))
        return QStringLiteral("the box shows %1 at %2 K").arg(readOut).arg(settings.kelvin);

    ChartTools *tools = m_form->chartTools();
    ChartOverlay *overlay = tools->overlay();
    if (tools->pinnedCurves().size() > CurveMapping::MaximumPins)
        return QStringLiteral("%1 pinned curves").arg(tools->pinnedCurves().size());
    // Compared by parts: GCC 12 takes an optional's comparison here for a
    // read of its unset value.
    const bool wienWanted = curveOn && tools->wienAction()->isChecked();
    // Presence is compared first. Once it agrees, wienWanted means that there is a value, so
    // value() cannot throw; the strip below is checked the same way.
    if (overlay->painted().wienMarkShown().has_value() != wienWanted
        || (wienWanted && overlay->painted().wienMarkShown().value() != settings.kelvin))
        return QStringLiteral("the Wien mark is not the curve's");
    const bool stripWanted = curveOn && tools->residualsAction()->isChecked();
    if (overlay->painted().residualsShown().has_value() != stripWanted
        || (stripWanted && !(overlay->painted().residualsShown().value() == settings)))
        return QStringLiteral("the residual strip is not the curve's");
    // Gathers what the overlay has to paint. It must agree with isShown, and it also picks how the
    // pixels are compared further down.
    const bool toolShown = overlay->painted().wienMarkShown() || overlay->painted().lymanMarks
        || !overlay->painted().pins.empty() || overlay->painted().guide.has_value()
        || overlay->painted().residualsShown().has_value() || overlay->focusRing().isValid();
    if (overlay->isShown() != toolShown)
        return QStringLiteral("the tools' overlay is shown with nothing to show, or hidden with something");

    if (!m_form->isVisible())
        return {};
    const QImage shown = shownChart(m_form.get());
    if (m_form->controls().Panel2->isVisible()) {
        if (hasCurveColour(shown))
            return QStringLiteral("curve pixels show through the information screen");
        return {};
    }
    const QImage expected = curveOn ? withCurve(m_bareChart, settings) : m_bareChart;
    QString difference;
    // Without tools the whole area must match. With them only pixels where the expected picture
    // differs from the bare chart are compared; with the switch off the two are the same picture,
    // so nothing is left to compare.
    if (!toolShown) {
        difference = imageDifference(shown, expected);
    } else {
        // With tools on, what lies under the live curve varies; the live
        // curve itself must be exact.
        for (int y = 0; y < expected.height() && difference.isEmpty(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (expected.pixel(x, y) != m_bareChart.pixel(x, y) && shown.pixel(x, y) != expected.pixel(x, y)) {
                    // A text in difference also stops the outer loop, which break alone would not.
                    difference = QStringLiteral("live curve pixel (%1, %2) covered").arg(x).arg(y);
                    break;
                }
    }
    if (!difference.isEmpty())
        return QStringLiteral("chart area at %1 K, zoom %2, switch %3: %4")
            .arg(settings.kelvin)
            .arg(settings.zoom)
            .arg(curveOn ? "on" : "off", difference);
    return {};
}

namespace {

// Gives 1500 when the variable is unset. A value that is not a number counts as 0, for which the
// loop makes no step.
int actionCount()
{
    return qEnvironmentVariableIsSet("TAVELIN_SOAK_ACTIONS") ? qEnvironmentVariableIntValue("TAVELIN_SOAK_ACTIONS")
                                                             : 1500;
}

} // namespace

void TestSoak::initMain()
{
    // Qt Test ends a test function after five minutes, which a long run
    // needs many times over: the limit grows with the actions, at several
    // times what one takes on a busy machine (about 15 ms), so that it still
    // catches a hang. Set by hand, QTEST_FUNCTION_TIMEOUT wins.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        constexpr qint64 BaseMilliseconds = 300'000;
        constexpr qint64 MillisecondsPerAction = 100;
        // By default 300000 + 100 * 1500 = 450000 ms, seven and a half minutes. A negative count
        // is taken as 0, so the limit does not fall below five minutes.
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(BaseMilliseconds + MillisecondsPerAction * std::max(actionCount(), 0)));
    }
}

void TestSoak::testRandomUserActionsKeepTheWindowConsistent()
{
    const int count = actionCount();
    // To replay a failure, set the seed from its message and at least as many actions as the step
    // it names; the count has no influence on the draws.
    const unsigned seed = qEnvironmentVariableIsSet("TAVELIN_SOAK_SEED")
        ? unsigned(qEnvironmentVariableIntValue("TAVELIN_SOAK_SEED"))
        : 20261216u;
    m_random.seed(seed);
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::setActiveWindow(m_form.get());

    std::vector<Action> all = actions();
    std::deque<QString> recent;
    for (int i = 1; i <= count; ++i) {
        const Action &action = all[m_random() % all.size()];
        QString broken = action.perform();
        recent.push_back(QString::fromLatin1(action.name));
        if (recent.size() > 8)
            recent.pop_front();
        if (broken.isEmpty())
            broken = brokenPromise();
        if (!broken.isEmpty()) {
            QStringList history(recent.begin(), recent.end());
            // The three texts go into one arg call, which fills their places in one pass. In
            // separate calls a %1 inside one text would be taken for a place by the next.
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2 (%3) broke it: %4\nlast actions: %5")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(QString::fromLatin1(action.name), broken, history.join(QStringLiteral(", ")))));
        }
    }
    qInfo("%d random actions from seed %u", count, seed);
    // The functions in all still point at the form, so none of them may be called after this.
    m_form.reset();
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
