/*
 * Changes the star shown through Ctrl+N, the code dialog, the menu's actions or the chart model
 * itself, then holds title, label, picture, accessible texts, caption and information page against
 * that star. Each test starts from a new maximised form on which init has pressed Button3 to bring
 * up the chart. Dialogs are served from a timer in useDialog, on which useCodeDialog and checkOnce
 * are built; both hand in a function that works on the dialog while it is open. Expected texts for
 * a new practice star are put together from its code, which is read back from the model.
 */
#include "chartsettings.h"
#include "checkdialog.h"
#include "curvemapping.h"
#include "language.h"
#include "resultactions.h"
#include "resultpicture.h"
#include "shownchart.h"
#include "staractions.h"
#include "starcodedialog.h"
#include "starpicture.h"
#include "testcode.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

// Practice stars in the window: the chart's menu shows a new one, opens one by
// its code or brings Tavelin back, and everything the window says of the
// chart follows the star shown.

class TestPracticeStar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testPracticeStarTakesTavelinsPlaceAndTavelinComesBackToThePixel();
    void testEachPracticeStarIsANewOne();
    void testOpeningACode_data();
    void testOpeningACode();
    void testAnswerCheckAndItsCountFollowTheStarShown();
    void testInformationPageNamesTheStarShown();

private:
    // Presses Ctrl+key and hands the modal dialog it opens to use, which
    // leaves it open or closes it; closes it afterwards where it is still
    // open. Whether a dialog came.
    bool useDialog(Qt::Key key, const std::function<void(QDialog *)> &use);
    // "Stern öffnen …" (Ctrl+O).
    void useCodeDialog(const std::function<void(StarCodeDialog *)> &use);
    QString checkOnce(int temperature, int uncertainty);
    // The code of the practice star shown, none for Tavelin.
    std::optional<StarCode> shownCode() const { return m_form->chartModel()->star().code(); }

    std::unique_ptr<TForm1> m_form;
    // Taken once in initTestCase and only compared with afterwards: the chart as it looks with
    // Tavelin and no curve.
    QImage m_bareChart;
};

void TestPracticeStar::initTestCase()
{
    setUpWindowTests();
    m_bareChart = bareChart();
    // In device pixels: twice the size on a screen of ratio 2.
    QVERIFY(!m_bareChart.isNull());
    // The ratio 980 to 580 multiplied out, so that whole numbers suffice. A picture of 1960 by
    // 1160 gives 1,136,800 on both sides.
    QCOMPARE(m_bareChart.height() * 980, m_bareChart.width() * 580);
    QVERIFY(m_bareChart.width() >= 980);
}

void TestPracticeStar::init()
{
    m_form = std::make_unique<TForm1>();
    m_form->showMaximized();
    // The window has to be on screen and active before the click below. A failure here leaves
    // init, and the test is not run.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QApplication::setActiveWindow(m_form.get());
    QTest::mouseClick(m_form->controls().Button3, Qt::LeftButton);
    settle();
}

void TestPracticeStar::cleanup()
{
    m_form.reset();
}

// The timer is started before the key press, because a dialog run with its own event loop keeps
// keyClick from returning until it is closed; only a timer can then reach it. The function given
// in runs at most once. The result is false when no modal dialog came up within the default time
// of qWaitFor.
bool TestPracticeStar::useDialog(Qt::Key key, const std::function<void(QDialog *)> &use)
{
    // Local on purpose of lifetime: it goes away with this call, and the connection with it, so
    // the references the lambda holds are never used after they end.
    QTimer user;
    connect(&user, &QTimer::timeout, qApp, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Too early, or nothing opened: the timer runs on and looks again 10 ms later.
        if (!dialog)
            return;
        // Stopped before use is called, because the key presses in there can process events, and
        // another tick would serve the same dialog twice. The stopped timer is also the sign that
        // a dialog came, which the last line waits for.
        user.stop();
        use(dialog);
        // A dialog that has accepted or closed itself is hidden by now. One still open is
        // rejected, so that it cannot block the window for the rest of the test.
        if (dialog->isVisible())
            dialog->reject();
    });
    user.start(10);
    // A window shortcut needs the active window and a focus inside it, which an earlier dialog may
    // have taken away.
    QApplication::setActiveWindow(m_form.get());
    m_form->controls().Button1->setFocus();
    QTest::keyClick(m_form->controls().Button1, key, Qt::ControlModifier);
    return QTest::qWaitFor([&user] { return !user.isActive(); });
}

void TestPracticeStar::useCodeDialog(const std::function<void(StarCodeDialog *)> &use)
{
    // Stays null when a dialog of another type opens. The first check tells whether any dialog
    // came, the second whether it was the right one. A failed check leaves only this function, and
    // the calling test goes on to its next line.
    StarCodeDialog *seen = nullptr;
    QVERIFY(useDialog(Qt::Key_O, [&](QDialog *dialog) {
        seen = qobject_cast<StarCodeDialog *>(dialog);
        if (seen)
            use(seen);
    }));
    QVERIFY(seen);
}

QString TestPracticeStar::checkOnce(int temperature, int uncertainty)
{
    // Comes back unchanged when no dialog or another one opened. It begins with none of the words
    // the callers look for, so their checks fail and print it.
    QString answer = QStringLiteral("no answer check");
    useDialog(Qt::Key_E, [&](QDialog *opened) {
        auto *dialog = qobject_cast<CheckDialog *>(opened);
        if (!dialog)
            return;
        dialog->temperatureBox()->setValue(temperature);
        dialog->uncertaintyBox()->setValue(uncertainty);
        // Return in the box gives the answer, and the label is read straight after it, before
        // useDialog closes the dialog.
        QTest::keyClick(dialog->uncertaintyBox(), Qt::Key_Return);
        answer = dialog->answerLabel()->text();
    });
    return answer;
}

void TestPracticeStar::testPracticeStarTakesTavelinsPlaceAndTavelinComesBackToThePixel()
{
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    // Turns 25,000 K into the scroll bar's own position, so the test can speak in kelvin.
    m_form->controls().ScrollBar1->setValue(ChartSettings{25000, 0}.temperaturePosition());
    // Taken with the curve on and the temperature set, before any star is changed: the picture
    // that has to come back later.
    const QImage tavelinWithCurve = shownChart(m_form.get());
    StarActions *stars = m_form->starActions();
    QVERIFY(stars->tavelinAction()->isChecked());

    QTest::keyClick(m_form->controls().Button1, Qt::Key_N, Qt::ControlModifier);
    // Has to stand before the next line, which reads the code out of the optional.
    QVERIFY(shownCode());
    const QString text = QString::fromStdString(shownCode()->text());
    QVERIFY(stars->practiceAction()->isChecked());
    QCOMPARE(m_form->controls().Label4->text(), QStringLiteral("UV-Spektrum von Übungsstern ") + text);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Tavelin - Spektrum – Übungsstern ") + text);
    // The label's white reaches over the whole title, on one line.
    QVERIFY(m_form->controls().Label4->width() >= m_form->controls().Label4->sizeHint().width());
    // Only the corner is fixed. The width follows the title and goes back to 184 once Tavelin is
    // shown again.
    QCOMPARE(m_form->controls().Label4->geometry().topLeft(), QPoint(24, 24));
    // The same interface is asked again after the return to Tavelin, so its texts have to follow
    // the star.
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(m_form->controls().PaintBox1);
    QCOMPARE(chart->text(QAccessible::Name), m_form->controls().Label4->text());
    const QString description = chart->text(QAccessible::Description);
    QVERIFY2(description.contains(QStringLiteral("Das UV-Spektrum von Übungsstern %1 über Wellenlängen").arg(text)),
             qPrintable(description));
    // The spaces in the number and before the unit are non-breaking ones. An ordinary space in the
    // description would not match.
    QVERIFY2(description.contains(QStringLiteral("Planck-Kurve 25\u00a0000\u00a0K")), qPrintable(description));
    // The star's own picture, the larger one drawn only for a screen that
    // needs it, and the curve still over it.
    QCOMPARE(m_form->controls().Image1->picture(), StarPicture::of(m_form->chartModel()->star().star()));
    const QImage practice = shownChart(m_form.get());
    if (m_form->devicePixelRatioF() > 1.0)
        QCOMPARE(m_form->controls().Image1->doubledPicture(), StarPicture::of(m_form->chartModel()->star().star(), 2));
    else
        QVERIFY(m_form->controls().Image1->doubledPicture().isNull());
    // The picture must have changed, otherwise the comparison of the curve's pixels below would
    // pass on an untouched chart.
    QVERIFY(practice != tavelinWithCurve);
    // The live curve's pixels are written over whatever star lies beneath.
    int curvePixels = 0;
    // Goes by the picture with Tavelin: wherever it has the colour of the curve's centre, the
    // practice picture must have it too. The other direction is not checked.
    for (int y = 0; y < practice.height(); ++y) {
        for (int x = 0; x < practice.width(); ++x) {
            if (tavelinWithCurve.pixel(x, y) == CurveMapping::LiveCurve.centre) {
                ++curvePixels;
                QCOMPARE(practice.pixel(x, y), CurveMapping::LiveCurve.centre);
            }
        }
    }
    // Guards the loop above, which would also pass if it found no pixel of the curve at all.
    QVERIFY(curvePixels > 900);
    const QString caption = ResultPicture::caption(m_form->resultActions()->scene());
    QVERIFY2(
        caption.startsWith(QStringLiteral("Übungsstern %1 – UV-Spektrum · Planck-Kurve 25\u00a0000\u00a0K").arg(text)),
        qPrintable(caption));

    m_form->starActions()->tavelinAction()->trigger();
    QVERIFY(!shownCode());
    QVERIFY(stars->tavelinAction()->isChecked());
    QCOMPARE(m_form->controls().Label4->text(), QStringLiteral("UV-Spektrum von Tavelin"));
    // The whole rectangle this time: the label has to shrink back from the longer title.
    QCOMPARE(m_form->controls().Label4->geometry(), QRect(24, 24, 184, 20));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Tavelin - Spektrum"));
    // The curve stays on: the description names it first, then the star.
    QVERIFY(chart->text(QAccessible::Description).contains(QStringLiteral(". Das UV-Spektrum von Tavelin über")));
    QCOMPARE(shownChart(m_form.get()), tavelinWithCurve);

    // And without the curve, as the window starts.
    QTest::mouseClick(m_form->controls().CheckBox1, Qt::LeftButton);
    QTest::keyClick(m_form->controls().Button1, Qt::Key_N, Qt::ControlModifier);
    // Shows that a star really was drawn without the curve, so that the comparison after the
    // return means something.
    QVERIFY(shownChart(m_form.get()) != m_bareChart);
    m_form->starActions()->tavelinAction()->trigger();
    QCOMPARE(shownChart(m_form.get()), m_bareChart);
}

void TestPracticeStar::testEachPracticeStarIsANewOne()
{
    QTest::keyClick(m_form->controls().Button1, Qt::Key_N, Qt::ControlModifier);
    const std::optional<StarCode> first = shownCode();
    QTest::keyClick(m_form->controls().Button1, Qt::Key_N, Qt::ControlModifier);
    const std::optional<StarCode> second = shownCode();
    // Both must hold a code before they are dereferenced below.
    QVERIFY(first && second);
    // One chance in 27 billion that this fails for good reason.
    QVERIFY(*first != *second);
    // The picture belongs to the second code and is not left over from the first.
    QCOMPARE(m_form->controls().Image1->picture(), StarPicture::of(second->star()));
}

void TestPracticeStar::testOpeningACode_data()
{
    QTest::addColumn<QString>("before"); // the star shown before; empty for Tavelin
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the star shown after; empty for Tavelin
    // The reason given for a refusal; empty where the code is accepted and the dialog closes.
    QTest::addColumn<QString>("message");

    QTest::newRow("a code as a teacher writes it") << QString() << "K7QF-2MXT"
                                                   << "K7QF-2MXT" << QString();
    // Case, outer spaces and the separator in the middle make no difference: \" k7qf 2mxt \" leads
    // to K7QF-2MXT.
    QTest::newRow("small letters and a space, over another practice star") << "X2WX-FTJ2"
                                                                           << " k7qf 2mxt "
                                                                           << "K7QF-2MXT" << QString();
    QTest::newRow("the star already shown") << "K7QF-2MXT"
                                            << "K7QF2MXT"
                                            << "K7QF-2MXT" << QString();
    QTest::newRow("nothing typed changes nothing")
        << QString() << QString() << QString() << "„“ ist kein Sterncode: Es steht kein Zeichen darin.";
    QTest::newRow("a letter O keeps the practice star")
        << "X2WX-FTJ2"
        << "K7QF-2MXO"
        << "X2WX-FTJ2"
        << "„K7QF-2MXO“ ist kein Sterncode: Das Zeichen „O“ kommt darin nicht vor, nur die Ziffern 2 bis 9 und die "
           "Buchstaben außer I, L und O.";
    // The characters are all allowed and there are eight of them, so only the check can tell: the
    // last two of K7QF-2MXT have changed places.
    QTest::newRow("two characters swapped keep Tavelin")
        << QString() << "K7QF-2MTX" << QString()
        << "„K7QF-2MTX“ ist kein Sterncode: Die Prüfung stimmt nicht; ein Zeichen ist vertippt, oder zwei sind "
           "vertauscht.";
    // Hyphens do not count. Eleven characters are typed, two of them hyphens, which leaves the 9
    // of the message.
    QTest::newRow("too long") << QString() << "K7QF-2MXT-2" << QString()
                              << "„K7QF-2MXT-2“ ist kein Sterncode: Er hat 9 Zeichen statt 8.";
}

void TestPracticeStar::testOpeningACode()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    // Set on the model directly, so that the dialog is opened only once, for the code under test.
    if (!before.isEmpty())
        m_form->chartModel()->setStar(ChartStar(testCode(before)));
    // Taken after the starting star is set, so these show the state that a refused code has to
    // leave alone.
    const QImage chartBefore = shownChart(m_form.get());
    const QString titleBefore = m_form->windowTitle();

    // Filled while the dialog is open and compared after it is gone. The state has to be read
    // inside the function, because useDialog rejects a dialog that is still open as soon as the
    // function returns.
    bool open = false;
    QString said;
    QString spoken;
    bool boxKeepsFocus = false;
    QString kept;
    useCodeDialog([&](StarCodeDialog *dialog) {
        // The dialog's own focus, whether or not the platform has made it
        // the active window yet.
        QCOMPARE(dialog->focusWidget(), dialog->codeBox());
        QVERIFY(!dialog->messageLabel()->isVisible());
        QTest::keyClicks(dialog->codeBox(), typed);
        QTest::keyClick(dialog->codeBox(), Qt::Key_Return);
        open = dialog->isVisible();
        said = dialog->messageLabel()->isVisible() ? dialog->messageLabel()->text() : QString();
        spoken = announced(dialog->codeBox());
        // The next keys still mend the code.
        boxKeepsFocus = dialog->focusWidget() == dialog->codeBox();
        kept = dialog->codeBox()->text();
    });

    // A refused code keeps the dialog open with its message, an accepted one closes it without a
    // word.
    QCOMPARE(open, !message.isEmpty());
    QCOMPARE(said, message);
    if (!message.isEmpty()) {
        QVERIFY(boxKeepsFocus);
        QCOMPARE(kept, typed);
        QCOMPARE(spoken, message);
    }
    if (shown.isEmpty())
        QVERIFY(!shownCode());
    else
        QCOMPARE(shownCode(), std::optional(testCode(shown)));
    QCOMPARE((shown.isEmpty() ? m_form->starActions()->tavelinAction() : m_form->starActions()->practiceAction())
                 ->isChecked(),
             true);
    // Also true when both are empty, which means Tavelin stayed. In the other branch shown holds a
    // code, since no row leads from a practice star back to Tavelin.
    if (shown == before) {
        QCOMPARE(m_form->windowTitle(), titleBefore);
        QCOMPARE(shownChart(m_form.get()), chartBefore);
    } else {
        QCOMPARE(m_form->controls().Label4->text(), QStringLiteral("UV-Spektrum von Übungsstern ") + shown);
    }
}

void TestPracticeStar::testAnswerCheckAndItsCountFollowTheStarShown()
{
    // Tavelin's answer is not ZZZZ-ZZZ6's: each answer fits one star. Its
    // key is 32,400 K, its maxima answer 22,320 K.
    m_form->chartModel()->setStar(ChartStar(testCode(QStringLiteral("ZZZZ-ZZZ6"))));
    // 32,600 K give or take 1,000 K reaches from 31,600 to 33,600 K and holds the key of 32,400 K.
    const QString near = checkOnce(32600, 1000);
    QVERIFY2(near.startsWith(QStringLiteral("Verträglich")), qPrintable(near));
    // From 21,000 to 23,000 K: this holds the maxima answer of 22,320 K but lies well below the
    // key, so it is refused as too low.
    const QString low = checkOnce(22000, 1000);
    QVERIFY2(low.startsWith(QStringLiteral("Nicht verträglich: Ihr Bereich")), qPrintable(low));
    QVERIFY2(low.contains(QStringLiteral("zu tief")), qPrintable(low));
    // Both answers count, the compatible one and the refused one.
    QCOMPARE(m_form->resultActions()->checksMade(), 2);
    const QString caption = ResultPicture::caption(m_form->resultActions()->scene());
    QVERIFY2(caption.startsWith(QStringLiteral("Übungsstern ZZZZ-ZZZ6 – UV-Spektrum")), qPrintable(caption));
    QVERIFY2(caption.contains(QStringLiteral(" · 2 Prüfungen")), qPrintable(caption));

    m_form->starActions()->tavelinAction()->trigger();
    // Tavelin has a count of its own, still at 0 after the two checks on the other star.
    QCOMPARE(m_form->resultActions()->checksMade(), 0);
    // The same numbers that fitted the practice star no longer fit, so the key has changed along
    // with the picture.
    const QString tavelin = checkOnce(32600, 1000);
    QVERIFY2(tavelin.startsWith(QStringLiteral("Nicht verträglich")), qPrintable(tavelin));
    QCOMPARE(m_form->resultActions()->checksMade(), 1);

    // Back to the practice star, by its code: its checks were kept.
    useCodeDialog([](StarCodeDialog *dialog) {
        QTest::keyClicks(dialog->codeBox(), QStringLiteral("ZZZZ-ZZZ6"));
        QTest::keyClick(dialog->codeBox(), Qt::Key_Return);
    });
    // The star set on the model and the one opened by typing its code share one count. Tavelin's
    // single check in between is not added to it.
    QCOMPARE(m_form->resultActions()->checksMade(), 2);
}

void TestPracticeStar::testInformationPageNamesTheStarShown()
{
    // Chosen while the chart is shown, the star is on the page when it opens.
    m_form->chartModel()->setStar(ChartStar(testCode(QStringLiteral("K7QF-2MXT"))));
    QTest::mouseClick(m_form->controls().Button1, Qt::LeftButton);
    QVERIFY(m_form->controls().Image2->isVisible());
    // Reads the document anew at each call, so the last comparison sees the heading as it stands
    // after the change of star.
    const auto heading = [this] { return m_form->controls().Image2->document()->firstBlock().text(); };
    QCOMPARE(heading(),
             QStringLiteral("Das UV-Spektrum von Übungsstern K7QF-2MXT und die Planck’sche Strahlungskurve"));
    // A copy of the text while the practice star is shown; the later change to Tavelin does not
    // touch it.
    const QString page = m_form->controls().Image2->document()->toPlainText();
    QVERIFY(page.contains(QStringLiteral("dieses Sterns auf etwa ±900")));
    // Its slope's curve peaks at 120.2 nm, in the trough.
    QVERIFY(page.contains(QStringLiteral("Verborgen im Tal der Lyman-α-Linie")));
    // And while the page is open.
    m_form->starActions()->tavelinAction()->trigger();
    QCOMPARE(heading(), QStringLiteral("Das UV-Spektrum von Tavelin und die Planck’sche Strahlungskurve"));
}

QTEST_MAIN(TestPracticeStar)
#include "tst_practicestar.moc"
