#include "commandline.h"

#include "chartsettings.h"
#include "curvemapping.h"
#include "starcodeinput.h"
#include "temperatureinput.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

using ProgramLanguage::literal;

// The program's own options. Each may stand once, but for the comparison
// curves: a repeated value would otherwise silently win or lose.
struct Option
{
    const char *name;
    const char *shortName; // nullptr where there is none
    bool takesValue;
    bool repeats;
};

enum OptionIndex {
    Help,
    HelpAll,
    Version,
    Export,
    Temperature,
    Zoom,
    Pin,
    Mark,
    NoCurve,
    LanguageOption,
    StarOption,
    OptionCount
};

constexpr Option Options[OptionCount] = {
    {"help", "h", false, false},        {"help-all", nullptr, false, false},   {"version", "v", false, false},
    {"export", nullptr, true, false},   {"temperature", nullptr, true, false}, {"zoom", nullptr, true, false},
    {"pin", nullptr, true, true},       {"mark", nullptr, true, false},        {"no-curve", nullptr, false, false},
    {"language", nullptr, true, false}, {"star", nullptr, true, false},
};

// The options that only make sense with --export.
constexpr OptionIndex ExportOptions[] = {Temperature, Zoom, Pin, Mark, NoCurve};

// Qt's standard options, which every Qt program takes for its window: Qt
// reads them with one dash or two, and -style, -stylesheet and
// -qmljsdebugger also as -name=value. The application object removes them
// from the arguments; picking them out here, before it exists, keeps their
// values from being taken for the program's arguments.
struct QtOption
{
    const char *name;
    const char *value; // what the help calls the value; nullptr for a switch
    bool joinable;     // also written -name=value
};

constexpr QtOption QtOptions[] = {
    {"platform", QT_TRANSLATE_NOOP("CommandLine", "Plattform"), false},
    {"platformpluginpath", QT_TRANSLATE_NOOP("CommandLine", "Ordner"), false},
    {"platformtheme", QT_TRANSLATE_NOOP("CommandLine", "Thema"), false},
    {"plugin", QT_TRANSLATE_NOOP("CommandLine", "Plugin"), false},
    {"display", QT_TRANSLATE_NOOP("CommandLine", "Anzeige"), false},
    {"style", QT_TRANSLATE_NOOP("CommandLine", "Stil"), true},
    {"stylesheet", QT_TRANSLATE_NOOP("CommandLine", "Datei"), true},
    {"qwindowgeometry", QT_TRANSLATE_NOOP("CommandLine", "Geometrie"), false},
    {"geometry", QT_TRANSLATE_NOOP("CommandLine", "Geometrie"), false},
    {"qwindowtitle", QT_TRANSLATE_NOOP("CommandLine", "Titel"), false},
    {"title", QT_TRANSLATE_NOOP("CommandLine", "Titel"), false},
    {"qwindowicon", QT_TRANSLATE_NOOP("CommandLine", "Symbol"), false},
    {"icon", QT_TRANSLATE_NOOP("CommandLine", "Symbol"), false},
    {"session", QT_TRANSLATE_NOOP("CommandLine", "Sitzung"), false},
    {"name", QT_TRANSLATE_NOOP("CommandLine", "Name"), false},
    {"visual", QT_TRANSLATE_NOOP("CommandLine", "Visual"), false},
    {"qmljsdebugger", QT_TRANSLATE_NOOP("CommandLine", "Einstellungen"), true},
    {"reverse", nullptr, false},
    {"nograb", nullptr, false},
    {"dograb", nullptr, false},
    {"widgetcount", nullptr, false},
    {"testability", nullptr, false},
};

QString kelvinRange()
{
    return CommandLine::tr("%1 bis %2 K")
        .arg(ChartTexts::number(ChartSettings::MinimumKelvin), ChartTexts::number(ChartSettings::MaximumKelvin));
}

// Whether text, which the program refused, is a number beyond the limits
// rather than no number at all: digits, perhaps grouped and signed, perhaps
// with "K". Digits that make a number within the limits were refused for
// their form ("2.5000"), which the other wording says.
bool isNumberOutside(const QString &text, long long minimum, long long maximum)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[-+]?\\d[\\d., \u00a0\u2009\u202f]*(?:[ \u00a0\u2009\u202f]*K)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    QString digits = trimmed;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
    bool fits = false;
    const long long value = digits.toLongLong(&fits);
    return !fits || value < minimum || value > maximum;
}

std::optional<int> parseZoom(const QString &text)
{
    bool isNumber = false;
    const int zoom = text.toInt(&isNumber);
    if (!isNumber || zoom < ChartSettings::MinimumZoom || zoom > ChartSettings::MaximumZoom)
        return std::nullopt;
    return zoom;
}

QString temperatureError(const QString &text)
{
    if (isNumberOutside(text, ChartSettings::MinimumKelvin, ChartSettings::MaximumKelvin))
        return CommandLine::tr("Die Temperatur „%1“ liegt nicht zwischen %2 und %3 K.")
            .arg(literal(text), ChartTexts::number(ChartSettings::MinimumKelvin),
                 ChartTexts::number(ChartSettings::MaximumKelvin));
    return CommandLine::tr("Die Temperatur „%1“ ist keine ganze Zahl von %2.").arg(literal(text), kelvinRange());
}

QString zoomError(const QString &text)
{
    const QString minimum = QString::number(ChartSettings::MinimumZoom);
    const QString maximum = QString::number(ChartSettings::MaximumZoom);
    if (isNumberOutside(text, ChartSettings::MinimumZoom, ChartSettings::MaximumZoom))
        return CommandLine::tr("Der Zoom „%1“ liegt nicht zwischen %2 und %3.").arg(literal(text), minimum, maximum);
    return CommandLine::tr("Der Zoom „%1“ ist keine ganze Zahl von %2 bis %3.").arg(literal(text), minimum, maximum);
}

// Where arguments[i] is the language option, its value, moving i past a value
// given apart; nothing where it is another argument.
std::optional<QString> languageValue(const QStringList &arguments, qsizetype &i)
{
    const QString &argument = arguments[i];
    const QLatin1String option("--language");
    if (argument == option)
        return ++i < arguments.size() ? arguments[i] : QString();
    if (argument.startsWith(option + QLatin1Char('=')))
        return argument.mid(option.size() + 1);
    return std::nullopt;
}

const QtOption *findQtOption(const QString &argument, bool &joined)
{
    // Qt takes "--style" for "-style".
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const QtOption &option : QtOptions) {
        const QLatin1String optionName(option.name);
        if (name == optionName) {
            joined = false;
            return &option;
        }
        if (option.joinable && name.startsWith(optionName + QLatin1Char('='))) {
            joined = true;
            return &option;
        }
    }
    return nullptr;
}

// The help's lines: text wrapped at spaces to width, each line after the
// first indented by indent. Only plain spaces break a line, so that numbers
// written with a no-break space ("40 000") stay whole.
QString wrapped(const QString &text, qsizetype indent, qsizetype width)
{
    QString lines;
    qsizetype column = indent;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (column > indent && column + 1 + word.size() > width) {
            lines += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > indent) {
            lines += QLatin1Char(' ');
            ++column;
        }
        lines += word;
        column += word.size();
    }
    return lines;
}

QString composeHelp(const QString &program, bool withQtOptions)
{
    constexpr qsizetype Width = 79;
    const QString value = QStringLiteral(" <%1>");
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("-h, --help"), CommandLine::tr("Zeigt diese Hilfe und endet.")},
        {QStringLiteral("--help-all"), CommandLine::tr("Zeigt diese Hilfe mit den Optionen von Qt und endet.")},
        {QStringLiteral("-v, --version"), CommandLine::tr("Zeigt die Version und endet.")},
        {QStringLiteral("--export") + value.arg(CommandLine::tr("Datei")),
         CommandLine::tr("Schreibt das Bild je nach Dateiendung als PNG oder PDF in <Datei> und endet.")},
        {QStringLiteral("--temperature") + value.arg(CommandLine::tr("K")),
         CommandLine::tr("Temperatur der Planck-Kurve in Kelvin, %1 (Vorgabe: %2).")
             .arg(kelvinRange(), ChartTexts::number(StartSettings.kelvin))},
        {QStringLiteral("--zoom") + value.arg(CommandLine::tr("Z")),
         CommandLine::tr("Höhe der Kurve, %1 bis %2 (Vorgabe: %3); mit --no-curve die der Vergleichskurven.")
             .arg(QString::number(ChartSettings::MinimumZoom), QString::number(ChartSettings::MaximumZoom),
                  QString::number(StartSettings.zoom))},
        {QStringLiteral("--pin") + value.arg(CommandLine::tr("K[@Z]")),
         CommandLine::tr("Festgehaltene Vergleichskurve der Temperatur K, wahlweise mit eigenem Zoom Z; bis zu "
                         "%1-mal.")
             .arg(CurveMapping::MaximumPins)},
        {QStringLiteral("--mark") + value.arg(CommandLine::tr("Liste")),
         CommandLine::tr("Markierungen, durch Komma getrennt: wien (Wien-Maximum), lyman (Lyman-Linien).")},
        {QStringLiteral("--no-curve"),
         CommandLine::tr("Das Bild ohne die Planck-Kurve: nur Diagramm, Vergleichskurven und Lyman-Linien.")},
        {QStringLiteral("--star") + value.arg(CommandLine::tr("Code")),
         CommandLine::tr("Der Übungsstern mit diesem Code (acht Zeichen wie K7QF-2MXT) statt Tavelin, im Fenster und "
                         "mit --export.")},
        {QStringLiteral("--language") + value.arg(CommandLine::tr("Sprache")), CommandLine::tr("Sprache: de oder en.")},
    };
    qsizetype labelWidth = 0;
    for (const auto &row : rows)
        labelWidth = std::max(labelWidth, row.first.size());
    const qsizetype indent = 2 + labelWidth + 2;

    QString text = CommandLine::tr("Aufruf: %1 [Optionen]").arg(program) + QLatin1Char('\n');
    text += wrapped(CommandLine::tr("Tavelin Spektrum: die Oberflächentemperatur des Weißen Zwergs Tavelin aus "
                                    "seinem UV-Spektrum abschätzen."),
                    0, Width)
        + QLatin1Char('\n');
    text += wrapped(CommandLine::tr("Ohne Optionen öffnet sich das Fenster. Mit --export schreibt das Programm das "
                                    "Bild des Diagramms in eine Datei, ohne Fenster und ohne Bildschirm."),
                    0, Width)
        + QStringLiteral("\n\n");
    text += CommandLine::tr("Optionen:") + QLatin1Char('\n');
    for (const auto &[label, description] : rows)
        text += QStringLiteral("  ") + label.leftJustified(labelWidth + 2) + wrapped(description, indent, Width)
            + QLatin1Char('\n');
    text += QLatin1Char('\n')
        + wrapped(CommandLine::tr("Jede Option steht höchstens einmal, nur --pin bis zu %1-mal. Nach -- ist "
                                  "nichts mehr eine Option.")
                      .arg(CurveMapping::MaximumPins),
                  0, Width)
        + QLatin1Char('\n');
    if (withQtOptions) {
        QStringList names;
        for (const QtOption &option : QtOptions)
            names << QLatin1Char('-') + QLatin1String(option.name)
                    + (option.value ? QStringLiteral("\u00a0<%1>").arg(CommandLine::tr(option.value)) : QString());
        text += QLatin1Char('\n')
            + wrapped(CommandLine::tr("Die Optionen von Qt für das Fenster, wie in jedem Qt-Programm (mit --export, "
                                      "--help und --version ohne Wirkung):"),
                      0, Width)
            + QLatin1Char('\n') + QStringLiteral("  ") + wrapped(names.join(QStringLiteral(", ")), 2, Width)
            + QLatin1Char('\n');
    }
    return text;
}

} // namespace

Language CommandLine::language(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        if (const std::optional<QString> value = languageValue(arguments, i)) {
            if (const std::optional<Language> language = ProgramLanguage::fromCode(*value))
                return *language;
        }
    }
    return ProgramLanguage::fromEnvironment();
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine result;
    const auto refuse = [&result](const QString &message) {
        result.error = message;
        return result;
    };

    // What each of the program's options was given, in order; empty values
    // for the switches.
    std::vector<QStringList> given(OptionCount);
    std::vector<bool> set(OptionCount, false);
    QStringList positional;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        bool joined = false;
        if (const QtOption *option = findQtOption(argument, joined)) {
            result.qtArguments.push_back(int(i));
            if (option->value && !joined) {
                if (++i == arguments.size())
                    return refuse(tr("Nach „%1“ fehlt der Wert.").arg(literal(argument)));
                result.qtArguments.push_back(int(i));
                if (QLatin1String(option->name) == QLatin1String("platform"))
                    result.platform = arguments[i];
            }
            continue;
        }

        const bool isLong = argument.startsWith(QLatin1String("--"));
        const qsizetype equals = isLong ? argument.indexOf(QLatin1Char('=')) : -1;
        const QString name = isLong ? argument.mid(2, equals < 0 ? -1 : equals - 2) : argument.mid(1);
        const QString typedName = equals < 0 ? argument : argument.left(equals);
        int index = -1;
        for (int candidate = 0; candidate < OptionCount; ++candidate) {
            const Option &option = Options[candidate];
            if (isLong ? name == QLatin1String(option.name)
                       : option.shortName && name == QLatin1String(option.shortName))
                index = candidate;
        }
        if (index < 0)
            return refuse(tr("Unbekannte Option „%1“.").arg(literal(argument)));
        const Option &option = Options[index];
        if (set[index] && !option.repeats)
            return refuse(
                tr("Die Option „%1“ steht mehrfach; nur --pin darf sich wiederholen.").arg(literal(typedName)));
        set[index] = true;
        if (!option.takesValue) {
            if (equals >= 0)
                return refuse(tr("Die Option „%1“ nimmt keinen Wert.").arg(literal(typedName)));
            continue;
        }
        if (equals >= 0) {
            given[index] << argument.mid(equals + 1);
        } else if (++i < arguments.size()) {
            given[index] << arguments[i];
        } else {
            return refuse(tr("Nach „%1“ fehlt der Wert.").arg(literal(argument)));
        }
    }
    const auto value = [&given](OptionIndex index) { return given[index].constFirst(); };

    if (set[Help] || set[HelpAll]) {
        result.mode = set[HelpAll] ? Mode::HelpAll : Mode::Help;
        result.helpText
            = composeHelp(QFileInfo(arguments.value(0, QStringLiteral("tavelin"))).fileName(), set[HelpAll]);
        return result;
    }
    if (set[Version]) {
        result.mode = Mode::Version;
        return result;
    }
    if (!positional.isEmpty())
        return refuse(tr("Unerwartetes Argument „%1“.").arg(literal(positional.constFirst())));
    if (set[LanguageOption] && !ProgramLanguage::fromCode(value(LanguageOption)))
        return refuse(tr("Unbekannte Sprache „%1“; gültig sind: de, en.").arg(literal(value(LanguageOption))));
    // The star is the window's as well as the picture's.
    if (set[StarOption]) {
        const StarCodeInput::Result star = StarCodeInput::parse(value(StarOption));
        if (!star.code)
            return refuse(star.refusal);
        result.star = star.code;
    }
    if (!set[Export]) {
        for (const OptionIndex index : ExportOptions) {
            if (set[index])
                return refuse(
                    tr("Die Option --%1 gilt nur zusammen mit --export.").arg(QLatin1String(Options[index].name)));
        }
        return result;
    }

    result.mode = Mode::Export;
    result.exportFile = value(Export);
    const QString suffix = QFileInfo(result.exportFile).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        return refuse(tr("Die Datei „%1“ muss auf .png oder .pdf enden.").arg(literal(result.exportFile)));
    // The chart as the window would hold it, then its picture's scene.
    ChartModel chart;
    if (result.star)
        chart.setStar(ChartStar(*result.star));
    chart.setCurveOn(!set[NoCurve]);
    // Without the curve there is no temperature to give, and no Wien
    // maximum, which is the curve's; its zoom still is the comparison
    // curves' default height.
    if (set[NoCurve] && set[Temperature])
        return refuse(tr("Die Option --temperature gilt nicht zusammen mit --no-curve."));
    if (set[Temperature]) {
        const std::optional<int> kelvin = TemperatureInput::parse(value(Temperature));
        if (!kelvin)
            return refuse(temperatureError(value(Temperature)));
        chart.setSettings({*kelvin, chart.settings().zoom});
    }
    if (set[Zoom]) {
        const std::optional<int> zoom = parseZoom(value(Zoom));
        if (!zoom)
            return refuse(zoomError(value(Zoom)));
        chart.setSettings({chart.settings().kelvin, *zoom});
    }
    const QStringList &pins = given[Pin];
    if (std::size_t(pins.size()) > CurveMapping::MaximumPins)
        return refuse(tr("Höchstens %1 Vergleichskurven.").arg(CurveMapping::MaximumPins));
    for (const QString &pin : pins) {
        const QStringList parts = pin.split(QLatin1Char('@'));
        const std::optional<int> kelvin = TemperatureInput::parse(parts.constFirst());
        const std::optional<int> zoom = parts.size() == 2 ? parseZoom(parts[1]) : std::optional(chart.settings().zoom);
        if (parts.size() > 2 || !kelvin || !zoom) {
            const QString why = parts.size() > 2 ? tr("Erwartet wird K oder K@Z.")
                : !kelvin                        ? temperatureError(parts.constFirst())
                                                 : zoomError(parts[1]);
            return refuse(tr("Vergleichskurve „%1“: %2").arg(literal(pin), why));
        }
        chart.pin({*kelvin, *zoom});
    }
    if (set[Mark]) {
        for (const QString &mark : value(Mark).split(QLatin1Char(','))) {
            if (mark.trimmed() == QLatin1String("wien") && chart.curveOn())
                chart.setWienMark(true);
            else if (mark.trimmed() == QLatin1String("wien"))
                return refuse(tr("Das Wien-Maximum gehört zur Planck-Kurve und fehlt mit --no-curve."));
            else if (mark.trimmed() == QLatin1String("lyman"))
                chart.setLymanMarks(true);
            else
                return refuse(tr("Unbekannte Markierung „%1“; gültig sind: wien, lyman.").arg(literal(mark)));
        }
    }
    result.scene = ResultScene::of(chart);
    return result;
}

QString CommandLine::noDisplayMessage(Language language, const QString &platform)
{
    const QByteArray display = qgetenv("DISPLAY");
    const QString shownDisplay = display.isEmpty()
        ? ProgramLanguage::translate(language, "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "nicht gesetzt"))
        : literal(QString::fromLocal8Bit(display));
    if (platform.isEmpty())
        return ProgramLanguage::translate(
                   language, "CommandLine",
                   QT_TRANSLATE_NOOP("CommandLine",
                                     "Keine Anzeige erreichbar (DISPLAY=%1), das Fenster kann nicht "
                                     "erscheinen. Ohne Bildschirm starten mit: xvfb-run -a tavelin"))
            .arg(shownDisplay);
    return ProgramLanguage::translate(
               language, "CommandLine",
               QT_TRANSLATE_NOOP("CommandLine",
                                 "Keine Anzeige über die Plattform „%1“ erreichbar (DISPLAY=%2), das "
                                 "Fenster kann nicht erscheinen. Ohne Bildschirm starten mit: xvfb-run "
                                 "-a tavelin"))
        .arg(literal(platform), shownDisplay);
}
