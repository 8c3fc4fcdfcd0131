/*
 * Checks the wording made from a fit measure, both the describing sentence and the advice, against
 * exact strings in German and English. The two tests are table-driven: Qt Test runs each once per
 * row of the data function that shares its name, and the row supplies language, offset, tilt,
 * quality and expected text. The language is program-wide state, so it is installed before the
 * text is asked for and put back to German after each row.
 */
#include "fitstatement.h"
#include "language.h"

#include <QTest>

// The fit measure as a sentence, in both languages: the words for the signs,
// one decimal, and what rounds to zero said as fitting. The measure's values
// on Tavelin come from the measure's own test; here they are given.

Q_DECLARE_METATYPE(Language)

class TestFitStatement : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void testSentence_data();
    void testSentence();
    void testAdvice_data();
    void testAdvice();
};

void TestFitStatement::cleanup()
{
    // Runs after every row, even one whose QCOMPARE failed and returned early, so an English row
    // can't leak its language into the next.
    ProgramLanguage::install(Language::German);
}

void TestFitStatement::testSentence_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("quality");
    QTest::addColumn<QString>("sentence");

    const Language de = Language::German;
    const Language en = Language::English;
    // Values must follow the column order and match the column types exactly: 5.0 written as 5
    // would be an int and abort the run. The sign goes into the word and the amount is rounded, so
    // 3.04 reads "3,0 zu hoch".
    QTest::newRow("de too high, too steep")
        << de << 3.04 << 5.0 << 1.23
        << QStringLiteral("Anpassung 140–190 nm: Kurve 3,0\u00a0% zu hoch, fällt 5,0\u00a0% zu steil ab, Güte 1,2 (1 = "
                          "so gut, wie das Rauschen erlaubt).");
    QTest::newRow("de too low, too gentle")
        << de << -11.1317 << -8.609 << 10.3762
        << QStringLiteral("Anpassung 140–190 nm: Kurve 11,1\u00a0% zu tief, fällt 8,6\u00a0% zu flach ab, Güte 10,4 (1 "
                          "= so gut, wie das Rauschen erlaubt).");
    // Both amounts round to 0,0, so neither a number nor a direction may appear, whichever the
    // sign.
    QTest::newRow("de both within a twentieth of a percent, either sign")
        << de << -0.0263 << 0.049 << 0.9966
        << QStringLiteral("Anpassung 140–190 nm: Kurve in der Höhe passend, fällt wie die Daten ab, Güte 1,0 (1 = so "
                          "gut, wie das Rauschen erlaubt).");
    // A tilt beyond -100 keeps the same wording: -132.4873 becomes "132,5 zu flach".
    QTest::newRow("de a flat curve, a rising one")
        << de << -100.0 << -132.4873 << 93.2567
        << QStringLiteral("Anpassung 140–190 nm: Kurve 100,0\u00a0% zu tief, fällt 132,5\u00a0% zu flach ab, Güte 93,3 "
                          "(1 = so gut, wie das Rauschen erlaubt).");
    QTest::newRow("en too high, too steep")
        << en << 114.2294 << 0.1679 << 106.5415
        << QStringLiteral("Fit 140–190 nm: curve 114.2% too high, falls 0.2% too steeply, quality 106.5 (1 = as good "
                          "as the noise allows).");
    QTest::newRow("en too low, too gentle")
        << en << -0.3771 << -7.5272 << 2.243
        << QStringLiteral("Fit 140–190 nm: curve 0.4% too low, falls 7.5% too gently, quality 2.2 (1 = as good as the "
                          "noise allows).");
    QTest::newRow("en on the data")
        << en << 0.04 << -0.04 << 0.8
        << QStringLiteral("Fit 140–190 nm: curve at the data's height, falls as the data do, quality 0.8 (1 = as good "
                          "as the noise allows).");
}

void TestFitStatement::testSentence()
{
    QFETCH(Language, language);
    QFETCH(double, offset);
    QFETCH(double, tilt);
    QFETCH(double, quality);
    QFETCH(QString, sentence);

    ProgramLanguage::install(language);
    // Value-initialised, so a field the test doesn't set is zero, not garbage. The bins and zoom
    // set below are the same for every row and appear in no expected sentence.
    FitMeasure measure{};
    measure.offset = offset;
    measure.tilt = tilt;
    measure.quality = quality;
    measure.bins = 250;
    measure.fittedZoom = 280.0;
    QCOMPARE(FitStatement::text(measure), sentence);
}

// What a listener is told to do: the zoom for the height, the temperature for
// the slope (a curve too high is not too hot), and "in the noise" up to a
// quality of 1,5 as said, with one decimal.
void TestFitStatement::testAdvice_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("quality");
    QTest::addColumn<QString>("advice");

    const Language de = Language::German;
    const Language en = Language::English;
    QTest::newRow("de too high, too flat") << de << 49.6 << -3.1 << 40.2 << QStringLiteral("Zoom senken, wärmer.");
    QTest::newRow("de too low, too steep") << de << -2.0 << 4.0 << 3.0 << QStringLiteral("Zoom erhöhen, kühler.");
    // 0.04 rounds to zero, which drops the temperature half; 1.54 is said as 1,5 and still counts
    // as noise.
    QTest::newRow("de height only, quality 1,54 said 1,5")
        << de << 0.3 << 0.04 << 1.54 << QStringLiteral("Zoom senken. Im Rauschen (Güte bis 1,5).");
    // The mirror case: the height half drops out, and 1.55 is said as 1,6, just past the limit, so
    // no noise sentence follows.
    QTest::newRow("de slope only, quality 1,55 said 1,6") << de << -0.04 << -0.6 << 1.55 << QStringLiteral("Wärmer.");
    QTest::newRow("de on the data") << de << 0.0 << 0.0 << 0.98 << QStringLiteral("Passt. Im Rauschen (Güte bis 1,5).");
    QTest::newRow("en too high, too steep") << en << 10.0 << 2.0 << 5.0 << QStringLiteral("Lower the zoom, cooler.");
    QTest::newRow("en too low, too flat, in the noise")
        << en << -0.4 << -0.5 << 1.2 << QStringLiteral("Raise the zoom, warmer. In the noise (quality up to 1.5).");
}

void TestFitStatement::testAdvice()
{
    QFETCH(Language, language);
    QFETCH(double, offset);
    QFETCH(double, tilt);
    QFETCH(double, quality);
    QFETCH(QString, advice);

    ProgramLanguage::install(language);
    FitMeasure measure{};
    measure.offset = offset;
    measure.tilt = tilt;
    measure.quality = quality;
    measure.bins = 250;
    QCOMPARE(FitStatement::advice(measure), advice);
    // Without a measure the advice is empty, checked under each row's language.
    QCOMPARE(FitStatement::advice(std::nullopt), QString());
}

// Only strings are compared, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestFitStatement)
#include "tst_fitstatement.moc"
