#include "commandline.h"
#include "language.h"
#include "typedtemperatures.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

// The command line's reading of its arguments, in-process: what each list of
// arguments asks for, or the one line that refuses it. The built program's
// handling of these answers (exit codes, files, standard error) is
// tst_commandline's.

Q_DECLARE_METATYPE(CommandLine::Mode)

namespace {

// What an export shows, written out: "bild.png: 25000 K zoom 281, pin
// 20000@281, wien".
QString describe(const CommandLine &commandLine)
{
    if (commandLine.mode != CommandLine::Mode::Export)
        return {};
    const ResultScene &scene = commandLine.scene;
    QStringList parts{scene.curveOn ? QStringLiteral("%1 K zoom %2").arg(scene.settings.kelvin).arg(scene.settings.zoom)
                                    : QStringLiteral("no curve, zoom %1").arg(scene.settings.zoom)};
    for (const PinnedCurve &pin : scene.pins)
        parts << QStringLiteral("pin %1@%2").arg(pin.settings.kelvin).arg(pin.settings.zoom);
    if (scene.wienMark)
        parts << QStringLiteral("wien");
    if (scene.lymanMarks)
        parts << QStringLiteral("lyman");
    if (scene.residuals)
        parts << QStringLiteral("residuals");
    return commandLine.exportFile + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

} // namespace

class TestCommandLineParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void testAccepted_data();
    void testAccepted();
    void testRefused_data();
    void testRefused();
    void testEveryNumberOptionTakesWhiteSpaceAroundItAsTheBoxDoes_data();
    void testEveryNumberOptionTakesWhiteSpaceAroundItAsTheBoxDoes();
    void testHostileValuesAreRepeatedLiterallyOnOneLine_data();
    void testHostileValuesAreRepeatedLiterallyOnOneLine();
    void testQtOptionsAreSetApartWithTheirValues_data();
    void testQtOptionsAreSetApartWithTheirValues();
    void testLanguageOfTheArguments_data();
    void testLanguageOfTheArguments();
    void testHelpOffersTheLanguagesThereAre();
    void testTypedTemperatureFollowsTheProgramsLanguage_data();
    void testTypedTemperatureFollowsTheProgramsLanguage();
    void testEveryOptionIsKnownAndInTheHelpOnce_data();
    void testEveryOptionIsKnownAndInTheHelpOnce();
    void testHelpListsNoOptionBeyondThese();
    void testMessagesAreWordedAgainInTheLanguageInstalledSince();
};

void TestCommandLineParser::initTestCase()
{
    ProgramLanguage::install(Language::German);
}

void TestCommandLineParser::cleanup()
{
    ProgramLanguage::install(Language::German);
}

void TestCommandLineParser::testAccepted_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Mode>("mode");
    QTest::addColumn<QString>("shown"); // the export's file and what it shows

    using M = CommandLine::Mode;
    QTest::newRow("nothing opens the window") << QStringList() << M::Window << QString();
    QTest::newRow("language alone opens the window") << QStringList{"--language", "en"} << M::Window << QString();
    QTest::newRow("language joined by =") << QStringList{"--language=de"} << M::Window << QString();
    QTest::newRow("double dash and nothing after it") << QStringList{"--"} << M::Window << QString();
    QTest::newRow("help") << QStringList{"--help"} << M::Help << QString();
    QTest::newRow("help, short") << QStringList{"-h"} << M::Help << QString();
    QTest::newRow("help with Qt's options") << QStringList{"--help-all"} << M::HelpAll << QString();
    QTest::newRow("help-all wins over help") << QStringList{"--help", "--help-all"} << M::HelpAll << QString();
    QTest::newRow("help before values it does not read")
        << QStringList{"--help", "--temperature", "warm"} << M::Help << QString();
    QTest::newRow("version") << QStringList{"--version"} << M::Version << QString();
    QTest::newRow("version, short") << QStringList{"-v"} << M::Version << QString();

    QTest::newRow("export at the start positions")
        << QStringList{"--export", "bild.png"} << M::Export << "bild.png: 10000 K zoom 419";
    QTest::newRow("export joined by =") << QStringList{"--export=bild.pdf"} << M::Export
                                        << "bild.pdf: 10000 K zoom 419";
    QTest::newRow("ending in capitals") << QStringList{"--export", "BILD.PDF"} << M::Export
                                        << "BILD.PDF: 10000 K zoom 419";
    QTest::newRow("everything") << QStringList{"--export", "bild.png",  "--temperature", "25000",
                                               "--zoom",   "281",       "--pin",         "20000",
                                               "--pin",    "30000@300", "--mark",        "wien,lyman"}
                                << M::Export << "bild.png: 25000 K zoom 281, pin 20000@281, pin 30000@300, wien, lyman";
    QTest::newRow("comparison curve takes a zoom given after it")
        << QStringList{"--pin", "20000", "--zoom", "281", "--export", "bild.png"} << M::Export
        << "bild.png: 10000 K zoom 281, pin 20000@281";
    QTest::newRow("three comparison curves")
        << QStringList{"--export", "bild.png", "--pin", "15000", "--pin", "20000", "--pin", "25000"} << M::Export
        << "bild.png: 10000 K zoom 419, pin 15000@419, pin 20000@419, pin 25000@419";
    QTest::newRow("temperature grouped, with unit, joined by =")
        << QStringList{"--export", "bild.png", "--temperature=25 000 K"} << M::Export << "bild.png: 25000 K zoom 419";
    QTest::newRow("temperature rounded to 10 K, tie upwards")
        << QStringList{"--export", "bild.png", "--temperature", "12345"} << M::Export << "bild.png: 12350 K zoom 419";
    QTest::newRow("temperature rounded to 10 K, down")
        << QStringList{"--export", "bild.png", "--temperature", "12344"} << M::Export << "bild.png: 12340 K zoom 419";
    QTest::newRow("lowest temperature and zoom")
        << QStringList{"--export", "bild.png", "--temperature", "10000", "--zoom", "0"} << M::Export
        << "bild.png: 10000 K zoom 0";
    QTest::newRow("highest temperature and zoom")
        << QStringList{"--export", "bild.png", "--temperature", "40000", "--zoom", "1200"} << M::Export
        << "bild.png: 40000 K zoom 1200";
    QTest::newRow("comparison curve at the limits")
        << QStringList{"--export", "bild.png", "--pin", "40000@0", "--pin", "10000@1200"} << M::Export
        << "bild.png: 10000 K zoom 419, pin 40000@0, pin 10000@1200";
    QTest::newRow("marks in the other order, with spaces")
        << QStringList{"--export", "bild.png", "--mark", " lyman , wien"} << M::Export
        << "bild.png: 10000 K zoom 419, wien, lyman";
    QTest::newRow("the residual strip, as in the window")
        << QStringList{"--export", "bild.png", "--temperature", "25000", "--zoom", "281", "--mark", "residuals,lyman"}
        << M::Export << "bild.png: 25000 K zoom 281, lyman, residuals";
    QTest::newRow("without the curve") << QStringList{"--export", "bild.png", "--no-curve", "--zoom", "281",
                                                      "--pin",    "20000",    "--mark",     "lyman"}
                                       << M::Export << "bild.png: no curve, zoom 281, pin 20000@281, lyman";
    QTest::newRow("Qt's options beside an export")
        << QStringList{"--export", "bild.png", "-platform", "xcb", "-style=Fusion"} << M::Export
        << "bild.png: 10000 K zoom 419";
}

void TestCommandLineParser::testAccepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Mode, mode);
    QFETCH(QString, shown);

    const CommandLine commandLine = CommandLine::parse(QStringList{QStringLiteral("tavelin")} + arguments);

    QCOMPARE(commandLine.error, QString());
    QCOMPARE(commandLine.mode, mode);
    QCOMPARE(describe(commandLine), shown);
    QCOMPARE(commandLine.needsWindow(), mode == CommandLine::Mode::Window);
    QCOMPARE(commandLine.helpText.isEmpty(), mode != CommandLine::Mode::Help && mode != CommandLine::Mode::HelpAll);
}

void TestCommandLineParser::testRefused_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    const Language de = Language::German;
    const QString range = QStringLiteral("10\u00a0000 bis 40\u00a0000 K");
    const auto notInteger = [&](const QString &typed) {
        return QStringLiteral("Die Temperatur „%1“ ist keine ganze Zahl von %2.").arg(typed, range);
    };
    const auto outside = [](const QString &typed) {
        return QStringLiteral("Die Temperatur „%1“ liegt nicht zwischen 10\u00a0000 und 40\u00a0000 K.").arg(typed);
    };
    const QString repeated = QStringLiteral("Die Option „%1“ steht mehrfach; nur --pin darf sich wiederholen.");
    const QStringList file{"--export", "bild.png"};

    // Options and their values.
    QTest::newRow("unknown option") << de << QStringList{"--export", "bild.png", "--farbe", "rot"}
                                    << "Unbekannte Option „--farbe“.";
    QTest::newRow("single-dash unknown option") << de << QStringList{"-x"} << "Unbekannte Option „-x“.";
    QTest::newRow("question mark") << de << QStringList{"-?"} << "Unbekannte Option „-?“.";
    QTest::newRow("unknown option as typed")
        << de << QStringList{"--frobnicate=3"} << "Unbekannte Option „--frobnicate=3“.";
    QTest::newRow("option in capitals") << de << QStringList{"--EXPORT", "bild.png"} << "Unbekannte Option „--EXPORT“.";
    QTest::newRow("long option with one dash")
        << de << QStringList{"-export", "bild.png"} << "Unbekannte Option „-export“.";
    QTest::newRow("missing value") << de << file + QStringList{"--temperature"}
                                   << "Nach „--temperature“ fehlt der Wert.";
    QTest::newRow("missing file") << de << QStringList{"--export"} << "Nach „--export“ fehlt der Wert.";
    QTest::newRow("Qt's option without its value") << de << QStringList{"-style"} << "Nach „-style“ fehlt der Wert.";
    QTest::newRow("value for a switch") << de << QStringList{"--version=2"}
                                        << "Die Option „--version“ nimmt keinen Wert.";
    QTest::newRow("value for the curve switch")
        << de << file + QStringList{"--no-curve=ja"} << "Die Option „--no-curve“ nimmt keinen Wert.";
    QTest::newRow("double dash ends the options")
        << de << QStringList{"--", "--export", "bild.png"} << "Unerwartetes Argument „--export“.";
    QTest::newRow("a lone dash is an argument") << de << QStringList{"-"} << "Unerwartetes Argument „-“.";
    QTest::newRow("file without its option") << de << QStringList{"bild.png"} << "Unerwartetes Argument „bild.png“.";

    // One rule for repeated options, whatever their spelling.
    QTest::newRow("repeated zoom") << de << file + QStringList{"--zoom", "300", "--zoom=400"}
                                   << repeated.arg(QStringLiteral("--zoom"));
    QTest::newRow("repeated language") << de << QStringList{"--language", "de", "--language", "en"}
                                       << repeated.arg(QStringLiteral("--language"));
    QTest::newRow("help in both spellings")
        << de << QStringList{"-h", "--help"} << repeated.arg(QStringLiteral("--help"));
    QTest::newRow("version in both spellings")
        << de << QStringList{"--version", "-v"} << repeated.arg(QStringLiteral("-v"));
    QTest::newRow("repeated export") << de << file + QStringList{"--export", "bild.pdf"}
                                     << repeated.arg(QStringLiteral("--export"));
    QTest::newRow("repeated mark") << de << file + QStringList{"--mark", "wien", "--mark", "lyman"}
                                   << repeated.arg(QStringLiteral("--mark"));
    QTest::newRow("repeated switch") << de << file + QStringList{"--no-curve", "--no-curve"}
                                     << repeated.arg(QStringLiteral("--no-curve"));
    QTest::newRow("four comparison curves")
        << de << file + QStringList{"--pin", "15000", "--pin", "20000", "--pin", "25000", "--pin", "30000"}
        << "Höchstens 3 Vergleichskurven.";

    // The export's options without it; the curve's also go with the table.
    for (const char *option : {"temperature", "zoom"}) {
        QTest::addRow("--%s without --export, --table or --sound", option)
            << de << QStringList{QStringLiteral("--") + QLatin1String(option), "1"}
            << QStringLiteral("Die Option --%1 gilt nur zusammen mit --export, --table oder --sound.")
                   .arg(QLatin1String(option));
    }
    for (const char *option : {"pin", "mark"}) {
        QTest::addRow("--%s without --export", option)
            << de << QStringList{QStringLiteral("--") + QLatin1String(option), "1"}
            << QStringLiteral("Die Option --%1 gilt nur zusammen mit --export.").arg(QLatin1String(option));
        QTest::addRow("--%s with --table", option)
            << de << QStringList{"--table", "werte.csv", QStringLiteral("--") + QLatin1String(option), "1"}
            << QStringLiteral("Die Option --%1 gilt nicht zusammen mit --table.").arg(QLatin1String(option));
    }
    QTest::newRow("no curve without export")
        << de << QStringList{"--no-curve"} << "Die Option --no-curve gilt nur zusammen mit --export.";
    QTest::newRow("no curve but a temperature") << de << file + QStringList{"--no-curve", "--temperature", "20000"}
                                                << "Die Option --temperature gilt nicht zusammen mit --no-curve.";
    QTest::newRow("no curve but its Wien mark") << de << file + QStringList{"--no-curve", "--mark", "wien"}
                                                << "Das Wien-Maximum gehört zur Planck-Kurve und fehlt mit --no-curve.";
    QTest::newRow("no curve but its residual strip")
        << de << file + QStringList{"--no-curve", "--mark", "residuals"}
        << "Die Abweichung gehört zur Planck-Kurve und fehlt mit --no-curve.";

    // The values.
    QTest::newRow("temperature not a number")
        << de << file + QStringList{"--temperature", "warm"} << notInteger(QStringLiteral("warm"));
    QTest::newRow("temperature empty") << de << file + QStringList{"--temperature="} << notInteger(QString());
    QTest::newRow("temperature just below the range")
        << de << file + QStringList{"--temperature", "9999"} << outside(QStringLiteral("9999"));
    QTest::newRow("temperature just above the range")
        << de << file + QStringList{"--temperature", "40001"} << outside(QStringLiteral("40001"));
    QTest::newRow("temperature beyond the range")
        << de << file + QStringList{"--temperature", "45000"} << outside(QStringLiteral("45000"));
    QTest::newRow("temperature negative")
        << de << file + QStringList{"--temperature", "-25000"} << outside(QStringLiteral("-25000"));
    QTest::newRow("temperature beyond every integer")
        << de << file + QStringList{"--temperature", "99999999999999999999"}
        << outside(QStringLiteral("99999999999999999999"));
    QTest::newRow("temperature grouped wrongly")
        << de << file + QStringList{"--temperature", "2.5000"} << notInteger(QStringLiteral("2.5000"));
    QTest::newRow("temperature with a fraction inside the range")
        << de << file + QStringList{"--temperature", "25000,5"} << notInteger(QStringLiteral("25000,5"));
    QTest::newRow("temperature grouped, with a fraction inside the range")
        << de << file + QStringList{"--temperature", "12.345,6"} << notInteger(QStringLiteral("12.345,6"));
    QTest::newRow("temperature grouped, beyond the range")
        << de << file + QStringList{"--temperature", "1.000.000"} << outside(QStringLiteral("1.000.000"));
    QTest::newRow("zoom above the range")
        << de << file + QStringList{"--zoom", "1201"} << "Der Zoom „1201“ liegt nicht zwischen 0 und 1200.";
    QTest::newRow("zoom below the range")
        << de << file + QStringList{"--zoom", "-1"} << "Der Zoom „-1“ liegt nicht zwischen 0 und 1200.";
    QTest::newRow("zoom with a fraction")
        << de << file + QStringList{"--zoom", "2.5"} << "Der Zoom „2.5“ ist keine ganze Zahl von 0 bis 1200.";
    QTest::newRow("comparison curve's zoom not a number")
        << de << file + QStringList{"--pin", "20000@hoch"}
        << "Vergleichskurve „20000@hoch“: Der Zoom „hoch“ ist keine ganze Zahl von 0 bis 1200.";
    QTest::newRow("comparison curve's temperature outside")
        << de << file + QStringList{"--pin", "9000@300"}
        << "Vergleichskurve „9000@300“: Die Temperatur „9000“ liegt nicht zwischen 10\u00a0000 und 40\u00a0000 K.";
    QTest::newRow("comparison curve with two zooms") << de << file + QStringList{"--pin", "20000@300@400"}
                                                     << "Vergleichskurve „20000@300@400“: Erwartet wird K oder K@Z.";
    QTest::newRow("comparison curve without its zoom")
        << de << file + QStringList{"--pin", "20000@"}
        << "Vergleichskurve „20000@“: Der Zoom „“ ist keine ganze Zahl von 0 bis 1200.";
    QTest::newRow("unknown mark") << de << file + QStringList{"--mark", "wien,sonne"}
                                  << "Unbekannte Markierung „sonne“; gültig sind: wien, lyman, residuals.";
    QTest::newRow("empty mark") << de << file + QStringList{"--mark="}
                                << "Unbekannte Markierung „“; gültig sind: wien, lyman, residuals.";
    QTest::newRow("unknown language") << de << QStringList{"--language", "fr"}
                                      << "Unbekannte Sprache „fr“; gültig sind: de, en.";
    QTest::newRow("language in capitals")
        << de << QStringList{"--language", "EN"} << "Unbekannte Sprache „EN“; gültig sind: de, en.";
    QTest::newRow("neither PNG nor PDF") << de << QStringList{"--export", "bild.jpg"}
                                         << "Die Datei „bild.jpg“ muss auf .png oder .pdf enden.";
    QTest::newRow("no ending") << de << QStringList{"--export", "bild"}
                               << "Die Datei „bild“ muss auf .png oder .pdf enden.";
    QTest::newRow("PNG inside the name only")
        << de << QStringList{"--export", "bild.png.txt"} << "Die Datei „bild.png.txt“ muss auf .png oder .pdf enden.";

    // The user's text, literally and on one line.
    QTest::newRow("placeholder in the zoom")
        << de << file + QStringList{"--zoom", "%1"} << "Der Zoom „%1“ ist keine ganze Zahl von 0 bis 1200.";
    QTest::newRow("placeholder in a comparison curve's zoom")
        << de << file + QStringList{"--pin", "25000@%1"}
        << "Vergleichskurve „25000@%1“: Der Zoom „%1“ ist keine ganze Zahl von 0 bis 1200.";
    QTest::newRow("line break in the temperature")
        << de << file + QStringList{"--temperature", "25000\nwarm\t"} << notInteger(QStringLiteral("25000\\nwarm\\t"));
    QTest::newRow("escape character in the file name") << de << QStringList{"--export", "a\x1b[2Jb.gif"}
                                                       << "Die Datei „a\\x1b[2Jb.gif“ muss auf .png oder .pdf enden.";
    QTest::newRow("line separator in an option")
        << de << QStringList{QStringLiteral("--a\u2028b")} << "Unbekannte Option „--a\\u2028b“.";
    QTest::newRow("quotes and letters of other scripts")
        << de << file + QStringList{"--mark", QStringLiteral("„wien“,λ")}
        << "Unbekannte Markierung „„wien““; gültig sind: wien, lyman, residuals.";

    // The mode's rule: what goes with which mode, and which of several
    // misplaced options is named.
    const QStringList sound{"--sound", "fit", "ton.wav"};
    const QStringList sheet{"--worksheet", "blatt.pdf", "--stars", "3"};
    const QStringList grade{"--grade", "schluessel.csv", "--gradebook", "noten.csv", "klasse.csv"};
    QTest::newRow("sound with a comparison curve")
        << de << sound + QStringList{"--pin", "20000"} << "Die Option --pin gilt nicht zusammen mit --sound.";
    QTest::newRow("sound without its curve")
        << de << sound + QStringList{"--no-curve"} << "Die Option --no-curve gilt nicht zusammen mit --sound.";
    QTest::newRow("sound and picture") << de << sound + QStringList{"--export", "bild.png"}
                                       << "Die Option --sound gilt nicht zusammen mit --export.";
    QTest::newRow("sound and table") << de << sound + QStringList{"--table", "werte.csv"}
                                     << "Die Option --sound gilt nicht zusammen mit --table.";
    QTest::newRow("sound with a worksheet's option")
        << de << sound + QStringList{"--stars", "3"} << "Die Option --stars gilt nur zusammen mit --worksheet.";
    QTest::newRow("worksheet with a star")
        << de << sheet + QStringList{"--star", "K7QF-2MXT"} << "Die Option --worksheet gilt nicht zusammen mit --star.";
    QTest::newRow("worksheet and sound") << de << sheet + QStringList{"--sound", "fit"}
                                         << "Die Option --worksheet gilt nicht zusammen mit --sound.";
    QTest::newRow("grading with a star") << de << grade + QStringList{"--star", "K7QF-2MXT"}
                                         << "Die Option --grade gilt nicht zusammen mit --star.";
    QTest::newRow("grading with a temperature") << de << grade + QStringList{"--temperature", "20000"}
                                                << "Die Option --grade gilt nicht zusammen mit --temperature.";
    QTest::newRow("grading and sound") << de << grade + QStringList{"--sound", "fit"}
                                       << "Die Option --grade gilt nicht zusammen mit --sound.";
    QTest::newRow("picture with a grading option") << de << QStringList{"--export", "bild.png", "--overview", "a.pdf"}
                                                   << "Die Option --overview gilt nur zusammen mit --grade.";
    QTest::newRow("grading outranks worksheet and picture")
        << de << QStringList{"--export", "bild.png", "--worksheet", "blatt.pdf", "--grade", "schluessel.csv"}
        << "Die Option --grade gilt nicht zusammen mit --export.";
    QTest::newRow("what needs a higher mode is told first")
        << de << QStringList{"--table", "werte.csv", "--pin", "20000", "--stars", "3"}
        << "Die Option --stars gilt nur zusammen mit --worksheet.";
    QTest::newRow("the mode's refusal before what needs a lower mode")
        << de << sheet + QStringList{"--temperature", "20000", "--star", "K7QF-2MXT"}
        << "Die Option --worksheet gilt nicht zusammen mit --star.";
    QTest::newRow("without the curve outside a picture, the temperature's own rule")
        << de << QStringList{"--no-curve", "--temperature", "20000"}
        << "Die Option --temperature gilt nur zusammen mit --export, --table oder --sound.";
    QTest::newRow("in English, sound with a mark") << Language::English << sound + QStringList{"--mark", "wien"}
                                                   << "The option --mark cannot be used with --sound.";

    // In English.
    const Language en = Language::English;
    QTest::newRow("in English, temperature beyond the range")
        << en << file + QStringList{"--temperature", "45000"}
        << "The temperature “45000” is not between 10,000 and 40,000 K.";
    QTest::newRow("in English, unknown language")
        << en << QStringList{"--language", "fr"} << "Unknown language “fr”; valid values: de, en.";
}

void TestCommandLineParser::testRefused()
{
    QFETCH(Language, language);
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    ProgramLanguage::install(language);
    const CommandLine commandLine = CommandLine::parse(QStringList{QStringLiteral("tavelin")} + arguments);

    QCOMPARE(commandLine.error, error);
    QVERIFY(!commandLine.needsWindow());
}

void TestCommandLineParser::testQtOptionsAreSetApartWithTheirValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("qtArguments"); // their places, the program's name at 0
    QTest::addColumn<QString>("platform");

    QTest::newRow("none") << QStringList{"--language", "en"} << QList<int>() << QString();
    QTest::newRow("style and its value") << QStringList{"-style", "Fusion"} << QList<int>{1, 2} << QString();
    QTest::newRow("style joined by =") << QStringList{"-style=Fusion"} << QList<int>{1} << QString();
    QTest::newRow("two dashes, as Qt reads them too") << QStringList{"--platform", "xcb"} << QList<int>{1, 2} << "xcb";
    QTest::newRow("a value that looks like the program's option")
        << QStringList{"-qwindowtitle", "--export", "--language", "en"} << QList<int>{1, 2} << QString();
    QTest::newRow("switches and values among the program's options")
        << QStringList{"-reverse", "--language", "en", "-platform", "offscreen", "-nograb"} << QList<int>{1, 4, 5, 6}
        << "offscreen";
    QTest::newRow("after the double dash, no option")
        << QStringList{"--", "-style", "Fusion"} << QList<int>() << QString();
}

void TestCommandLineParser::testQtOptionsAreSetApartWithTheirValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, qtArguments);
    QFETCH(QString, platform);

    const CommandLine commandLine = CommandLine::parse(QStringList{QStringLiteral("tavelin")} + arguments);

    QCOMPARE(QList<int>(commandLine.qtArguments.begin(), commandLine.qtArguments.end()), qtArguments);
    QCOMPARE(commandLine.platform, platform);
}

void TestCommandLineParser::testLanguageOfTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lang"); // the environment's LANG
    QTest::addColumn<Language>("expected");

    QTest::newRow("none: the environment's German") << QStringList() << "de_DE.UTF-8" << Language::German;
    QTest::newRow("none: the environment's English") << QStringList() << "en_US.UTF-8" << Language::English;
    QTest::newRow("English over the environment")
        << QStringList{"--language", "en"} << "de_DE.UTF-8" << Language::English;
    QTest::newRow("German over the environment") << QStringList{"--language=de"} << "en_US.UTF-8" << Language::German;
    QTest::newRow("among other options") << QStringList{"--export", "bild.png", "--language", "en", "--zoom", "3"}
                                         << "C" << Language::English;
    QTest::newRow("unknown one: the environment's")
        << QStringList{"--language", "fr"} << "en_US.UTF-8" << Language::English;
    QTest::newRow("after the double dash, none") << QStringList{"--", "--language", "en"} << "C" << Language::German;
}

void TestCommandLineParser::testLanguageOfTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, lang);
    QFETCH(Language, expected);

    std::vector<std::pair<const char *, QByteArray>> saved;
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        saved.emplace_back(name, qgetenv(name));
        qunsetenv(name);
    }
    const auto restore = qScopeGuard([&saved] {
        for (const auto &[name, value] : saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    });
    qputenv("LANG", lang.toLocal8Bit());

    QCOMPARE(CommandLine::language(QStringList{QStringLiteral("tavelin")} + arguments).code(), expected.code());
}

// The help names every language the program carries, in the language asked
// for, within 79 columns.
void TestCommandLineParser::testHelpOffersTheLanguagesThereAre()
{
    const CommandLine german = CommandLine::parse({QStringLiteral("/usr/bin/tavelin"), QStringLiteral("--help")});
    ProgramLanguage::install(Language::English);
    const CommandLine english = CommandLine::parse({QStringLiteral("/usr/bin/tavelin"), QStringLiteral("--help")});

    QVERIFY2(german.helpText.startsWith(QStringLiteral("Aufruf: tavelin [Optionen]\n")), qPrintable(german.helpText));
    QVERIFY2(german.helpText.contains(QStringLiteral("  Sprache: de oder en.\n")), qPrintable(german.helpText));
    QVERIFY2(english.helpText.startsWith(QStringLiteral("Usage: tavelin [options]\n")), qPrintable(english.helpText));
    QVERIFY2(english.helpText.contains(QStringLiteral("  Language: de or en.\n")), qPrintable(english.helpText));
    for (const QString &text : {german.helpText, english.helpText}) {
        for (const QString &line : text.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 79, qPrintable(line));
    }
}

void TestCommandLineParser::testTypedTemperatureFollowsTheProgramsLanguage_data()
{
    addTypedTemperatureRows();
}

// The parse as the program runs it, after the language is set, for the
// temperature and for a comparison curve.
void TestCommandLineParser::testTypedTemperatureFollowsTheProgramsLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, typed);
    QFETCH(int, kelvin);

    ProgramLanguage::install(language);
    const QString file = QStringLiteral("bild.png");
    const CommandLine temperature = CommandLine::parse({"tavelin", "--export", file, "--temperature", typed});
    const CommandLine pin = CommandLine::parse({"tavelin", "--export", file, "--pin", typed});

    if (kelvin) {
        QCOMPARE(temperature.error, QString());
        QCOMPARE(temperature.scene.settings.kelvin, kelvin);
        QCOMPARE(pin.error, QString());
        QCOMPARE(pin.scene.pins.size(), std::size_t(1));
        QCOMPARE(pin.scene.pins.front().settings.kelvin, kelvin);
    } else {
        // Refused, repeating the text as typed.
        QVERIFY2(temperature.error.contains(typed), qPrintable(temperature.error));
        QVERIFY2(pin.error.contains(typed), qPrintable(pin.error));
    }
}

void TestCommandLineParser::testEveryNumberOptionTakesWhiteSpaceAroundItAsTheBoxDoes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("read"); // what was read, or the refusal

    const QStringList file{"--export", "bild.png"};
    const QStringList sheet{"--worksheet", "blatt.pdf", "--stars"};
    const struct
    {
        const char *name;
        const char *before;
        const char *after;
    } spaces[] = {{"a space before", " ", ""}, {"a line break after", "", "\n"}, {"tabs around", "\t", "\t"}};
    for (const auto &space : spaces) {
        const auto around = [&space](const char *number) {
            return QLatin1String(space.before) + QLatin1String(number) + QLatin1String(space.after);
        };
        QTest::addRow("temperature, %s", space.name)
            << file + QStringList{"--temperature", around("25000")} << "bild.png: 25000 K zoom 419";
        QTest::addRow("zoom, %s", space.name)
            << file + QStringList{"--zoom", around("300")} << "bild.png: 10000 K zoom 300";
        QTest::addRow("comparison curve, %s", space.name)
            << file + QStringList{"--pin", around("20000") + QLatin1Char('@') + around("300")}
            << "bild.png: 10000 K zoom 419, pin 20000@300";
        QTest::addRow("stars, %s", space.name) << sheet + QStringList{around("5")} << "5 stars";
    }
    QTest::newRow("stars with a space inside")
        << sheet + QStringList{"4 0"} << "Die Zahl der Sterne „4 0“ ist keine ganze Zahl von 1 bis 40.";
    QTest::newRow("zoom with a space inside")
        << file + QStringList{"--zoom", "3 00"} << "Der Zoom „3 00“ ist keine ganze Zahl von 0 bis 1200.";
    QTest::newRow("stars of white space alone")
        << sheet + QStringList{" \n"} << "Die Zahl der Sterne „ \\n“ ist keine ganze Zahl von 1 bis 40.";
}

void TestCommandLineParser::testEveryNumberOptionTakesWhiteSpaceAroundItAsTheBoxDoes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, read);

    const CommandLine commandLine = CommandLine::parse(QStringList{QStringLiteral("tavelin")} + arguments);
    const QString seen = !commandLine.error.isEmpty()      ? commandLine.error
        : commandLine.mode == CommandLine::Mode::Worksheet ? QStringLiteral("%1 stars").arg(commandLine.worksheet.stars)
                                                           : describe(commandLine);
    QCOMPARE(seen, read);
}

void TestCommandLineParser::testHostileValuesAreRepeatedLiterallyOnOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    const QStringList sheet{"--worksheet", "blatt.pdf", "--stars", "3"};
    QTest::newRow("a placeholder after the number of stars")
        << QStringList{"--worksheet", "blatt.pdf", "--stars", "40%1"}
        << "Die Zahl der Sterne „40%1“ ist keine ganze Zahl von 1 bis 40.";
    QTest::newRow("a placeholder beyond the range") << QStringList{"--worksheet", "blatt.pdf", "--stars", "%1 99"}
                                                    << "Die Zahl der Sterne „%1 99“ ist keine ganze Zahl von 1 bis 40.";
    const QString longClass = QString(59, QLatin1Char('x')) + QStringLiteral("%1");
    QTest::newRow("a long class name ending in a placeholder")
        << sheet + QStringList{"--class", longClass}
        << QStringLiteral("Der Klassenname „%1“ ist länger als 60 Zeichen.").arg(longClass);
    QTest::newRow("a class name that turns the writing")
        << sheet + QStringList{"--class", "7b\u202e"}
        << "Der Klassenname „7b\\u202e“ enthält das Steuerzeichen U+202E RIGHT-TO-LEFT OVERRIDE.";
    QTest::newRow("a class name with a mark of direction")
        << sheet + QStringList{"--class", "\u200f7b"}
        << "Der Klassenname „\\u200f7b“ enthält das Steuerzeichen U+200F RIGHT-TO-LEFT MARK.";
    QTest::newRow("a class name of a zero-width space")
        << sheet + QStringList{"--class", "\u200b"} << "Der Klassenname „\\u200b“ enthält kein sichtbares Zeichen.";
    QTest::newRow("a class name of invisible characters and spaces")
        << sheet + QStringList{"--class", " \u2060\u00ad "}
        << "Der Klassenname „ \\u2060\\xad “ enthält kein sichtbares Zeichen.";
    QTest::newRow("a hidden worksheet") << QStringList{"--worksheet", ".pdf", "--stars", "3"}
                                        << "Der Name „.pdf“ beginnt mit einem Punkt: Die Datei wäre versteckt.";
    QTest::newRow("a hidden key") << sheet + QStringList{"--key", "ordner/.csv"}
                                  << "Der Name „ordner/.csv“ beginnt mit einem Punkt: Die Datei wäre versteckt.";
    QTest::newRow("a hidden table") << QStringList{"--table", ".csv"}
                                    << "Der Name „.csv“ beginnt mit einem Punkt: Die Datei wäre versteckt.";
    QTest::newRow("a hidden picture") << QStringList{"--export", ".png"}
                                      << "Der Name „.png“ beginnt mit einem Punkt: Die Datei wäre versteckt.";
    QTest::newRow("a hidden sound") << QStringList{"--sound", "fit", ".wav"}
                                    << "Der Name „.wav“ beginnt mit einem Punkt: Die Datei wäre versteckt.";
    QTest::newRow("HTML as a file name") << QStringList{"--export", "<h1>BIG</h1>"}
                                         << "Die Datei „<h1>BIG</h1>“ muss auf .png oder .pdf enden.";
}

void TestCommandLineParser::testHostileValuesAreRepeatedLiterallyOnOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    QCOMPARE(CommandLine::parse(QStringList{QStringLiteral("tavelin")} + arguments).error, error);
}

namespace {

// The program's options, written out: a new one needs a row here, and with
// it a place in the help.
const char *const ProgramOptions[] = {
    "help",     "help-all", "version",   "export", "table", "sound", "temperature", "zoom",      "pin",      "mark",
    "no-curve", "star",     "worksheet", "stars",  "class", "key",   "grade",       "gradebook", "overview", "language",
};

// The help's lines that name an option: "  --name ..." or "  -x, --name ...".
QStringList optionLines(const QString &help)
{
    static const QRegularExpression line(QStringLiteral("^  (-\\w, )?--[a-z-]+( |$)"));
    QStringList lines;
    for (const QString &text : help.split(QLatin1Char('\n'))) {
        if (line.match(text).hasMatch())
            lines << text;
    }
    return lines;
}

} // namespace

void TestCommandLineParser::testEveryOptionIsKnownAndInTheHelpOnce_data()
{
    QTest::addColumn<QString>("name");

    for (const char *name : ProgramOptions)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestCommandLineParser::testEveryOptionIsKnownAndInTheHelpOnce()
{
    QFETCH(QString, name);

    const QString help = CommandLine::parse({QStringLiteral("tavelin"), QStringLiteral("--help")}).helpText;
    const QRegularExpression named(QStringLiteral("^  (-\\w, )?--%1( |$)").arg(QRegularExpression::escape(name)));
    QCOMPARE(optionLines(help).filter(named).size(), 1);
    const CommandLine alone = CommandLine::parse({QStringLiteral("tavelin"), QStringLiteral("--") + name});
    QVERIFY2(!alone.error.startsWith(QStringLiteral("Unbekannte Option")), qPrintable(alone.error));
}

void TestCommandLineParser::testHelpListsNoOptionBeyondThese()
{
    const QString help = CommandLine::parse({QStringLiteral("tavelin"), QStringLiteral("--help")}).helpText;

    QCOMPARE(optionLines(help).size(), qsizetype(std::size(ProgramOptions)));
}

// The program parses before its translations can be installed, and words
// its messages again after.
void TestCommandLineParser::testMessagesAreWordedAgainInTheLanguageInstalledSince()
{
    CommandLine refused = CommandLine::parse({"tavelin", "--export", "bild.png", "--temperature", "45000"});
    CommandLine help = CommandLine::parse({"/usr/bin/tavelin", "--help"});
    QCOMPARE(refused.error, "Die Temperatur „45000“ liegt nicht zwischen 10\u00a0000 und 40\u00a0000 K.");

    ProgramLanguage::install(Language::English);
    refused.reword();
    help.reword();

    QCOMPARE(refused.error, "The temperature “45000” is not between 10,000 and 40,000 K.");
    QVERIFY2(help.helpText.startsWith(QStringLiteral("Usage: tavelin [options]\n")), qPrintable(help.helpText));
}

QTEST_GUILESS_MAIN(TestCommandLineParser)
#include "tst_commandlineparser.moc"
