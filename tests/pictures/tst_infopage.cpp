/*
 * Builds the program's window in German and in English and checks the information page in it three
 * ways: as the text a reader sees, as a laid-out and rendered page, and as the text and interfaces
 * handed to a screen reader. Table-driven tests pair a language with phrases; the page reaches
 * them through windowIn, and asRead or spokenText brings it into a form the phrases can be
 * compared with. Installed files and the command line help are also searched for the model star's
 * temperature. The last tests leave the window out and give small HTML documents to SpokenText
 * directly. The default locale and the installed program language are shared state, so code that
 * changes them puts the earlier locale or German back.
 */
#include "commandline.h"
#include "infopage.h"
#include "infopageview.h"
#include "language.h"
#include "modelstar.h"
#include "spokentext.h"
#include "tform1.h"

#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

// Lets a Language be stored in a QVariant, which is how Qt Test keeps the cells of a data table
// between addColumn and QFETCH.
Q_DECLARE_METATYPE(Language)

namespace {

// The window as the program builds it for a desktop in that language.
std::unique_ptr<TForm1> windowIn(const Language &language)
{
    // A default-constructed QLocale is a copy of the current default, so this remembers what has
    // to be put back. The changed default lasts just for the constructor of TForm1: work done on
    // the window afterwards runs under the old locale again.
    const QLocale before;
    // Any language other than English gives the German locale.
    QLocale::setDefault(QLocale(language == Language::English ? QLocale::English : QLocale::German));
    auto form = std::make_unique<TForm1>();
    QLocale::setDefault(before);
    return form;
}

// Text as a reader takes it in: soft hyphens are no letters, a no-break space
// is a space.
QString asRead(QString text)
{
    // Thin spaces such as U+2009 and U+202F are left as they are here; a test that wants to find
    // numbers grouped with them has to name them or call simplified() as well.
    return text.remove(QChar::SoftHyphen).replace(QChar::Nbsp, QLatin1Char(' '));
}

// The page's text as the window shows it, in one line.
QString pageText(const Language &language)
{
    // The window stays in a local variable so that it is alive while its document is read.
    // simplified() turns line ends and runs of white space into single spaces, so a phrase is
    // found even where it runs across a line or paragraph end, and a number grouped with a thin
    // space reads as if grouped with a plain one.
    const auto form = windowIn(language);
    return asRead(form->controls().Image2->document()->toPlainText()).simplified();
}

QString spokenText(QAccessibleInterface *page)
{
    // The caller must have an interface whose textInterface() is not null. The end offset is
    // exclusive, so the character count takes in the whole text.
    return page->textInterface()->text(0, page->textInterface()->characterCount());
}

// A file the program installs, as it stands in the sources.
QString installedText(const char *path)
{
    // TAVELIN_SOURCE_DIR has to be a string literal set by the build, since it is joined to the
    // slash at compile time. The path is relative to that directory.
    QFile file(QStringLiteral(TAVELIN_SOURCE_DIR "/") + QLatin1String(path));
    // A file that cannot be opened gives an empty text. The test searching these texts rejects an
    // empty one first, because no forbidden number could ever be found in it and the search would
    // pass for nothing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The help text is made while the wanted language is installed, so install must come before parse.
// German is installed again afterwards whatever was installed before, the same state the practice
// star test leaves behind.
QString helpText(const Language &language)
{
    ProgramLanguage::install(language);
    QString text = CommandLine::parse({QStringLiteral("tavelin"), QStringLiteral("--help")}).helpText;
    ProgramLanguage::install(Language::German);
    return text;
}

// Both titles are compared character by character with the document's heading and with the start
// of the spoken text, so the typographic apostrophe matters. The German one has 63 characters,
// which puts the page's second line at spoken offset 64.
const QString GermanTitle = QStringLiteral("Das UV-Spektrum von Tavelin und die Planck’sche Strahlungskurve");
const QString EnglishTitle = QStringLiteral("The UV spectrum of Tavelin and Planck’s radiation curve");

} // namespace

// The information page as the program shows it in the window: what it
// teaches, that it fits its place, and what a screen reader gets of it.
class TestInfoPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots as tests and calls the slot of the same name ending in _data
    // first to fill the table; the test then runs once for each row. A misspelt _data name would
    // leave its test without a table, and QFETCH would fail.
    void testPageStatesTheLessonsFacts_data();
    void testPageStatesTheLessonsFacts();
    void testPageTeachesTheStepsInOrder_data();
    void testPageTeachesTheStepsInOrder();
    void testPageLeavesOutWhatWouldMislead_data();
    void testPageLeavesOutWhatWouldMislead();
    void testPageLeavesTheTemperatureToFind_data();
    void testPageLeavesTheTemperatureToFind();
    void testInstalledTextsLeaveTheTemperatureToFind_data();
    void testInstalledTextsLeaveTheTemperatureToFind();
    void testPageFitsInsideItsFocusMarkWithoutScrolling_data();
    void testPageFitsInsideItsFocusMarkWithoutScrolling();
    void testPageNamesThePracticeStarWithItsOwnFigures_data();
    void testPageNamesThePracticeStarWithItsOwnFigures();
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
    // Kept out of the private slots, or Qt Test would run it as a test of its own.
    void addLanguages();
};

// Fills the whole table, the column and both rows, for tests that need nothing but the language. A
// test with further columns builds its own table, since the rows here hold a single value.
void TestInfoPage::addLanguages()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("German") << Language::German;
    QTest::newRow("English") << Language::English;
}

// The phrases are matched exactly, with dashes, Greek letters and typographic apostrophes, but
// with plain spaces where the page has no-break ones and without its soft hyphens. Rewording the
// page means changing the row that holds the old wording.
void TestInfoPage::testPageStatesTheLessonsFacts_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("phrase");

    const Language de = Language::German;
    // The 2 at the end of "Wasserstoffs2" is the second footnote's mark: plain text drops the
    // superscript and runs the digit into the word. For the same reason the subscript in "λmax"
    // further down stands directly behind its letter.
    QTest::newRow("de Lyman lines in the chart's order")
        << de << "Wasserstoffs2 bei 97,3 nm, 102,6 nm und 121,6 nm (Lyman-γ, -β und -α)";
    QTest::newRow("de series limit explained") << de << "Seriengrenze bei 91,2 nm, der kürzesten Wellenlänge";
    // Three rows tie the absorbers to separate limits, ozone to 300 nm, molecular oxygen to 200 nm
    // and nitrogen to 100 nm, so a page that moves one of them to another limit fails on its own
    // row.
    QTest::newRow("de atmosphere: ozone below 300 nm") << de << "verschluckt UV-Licht unter etwa 300 nm (Ozon;";
    QTest::newRow("de atmosphere: molecular oxygen below 200 nm")
        << de << "unter 200 nm auch molekularer Sauerstoff in den Schumann-Runge-Banden;";
    QTest::newRow("de atmosphere: nitrogen only below 100 nm") << de << "unter 100 nm auch Stickstoff)";
    QTest::newRow("de observed from space") << de << "Tavelins UV-Spektrum lässt sich nur aus dem Weltraum beobachten";
    QTest::newRow("de one model spectrum") << de << "keine Messung, sondern ein berechnetes Modellspektrum";
    QTest::newRow("de continuum explained") << de << "Kontinuum (die glatte Strahlung ohne Linien)";
    QTest::newRow("de data ranges") << de << "von etwa 93 bis 110 nm und von 115 nm bis über den Rand des Diagramms";
    QTest::newRow("de pieces scaled apart") << de << "unabhängig skaliert; ihre Höhen sind nicht vergleichbar";
    QTest::newRow("de unit of the read-out and the table")
        << de << "Messwerte, Kurve und Zoom zählen in Pixeln über der Nulllinie.";
    QTest::newRow("de maxima first, the naive answer")
        << de
        << "Verschieben Sie sie mit dem Regler Temperatur, bis die Maxima übereinstimmen; der Regler y-Achsen-Zoom "
           "verändert ihre Höhe. Das ist die naheliegende Antwort.";
    QTest::newRow("de slope with the height fitted again")
        << de
        << "Legen Sie die Kurve auf den langen, fast linienfreien Abfall von 140 bis 190 nm und passen Sie bei "
           "jeder Temperatur die Höhe neu an.";
    QTest::newRow("de the slope gives the temperature") << de << "Der Abfall gibt die Temperatur.";
    QTest::newRow("de Wien's law with a rounded constant") << de << "λmax ≈ 2,898 · 10⁶ nm·K / T";
    // The figure follows from the rounded constant in the row before: 2,898,000 nm·K / 10,000 K =
    // 289.8 nm, about 290 nm.
    QTest::newRow("de Wien's law for 10 000 K") << de << "(10 000 K: etwa 290 nm)";
    QTest::newRow("de cross-check on the slope's curve") << de << "Wo liegt es für Ihre Kurve vom Abfall?";
    QTest::newRow("de why the answers differ")
        << de
        << "Verborgen im Tal der Lyman-α-Linie, deren breiter Flügel die kurzwellige Seite senkt: Das scheinbare "
           "Maximum liegt bei längeren Wellenlängen, die Antworten weichen voneinander ab.";
    QTest::newRow("de uncertainty from two pinned curves")
        << de
        << "Halten Sie die wärmste und kühlste Kurve im Rauschband am Abfall (Abweichung zeigen) mit Kurve "
           "festhalten fest: T ist ihre Mitte, ΔT ihre halbe Differenz (aus festgehaltenen Kurven).";
    QTest::newRow("de limits: colour temperature")
        << de
        << "Grenzen: Die Atmosphäre eines Weißen Zwergs ist kein Schwarzer Körper; die Anpassung ergibt "
           "eine Farbtemperatur";
    // "3 bis 5 Pixel" holds for Tavelin's curve alone. The practice star test expects this range
    // to vanish from the page once another star is shown, so a change of wording here has to be
    // carried over there.
    QTest::newRow("de limits: the slope decides to 1 000 K")
        << de
        << "Am Abfall legt das Auge die Temperatur auf etwa ±1 000 K fest: So weit verschoben, weicht die neu "
           "angepasste Kurve um 3 bis 5 Pixel ab, bei 2,3 Pixel Rauschen.";
    QTest::newRow("de limits: model atmospheres") << de << "vergleichen die Linienprofile mit Modellatmosphären";
    QTest::newRow("de Planck's paper")
        << de
        << "M. Planck: Ueber das Gesetz der Energieverteilung im Normalspectrum. Annalen der Physik 309 "
           "(1901) 553–563.";
    QTest::newRow("de Lyman's paper, with Lyman-alpha alone")
        << de
        << "T. Lyman: The spectrum of hydrogen in the region of extremely short wave-length. Astrophysical "
           "Journal 23 (1906) 181–210 (Lyman-α; weitere Linien folgten bis 1914).";

    // The English numbers differ in form as well as in language: 97.3 instead of 97,3 and 10,000
    // instead of 10 000. The test of misleading phrases looks for the German grouping on the
    // English page.
    const Language en = Language::English;
    QTest::newRow("en Lyman lines in the chart's order")
        << en << "series2 of hydrogen at 97.3 nm, 102.6 nm and 121.6 nm (Lyman-γ, -β and -α)";
    QTest::newRow("en lines depart from a black body") << en << "make it depart from a black-body curve";
    QTest::newRow("en series limit explained") << en << "series limit at 91.2 nm, the shortest wavelength";
    QTest::newRow("en atmosphere: ozone below 300 nm") << en << "absorbs UV light below about 300 nm (ozone;";
    QTest::newRow("en atmosphere: molecular oxygen below 200 nm")
        << en << "below 200 nm also molecular oxygen, in the Schumann–Runge bands;";
    QTest::newRow("en atmosphere: nitrogen only below 100 nm") << en << "below 100 nm also nitrogen)";
    QTest::newRow("en observed from space") << en << "Tavelin’s UV spectrum can only be observed from space";
    QTest::newRow("en data ranges") << en << "from about 93 to 110 nm and from 115 nm to beyond the edge of the chart";
    QTest::newRow("en pieces scaled apart") << en << "scaled independently; their heights cannot be compared";
    QTest::newRow("en unit of the read-out and the table")
        << en << "Measured values, curve and zoom count in pixels above the zero line.";
    QTest::newRow("en maxima first, the naive answer")
        << en
        << "Move it with the Temperature scroll bar until the maxima coincide; the y-axis zoom scroll bar changes "
           "its height. This is the obvious answer.";
    QTest::newRow("en slope with the height fitted again")
        << en
        << "Fit the curve to the long, almost line-free slope from 140 to 190 nm, readjusting its height at "
           "every temperature.";
    QTest::newRow("en the slope gives the temperature") << en << "The slope gives the temperature.";
    QTest::newRow("en Wien's law with a rounded constant") << en << "λmax ≈ 2.898 × 10⁶ nm·K / T";
    QTest::newRow("en Wien's law for 10,000 K") << en << "(10,000 K: about 290 nm)";
    QTest::newRow("en cross-check on the slope's curve") << en << "Where does it lie for your curve on the slope?";
    QTest::newRow("en why the answers differ")
        << en
        << "Hidden in the Lyman-α trough, whose broad wing lowers the short-wavelength side: the apparent maximum "
           "lies at longer wavelengths, and the two answers differ.";
    QTest::newRow("en uncertainty from two pinned curves")
        << en
        << "With Pin Curve, pin the hottest and the coolest curves within the noise band (Show Deviation) on the "
           "slope: T is their midpoint, ΔT half their difference (From Pinned Curves).";
    QTest::newRow("en limits")
        << en << "Limits: A white dwarf’s atmosphere is not a black body; the fit gives a color temperature";
    QTest::newRow("en limits: the slope decides to 1,000 K")
        << en
        << "On the slope the eye can judge the temperature to about ±1,000 K: shifted that far, with its height "
           "fitted again, the curve moves by 3 to 5 pixels, against 2.3 pixels of noise.";
    QTest::newRow("en limits: model atmospheres") << en << "Astronomers fit model atmospheres to the line profiles";
    QTest::newRow("en Planck's paper") << en << "Annalen der Physik 309 (1901) 553–563.";
    QTest::newRow("en Lyman's paper, with Lyman-alpha alone")
        << en << "Astrophysical Journal 23 (1906) 181–210 (Lyman-α; the other lines followed by 1914).";
}

void TestInfoPage::testPageStatesTheLessonsFacts()
{
    QFETCH(Language, language);
    QFETCH(QString, phrase);

    // The search is case-sensitive. A window is built afresh for each row, so no row sees a page
    // another one has changed.
    QVERIFY2(pageText(language).contains(phrase), qPrintable(phrase));
}

// The steps are short extracts in the order the page must have them. Each should first occur at
// its own step, because the test looks at first occurrences: an earlier chance mention would count
// as the step's place.
void TestInfoPage::testPageTeachesTheStepsInOrder_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("steps");

    // The naive answer first, then the slope that gives the temperature, then
    // why the two differ, and last how sure the answer is.
    QTest::newRow("German") << Language::German
                            << QStringList{"bis die Maxima übereinstimmen",
                                           "Das ist die naheliegende Antwort",
                                           "Abfall von 140 bis 190 nm",
                                           "die Höhe neu an",
                                           "Der Abfall gibt die Temperatur",
                                           "Wien’schen Verschiebungsgesetz",
                                           "Verborgen im Tal der Lyman-α-Linie",
                                           "Kurve festhalten",
                                           "ΔT ihre halbe Differenz"};
    QTest::newRow("English") << Language::English
                             << QStringList{"until the maxima coincide",       "This is the obvious answer",
                                            "slope from 140 to 190 nm",        "readjusting its height",
                                            "The slope gives the temperature", "Wien’s displacement law",
                                            "Hidden in the Lyman-α trough",    "Pin Curve",
                                            "ΔT half their difference"};
}

void TestInfoPage::testPageTeachesTheStepsInOrder()
{
    QFETCH(Language, language);
    QFETCH(QStringList, steps);

    const QString page = pageText(language);
    // Starting at -1 lets the first step stand at the very beginning of the page, at index 0.
    qsizetype last = -1;
    for (const QString &step : steps) {
        const qsizetype at = page.indexOf(step);
        // One comparison catches both a missing and a misplaced step. indexOf gives -1 for a
        // missing one, which is never greater than last, as last is -1 or more; a step found at 40
        // after one found at 120 fails in the same way.
        QVERIFY2(at > last, qPrintable(step));
        last = at;
    }
}

void TestInfoPage::testPageLeavesOutWhatWouldMislead_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("phrase");

    const Language de = Language::German;
    // Nitrogen absorbs only below about 100 nm.
    QTest::newRow("de nitrogen with oxygen below 200 nm") << de << "Sauerstoff und Stickstoff";
    // The temperature of the apparent maximum is the naive answer.
    QTest::newRow("de cross-check back to the maxima") << de << "Welche Temperatur gehört zu Ihrem Maximum";
    // The lesson takes the temperature from the slope, so wording that makes the slope a mere
    // check on the maxima would turn the lesson round.
    QTest::newRow("de the slope as a mere check") << de << "Die Probe";
    QTest::newRow("de visible, as in visible light") << de << "sichtbare Maximum";
    // The unrounded form of the constant, 2,897,800 nm·K, which the page gives as 2.898 · 10⁶.
    QTest::newRow("de the program's Wien constant") << de << "2 897 800";

    const Language en = Language::English;
    QTest::newRow("en nitrogen with oxygen below 200 nm") << en << "oxygen and nitrogen";
    QTest::newRow("en cross-check back to the maxima") << en << "belongs to your maximum";
    QTest::newRow("en the slope as a mere check") << en << "slope check";
    QTest::newRow("en visible, as in visible light") << en << "visible maximum";
    QTest::newRow("en the program's Wien constant") << en << "2 897 800";
    QTest::newRow("en German number grouping") << en << "10 000";
    // The page uses American spelling, as in "color temperature" among the facts it must state.
    QTest::newRow("en British spelling") << en << "colour";
}

void TestInfoPage::testPageLeavesOutWhatWouldMislead()
{
    QFETCH(Language, language);
    QFETCH(QString, phrase);

    // pageText has already turned no-break and thin spaces into plain ones, so "10 000" is found
    // however the page groups it with a space.
    QVERIFY2(!pageText(language).contains(phrase), qPrintable(phrase));
}

void TestInfoPage::testPageLeavesTheTemperatureToFind_data()
{
    addLanguages();
}

void TestInfoPage::testPageLeavesTheTemperatureToFind()
{
    QFETCH(Language, language);

    // Finding the model star's temperature is the exercise; its curve's Wien
    // maximum would give it away in one division.
    const auto form = windowIn(language);
    // Without simplified() the thin spaces U+2009 and U+202F survive, so the spellings below list
    // them; the no-break space has become a plain one and needs no entry. The wavelengths in the
    // list come from Wien's law: 2,898,000 nm·K / 25,000 K = 115.9 nm, or 116 nm when rounded
    // further.
    const QString page = asRead(form->controls().Image2->document()->toPlainText());
    const QStringList spellings
        = {QStringLiteral("25000"),  QStringLiteral("25 000"),      QStringLiteral("25.000"),
           QStringLiteral("25,000"), QStringLiteral("25\u2009000"), QStringLiteral("25\u202f000"),
           QStringLiteral("115,9"),  QStringLiteral("115.9"),       QStringLiteral("116 nm"),
           QStringLiteral("116,0"),  QStringLiteral("116.0")};
    // These spellings are written out by hand, whereas the test of the installed texts derives its
    // numbers from ModelStar::Temperature. Another temperature for the model star needs a new list
    // here, its Wien maximum included.
    for (const QString &written : spellings)
        QVERIFY2(!page.contains(written), qPrintable(written));
}

void TestInfoPage::testInstalledTextsLeaveTheTemperatureToFind_data()
{
    QTest::addColumn<QString>("text");

    // The texts are read while the table is filled, and the whole text is the cell, so the test
    // itself treats files and help alike.
    QTest::newRow("manual page") << installedText("packaging/tavelin.1");
    QTest::newRow("metainfo") << installedText("packaging/org.tavelin.Spektrum.metainfo.xml");
    QTest::newRow("desktop entry") << installedText("packaging/org.tavelin.Spektrum.desktop");
    QTest::newRow("package description") << installedText("packaging/debian.cmake");
    QTest::newRow("German help") << helpText(Language::German);
    QTest::newRow("English help") << helpText(Language::English);
}

void TestInfoPage::testInstalledTextsLeaveTheTemperatureToFind()
{
    QFETCH(QString, text);

    // What a student can read without the program running, an example
    // included, must not hand over the answer either.
    QVERIFY(!text.isEmpty());
    // The number is taken apart so that it can be put together again with any separator between
    // the thousands and the rest.
    const int kelvin = int(ModelStar::Temperature);
    const QString thousands = QString::number(kelvin / 1000);
    // Filled with zeros to three digits, since the remainder alone would lose them: 12,040 gives
    // "12" and "040", not "40", and 25,000 gives "000", not "0".
    const QString rest = QStringLiteral("%1").arg(kelvin % 1000, 3, 10, QLatin1Char('0'));
    // Grouped as German, English or groff writes it, or not at all.
    const QStringList separators{"", " ", ",", ".", "\\ ", "\u00a0", "\u2009", "\u202f"};
    // These texts do not pass through asRead, so the no-break space has to be tried as a separator
    // of its own, next to groff's escaped space in the manual page.
    for (const QString &separator : separators) {
        const QString written = thousands + separator + rest;
        QVERIFY2(!text.contains(written), qPrintable(written));
    }
}

void TestInfoPage::testPageFitsInsideItsFocusMarkWithoutScrolling_data()
{
    addLanguages();
}

void TestInfoPage::testPageFitsInsideItsFocusMarkWithoutScrolling()
{
    QFETCH(Language, language);

    const auto form = windowIn(language);
    const QTextDocument *page = form->controls().Image2->document();
    QCOMPARE(form->controls().Image2->size(), QSize(InfoPage::Width, InfoPage::Height));
    // The document's height has to end above the lower stroke of the focus mark, so both the
    // mark's distance from the edge and its thickness are taken off the page's height.
    const int room = InfoPage::Height - InfoPageView::FocusMarkInset - InfoPageView::FocusMarkWidth;
    QVERIFY2(page->size().height() <= room, qPrintable(QString::number(page->size().height())));
    // No line wider than the page: nothing would scroll sideways either.
    QVERIFY2(page->idealWidth() <= InfoPage::Width, qPrintable(QString::number(page->idealWidth())));
}

void TestInfoPage::testPageNamesThePracticeStarWithItsOwnFigures_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("tavelins");
    QTest::addColumn<QString>("trough");

    // ZZZZ-ZZZ6: its step s is 1,042 K, the noise at 140 nm 2.27 pixels.
    QTest::newRow("German") << Language::German
                            << "Das UV-Spektrum von Übungsstern ZZZZ-ZZZ6 und die Planck’sche Strahlungskurve"
                            << "Am Abfall legt das Auge die Temperatur dieses Sterns auf etwa ±2 100 K fest: So weit "
                               "verschoben, weicht die neu angepasste Kurve bei 140 nm um etwa 4,6 Pixel ab, bei 2,3 "
                               "Pixel Rauschen."
                            << "3 bis 5 Pixel"
                            << "Verborgen links vom Tal der Lyman-α-Linie";
    // The noise of 2.27 pixels appears as 2.3, and ±2,100 K agrees with two steps of 1,042 K,
    // 2,084 K, to the nearest hundred. The English sentence is worded more briefly than the German
    // one, so the two rows cannot be derived from each other.
    QTest::newRow("English") << Language::English
                             << "The UV spectrum of Practice Star ZZZZ-ZZZ6 and Planck’s radiation curve"
                             << "On the slope the eye judges the temperature to about ±2,100 K: shifted that far and "
                                "refitted, the curve moves by 4.6 pixels at 140 nm, against 2.3 of noise."
                             << "3 to 5 pixels"
                             << "Hidden left of the Lyman-α trough";
}

// The page names the star shown and gives its own figures, still on one
// page; Tavelin's comes back as it was.
void TestInfoPage::testPageNamesThePracticeStarWithItsOwnFigures()
{
    QFETCH(Language, language);
    QFETCH(QString, title);
    QFETCH(QString, sentence);
    QFETCH(QString, tavelins);
    QFETCH(QString, trough);

    // windowIn puts the old locale back before it returns, but the page changes later, at the
    // setStar calls. Installing the language for the whole test keeps it in force for those as
    // well.
    ProgramLanguage::install(language);
    // A failing QVERIFY2 or QCOMPARE returns from the function at once, so a plain call at the end
    // would be skipped and leave later tests in the wrong language. The guard is declared before
    // the window, so it runs after the window is destroyed.
    const auto german = qScopeGuard([] { ProgramLanguage::install(Language::German); });
    const auto form = windowIn(language);
    // Taken before any star is set, as the state the page has to return to at the end.
    const QString original = form->controls().Image2->document()->toHtml();
    // The result of parse is dereferenced without a check, so the code in the literal has to be a
    // valid one.
    form->chartModel()->setStar(ChartStar(*StarCode::parse("ZZZZ-ZZZ6").code));
    const QTextDocument *page = form->controls().Image2->document();
    // The text is not put into one line here: the line break after the title shows that the title
    // is a paragraph of its own with nothing behind the star's name.
    const QString text = asRead(page->toPlainText());
    QVERIFY2(text.startsWith(title + QLatin1Char('\n')), qPrintable(text.left(120)));
    QVERIFY2(text.contains(sentence), qPrintable(text));
    // Tavelin's figure has to be replaced, not joined by the new one.
    QVERIFY(!text.contains(tavelins));
    // Its curve peaks at 89.5 nm, left of the Lyman alpha trough.
    QVERIFY2(text.contains(trough), qPrintable(text));
    const int room = InfoPage::Height - InfoPageView::FocusMarkInset - InfoPageView::FocusMarkWidth;
    QVERIFY2(page->size().height() <= room, qPrintable(QString::number(page->size().height())));
    QVERIFY2(page->idealWidth() <= InfoPage::Width, qPrintable(QString::number(page->idealWidth())));

    // A default-constructed ChartStar stands for Tavelin. Comparing the HTML rather than the plain
    // text also catches formatting that did not come back.
    form->chartModel()->setStar(ChartStar());
    QCOMPARE(form->controls().Image2->document()->toHtml(), original);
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
    const QTextDocument *page = form->controls().Image2->document();
    // The title must be the very first block; an empty paragraph before it would fail the
    // comparison of the text.
    const QTextBlock heading = page->begin();
    QCOMPARE(heading.text(), title);
    QCOMPARE(heading.blockFormat().headingLevel(), 1);
    // The alignment may carry vertical flags too, so just the horizontal part is compared.
    QCOMPARE(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Another font or size would break the lines elsewhere and could push the
    // footnotes off the page.
    const QFont titleFont = heading.begin().fragment().charFormat().font();
    QVERIFY(titleFont.bold());
    // QFontInfo describes the font really used, while QFont repeats what was asked for. On a
    // machine without the Liberation fonts a substitute is reported and the test fails, as it
    // should, because the line breaks would differ.
    QCOMPARE(QFontInfo(titleFont).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(titleFont).pixelSize(), 19);
    // find returns a null cursor if the word is missing. Otherwise the word is selected and the
    // cursor stands at its end, where charFormat gives the format of the character before it, the
    // word's last letter.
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

    // render is called without a window, so the default locale is set around the call itself, in
    // the same way as in windowIn.
    const QLocale before;
    QLocale::setDefault(QLocale(language == Language::English ? QLocale::English : QLocale::German));
    // RGB32 has no transparency, so pixel() gives opaque values that can be compared directly with
    // qRgb.
    const QImage page = InfoPage::render().convertToFormat(QImage::Format_RGB32);
    QLocale::setDefault(before);
    QCOMPARE(page.size(), QSize(InfoPage::Width, InfoPage::Height));
    // Text smoothed with coloured subpixels would fail here, as its edges are not grey.
    QVERIFY(page.allGray());

    // A blank page would leave this at 255. Requiring exactly 0 later shows that there is text and
    // that some of it is fully black rather than a faint grey.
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

// A phrase beginning with a line break demands that the note starts a line of its own; one ending
// with it demands that nothing follows on that line. The rows on columns check that the last
// sentence of one column leads straight to the first of the next.
void TestInfoPage::testScreenReaderGetsWordsNotLayoutCharacters_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("phrase");

    const Language de = Language::German;
    QTest::newRow("de mark in the text") << de << "Strahlungsgesetz (Fußnote 1), geschwächt";
    QTest::newRow("de mark after a word") << de << "Wasserstoffs (Fußnote 2) bei 97,3 nm";
    QTest::newRow("de first note") << de << "\nFußnote 1: M. Planck: Ueber das Gesetz";
    QTest::newRow("de second note") << de << "\nFußnote 2: T. Lyman: The spectrum";
    QTest::newRow("de notes right after the text") << de << "aus festgehaltenen Kurven).\nFußnote 1:";
    QTest::newRow("de hyphenated word whole") << de << "lichtschwache Begleiter";
    // The same formula stands among the page's facts as "λmax": the spoken text puts a space
    // before the subscript, which plain text does not.
    QTest::newRow("de subscript set off") << de << "λ max ≈ 2,898 · 10⁶ nm·K / T\n";
    QTest::newRow("de columns in reading order")
        << de << "mit Modellatmosphären.\nDie starken Absorptionslinien der Lyman-Serie";

    const Language en = Language::English;
    QTest::newRow("en mark in the text") << en << "Planck’s radiation law (footnote 1), dimmed";
    QTest::newRow("en mark after a word") << en << "Lyman series (footnote 2) of hydrogen";
    QTest::newRow("en first note") << en << "\nFootnote 1: M. Planck: Ueber das Gesetz";
    QTest::newRow("en second note") << en << "\nFootnote 2: T. Lyman: The spectrum";
    QTest::newRow("en notes right after the text") << en << "From Pinned Curves).\nFootnote 1:";
    QTest::newRow("en subscript set off") << en << "λ max ≈ 2.898 × 10⁶ nm·K / T\n";
    QTest::newRow("en columns in reading order") << en << "to the line profiles.\nThe strong absorption lines";
}

void TestInfoPage::testScreenReaderGetsWordsNotLayoutCharacters()
{
    QFETCH(Language, language);
    QFETCH(QString, phrase);

    const auto form = windowIn(language);
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(form->controls().Image2);
    QVERIFY(page && page->textInterface());
    const QString spoken = spokenText(page);
    // A screen reader can ask for the text as the interface's value or through the text interface;
    // both have to give the same words.
    QCOMPARE(page->text(QAccessible::Value), spoken);

    for (const QChar character : spoken) {
        // QTextDocument marks the beginning and end of tables and frames with characters from
        // U+FDD0 on. Unicode sets this block aside as noncharacters, so none of it may reach a
        // screen reader.
        QVERIFY2(character.unicode() < 0xfdd0 || character.unicode() > 0xfdef,
                 qPrintable(QString::number(character.unicode(), 16)));
        QVERIFY(character != QChar::SoftHyphen);
    }
    // Nothing but words at either end.
    QCOMPARE(spoken, spoken.trimmed());
    // No footnote mark glued to the word before it: "Wasserstoffs2".
    const QRegularExpression glued(QStringLiteral("\\p{L}\\d"));
    // A letter directly followed by a digit is taken for a glued mark. The superscript six in 10⁶
    // does not count, as it is not a decimal digit in Unicode, so the formula passes.
    QVERIFY2(!glued.match(spoken).hasMatch(), qPrintable(glued.match(spoken).captured()));
    // The replacement works on a copy, since spoken may keep its no-break spaces and is const; the
    // phrases are written with plain ones.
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
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(form->controls().Image2);
    QVERIFY(page);
    QCOMPARE(page->text(QAccessible::Name), name);
    QCOMPARE(page->role(), QAccessible::EditableText);
    // The role alone says editable text, so the read-only state is what tells a screen reader that
    // the page cannot be changed.
    QVERIFY(page->state().readOnly);
    QVERIFY(page->state().focusable);
    QVERIFY(spokenText(page).startsWith(title + QLatin1Char('\n')));

    // The heading is offered as the page's one child, so that a reader can find it as a heading
    // although its words are also part of the page's text.
    QCOMPARE(page->childCount(), 1);
    QAccessibleInterface *heading = page->child(0);
    QVERIFY(heading);
    QCOMPARE(heading->role(), QAccessible::Heading);
    QCOMPARE(heading->text(QAccessible::Name), title);
    // Parent and child must name each other, or a reader that steps down to the heading could not
    // find its way back.
    QCOMPARE(heading->parent(), page);
    QCOMPARE(page->indexOfChild(heading), 0);
}

void TestInfoPage::testScreenReaderFollowsCaretLinesAndSelection()
{
    const auto form = windowIn(Language::German);
    InfoPageView *view = form->controls().Image2;
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(view);
    QAccessibleTextInterface *text = page->textInterface();
    const QString spoken = spokenText(page);

    // The caret right behind the first footnote mark stands behind what is
    // read for it.
    const QTextCursor mark = view->document()->find(QStringLiteral("gesetz1"));
    // The mark is one character in the document, the digit 1 directly behind "gesetz", and find
    // leaves the cursor behind it.
    QVERIFY(!mark.isNull());
    view->setTextCursor(mark);
    // "(Fußnote 1)" has 11 characters, so adding 11 to its start gives the offset just behind the
    // closing bracket.
    const int behindMark = int(spoken.indexOf(QStringLiteral("(Fußnote 1)")) + 11);
    QCOMPARE(text->cursorPosition(), behindMark);

    // A caret set by the screen reader inside the words read for the mark
    // lands on the mark.
    text->setCursorPosition(behindMark - 3);
    // The offset three characters before the end of the title has no document position of its own.
    // It goes to the position before the mark, one less than the cursor found above.
    QCOMPARE(view->textCursor().position(), mark.position() - 1);

    // Lines are the page's lines, each with its line break.
    int start = -1;
    int end = -1;
    // Offset 5 is the V of "UV", inside the title. The title fits on one line of the page, so the
    // whole of it comes back, with its line break counted in.
    QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end), GermanTitle + QLatin1Char('\n'));
    QCOMPARE(start, 0);
    const QString secondLine = text->textAfterOffset(5, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, int(GermanTitle.size()) + 1);
    QVERIFY2(secondLine.startsWith(QStringLiteral("Tavelin ist der lichtschwache")), qPrintable(secondLine));
    // The start of the second line serves as the offset and is then overwritten with the start of
    // the line before it; this works because the offset is passed by value.
    QCOMPARE(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end), GermanTitle + QLatin1Char('\n'));
    QCOMPARE(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("Das"));

    // A selection made by the screen reader selects the page's text.
    const int from = int(spoken.indexOf(QStringLiteral("lichtschwache")));
    // "lichtschwache" has 13 letters and the end offset is exclusive, so the selection runs from
    // its first letter to just behind its last.
    text->setSelection(0, from, from + 13);
    // The document's own selection may hold soft hyphens that the spoken text leaves out, so they
    // are removed before comparing.
    QCOMPARE(view->textCursor().selectedText().remove(QChar::SoftHyphen), QStringLiteral("lichtschwache"));
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    // Reading the selection back has to give spoken offsets again, not document positions, which
    // the soft hyphens and the footnote mark would shift.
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
    // The cells and the paragraphs around the table end one line each, and the table itself adds
    // no empty line.
    QTest::newRow("table cells end lines")
        << "<p>oben</p><table><tr><td>links</td><td>rechts</td></tr></table><p>unten</p>"
        << "oben\nlinks\nrechts\nunten";
    // The title replaces the digit and is set off by a space in front, but none is added behind,
    // so the comma stays next to the bracket.
    QTest::newRow("titled mark read as its title, set off from the word")
        << "<p>Gesetz<sup title=\"(Fußnote 1)\">1</sup>, weiter</p>"
        << "Gesetz (Fußnote 1), weiter";
    // At the start of a paragraph there is no word to set the title off from, so no space is added
    // and the line begins with the title.
    QTest::newRow("titled mark opening a paragraph") << "<p>oben</p><p><sup title=\"Fußnote 1:\">1</sup> Planck</p>"
                                                     << "oben\nFußnote 1: Planck";
    QTest::newRow("subscript set off from its letter") << "<p>λ<sub>max</sub> = 1</p>"
                                                       << "λ max = 1";
    // The space already there is enough; a second one must not appear. Without a title the mark's
    // own digit is read.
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

// The added space takes offset 6 and the title's 11 characters 7 to 17, so crossing the
// one-character mark moves the position from 7 to 8 and the offset from 6 to 18. Positions 2 and 3
// share offset 2, as the soft hyphen between them is not spoken. Positions outside the document
// are held to its ends.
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
    // The offsets in the table count characters of exactly this text, so it is checked first; a
    // change in how the mark is read then shows up here and not as a puzzling number.
    QCOMPARE(spoken.text(), QStringLiteral("Gesetz (Fußnote 1) weiter"));
    QCOMPARE(spoken.offsetOf(position), offset);
}

// This is not a strict inverse of the other direction: offset 2 belongs to positions 2 and 3 and
// goes to 3, behind the soft hyphen, so position 2 does not come back. Offsets 6 and 10, the added
// space and the inside of the title, both go to 7, where the mark stands.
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

// The tests build widgets and ask for their accessible interfaces, so they need a full application
// object rather than the plain core one. The moc file is included at the end because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestInfoPage)
#include "tst_infopage.moc"
