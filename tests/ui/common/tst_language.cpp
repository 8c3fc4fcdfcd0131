/*
 * Checks how the set of languages is derived from translation file names, how a locale name or a
 * command line code picks one of them, and which info page goes with the default locale. Each
 * "_data" slot fills the rows that the test of the same name fetches by column name. Where a list
 * of files or codes is passed in, the result does not depend on the translations built into the
 * program; the remaining tests ask the program itself. The default locale is shared by the whole
 * process, so it is put back between rows.
 */
#include "infopage.h"
#include "language.h"

#include <QLocale>
#include <QTest>

// The languages are found from the translations the program carries, so that
// a new one is a translation and a page, nothing else. The tables give a
// third language ("fr") as file names only: the program itself carries none.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void testCodesAreFoundInTheTranslations_data();
    void testCodesAreFoundInTheTranslations();
    void testProgramSpeaksGermanAndEnglish();
    void testLocaleNamePicksAFoundLanguage_data();
    void testLocaleNamePicksAFoundLanguage();
    void testCodeOfTheCommandLine_data();
    void testCodeOfTheCommandLine();
    void testPageOfTheLanguageElseGerman_data();
    void testPageOfTheLanguageElseGerman();
};

void TestLanguage::cleanup()
{
    // Runs after every data row, not just after every test, so a locale set for one page row never
    // reaches the next one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestLanguage::testCodesAreFoundInTheTranslations_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("codes");

    // German needs no translation file: it is in the list even when nothing is found.
    QTest::newRow("none: German alone") << QStringList() << QStringList{"de"};
    QTest::newRow("English") << QStringList{"tavelin_en.qm"} << QStringList{"de", "en"};
    // The codes do not keep the order of the files: "fr" comes before "en" here but after it in
    // the result, and German stays in front.
    QTest::newRow("a third language") << QStringList{"tavelin_fr.qm", "tavelin_en.qm"} << QStringList{"de", "en", "fr"};
    QTest::newRow("a country's own") << QStringList{"tavelin_pt_BR.qm", "tavelin_pt.qm"}
                                     << QStringList{"de", "pt", "pt_BR"};
    QTest::newRow("a German translation adds nothing") << QStringList{"tavelin_de.qm"} << QStringList{"de"};
    // Each name breaks the pattern in one place: the ending, the prefix, an empty code, text after
    // ".qm", text before the prefix, a space in the code, a hyphen for the underscore.
    QTest::newRow("other files are no languages")
        << QStringList{"tavelin_en.ts",  "qtbase_fr.qm",   "tavelin_.qm",  "tavelin_en.qm.orig",
                       "xtavelin_es.qm", "tavelin_e n.qm", "tavelin-it.qm"}
        << QStringList{"de"};
}

void TestLanguage::testCodesAreFoundInTheTranslations()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, codes);

    QCOMPARE(ProgramLanguage::codesIn(files), codes);
}

void TestLanguage::testProgramSpeaksGermanAndEnglish()
{
    // The inner parentheses are needed because the macro would otherwise split its arguments at
    // the comma within the braces. A newly carried translation has to be added to this list.
    QCOMPARE(ProgramLanguage::codes(), (QStringList{"de", "en"}));
}

void TestLanguage::testLocaleNamePicksAFoundLanguage_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("code");

    // As the program is: German and English.
    const QStringList program{"de", "en"};
    QTest::newRow("German") << program << "de_DE.UTF-8"
                            << "de";
    QTest::newRow("US English") << program << "en_US.UTF-8"
                                << "en";
    QTest::newRow("British English") << program << "en_GB"
                                     << "en";
    // Of a list separated by colons the first entry decides, although German is carried too.
    QTest::newRow("English as a list") << program << "en:de"
                                       << "en";
    // "C" and "POSIX" name no language, so they end at German, with or without a character set
    // behind them.
    QTest::newRow("C") << program << "C"
                       << "de";
    QTest::newRow("POSIX") << program << "POSIX"
                           << "de";
    QTest::newRow("C.UTF-8") << program << "C.UTF-8"
                             << "de";
    QTest::newRow("French, not carried") << program << "fr_FR.UTF-8"
                                         << "de";
    // With a third language and a country's own.
    const QStringList more{"de", "en", "fr", "pt", "pt_BR"};
    QTest::newRow("French, carried") << more << "fr_FR.UTF-8"
                                     << "fr";
    QTest::newRow("English beside a third") << more << "en_US.UTF-8"
                                            << "en";
    // The full code has to be tried before the bare language: "pt" stands earlier in the list and
    // would also fit "pt_BR.UTF-8". In the next row "pt_PT" is not in the list, so the country is
    // dropped and "pt" is found.
    QTest::newRow("Brazilian Portuguese before Portuguese") << more << "pt_BR.UTF-8"
                                                            << "pt_BR";
    QTest::newRow("Portuguese") << more << "pt_PT.UTF-8"
                                << "pt";
    QTest::newRow("Spanish, not carried") << more << "es_ES"
                                          << "de";
    QTest::newRow("German alone") << QStringList{"de"} << "en_US.UTF-8"
                                  << "de";
}

void TestLanguage::testLocaleNamePicksAFoundLanguage()
{
    QFETCH(QStringList, found);
    QFETCH(QString, value);
    QFETCH(QString, code);

    QCOMPARE(ProgramLanguage::fromLocaleName(value, found).code(), code);
}

void TestLanguage::testCodeOfTheCommandLine_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("known");

    QTest::newRow("de") << "de" << true;
    QTest::newRow("en") << "en" << true;
    // Unlike a locale name, a code must match exactly. Nothing is shortened or replaced by German:
    // "en_US" gives English as a locale name but no language here.
    QTest::newRow("a language not carried") << "fr" << false;
    QTest::newRow("capitals") << "EN" << false;
    QTest::newRow("with a country") << "en_US" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLanguage::testCodeOfTheCommandLine()
{
    QFETCH(QString, code);
    QFETCH(bool, known);

    const std::optional<Language> language = ProgramLanguage::fromCode(code);
    // This also guards the access below: on a mismatch QCOMPARE leaves the function, so an empty
    // optional is never dereferenced.
    QCOMPARE(language.has_value(), known);
    if (known)
        QCOMPARE(language->code(), code);
}

void TestLanguage::testPageOfTheLanguageElseGerman_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("page");

    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ":/infopage.html";
    // The language alone decides, not the country: Austria gets the same page as Germany.
    QTest::newRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria) << ":/infopage.html";
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << ":/infopage_en.html";
    QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << ":/infopage_en.html";
    QTest::newRow("French, which has no page") << QLocale(QLocale::French, QLocale::France) << ":/infopage.html";
}

void TestLanguage::testPageOfTheLanguageElseGerman()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, page);

    // resourcePath() takes no argument and goes by the default locale, so that has to be set
    // first.
    QLocale::setDefault(locale);
    QCOMPARE(InfoPage::resourcePath(), page);
}

// Runs without a GUI application, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
