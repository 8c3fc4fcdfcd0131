#include "infopage.h"
#include "infopageview.h"
#include "spokentext.h"
#include "tform1.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

enum class Language { German, English };
Q_DECLARE_METATYPE(Language)

namespace {

// The window as the program builds it for a desktop in that language.
std::unique_ptr<TForm1> windowIn(Language language)
{
    const QLocale before;
    QLocale::setDefault(QLocale(language == Language::English ? QLocale::English : QLocale::German));
    auto form = std::make_unique<TForm1>();
    QLocale::setDefault(before);
    return form;
}

// Text as a reader takes it in: soft hyphens are no letters, a no-break space
// is a space.
QString asRead(QString text)
{
    return text.remove(QChar::SoftHyphen).replace(QChar::Nbsp, QLatin1Char(' '));
}

QString spokenText(QAccessibleInterface *page)
{
    return page->textInterface()->text(0, page->textInterface()->characterCount());
}

const QString GermanTitle = QStringLiteral("Das UV-Spektrum von Tavelin und die Planck’sche Strahlungskurve");
const QString EnglishTitle = QStringLiteral("The UV spectrum of Tavelin and Planck’s radiation curve");

} // namespace

// The information page as the program shows it in the window: what it
// teaches, that it fits its place, and what a screen reader gets of it.
class TestInfoPage : public QObject
{
    Q_OBJECT

private slots:
    void testPageStatesTheLessonsFacts_data();
    void testPageStatesTheLessonsFacts();
    void testPageLeavesTheTemperatureToFind_data();
    void testPageLeavesTheTemperatureToFind();
    void testPageFitsInsideItsFocusMarkWithoutScrolling_data();
    void testPageFitsInsideItsFocusMarkWithoutScrolling();
    void testTitleIsACentredBoldHeadingInLiberationSans_data();
    void testTitleIsACentredBoldHeadingInLiberationSans();
    void testRenderedPageIsBlackOnWhiteAndComplete_data();
    void testRenderedPageIsBlackOnWhiteAndComplete();

    void testScreenReaderGetsWordsNotLayoutCharacters_data();
    void testScreenReaderGetsWordsNotLayoutCharacters();
    void testScreenReaderGetsTheTitleAsHeadingFirst_data();
    void testScreenReaderGetsTheTitleAsHeadingFirst();
    void testScreenReaderFollowsCaretLinesAndSelection();

    void testSpokenTextOfAFixture_data();
    void testSpokenTextOfAFixture();
    void testSpokenOffsetOfADocumentPosition_data();
    void testSpokenOffsetOfADocumentPosition();
    void testDocumentPositionOfASpokenOffset_data();
    void testDocumentPositionOfASpokenOffset();

private:
    void addLanguages();
};

void TestInfoPage::addLanguages()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("German") << Language::German;
    QTest::newRow("English") << Language::English;
}

void TestInfoPage::testPageStatesTheLessonsFacts_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("phrase");

    const Language de = Language::German;
    QTest::newRow("de Lyman alpha") << de << "121,6 nm (Lyman-α)";
    QTest::newRow("de Lyman beta") << de << "102,6 nm (Lyman-β)";
    QTest::newRow("de Lyman gamma") << de << "97,3 nm (Lyman-γ)";
    QTest::newRow("de series limit explained") << de << "Seriengrenze bei 91,2 nm, der kürzesten Wellenlänge";
    QTest::newRow("de atmosphere below 300 nm") << de
                                                << "verschluckt UV-Licht unter etwa 300 nm (Ozon, unter 200 nm "
                                                   "auch Sauerstoff und Stickstoff)";
    QTest::newRow("de space telescope") << de << "Spektroskopie braucht ein Weltraumteleskop";
    QTest::newRow("de one model spectrum") << de << "keine Messung, sondern ein berechnetes Modellspektrum";
    QTest::newRow("de continuum explained") << de << "Kontinuum (die glatte Strahlung ohne Linien)";
    QTest::newRow("de data ranges") << de << "von etwa 93 bis 110 nm und von 115 nm bis über den Rand des Diagramms";
    QTest::newRow("de pieces scaled apart") << de << "unabhängig skaliert, ihre Höhen sind nicht vergleichbar";
    QTest::newRow("de maxima first, on the long piece")
        << de
        << "passen Sie sie an das lange Stück an: Verschieben Sie sie mit dem Regler Temperatur nach links "
           "oder rechts, bis die Maxima übereinstimmen";
    QTest::newRow("de zoom scroll bar") << de << "Der Regler y-Achsen-Zoom verändert ihre Höhe";
    QTest::newRow("de slope check") << de << "fast linienfreien Abfall von 140 bis 190 nm und vergleichen Sie";
    QTest::newRow("de why they differ")
        << de << "Flügel der Lyman-α-Linie die kurzwellige Seite absenkt und so das sichtbare Maximum";
    QTest::newRow("de limits: colour temperature")
        << de
        << "Grenzen: Die Atmosphäre eines Weißen Zwergs ist kein Schwarzer Körper; die Anpassung ergibt "
           "eine Farbtemperatur";
    QTest::newRow("de limits: temperature and height") << de << "passt auch eine andere Temperatur mit anderer Höhe";
    QTest::newRow("de limits: model atmospheres") << de << "Modellatmosphären an die Linienprofile";
    QTest::newRow("de Wien's law with the program's constant") << de << "λmax = 2 897 800 nm·K / T";
    QTest::newRow("de Planck's paper")
        << de
        << "M. Planck: Ueber das Gesetz der Energieverteilung im Normalspectrum. Annalen der Physik 309 "
           "(1901) 553–563.";
    QTest::newRow("de Lyman's paper")
        << de
        << "T. Lyman: The spectrum of hydrogen in the region of extremely short wave-length. Astrophysical "
           "Journal 23 (1906) 181–210.";

    const Language en = Language::English;
    QTest::newRow("en Lyman lines") << en << "Lyman-α at 121.6 nm, Lyman-β at 102.6 nm and Lyman-γ at 97.3 nm";
    QTest::newRow("en series limit explained") << en << "series limit at 91.2 nm, the shortest wavelength";
    QTest::newRow("en atmosphere below 300 nm")
        << en << "absorbs UV light below about 300 nm (ozone, below 200 nm also oxygen and nitrogen)";
    QTest::newRow("en space telescope") << en << "spectroscopy needs a space telescope";
    QTest::newRow("en data ranges") << en << "from about 93 to 110 nm and from 115 nm to beyond the edge of the chart";
    QTest::newRow("en pieces scaled apart") << en << "scaled independently; their heights cannot be compared";
    QTest::newRow("en maxima first, on the long piece")
        << en
        << "fit it to the long piece: move it left or right with the Temperature scroll bar until the maxima "
           "coincide";
    QTest::newRow("en slope check") << en << "almost line-free slope from 140 to 190 nm and compare";
    QTest::newRow("en why they differ")
        << en << "wing of the Lyman-α line lowers the short-wavelength side and so shifts the visible maximum";
    QTest::newRow("en limits")
        << en << "Limits: A white dwarf’s atmosphere is not a black body; the fit gives a colour temperature";
    QTest::newRow("en limits: model atmospheres") << en << "model atmospheres to the line profiles";
    QTest::newRow("en Wien's law with the program's constant") << en << "λmax = 2 897 800 nm·K / T";
    QTest::newRow("en Planck's paper") << en << "Annalen der Physik 309 (1901) 553–563.";
    QTest::newRow("en Lyman's paper") << en << "Astrophysical Journal 23 (1906) 181–210.";
}

void TestInfoPage::testPageStatesTheLessonsFacts()
{
    QFETCH(Language, language);
    QFETCH(QString, phrase);

    const auto form = windowIn(language);
    const QString page = asRead(form->Image2->document()->toPlainText()).simplified();
    QVERIFY2(page.contains(phrase), qPrintable(phrase));
}

void TestInfoPage::testPageLeavesTheTemperatureToFind_data()
{
    addLanguages();
}

void TestInfoPage::testPageLeavesTheTemperatureToFind()
{
    QFETCH(Language, language);

    // Finding the model star's temperature is the exercise.
    const auto form = windowIn(language);
    const QString page = asRead(form->Image2->document()->toPlainText());
    const QStringList spellings
        = {QStringLiteral("25000"),  QStringLiteral("25 000"),      QStringLiteral("25.000"),
           QStringLiteral("25,000"), QStringLiteral("25\u2009000"), QStringLiteral("25\u202f000")};
    for (const QString &written : spellings)
        QVERIFY2(!page.contains(written), qPrintable(written));
}

void TestInfoPage::testPageFitsInsideItsFocusMarkWithoutScrolling_data()
{
    addLanguages();
}

void TestInfoPage::testPageFitsInsideItsFocusMarkWithoutScrolling()
{
    QFETCH(Language, language);

    const auto form = windowIn(language);
    const QTextDocument *page = form->Image2->document();
    QCOMPARE(form->Image2->size(), QSize(InfoPage::Width, InfoPage::Height));
    const int room = InfoPage::Height - InfoPageView::FocusMarkInset - InfoPageView::FocusMarkWidth;
    QVERIFY2(page->size().height() <= room, qPrintable(QString::number(page->size().height())));
    // No line wider than the page: nothing would scroll sideways either.
    QVERIFY2(page->idealWidth() <= InfoPage::Width, qPrintable(QString::number(page->idealWidth())));
}

void TestInfoPage::testTitleIsACentredBoldHeadingInLiberationSans_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("bodyWord");

    QTest::newRow("German") << Language::German << GermanTitle << "Begleiter";
    QTest::newRow("English") << Language::English << EnglishTitle << "companion";
}

void TestInfoPage::testTitleIsACentredBoldHeadingInLiberationSans()
{
    QFETCH(Language, language);
    QFETCH(QString, title);
    QFETCH(QString, bodyWord);

    const auto form = windowIn(language);
    const QTextDocument *page = form->Image2->document();
    const QTextBlock heading = page->begin();
    QCOMPARE(heading.text(), title);
    QCOMPARE(heading.blockFormat().headingLevel(), 1);
    QCOMPARE(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Another font or size would break the lines elsewhere and could push the
    // footnotes off the page.
    const QFont titleFont = heading.begin().fragment().charFormat().font();
    QVERIFY(titleFont.bold());
    QCOMPARE(QFontInfo(titleFont).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(titleFont).pixelSize(), 19);
    const QTextCursor body = page->find(bodyWord);
    QVERIFY(!body.isNull());
    QCOMPARE(QFontInfo(body.charFormat().font()).family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(QFontInfo(body.charFormat().font()).pixelSize(), 15);
}

void TestInfoPage::testRenderedPageIsBlackOnWhiteAndComplete_data()
{
    addLanguages();
}

void TestInfoPage::testRenderedPageIsBlackOnWhiteAndComplete()
{
    QFETCH(Language, language);

    const QLocale before;
    QLocale::setDefault(QLocale(language == Language::English ? QLocale::English : QLocale::German));
    const QImage page = InfoPage::render().convertToFormat(QImage::Format_RGB32);
    QLocale::setDefault(before);
    QCOMPARE(page.size(), QSize(InfoPage::Width, InfoPage::Height));
    QVERIFY(page.allGray());

    int darkest = 255;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
    }
    QCOMPARE(darkest, 0);
    // The last rows stay blank: nothing is cut off at the bottom edge.
    for (int y = page.height() - 6; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            QVERIFY2(page.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }
}

void TestInfoPage::testScreenReaderGetsWordsNotLayoutCharacters_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("phrase");

    const Language de = Language::German;
    QTest::newRow("de mark in the text") << de << "Strahlungsgesetz (Fußnote 1), geschwächt";
    QTest::newRow("de mark after a word") << de << "Wasserstoffs (Fußnote 2) bei 121,6 nm";
    QTest::newRow("de first note") << de << "\nFußnote 1: M. Planck: Ueber das Gesetz";
    QTest::newRow("de second note") << de << "\nFußnote 2: T. Lyman: The spectrum";
    QTest::newRow("de notes right after the text") << de << "Ihrem Maximum?\nFußnote 1:";
    QTest::newRow("de hyphenated word whole") << de << "lichtschwache Begleiter";
    QTest::newRow("de subscript set off") << de << "λ max = 2 897 800 nm·K / T.";
    QTest::newRow("de columns in reading order")
        << de << "die Linienprofile an.\nDie starken Absorptionslinien der Lyman-Serie";

    const Language en = Language::English;
    QTest::newRow("en mark in the text") << en << "Planck’s radiation law (footnote 1), weakened";
    QTest::newRow("en mark after a word") << en << "Lyman series (footnote 2) of hydrogen";
    QTest::newRow("en first note") << en << "\nFootnote 1: M. Planck: Ueber das Gesetz";
    QTest::newRow("en second note") << en << "\nFootnote 2: T. Lyman: The spectrum";
    QTest::newRow("en notes right after the text") << en << "your maximum?\nFootnote 1:";
    QTest::newRow("en subscript set off") << en << "λ max = 2 897 800 nm·K / T.";
    QTest::newRow("en columns in reading order") << en << "to the line profiles.\nThe strong absorption lines";
}

void TestInfoPage::testScreenReaderGetsWordsNotLayoutCharacters()
{
    QFETCH(Language, language);
    QFETCH(QString, phrase);

    const auto form = windowIn(language);
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(form->Image2);
    QVERIFY(page && page->textInterface());
    const QString spoken = spokenText(page);
    QCOMPARE(page->text(QAccessible::Value), spoken);

    for (const QChar character : spoken) {
        QVERIFY2(character.unicode() < 0xfdd0 || character.unicode() > 0xfdef,
                 qPrintable(QString::number(character.unicode(), 16)));
        QVERIFY(character != QChar::SoftHyphen);
    }
    // Nothing but words at either end.
    QCOMPARE(spoken, spoken.trimmed());
    // No footnote mark glued to the word before it: "Wasserstoffs2".
    const QRegularExpression glued(QStringLiteral("\\p{L}\\d"));
    QVERIFY2(!glued.match(spoken).hasMatch(), qPrintable(glued.match(spoken).captured()));
    QVERIFY2(QString(spoken).replace(QChar::Nbsp, QLatin1Char(' ')).contains(phrase), qPrintable(phrase));
}

void TestInfoPage::testScreenReaderGetsTheTitleAsHeadingFirst_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");

    QTest::newRow("German") << Language::German << GermanTitle << "Informationen zum Spektrum";
    QTest::newRow("English") << Language::English << EnglishTitle << "Information on the spectrum";
}

void TestInfoPage::testScreenReaderGetsTheTitleAsHeadingFirst()
{
    QFETCH(Language, language);
    QFETCH(QString, title);
    QFETCH(QString, name);

    const auto form = windowIn(language);
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(form->Image2);
    QVERIFY(page);
    QCOMPARE(page->text(QAccessible::Name), name);
    QCOMPARE(page->role(), QAccessible::EditableText);
    QVERIFY(page->state().readOnly);
    QVERIFY(page->state().focusable);
    QVERIFY(spokenText(page).startsWith(title + QLatin1Char('\n')));

    QCOMPARE(page->childCount(), 1);
    QAccessibleInterface *heading = page->child(0);
    QVERIFY(heading);
    QCOMPARE(heading->role(), QAccessible::Heading);
    QCOMPARE(heading->text(QAccessible::Name), title);
    QCOMPARE(heading->parent(), page);
    QCOMPARE(page->indexOfChild(heading), 0);
}

void TestInfoPage::testScreenReaderFollowsCaretLinesAndSelection()
{
    const auto form = windowIn(Language::German);
    InfoPageView *view = form->Image2;
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(view);
    QAccessibleTextInterface *text = page->textInterface();
    const QString spoken = spokenText(page);

    // The caret right behind the first footnote mark stands behind what is
    // read for it.
    const QTextCursor mark = view->document()->find(QStringLiteral("gesetz1"));
    QVERIFY(!mark.isNull());
    view->setTextCursor(mark);
    const int behindMark = int(spoken.indexOf(QStringLiteral("(Fußnote 1)")) + 11);
    QCOMPARE(text->cursorPosition(), behindMark);

    // A caret set by the screen reader inside the words read for the mark
    // lands on the mark.
    text->setCursorPosition(behindMark - 3);
    QCOMPARE(view->textCursor().position(), mark.position() - 1);

    // Lines are the page's lines, each with its line break.
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end), GermanTitle + QLatin1Char('\n'));
    QCOMPARE(start, 0);
    const QString secondLine = text->textAfterOffset(5, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, int(GermanTitle.size()) + 1);
    QVERIFY2(secondLine.startsWith(QStringLiteral("Tavelin ist der lichtschwache")), qPrintable(secondLine));
    QCOMPARE(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end), GermanTitle + QLatin1Char('\n'));
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("Das"));

    // A selection made by the screen reader selects the page's text.
    const int from = int(spoken.indexOf(QStringLiteral("lichtschwache")));
    text->setSelection(0, from, from + 13);
    QCOMPARE(view->textCursor().selectedText().remove(QChar::SoftHyphen), QStringLiteral("lichtschwache"));
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(start, from);
    QCOMPARE(end, from + 13);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
}

void TestInfoPage::testSpokenTextOfAFixture_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("soft hyphens left out") << "<p>Doppel&shy;stern&shy;system</p>"
                                           << "Doppelsternsystem";
    QTest::newRow("table cells end lines")
        << "<p>oben</p><table><tr><td>links</td><td>rechts</td></tr></table><p>unten</p>"
        << "oben\nlinks\nrechts\nunten";
    QTest::newRow("titled mark read as its title, set off from the word")
        << "<p>Gesetz<sup title=\"(Fußnote 1)\">1</sup>, weiter</p>"
        << "Gesetz (Fußnote 1), weiter";
    QTest::newRow("titled mark opening a paragraph") << "<p>oben</p><p><sup title=\"Fußnote 1:\">1</sup> Planck</p>"
                                                     << "oben\nFußnote 1: Planck";
    QTest::newRow("subscript set off from its letter") << "<p>λ<sub>max</sub> = 1</p>"
                                                       << "λ max = 1";
    QTest::newRow("superscript after a space as it is") << "<p>x <sup>2</sup></p>"
                                                        << "x 2";
    QTest::newRow("line break kept") << "<p>eins<br>zwei</p>"
                                     << "eins\nzwei";
}

void TestInfoPage::testSpokenTextOfAFixture()
{
    QFETCH(QString, html);
    QFETCH(QString, spoken);

    QTextDocument document;
    document.setHtml(html);
    QCOMPARE(SpokenText(document).text(), spoken);
}

// Document "Ge­setz¹ weiter": G e SHY s e t z ¹ space w e i t e r, end at 15;
// spoken "Gesetz (Fußnote 1) weiter", 25 characters.
static const QString MappedFixture = QStringLiteral("<p>Ge&shy;setz<sup title=\"(Fußnote 1)\">1</sup> weiter</p>");

void TestInfoPage::testSpokenOffsetOfADocumentPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("offset");

    QTest::newRow("start") << 0 << 0;
    QTest::newRow("before the soft hyphen") << 2 << 2;
    QTest::newRow("after the soft hyphen") << 3 << 2;
    QTest::newRow("before the mark, at the added space") << 7 << 6;
    QTest::newRow("after the mark, after its title") << 8 << 18;
    QTest::newRow("end") << 15 << 25;
    QTest::newRow("beyond the end") << 99 << 25;
    QTest::newRow("before the start") << -1 << 0;
}

void TestInfoPage::testSpokenOffsetOfADocumentPosition()
{
    QFETCH(int, position);
    QFETCH(int, offset);

    QTextDocument document;
    document.setHtml(MappedFixture);
    const SpokenText spoken(document);
    QCOMPARE(spoken.text(), QStringLiteral("Gesetz (Fußnote 1) weiter"));
    QCOMPARE(spoken.offsetOf(position), offset);
}

void TestInfoPage::testDocumentPositionOfASpokenOffset_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("position");

    QTest::newRow("start") << 0 << 0;
    QTest::newRow("at the left-out soft hyphen, behind it") << 2 << 3;
    QTest::newRow("at the added space, the mark") << 6 << 7;
    QTest::newRow("inside the title, the mark") << 10 << 7;
    QTest::newRow("after the title") << 18 << 8;
    QTest::newRow("end") << 25 << 15;
    QTest::newRow("before the start") << -4 << 0;
}

void TestInfoPage::testDocumentPositionOfASpokenOffset()
{
    QFETCH(int, offset);
    QFETCH(int, position);

    QTextDocument document;
    document.setHtml(MappedFixture);
    QCOMPARE(SpokenText(document).positionOf(offset), position);
}

QTEST_MAIN(TestInfoPage)
#include "tst_infopage.moc"
