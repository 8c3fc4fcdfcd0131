/*
 * Reads the program's arguments in two ways. needsNoWindow() and language() scan them by hand,
 * sharing languageValue(), to settle whether a display is needed and which language to speak.
 * parse() does the full reading with QCommandLineParser and fills a CommandLine: it goes through
 * its checks in a fixed order and returns at the first that fails, with the message in error. mode
 * can already be Export when error is set, so a caller has to look at error before mode.
 */
#include "commandline.h"

#include "chartsettings.h"
#include "charttools.h"
#include "temperatureinput.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

QString kelvinRange()
{
    return CommandLine::tr("%1 bis %2 K")
        .arg(ChartTexts::number(ChartSettings::MinimumKelvin), ChartTexts::number(ChartSettings::MaximumKelvin));
}

std::optional<int> parseZoom(const QString &text)
{
    bool isNumber = false;
    // toInt() clears isNumber unless the whole text is an integer, so „3x“ gives nothing, as does
    // a number outside the limits; the limits themselves are allowed.
    const int zoom = text.toInt(&isNumber);
    if (!isNumber || zoom < ChartSettings::MinimumZoom || zoom > ChartSettings::MaximumZoom)
        return std::nullopt;
    return zoom;
}

QString temperatureError(const QString &text)
{
    return CommandLine::tr("Die Temperatur „%1“ ist keine ganze Zahl von %2.").arg(text, kelvinRange());
}

QString zoomError(const QString &text)
{
    return CommandLine::tr("Der Zoom „%1“ ist keine ganze Zahl von %2 bis %3.")
        .arg(text)
        .arg(ChartSettings::MinimumZoom)
        .arg(ChartSettings::MaximumZoom);
}

// Where arguments[i] is the language option, its value, moving i past a value
// given apart; nothing where it is another argument.
std::optional<QString> languageValue(const QStringList &arguments, qsizetype &i)
{
    const QString &argument = arguments[i];
    const QLatin1String option("--language");
    // A value given apart is taken whatever it looks like. After a final --language there is none:
    // i then equals the size, which ends the callers' loops, and the empty result is no known
    // code.
    if (argument == option)
        return ++i < arguments.size() ? arguments[i] : QString();
    // „--language=en“: the option has 10 characters, so the value starts at index 11 and is „en“.
    if (argument.startsWith(option + QLatin1Char('=')))
        return argument.mid(option.size() + 1);
    return std::nullopt;
}

// The options that only make sense with --export.
const char *const ExportOptions[] = {"temperature", "zoom", "pin", "mark"};

} // namespace

bool CommandLine::needsNoWindow(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Anything beyond a language, and beyond Qt's own single-dash options
    // (-platform, -style ...), is a request without a window, or a mistake
    // to be told in one line rather than after a failed attempt at a window.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // languageValue() has already moved i past a value given apart; otherwise the „en“ of
        // „--language en“ would be taken below for a stray argument. An unknown code is a mistake
        // to report, which needs no window.
        if (const std::optional<QString> value = languageValue(arguments, i)) {
            if (!ProgramLanguage::fromCode(*value))
                return true;
            continue;
        }
        const QString &argument = arguments[i];
        if (argument.startsWith(QLatin1String("--")) || !argument.startsWith(QLatin1Char('-'))
            || argument == QLatin1String("-h") || argument == QLatin1String("-v"))
            return true;
    }
    return false;
}

Language CommandLine::language(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (const std::optional<QString> value = languageValue(arguments, i)) {
            // An unknown code does not end the search: a later known one still counts, and the
            // first known one wins.
            if (const std::optional<Language> language = ProgramLanguage::fromCode(*value))
                return *language;
        }
    }
    return ProgramLanguage::fromEnvironment();
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Tavelin Spektrum: die Oberflächentemperatur des Weißen Zwergs Tavelin aus seinem UV-Spektrum "
           "abschätzen.\nOhne Optionen öffnet sich das Fenster. Mit --export schreibt das Programm das Bild "
           "des Diagramms in eine Datei, ohne Fenster und ohne Bildschirm."));
    const QCommandLineOption exportOption(
        QStringLiteral("export"), tr("Schreibt das Bild als PNG oder PDF, je nach Endung, in <Datei> und endet."),
        tr("Datei"));
    const QCommandLineOption temperatureOption(QStringLiteral("temperature"),
                                               tr("Temperatur der Planck-Kurve in Kelvin, %1 (Vorgabe: %2).")
                                                   .arg(kelvinRange(), ChartTexts::number(StartSettings.kelvin)),
                                               tr("K"));
    const QCommandLineOption zoomOption(QStringLiteral("zoom"),
                                        tr("Höhe der Kurve, %1 bis %2 (Vorgabe: %3).")
                                            .arg(ChartSettings::MinimumZoom)
                                            .arg(ChartSettings::MaximumZoom)
                                            .arg(StartSettings.zoom),
                                        tr("Z"));
    const QCommandLineOption pinOption(
        QStringLiteral("pin"),
        tr("Festgehaltene Vergleichskurve der Temperatur K, wahlweise mit eigenem Zoom Z; bis zu %1-mal.")
            .arg(ChartTools::MaximumPins),
        tr("K[@Z]"));
    const QCommandLineOption markOption(QStringLiteral("mark"),
                                        tr("Markierungen, durch Komma getrennt: wien (Wien-Maximum), "
                                           "lyman (Lyman-Linien)."),
                                        tr("Liste"));
    const QCommandLineOption languageOption(QStringLiteral("language"), tr("Sprache: de oder en."), tr("Sprache"));
    parser.addOptions({exportOption, temperatureOption, zoomOption, pinOption, markOption, languageOption});
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    // Built once every option is added, help and version included, and before the arguments are
    // parsed, so that each result carries it, even one with an error.
    result.helpText = parser.helpText();

    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    // Help and version come before the checks below, so „--help --zoom 3“ is answered with the
    // help although --export is missing.
    if (parser.isSet(helpOption)) {
        result.mode = Mode::Help;
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.mode = Mode::Version;
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = tr("Unerwartetes Argument „%1“.").arg(parser.positionalArguments().constFirst());
        return result;
    }
    if (parser.isSet(languageOption) && !ProgramLanguage::fromCode(parser.value(languageOption))) {
        result.error = tr("Unbekannte Sprache „%1“; möglich sind de und en.").arg(parser.value(languageOption));
        return result;
    }
    if (!parser.isSet(exportOption)) {
        for (const char *name : ExportOptions) {
            // These names must match those of the options above: isSet() reports a name it does
            // not know as not set, and the option would then be ignored without a message to the
            // user.
            if (parser.isSet(QString::fromLatin1(name))) {
                result.error = tr("Die Option --%1 gilt nur zusammen mit --export.").arg(QString::fromLatin1(name));
                return result;
            }
        }
        return result;
    }

    result.mode = Mode::Export;
    result.exportFile = parser.value(exportOption);
    // Only the part after the last dot counts, in capitals or not: „Blatt.v2.PDF“ gives „pdf“.
    const QString suffix = QFileInfo(result.exportFile).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf")) {
        result.error = tr("Die Datei „%1“ muss auf .png oder .pdf enden.").arg(result.exportFile);
        return result;
    }
    ResultScene &scene = result.scene;
    scene.curveOn = true;
    if (parser.isSet(temperatureOption)) {
        const std::optional<int> kelvin = TemperatureInput::parse(parser.value(temperatureOption));
        if (!kelvin) {
            result.error = temperatureError(parser.value(temperatureOption));
            return result;
        }
        scene.settings.kelvin = *kelvin;
    }
    if (parser.isSet(zoomOption)) {
        const std::optional<int> zoom = parseZoom(parser.value(zoomOption));
        if (!zoom) {
            result.error = zoomError(parser.value(zoomOption));
            return result;
        }
        scene.settings.zoom = *zoom;
    }
    // Pins come after --zoom has been read, because one without „@Z“ takes its zoom from
    // scene.settings, wherever --zoom stands on the command line.
    const QStringList pins = parser.values(pinOption);
    if (std::size_t(pins.size()) > ChartTools::MaximumPins) {
        result.error = tr("Höchstens %1 Vergleichskurven.").arg(ChartTools::MaximumPins);
        return result;
    }
    for (const QString &pin : pins) {
        // „20000@3“ splits into two parts, „20000“ into one, and „20000@3@4“ into three, which is
        // refused below.
        const QStringList parts = pin.split(QLatin1Char('@'));
        const std::optional<int> kelvin = TemperatureInput::parse(parts.constFirst());
        const std::optional<int> zoom = parts.size() == 2 ? parseZoom(parts[1]) : std::optional(scene.settings.zoom);
        if (parts.size() > 2 || !kelvin || !zoom) {
            // parts[1] is read only when there are exactly two parts: with one, zoom has come from
            // scene.settings and cannot be missing; with more, the first branch has answered.
            const QString why = parts.size() > 2 ? tr("Erwartet wird K oder K@Z.")
                : !kelvin                        ? temperatureError(parts.constFirst())
                                                 : zoomError(parts[1]);
            result.error = tr("Vergleichskurve „%1“: %2").arg(pin, why);
            return result;
        }
        // The second value numbers the pins in the order given, from 0, as size() is taken before
        // push_back() adds the pin.
        scene.pins.push_back({{*kelvin, *zoom}, int(scene.pins.size())});
    }
    for (const QString &list : parser.values(markOption)) {
        // Repeated --mark options add up. split() keeps empty pieces, so „wien,“ is refused for
        // its empty second piece, while trimmed() lets „wien, lyman“ pass.
        for (const QString &mark : list.split(QLatin1Char(','))) {
            if (mark.trimmed() == QLatin1String("wien")) {
                scene.wienMark = true;
            } else if (mark.trimmed() == QLatin1String("lyman")) {
                scene.lymanMarks = true;
            } else {
                result.error = tr("Unbekannte Markierung „%1“; möglich sind wien und lyman.").arg(mark);
                return result;
            }
        }
    }
    return result;
}
