/*
 * Runs short text scripts against a ChartModel and checks which aspects its changed signal names
 * and what the model then holds. apply() turns each step of a script into one setter call,
 * aspectNames() and state() turn a signal and the whole model into text, and the table rows
 * compare these texts. A row first runs a silent preparation, then the listened-to action, so the
 * order of connecting and applying matters. The residual strip has a test of its own, since
 * neither text form carries it. Another test covers ChartStar itself: its name, its temperature
 * and the sharing of its spectrum between copies.
 */
#include "chartmodel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Serves both as the code to parse and as the name the star must show. Several table rows spell it
// out in their expected text, so a change here has to be made there too.
const QString PracticeCode = QStringLiteral("X2WX-FTJ2");

ChartStar practiceStar()
{
    // The parse result is dereferenced unchecked, so PracticeCode has to be a code that
    // StarCode::parse accepts.
    return ChartStar(*StarCode::parse(PracticeCode.toStdString()).code);
}

// One step of what is done to the model, written as a user of it would say
// it: "kelvin 25000", "zoom 281", "settings 20000@300", "curve on", "wien off",
// "lyman on", "pin", "pin 20000@300", "unpin", "guide 300,200", "guide none",
// "star practice", "star Tavelin". Steps are separated by ";".
void apply(ChartModel &model, const QString &steps)
{
    // Skipping empty parts makes "" a script of no steps: a row with an empty "before" acts on a
    // fresh model.
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Trimming drops the blank after each ";". Verb and argument must be one space apart: the
        // split keeps empty parts, so with two spaces the argument would come out empty and "pin
        // 20000@300" would be taken for a plain "pin".
        const QStringList words = step.trimmed().split(QLatin1Char(' '));
        const QString &verb = words.constFirst();
        // value() gives an empty string where the step has no second word, as in "pin" or "unpin".
        const QString argument = words.value(1);
        // Reads "20000@300" as kelvin 20000 and zoom 300. The "@" must be there, since the second
        // part is indexed without a check.
        const auto settings = [](const QString &text) {
            const QStringList parts = text.split(QLatin1Char('@'));
            return ChartSettings{parts[0].toInt(), parts[1].toInt()};
        };
        // "kelvin" and "zoom" hand the other half back unchanged, as the model takes both at once.
        // Further down the order of the branches counts: the bare "pin" and "guide none" come
        // before their general forms, or "none" would be read as the point 0,0. For the switches
        // any word but "on" means off, and for "star" any word but "practice" means Tavelin.
        if (verb == QLatin1String("kelvin"))
            model.setSettings({argument.toInt(), model.settings().zoom});
        else if (verb == QLatin1String("zoom"))
            model.setSettings({model.settings().kelvin, argument.toInt()});
        else if (verb == QLatin1String("settings"))
            model.setSettings(settings(argument));
        else if (verb == QLatin1String("curve"))
            model.setCurveOn(argument == QLatin1String("on"));
        else if (verb == QLatin1String("wien"))
            model.setWienMark(argument == QLatin1String("on"));
        else if (verb == QLatin1String("lyman"))
            model.setLymanMarks(argument == QLatin1String("on"));
        else if (verb == QLatin1String("pin") && argument.isEmpty())
            model.pinCurve();
        else if (verb == QLatin1String("pin"))
            model.pin(settings(argument));
        else if (verb == QLatin1String("unpin"))
            model.unpinCurves();
        else if (verb == QLatin1String("guide") && argument == QLatin1String("none"))
            model.setGuide(std::nullopt);
        else if (verb == QLatin1String("guide"))
            model.setGuide(QPoint(argument.section(QLatin1Char(','), 0, 0).toInt(),
                                  argument.section(QLatin1Char(','), 1, 1).toInt()));
        else if (verb == QLatin1String("star"))
            model.setStar(argument == QLatin1String("practice") ? practiceStar() : ChartStar());
        else
            QTest::qFail(qPrintable(QStringLiteral("unknown step \"%1\"").arg(step)), __FILE__, __LINE__);
    }
}

// Names the aspects of one signal, joined by "|" in the order of the table below and not in the
// order they were set, so a change of star and pins reads "Star|Pins". An aspect that is not in
// the table leaves no trace in the text; one that the rows are to name has to be added there.
QString aspectNames(ChartModel::Aspects what)
{
    const std::pair<ChartModel::Aspect, const char *> names[] = {
        {ChartModel::Star, "Star"},   {ChartModel::Curve, "Curve"}, {ChartModel::CurveShown, "CurveShown"},
        {ChartModel::Marks, "Marks"}, {ChartModel::Pins, "Pins"},   {ChartModel::Guide, "Guide"},
    };
    QStringList shown;
    for (const auto &[aspect, name] : names)
        if (what & aspect)
            shown << QLatin1String(name);
    return shown.join(QLatin1Char('|'));
}

// Everything the model holds, in one line.
QString state(const ChartModel &model)
{
    // Each pin reads slot:kelvin@zoom, in the order the model lists them. The slot stands for the
    // pin's colour and can differ from its position: after a fourth pin the list starts with slot
    // 1 and ends with slot 0.
    QStringList pins;
    for (const PinnedCurve &pin : model.pins())
        pins << QStringLiteral("%1:%2@%3").arg(pin.slot).arg(pin.settings.kelvin).arg(pin.settings.zoom);
    // The temperature the mark stands at, or nothing, printed as "-". It is printed beside the
    // switch itself because the mark can be switched on and still not be shown.
    const std::optional<int> wien = model.wienMarkShown();
    const std::optional<QPoint> guide = model.guide();
    // The two numbers fill %1 and %2 one after the other. The seven texts then go in with a single
    // call, so nothing inside one of them can be mistaken for a place marker of the next.
    return QStringLiteral("%1@%2 curve %3 wien %4 shown %5 lyman %6 pins [%7] guide %8 star %9")
        .arg(model.settings().kelvin)
        .arg(model.settings().zoom)
        .arg(QLatin1String(model.curveOn() ? "on" : "off"), QLatin1String(model.wienMark() ? "on" : "off"),
             wien ? QString::number(*wien) : QStringLiteral("-"), QLatin1String(model.lymanMarks() ? "on" : "off"),
             pins.join(QLatin1Char(' ')),
             guide ? QStringLiteral("%1,%2").arg(guide->x()).arg(guide->y()) : QStringLiteral("none"),
             model.star().name());
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is run before its namesake and
// fills the table whose rows that one fetches.
class TestChartModel : public QObject
{
    Q_OBJECT

private slots:
    void testStartsAsTheWindowDoes();
    void testActionSaysWhatChanged_data();
    void testActionSaysWhatChanged();
    void testStarIsNamedAndKeepsItsSpectrum();
    void testResidualStripBelongsToTheCurve_data();
    void testResidualStripBelongsToTheCurve();
};

// Pins down the defaults that every row with an empty "before" builds on. If a default changes,
// the expected texts in the table below change with it.
void TestChartModel::testStartsAsTheWindowDoes()
{
    const ChartModel model;
    QCOMPARE(state(model),
             QStringLiteral("10000@419 curve off wien off shown - lyman off pins [] guide none star Tavelin"));
}

// "before" is applied unheard and "action" is listened to. "emitted" holds one entry per signal,
// in order, and "after" is the full text of state(), so a row also fails when an action touches
// something it should leave alone.
void TestChartModel::testActionSaysWhatChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QString>("after");

    // Begins with a space because it is appended directly to the guide's text.
    const QString tavelin = QStringLiteral(" star Tavelin");
    QTest::newRow("temperature") << ""
                                 << "kelvin 25000" << QStringList{"Curve"}
                                 << "25000@419 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    // Setting a value the model already holds must not be announced; the other "again" rows check
    // the same for the other setters.
    QTest::newRow("same temperature again")
        << "kelvin 25000"
        << "kelvin 25000" << QStringList{}
        << "25000@419 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    // Both values change in one call, so there is one signal and not one for each value.
    QTest::newRow("temperature and zoom at once, one change")
        << ""
        << "settings 20000@300" << QStringList{"Curve"}
        << "20000@300 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    QTest::newRow("same zoom again") << "zoom 281"
                                     << "zoom 281" << QStringList{}
                                     << "10000@281 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    QTest::newRow("curve on") << ""
                              << "curve on" << QStringList{"CurveShown"}
                              << "10000@419 curve on wien off shown - lyman off pins [] guide none" + tavelin;
    QTest::newRow("curve on again") << "curve on"
                                    << "curve on" << QStringList{}
                                    << "10000@419 curve on wien off shown - lyman off pins [] guide none" + tavelin;
    QTest::newRow("curve off") << "curve on"
                               << "curve off" << QStringList{"CurveShown"}
                               << "10000@419 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    // The switch changes and is announced, but without the curve there is no mark to show, hence
    // "shown -".
    QTest::newRow("wien mark without the curve, not shown")
        << ""
        << "wien on" << QStringList{"Marks"}
        << "10000@419 curve off wien on shown - lyman off pins [] guide none" + tavelin;
    QTest::newRow("wien mark with the curve, shown at its temperature")
        << "curve on; kelvin 25000"
        << "wien on" << QStringList{"Marks"}
        << "25000@419 curve on wien on shown 25000 lyman off pins [] guide none" + tavelin;
    // Only Curve is said although the shown mark moves from 10000 to 31000, so a listener that
    // draws the mark has to heed Curve as well as Marks.
    QTest::newRow("wien mark moves with the temperature")
        << "curve on; wien on"
        << "kelvin 31000" << QStringList{"Curve"}
        << "31000@419 curve on wien on shown 31000 lyman off pins [] guide none" + tavelin;
    QTest::newRow("wien mark on again") << "wien on"
                                        << "wien on" << QStringList{}
                                        << "10000@419 curve off wien on shown - lyman off pins [] guide none" + tavelin;
    QTest::newRow("lyman marks") << "wien on"
                                 << "lyman on" << QStringList{"Marks"}
                                 << "10000@419 curve off wien on shown - lyman on pins [] guide none" + tavelin;
    // The first step repeats what "before" has set and is silent; only the second is announced,
    // hence a single Marks for two steps.
    QTest::newRow("lyman marks off again")
        << "lyman on"
        << "lyman on; lyman off" << QStringList{"Marks"}
        << "10000@419 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    // pinCurve() pins what is on show, so with the curve off it neither adds a pin nor says
    // anything.
    QTest::newRow("pin while the curve is off")
        << "kelvin 25000"
        << "pin" << QStringList{} << "25000@419 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    QTest::newRow("pin the curve") << "curve on; settings 25000@281"
                                   << "pin" << QStringList{"Pins"}
                                   << "25000@281 curve on wien off shown - lyman off pins [0:25000@281] guide none"
            + tavelin;
    // Pins are not compared with each other: equal settings take a second slot.
    QTest::newRow("pin the same curve twice, both kept")
        << "curve on; settings 25000@281; pin"
        << "pin" << QStringList{"Pins"}
        << "25000@281 curve on wien off shown - lyman off pins [0:25000@281 1:25000@281] guide none" + tavelin;
    QTest::newRow("three pins, one colour each")
        << "curve on; kelvin 11000; pin; kelvin 12000; pin; kelvin 13000"
        << "pin" << QStringList{"Pins"}
        << "13000@419 curve on wien off shown - lyman off pins [0:11000@419 1:12000@419 2:13000@419] guide none"
            + tavelin;
    // The pins are listed by age while the slots are reused. The fourth pin drops 11000, takes
    // over its slot 0 and goes to the end, so the slots read 1, 2, 0.
    QTest::newRow("fourth pin replaces the oldest, in its colour")
        << "curve on; kelvin 11000; pin; kelvin 12000; pin; kelvin 13000; pin; kelvin 14000"
        << "pin" << QStringList{"Pins"}
        << "14000@419 curve on wien off shown - lyman off pins [1:12000@419 2:13000@419 0:14000@419] guide none"
            + tavelin;
    // The turn goes on round the slots: the fifth pin takes slot 1 from 12000, now the oldest, and
    // the list reads 2, 0, 1.
    QTest::newRow("fifth pin replaces the next oldest")
        << "curve on; kelvin 11000; pin; kelvin 12000; pin; kelvin 13000; pin; kelvin 14000; pin; kelvin 15000"
        << "pin" << QStringList{"Pins"}
        << "15000@419 curve on wien off shown - lyman off pins [2:13000@419 0:14000@419 1:15000@419] guide none"
            + tavelin;
    // Unlike pinCurve(), pin() is given its settings, so it works with the curve off and leaves
    // the model's own 10000@419 as it was.
    QTest::newRow("pin given settings without the curve")
        << ""
        << "pin 20000@300" << QStringList{"Pins"}
        << "10000@419 curve off wien off shown - lyman off pins [0:20000@300] guide none" + tavelin;
    QTest::newRow("unpin") << "curve on; pin; kelvin 20000; pin"
                           << "unpin" << QStringList{"Pins"}
                           << "20000@419 curve on wien off shown - lyman off pins [] guide none" + tavelin;
    QTest::newRow("unpin with nothing pinned")
        << "curve on"
        << "unpin" << QStringList{} << "10000@419 curve on wien off shown - lyman off pins [] guide none" + tavelin;
    // Unpinning also starts the slots afresh: after two pins in slots 0 and 1 the next one takes
    // 0, not 2.
    QTest::newRow("after unpinning the first colour again")
        << "curve on; pin; pin; unpin; kelvin 30000"
        << "pin" << QStringList{"Pins"}
        << "30000@419 curve on wien off shown - lyman off pins [0:30000@419] guide none" + tavelin;
    QTest::newRow("guide") << ""
                           << "guide 300,200" << QStringList{"Guide"}
                           << "10000@419 curve off wien off shown - lyman off pins [] guide 300,200" + tavelin;
    QTest::newRow("guide at the same point")
        << "guide 300,200"
        << "guide 300,200" << QStringList{}
        << "10000@419 curve off wien off shown - lyman off pins [] guide 300,200" + tavelin;
    QTest::newRow("guide gone") << "guide 300,200"
                                << "guide none" << QStringList{"Guide"}
                                << "10000@419 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    // There are no pins on either star, so Star is said alone; the rows with pins below expect
    // Star and Pins together in one signal.
    QTest::newRow("practice star")
        << ""
        << "star practice" << QStringList{"Star"}
        << "10000@419 curve off wien off shown - lyman off pins [] guide none star X2WX-FTJ2";
    QTest::newRow("practice star again") << "star practice"
                                         << "star practice" << QStringList{}
                                         << "10000@419 curve off wien off shown - lyman off pins [] guide none star "
                                            "X2WX-FTJ2";
    QTest::newRow("back to Tavelin") << "star practice"
                                     << "star Tavelin" << QStringList{"Star"}
                                     << "10000@419 curve off wien off shown - lyman off pins [] guide none" + tavelin;
    // Only the pins belong to the star. Temperature, zoom and the curve's switch carry over to the
    // new one.
    QTest::newRow("a new star starts without the pins of the one before")
        << "curve on; pin; kelvin 20000; pin"
        << "star practice" << QStringList{"Star|Pins"}
        << "20000@419 curve on wien off shown - lyman off pins [] guide none star X2WX-FTJ2";
    // The pin at 30000 stays with the practice star and does not appear here, while the
    // temperature of 30000 set there remains.
    QTest::newRow("the star's own pins come back with it")
        << "curve on; pin; kelvin 20000; pin; star practice; kelvin 30000; pin"
        << "star Tavelin" << QStringList{"Star|Pins"}
        << "30000@419 curve on wien off shown - lyman off pins [0:10000@419 1:20000@419] guide none" + tavelin;
    // Each star also goes on with its own slots: the practice star has slot 0 in use, so its next
    // pin takes 1, whatever Tavelin's pins occupy.
    QTest::newRow("and the other star's with that, in their colours")
        << "curve on; pin; kelvin 20000; pin; star practice; kelvin 30000; pin; star Tavelin"
        << "star practice; pin" << QStringList{"Star|Pins", "Pins"}
        << "30000@419 curve on wien off shown - lyman off pins [0:30000@419 1:30000@419] guide none star X2WX-FTJ2";
    // The unpin clears the practice star's list alone. The way back leads from no pins to one, so
    // Pins is said with Star.
    QTest::newRow("unpinned on one star, kept on the other")
        << "curve on; pin; star practice; pin; unpin"
        << "star Tavelin" << QStringList{"Star|Pins"}
        << "10000@419 curve on wien off shown - lyman off pins [0:10000@419] guide none" + tavelin;
    QTest::newRow("one change after another, each said once")
        << ""
        << "curve on; kelvin 25000; wien on; pin; guide 1,2"
        << QStringList{"CurveShown", "Curve", "Marks", "Pins", "Guide"}
        << "25000@419 curve on wien on shown 25000 lyman off pins [0:25000@419] guide 1,2" + tavelin;
}

// Connects only after "before" has been applied, so that the signals of the preparation are not
// counted.
void TestChartModel::testActionSaysWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QStringList, emitted);
    QFETCH(QString, after);

    ChartModel model;
    apply(model, before);
    QStringList said;
    // Each change is said when the model already holds it.
    QStringList statesSeen;
    // The lambda runs inside the setter that emits, so state() records what the model holds at
    // that very moment and not what it holds once the action is over.
    connect(&model, &ChartModel::changed, &model, [&](ChartModel::Aspects what) {
        said << aspectNames(what);
        statesSeen << state(model);
    });
    apply(model, action);
    QCOMPARE(said, emitted);
    QCOMPARE(state(model), after);
    // Only the last snapshot can equal "after": in an action of several steps the earlier ones
    // show the states in between.
    if (!statesSeen.isEmpty())
        QCOMPARE(statesSeen.constLast(), after);
}

void TestChartModel::testStarIsNamedAndKeepsItsSpectrum()
{
    const ChartStar tavelin;
    // A default-constructed ChartStar is Tavelin, which the "star Tavelin" step in apply() relies
    // on.
    QVERIFY(tavelin.isTavelin());
    QCOMPARE(tavelin.name(), QStringLiteral("Tavelin"));
    QCOMPARE(tavelin.star().temperature, 25000.0);

    const ChartStar practice = practiceStar();
    QVERIFY(!practice.isTavelin());
    QCOMPARE(practice.name(), PracticeCode);
    QCOMPARE(practice.star().temperature, 25970.0);

    // Computed once: a copy made after shares it, and it is the star's own.
    const Spectrum &first = practice.spectrum();
    // The copy is what is tested here.
    const ChartStar copy = practice; // NOLINT(performance-unnecessary-copy-initialization)
    // Compares addresses, not contents: a spectrum computed again for the copy would be equal and
    // still fail here.
    QCOMPARE(&copy.spectrum(), &first);
    QVERIFY(first == practice.star().spectrum());
    // Without this the check above would also pass if every star gave the same spectrum.
    QVERIFY(!(first == tavelin.spectrum()));
}

// "shown" is the strip's kelvin@zoom, or "-" when there is no strip. The last row expects no
// signal because the strip is off to begin with.
void TestChartModel::testResidualStripBelongsToTheCurve_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("changes"); // how often the model says Residuals
    QTest::addColumn<QString>("shown");

    QTest::newRow("on with the curve, shown at its settings")
        << "curve on; settings 25000@281" << true << 1 << "25000@281";
    // As with the Wien mark, the switch is kept and announced even though there is nothing to show
    // without the curve.
    QTest::newRow("on without the curve, not shown") << "settings 25000@281" << true << 1 << "-";
    QTest::newRow("off with the curve") << "curve on" << false << 0 << "-";
}

void TestChartModel::testResidualStripBelongsToTheCurve()
{
    QFETCH(QString, before);
    QFETCH(bool, on);
    QFETCH(int, changes);
    QFETCH(QString, shown);

    ChartModel model;
    apply(model, before);
    int said = 0;
    // The connection is kept so that it can be cut before the settings and the curve are changed
    // further down; those signals name other aspects and would fail the comparison in the lambda.
    const QMetaObject::Connection listening
        = connect(&model, &ChartModel::changed, &model, [&said](ChartModel::Aspects what) {
              // On a mismatch QCOMPARE records the failure and leaves only the lambda, so that
              // signal is not counted either.
              QCOMPARE(what, ChartModel::Aspects(ChartModel::Residuals));
              ++said;
          });
    // Set twice on purpose: the second call changes nothing and must stay silent, which is why no
    // row expects more than one signal.
    model.setResiduals(on);
    model.setResiduals(on);
    disconnect(listening);
    QCOMPARE(said, changes);
    QCOMPARE(model.residuals(), on);
    const std::optional<ChartSettings> strip = model.residualsShown();
    QCOMPARE(strip ? QStringLiteral("%1@%2").arg(strip->kelvin).arg(strip->zoom) : QStringLiteral("-"), shown);

    // It follows the curve: off with it, at its new settings.
    if (strip) {
        // Both values differ from the row's 25000@281, so a strip that followed only one of them
        // would be noticed.
        model.setSettings({23000, 254});
        QVERIFY(model.residualsShown() == ChartSettings({23000, 254}));
        model.setCurveOn(false);
        QVERIFY(!model.residualsShown());
    }
}

// No GUI application is needed, since nothing is drawn. The class is declared in a .cpp file, so
// its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestChartModel)
#include "tst_chartmodel.moc"
