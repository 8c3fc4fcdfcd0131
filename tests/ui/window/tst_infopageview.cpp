/*
 * Drives the information page of a real, maximised window with key presses, mouse clicks and
 * accessibility queries, and checks where focus, caret, clipboard and spoken text end up. Before
 * each test init builds a new form and points m_page at its Image2 control, so no test sees the
 * focus or selection another one left. The picture comparisons need the caret to stand still,
 * which initTestCase sees to before the first form exists. The arrow key test runs once for each
 * row of its data table, down and then up.
 */
#include "controlaccessibility.h"
#include "focusmark.h"
#include "infopageview.h"
#include "tform1.h"
#include "windowsetup.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <utility>

enum class Reading { Downwards, Upwards };
// Lets a Reading travel through the QVariant behind addColumn and QFETCH. The macro has to stand
// at global scope, so the enum is declared outside the unnamed namespace as well.
Q_DECLARE_METATYPE(Reading)

namespace {

// A frame of the given width lying just inside the edge of outer: the rectangle minus itself
// shrunk on all four sides. A 10 by 10 rectangle with width 1 loses its inner 8 by 8 and keeps 36
// pixels. When width eats up the whole rectangle, nothing is subtracted and all of outer comes
// back.
QRegion band(const QRect &outer, int width)
{
    return QRegion(outer).subtracted(QRegion(outer.adjusted(width, width, -width, -width)));
}

} // namespace

// The information page on the information screen, as a keyboard user meets it.
class TestInfoPageView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void testTabReachesThePageOnTheInformationScreen();
    void testClickGivesThePageTheFocus();
    void testFocusMarkShowsWhileThePageHasTheFocus();
    void testArrowKeysReadEveryLineInReadingOrder_data();
    void testArrowKeysReadEveryLineInReadingOrder();
    void testSelectedTextIsCopiedAsPlainWords();
    void testKeyOnThePageSpeaksTheProgramsKeysAndLeavesThePageAsItIs();
    void testScreenReaderFindsTheTitleAndItsLettersOnScreen();

private:
    QImage pageWithFocus(bool focused);

    std::unique_ptr<TForm1> m_form;
    // Not owned here. It is set by init and must not be used after cleanup has destroyed the form.
    InfoPageView *m_page = nullptr;
};

void TestInfoPageView::initTestCase()
{
    // A caret that does not blink, so that two pictures of the page compare.
    QApplication::setCursorFlashTime(0);
}

void TestInfoPageView::init()
{
    m_form = std::make_unique<TForm1>();
    // A failed check leaves init at once, and the test function is then not run, so no test meets
    // an m_page that was not set.
    QVERIFY(showMaximized(m_form.get()));
    m_page = m_form->controls().Image2;
    QVERIFY(m_form->controls().Panel2->isVisible());
}

void TestInfoPageView::cleanup()
{
    m_form.reset();
}

void TestInfoPageView::testTabReachesThePageOnTheInformationScreen()
{
    // A known starting point, so that the way to the page does not depend on which control had the
    // focus when the window came up.
    m_form->controls().Button1->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    // The limit of 20 presses ends the loop when Tab never gets to the page. The names gathered on
    // the way then show in the failure message.
    while (visited.size() < 20 && QApplication::focusWidget() != m_page) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QVERIFY2(m_page->hasFocus(), qPrintable(visited.join(QLatin1Char(' '))));
    // Reading starts at the title.
    QCOMPARE(m_page->textCursor().position(), 0);
    QCOMPARE(QAccessible::queryAccessibleInterface(m_page)->textInterface()->cursorPosition(), 0);
    // And Tab leaves it again instead of moving inside the page.
    QTest::keyClick(m_page, Qt::Key_Tab);
    QVERIFY(!m_page->hasFocus());
}

void TestInfoPageView::testClickGivesThePageTheFocus()
{
    // The focus is put elsewhere first, otherwise the click would prove nothing on a page that
    // already had it.
    m_form->controls().Button3->setFocus(Qt::OtherFocusReason);
    // In a scroll area the mouse events over the text arrive at the viewport, while the focus is
    // held by the page itself.
    QTest::mouseClick(m_page->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QVERIFY(m_page->hasFocus());
}

// Moves the focus for real and leaves it there. Both branches give the same focus reason, so two
// pictures differ by the focus alone. The RGB32 format makes every pixel opaque, which lets the
// tests compare with qRgb values directly.
QImage TestInfoPageView::pageWithFocus(bool focused)
{
    if (focused)
        m_page->setFocus(Qt::TabFocusReason);
    else
        m_form->controls().Button3->setFocus(Qt::TabFocusReason);
    return m_page->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestInfoPageView::testFocusMarkShowsWhileThePageHasTheFocus()
{
    const QImage without = pageWithFocus(false);
    const QImage with = pageWithFocus(true);
    // Also pins one picture pixel to one widget pixel. At a device pixel ratio of 2 the picture
    // would measure 1786 by 1102, and the rectangles below would miss the mark.
    QCOMPARE(with.size(), QSize(893, 551));

    const int inset = InfoPageView::FocusMarkInset;
    const int width = InfoPageView::FocusMarkWidth;
    const QRect outer = with.rect().adjusted(inset, inset, -inset, -inset);
    const QRegion mark = band(outer, width);
    // The white page on both sides of the mark: that is what it stands against.
    const QRegion surround
        = band(outer.adjusted(-1, -1, 1, 1), 1) + band(outer.adjusted(width, width, -width, -width), 1);
    // The caret is drawn only while the page has the focus, so a difference is allowed here too,
    // with 2 pixels to spare on each side.
    const QRect caret = m_page->cursorRect().adjusted(-2, -2, 2, 2);

    // The colour is read from the mark's own corner. The loop below then holds the rest of the
    // mark to it, and the check against white fails when no mark was drawn.
    const QRgb markColour = with.pixel(outer.topLeft());
    QVERIFY(markColour != qRgb(255, 255, 255));
    const double contrast = FocusMark::contrast(QColor(markColour), Qt::white);
    QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));

    // The order of the branches matters: mark first, then the white ring on both sides of it, then
    // the rest. The caret is excused only in the last branch, so a caret that ran into the mark or
    // its ring would still fail.
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QPoint at(x, y);
            const QString where = QStringLiteral("(%1, %2)").arg(x).arg(y);
            if (mark.contains(at)) {
                QVERIFY2(with.pixel(at) == markColour, qPrintable(where));
                QVERIFY2(without.pixel(at) == qRgb(255, 255, 255), qPrintable(where));
            } else if (surround.contains(at)) {
                QVERIFY2(with.pixel(at) == qRgb(255, 255, 255), qPrintable(where));
            } else if (!caret.contains(at)) {
                QVERIFY2(with.pixel(at) == without.pixel(at), qPrintable(where));
            }
        }
    }
}

void TestInfoPageView::testArrowKeysReadEveryLineInReadingOrder_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::newRow("Down from the top") << Reading::Downwards;
    QTest::newRow("Up from the bottom") << Reading::Upwards;
}

void TestInfoPageView::testArrowKeysReadEveryLineInReadingOrder()
{
    QFETCH(Reading, reading);

    const bool down = reading == Reading::Downwards;
    m_page->setFocus(Qt::TabFocusReason);
    // Ctrl+Home or Ctrl+End puts the caret at the very start or end, so the walk covers the whole
    // document.
    QTest::keyClick(m_page, down ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);

    // Each key press goes on by one line of text, through the left column
    // before the right one and on to the footnotes, until the caret stops.
    const QTextDocument *document = m_page->document();
    // Takes a block number only when it changes, which gives the order of the blocks visited. The
    // line count starts at 1 because the first line is reached without an arrow key.
    QList<int> blocks{m_page->textCursor().blockNumber()};
    int lines = 1;
    // The limit ends the walk if the caret never comes to rest.
    for (int presses = 0; presses < 500; ++presses) {
        const int before = m_page->textCursor().position();
        QTest::keyClick(m_page, down ? Qt::Key_Down : Qt::Key_Up);
        if (m_page->textCursor().position() == before)
            break;
        ++lines;
        if (m_page->textCursor().blockNumber() != blocks.last())
            blocks << m_page->textCursor().blockNumber();
    }

    // A line that goes on with a word broken at a soft hyphen is heard with
    // the line before it, so no key stops on it.
    QList<int> everyBlock;
    int everyLine = 0;
    int brokenWords = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block's length counts its closing separator, so an empty paragraph has length 1 and no
        // line to read.
        if (block.length() <= 1)
            continue;
        everyBlock << block.blockNumber();
        const QTextLayout *layout = block.layout();
        for (int line = 0; line < layout->lineCount(); ++line) {
            // The last character of the line before decides. If that line starts at 40 and has 10
            // characters, it is the one at 49. An empty line before would give an index outside
            // its own text, hence the check of its length.
            const QTextLine before = line > 0 ? layout->lineAt(line - 1) : QTextLine();
            if (before.isValid() && before.textLength() > 0
                && block.text().at(before.textStart() + before.textLength() - 1) == QChar::SoftHyphen)
                ++brokenWords;
            else
                ++everyLine;
        }
    }
    // The blocks were gathered in document order, while the walk upwards meets them the other way
    // round. The line count is the same both ways.
    if (!down)
        std::reverse(everyBlock.begin(), everyBlock.end());
    // Without at least one broken word the special case would go untested.
    QVERIFY(brokenWords > 0);
    QCOMPARE(blocks, everyBlock);
    QCOMPARE(lines, everyLine);
}

// The page has no room for the keys: a key speaks them, and only screen
// readers hear of that key.
void TestInfoPageView::testKeyOnThePageSpeaksTheProgramsKeysAndLeavesThePageAsItIs()
{
    m_page->setFocus(Qt::TabFocusReason);
    // Taken after the page got the focus, so that the focus mark is in both pictures.
    const QImage before = m_page->grab().toImage();
    const QString text = m_page->toPlainText();
    QVERIFY(QAccessible::queryAccessibleInterface(m_page)
                ->text(QAccessible::Description)
                .startsWith(QStringLiteral("H oder ? nennt die Tasten des Programms. ")));
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_H, Qt::NoModifier}, {Qt::Key_Question, Qt::ShiftModifier}}) {
        // Read anew for each key, as the key before has raised it. One more afterwards means that
        // the key was announced exactly once.
        const int count = ControlAccessibility::spoken().count;
        QTest::keyClick(m_page, key, modifiers);
        QCOMPARE(ControlAccessibility::spoken().count, count + 1);
        const QString &spoken = ControlAccessibility::spoken().last;
        QVERIFY2(spoken.startsWith(QStringLiteral("Tasten des Programms: F1 zeigt diese Seite, Escape führt zum "
                                                  "Programm")),
                 qPrintable(spoken));
        QVERIFY(spoken.contains(QStringLiteral("zu hoch oder zu tief behebt der Zoom, zu steil oder zu flach die "
                                               "Temperatur (kühler oder wärmer); im Rauschen liegt die Kurve bis "
                                               "Güte 1,5. F5 sagt die Anpassung wieder.")));
    }
    // The text shows whether a key typed something, the picture also whether the caret, the
    // selection or the scroll position moved.
    QCOMPARE(m_page->toPlainText(), text);
    QCOMPARE(m_page->grab().toImage(), before);
}

void TestInfoPageView::testSelectedTextIsCopiedAsPlainWords()
{
    m_page->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_page, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_page, Qt::Key_C, Qt::ControlModifier);

    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.startsWith(QStringLiteral("Das UV-Spektrum von Tavelin")), qPrintable(copied.left(40)));
    QVERIFY(copied.contains(QStringLiteral("lichtschwache Begleiter")));
    // A soft hyphen left inside any of these words would already break the match; the check below
    // covers the rest of the page.
    QVERIFY(copied.contains(
        QStringLiteral("Astrophysical Journal 23 (1906) 181–210 (Lyman-α; weitere Linien folgten bis 1914).")));
    QVERIFY(!copied.contains(QChar::SoftHyphen));
}

void TestInfoPageView::testScreenReaderFindsTheTitleAndItsLettersOnScreen()
{
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(m_page);
    QAccessibleInterface *heading = page->child(0);
    QVERIFY(heading);
    const QRect onScreen = page->rect();
    QCOMPARE(onScreen, QRect(m_page->mapToGlobal(QPoint(0, 0)), QSize(893, 551)));
    QVERIFY(onScreen.contains(heading->rect()));
    // There and back: the heading's rectangle gives a point, and that point has to lead to the
    // same heading.
    QCOMPARE(page->childAt(heading->rect().center().x(), heading->rect().center().y()), heading);

    // The title is centred: its first letter stands well inside the page, on
    // the first line, inside the heading.
    QAccessibleTextInterface *text = page->textInterface();
    const QRect first = text->characterRect(0);
    QVERIFY2(first.width() > 0 && first.height() > 0,
             qPrintable(QStringLiteral("%1 x %2").arg(first.width()).arg(first.height())));
    QVERIFY(heading->rect().contains(first));
    QVERIFY(first.left() > onScreen.left() + 100);
    QCOMPARE(text->offsetAtPoint(first.center()), 0);
    // Outside the text there is nothing to read.
    QCOMPARE(text->offsetAtPoint(onScreen.topLeft() + QPoint(2, 2)), -1);
}

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestInfoPageView)
#include "tst_infopageview.moc"
