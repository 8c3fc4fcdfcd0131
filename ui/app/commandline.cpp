#include "commandline.h"

#include "characternames.h"
#include "chartsettings.h"
#include "checkedsave.h"
#include "curvemapping.h"
#include "starcodeinput.h"
#include "temperatureinput.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

using ProgramLanguage::literal;

// A file's suffix in lower case: what the program writes into it.
QString suffixOf(const QString &file)
{
    return QFileInfo(file).suffix().toLower();
}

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
    WorksheetOption,
    Stars,
    Class,
    Key,
    Table,
    StarOption,
    Sound,
    Grade,
    GradebookOption,
    Overview,
    OptionCount
};

constexpr Option Options[OptionCount] = {
    {"help", "h", false, false},         {"help-all", nullptr, false, false},   {"version", "v", false, false},
    {"export", nullptr, true, false},    {"temperature", nullptr, true, false}, {"zoom", nullptr, true, false},
    {"pin", nullptr, true, true},        {"mark", nullptr, true, false},        {"no-curve", nullptr, false, false},
    {"language", nullptr, true, false},  {"worksheet", nullptr, true, false},   {"stars", nullptr, true, false},
    {"class", nullptr, true, false},     {"key", nullptr, true, false},         {"table", nullptr, true, false},
    {"star", nullptr, true, false},      {"sound", nullptr, true, false},       {"grade", nullptr, true, false},
    {"gradebook", nullptr, true, false}, {"overview", nullptr, true, false},
};

// The options that only make sense with --export; the curve's also with
// --table, whose file has no comparison curves, marks or picture.
constexpr OptionIndex ExportOptions[] = {Temperature, Zoom, Pin, Mark, NoCurve};
constexpr OptionIndex CurveOptions[] = {Temperature, Zoom};
constexpr OptionIndex PictureOptions[] = {Pin, Mark, NoCurve};
// The options that only make sense with --worksheet.
constexpr OptionIndex WorksheetOptions[] = {Stars, Class, Key};
// What writes another file or shows another star, which a worksheet's
// pages cannot take.
constexpr OptionIndex NotWithWorksheet[] = {Export, Table, StarOption, Sound};
// The options that only make sense with --grade, and what grading goes
// with: nothing but the language.
constexpr OptionIndex GradeOptions[] = {GradebookOption, Overview};
constexpr OptionIndex NotWithGrade[]
    = {Export, Temperature, Zoom, Pin, Mark, NoCurve, WorksheetOption, Stars, Class, Key, Table, StarOption, Sound};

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
// their form ("2.5000"), which the other wording says; so were those whose
// last dot or comma may be a decimal mark ("25000,5").
bool isNumberOutside(const QString &text, long long minimum, long long maximum)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[-+]?\\d[\\d., \u00a0\u2009\u202f]*(?:[ \u00a0\u2009\u202f]*K)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        return false;
    const auto outside = [minimum, maximum](QString digits) {
        digits.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
        bool fits = false;
        const long long value = digits.toLongLong(&fits);
        return !fits || value < minimum || value > maximum;
    };
    const qsizetype decimalMark
        = std::max(trimmed.lastIndexOf(QLatin1Char('.')), trimmed.lastIndexOf(QLatin1Char(',')));
    return outside(trimmed) && (decimalMark < 0 || outside(trimmed.left(decimalMark)));
}

// Every number option is read as the temperature box reads what is typed:
// white space around the number, a line break included, is no part of it.
std::optional<int> parseZoom(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    bool isNumber = false;
    const int zoom = trimmed.toInt(&isNumber);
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

// The curve's temperature and zoom, where they are given; the message for
// the first one refused.
std::optional<QString> readCurve(const std::vector<bool> &set, const std::vector<QStringList> &given,
                                 ChartSettings &settings)
{
    if (set[Temperature]) {
        const QString &typed = given[Temperature].constFirst();
        const std::optional<int> kelvin = TemperatureInput::parse(typed);
        if (!kelvin)
            return temperatureError(typed);
        settings.kelvin = *kelvin;
    }
    if (set[Zoom]) {
        const QString &typed = given[Zoom].constFirst();
        const std::optional<int> zoom = parseZoom(typed);
        if (!zoom)
            return zoomError(typed);
        settings.zoom = *zoom;
    }
    return std::nullopt;
}

// The worksheet's request from its options' values; the one line that
// refuses them, or nothing.
QString readWorksheet(Worksheet::Request &request, const QString &file, const std::optional<QString> &stars,
                      const std::optional<QString> &className, const std::optional<QString> &key)
{
    request.file = file;
    if (QString refusal = CheckedSave::nameRefusal(file, {QStringLiteral("pdf")}); !refusal.isEmpty())
        return refusal;
    if (!stars)
        return CommandLine::tr("Mit --worksheet fehlt --stars, die Zahl der Sterne von 1 bis %1.")
            .arg(Worksheet::MaximumStars);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString count = stars->trimmed();
    request.stars = digits.match(count).hasMatch() ? count.toInt() : 0;
    // One arg() for all, so that a "%1" in the typed text stays text.
    const QString maximumStars = QString::number(Worksheet::MaximumStars);
    if (request.stars < 1 || request.stars > Worksheet::MaximumStars) {
        if (isNumberOutside(*stars, 1, Worksheet::MaximumStars))
            return CommandLine::tr("Die Zahl der Sterne „%1“ liegt nicht zwischen 1 und %2.")
                .arg(literal(*stars), maximumStars);
        return CommandLine::tr("Die Zahl der Sterne „%1“ ist keine ganze Zahl von 1 bis %2.")
            .arg(literal(*stars), maximumStars);
    }
    if (className) {
        // Written on one line of the page, so nothing that breaks it, and
        // nothing that turns the writing direction of what follows it.
        bool visible = false;
        for (const char32_t character : className->toUcs4()) {
            const QChar::Category category = QChar::category(character);
            if (category == QChar::Other_Control || category == QChar::Separator_Line
                || category == QChar::Separator_Paragraph || CharacterNames::isDirectionControl(character))
                return CommandLine::tr("Der Klassenname „%1“ enthält das Steuerzeichen %2.")
                    .arg(literal(*className), CharacterNames::shown(character));
            visible = visible || !CharacterNames::isInvisible(character);
        }
        request.className = className->trimmed();
        if (request.className.isEmpty())
            return CommandLine::tr("Der Klassenname „%1“ ist leer.").arg(literal(*className));
        if (!visible)
            return CommandLine::tr("Der Klassenname „%1“ enthält kein sichtbares Zeichen.").arg(literal(*className));
        if (request.className.toUcs4().size() > Worksheet::MaximumClassLength)
            return CommandLine::tr("Der Klassenname „%1“ ist länger als %2 Zeichen.")
                .arg(literal(*className), QString::number(Worksheet::MaximumClassLength));
    }
    if (key && suffixOf(*key) != QLatin1String("csv") && suffixOf(*key) != QLatin1String("pdf"))
        return CommandLine::tr("Die Datei „%1“ für den Schlüssel muss auf .csv oder .pdf enden.").arg(literal(*key));
    if (key) {
        if (QString refusal = CheckedSave::nameRefusal(*key, {QStringLiteral("csv"), QStringLiteral("pdf")});
            !refusal.isEmpty())
            return refusal;
    }
    request.keyFile = key.value_or(QString());
    return {};
}

// The grading's request from its options and the results named after
// them; the one line that refuses them, or nothing.
QString readGrade(CommandLine &result, const std::vector<bool> &set, const std::vector<QStringList> &given,
                  const QStringList &positional)
{
    for (const OptionIndex index : NotWithGrade) {
        if (set[index])
            return CommandLine::tr("Die Option --grade gilt nicht zusammen mit --%1.")
                .arg(QLatin1String(Options[index].name));
    }
    Gradebook::Request &request = result.grade;
    request.keyFile = given[Grade].constFirst();
    if (suffixOf(request.keyFile) != QLatin1String("csv"))
        return CommandLine::tr("Der Schlüssel „%1“ muss auf .csv enden.").arg(literal(request.keyFile));
    if (set[GradebookOption]) {
        request.gradebookFile = given[GradebookOption].constFirst();
        if (suffixOf(request.gradebookFile) != QLatin1String("csv"))
            return CommandLine::tr("Die Datei „%1“ muss auf .csv enden.").arg(literal(request.gradebookFile));
    }
    if (set[Overview]) {
        request.overviewFile = given[Overview].constFirst();
        if (suffixOf(request.overviewFile) != QLatin1String("pdf"))
            return CommandLine::tr("Die Datei „%1“ muss auf .pdf enden.").arg(literal(request.overviewFile));
    }
    if (!set[GradebookOption] && !set[Overview])
        return CommandLine::tr("Mit --grade fehlt --gradebook oder --overview: wohin die Bewertung geschrieben wird.");
    if (positional.isEmpty())
        return CommandLine::tr("Mit --grade fehlen die Ergebnisse: Ergebnisdateien oder Listen davon.");
    request.resultFiles = positional;
    result.mode = CommandLine::Mode::Grade;
    return {};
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
    // German and at least one translation.
    const QStringList languages = ProgramLanguage::codes();
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("-h, --help"), CommandLine::tr("Zeigt diese Hilfe und endet.")},
        {QStringLiteral("--help-all"), CommandLine::tr("Zeigt diese Hilfe mit den Optionen von Qt und endet.")},
        {QStringLiteral("-v, --version"), CommandLine::tr("Zeigt die Version und endet.")},
        {QStringLiteral("--export") + value.arg(CommandLine::tr("Datei")),
         CommandLine::tr("Schreibt das Bild je nach Dateiendung als PNG oder PDF in <Datei> und endet.")},
        {QStringLiteral("--table") + value.arg(CommandLine::tr("Datei")),
         CommandLine::tr("Schreibt die Messwerte mit der Kurve als CSV-Tabelle in <Datei> (.csv) und endet.")},
        {QStringLiteral("--sound") + value.arg(QStringLiteral("fit|spectrum")) + value.arg(CommandLine::tr("Datei")),
         CommandLine::tr("Schreibt die Anpassung der Kurve (fit) oder das Spektrum mit der Kurve (spectrum) als Ton "
                         "in <Datei> (.wav, Stereo) und endet.")},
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
         CommandLine::tr("Markierungen, durch Komma getrennt: wien (Wien-Maximum), lyman (Lyman-Linien), residuals "
                         "(Abweichung am Abfall 140–190 nm).")},
        {QStringLiteral("--no-curve"),
         CommandLine::tr("Das Bild ohne die Planck-Kurve: nur Diagramm, Vergleichskurven und Lyman-Linien.")},
        {QStringLiteral("--star") + value.arg(CommandLine::tr("Code")),
         CommandLine::tr("Der Übungsstern mit diesem Code (acht Zeichen wie K7QF-2MXT) statt Tavelin, im Fenster, "
                         "mit --export, mit --table und mit --sound.")},
        {QStringLiteral("--worksheet") + value.arg(CommandLine::tr("Datei")),
         CommandLine::tr("Schreibt Arbeitsblätter als PDF in <Datei>, eine A4-Seite je Übungsstern, und endet.")},
        {QStringLiteral("--stars") + value.arg(CommandLine::tr("N")),
         CommandLine::tr("Zahl der Übungssterne und Seiten, 1 bis %1.").arg(Worksheet::MaximumStars)},
        {QStringLiteral("--class") + value.arg(CommandLine::tr("Name")),
         CommandLine::tr("Name der Klasse, vorgedruckt im Feld „Klasse“; bis zu %1 Zeichen.")
             .arg(Worksheet::MaximumClassLength)},
        {QStringLiteral("--key") + value.arg(CommandLine::tr("Datei")),
         CommandLine::tr("Schreibt den Schlüssel für die Lehrkraft in <Datei>: als CSV Code, Temperatur, Klasse, Datum "
                         "und Blatt je Stern, als PDF die Lösung jedes Blatts mit Diagramm.")},
        {QStringLiteral("--grade") + value.arg(CommandLine::tr("Schlüssel")),
         CommandLine::tr("Bewertet die Ergebnisse der Klasse, die als weitere Argumente folgen (Ergebnisdateien oder "
                         "Listen mit Zeilen „Name;Sterncode;Ergebnis-Code“), gegen den Schlüssel (.csv) und endet.")},
        {QStringLiteral("--gradebook") + value.arg(CommandLine::tr("Datei")),
         CommandLine::tr("Mit --grade: schreibt das Notenbuch als CSV in <Datei>, eine Zeile je Ergebnis.")},
        {QStringLiteral("--overview") + value.arg(CommandLine::tr("Datei")),
         CommandLine::tr("Mit --grade: schreibt die Klassenübersicht als PDF in <Datei>.")},
        {QStringLiteral("--language") + value.arg(CommandLine::tr("Sprache")),
         CommandLine::tr("Sprache: %1 oder %2.")
             .arg(languages.first(languages.size() - 1).join(QStringLiteral(", ")), languages.constLast())},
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
                                    "Bild des Diagramms in eine Datei, mit --table die Messwerte als Tabelle, ohne "
                                    "Fenster und ohne Bildschirm."),
                    0, Width)
        + QLatin1Char('\n');
    text += wrapped(CommandLine::tr("Mit --worksheet --stars N schreibt es Arbeitsblätter für eine Klasse, jede "
                                    "Seite mit einem eigenen Übungsstern, und mit --key den Schlüssel dazu."),
                    0, Width)
        + QLatin1Char('\n');
    text += wrapped(CommandLine::tr("Mit --sound fit oder --sound spectrum schreibt es die Töne des Diagramms als "
                                    "WAV-Datei, zum Anhören ohne Bildschirm."),
                    0, Width)
        + QLatin1Char('\n');
    text += wrapped(CommandLine::tr("Mit --grade bewertet es die Ergebnisse einer Klasse: Aufruf %1 --grade "
                                    "<Schlüssel> [--gradebook <Datei>] [--overview <Datei>] <Ergebnis> …")
                        .arg(program),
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
                                      "--table, --worksheet, --sound, --grade, --help und --version ohne "
                                      "Wirkung):"),
                      0, Width)
            + QLatin1Char('\n') + QStringLiteral("  ") + wrapped(names.join(QStringLiteral(", ")), 2, Width)
            + QLatin1Char('\n');
    }
    return text;
}

// The sound's kind, file and curve; false with result.error set where they
// are refused.
bool readSound(CommandLine &result, const QString &kind, const std::vector<bool> &set,
               const std::vector<QStringList> &given)
{
    const auto refuse = [&result](const QString &message) {
        result.error = message;
        return false;
    };
    for (const OptionIndex index : PictureOptions) {
        if (set[index])
            return refuse(CommandLine::tr("Die Option --%1 gilt nicht zusammen mit --sound.")
                              .arg(QLatin1String(Options[index].name)));
    }
    if (kind != QLatin1String("fit") && kind != QLatin1String("spectrum"))
        return refuse(CommandLine::tr("Unbekannter Ton „%1“; gültig sind: fit, spectrum.").arg(literal(kind)));
    result.mode = CommandLine::Mode::Sound;
    result.soundOfSpectrum = kind == QLatin1String("spectrum");
    if (result.soundFile.isEmpty())
        return refuse(CommandLine::tr("Nach „--sound %1“ fehlt die Datei (.wav).").arg(literal(kind)));
    if (QString refusal = CheckedSave::nameRefusal(result.soundFile, {QStringLiteral("wav")}); !refusal.isEmpty())
        return refuse(refusal);
    if (const std::optional<QString> error = readCurve(set, given, result.scene.settings))
        return refuse(*error);
    return true;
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
    if (set[LanguageOption] && !ProgramLanguage::fromCode(value(LanguageOption)))
        return refuse(tr("Unbekannte Sprache „%1“; gültig sind: %2.")
                          .arg(literal(value(LanguageOption)), ProgramLanguage::codes().join(QStringLiteral(", "))));
    if (set[Grade]) {
        const QString error = readGrade(result, set, given, positional);
        return error.isEmpty() ? result : refuse(error);
    }
    for (const OptionIndex index : GradeOptions) {
        if (set[index])
            return refuse(tr("Die Option --%1 gilt nur zusammen mit --grade.").arg(QLatin1String(Options[index].name)));
    }
    // The sound's file follows its kind: "--sound fit FILE.wav".
    if (set[Sound] && !positional.isEmpty())
        result.soundFile = positional.takeFirst();
    if (!positional.isEmpty())
        return refuse(tr("Unerwartetes Argument „%1“.").arg(literal(positional.constFirst())));
    // The star is the window's as well as the picture's.
    if (set[StarOption]) {
        const StarCodeInput::Result star = StarCodeInput::parse(value(StarOption));
        if (!star.code)
            return refuse(star.refusal);
        result.star = star.code;
    }
    if (set[WorksheetOption]) {
        for (const OptionIndex index : NotWithWorksheet) {
            if (set[index])
                return refuse(
                    tr("Die Option --worksheet gilt nicht zusammen mit --%1.").arg(QLatin1String(Options[index].name)));
        }
    } else {
        for (const OptionIndex index : WorksheetOptions) {
            if (set[index])
                return refuse(
                    tr("Die Option --%1 gilt nur zusammen mit --worksheet.").arg(QLatin1String(Options[index].name)));
        }
    }
    if (set[Export] && set[Table])
        return refuse(tr("Die Optionen --export und --table gelten nicht zusammen."));
    if (set[Sound] && (set[Export] || set[Table]))
        return refuse(tr("Die Option --sound gilt nicht zusammen mit --%1.")
                          .arg(QLatin1String(Options[set[Export] ? Export : Table].name)));
    if (!set[Export] && !set[Table] && !set[Sound]) {
        for (const OptionIndex index : ExportOptions) {
            if (!set[index])
                continue;
            const QLatin1String name(Options[index].name);
            if (std::find(std::begin(CurveOptions), std::end(CurveOptions), index) != std::end(CurveOptions))
                return refuse(tr("Die Option --%1 gilt nur zusammen mit --export, --table oder --sound.").arg(name));
            return refuse(tr("Die Option --%1 gilt nur zusammen mit --export.").arg(name));
        }
        if (!set[WorksheetOption])
            return result;
        result.mode = Mode::Worksheet;
        const QString error = readWorksheet(result.worksheet, value(WorksheetOption),
                                            set[Stars] ? std::optional(value(Stars)) : std::nullopt,
                                            set[Class] ? std::optional(value(Class)) : std::nullopt,
                                            set[Key] ? std::optional(value(Key)) : std::nullopt);
        return error.isEmpty() ? result : refuse(error);
    }
    if (set[Sound])
        return readSound(result, value(Sound), set, given) ? result : refuse(result.error);
    if (set[Table]) {
        for (const OptionIndex index : PictureOptions) {
            if (set[index])
                return refuse(
                    tr("Die Option --%1 gilt nicht zusammen mit --table.").arg(QLatin1String(Options[index].name)));
        }
        result.mode = Mode::Table;
        result.tableFile = value(Table);
        if (const QString refusal = CheckedSave::nameRefusal(result.tableFile, {QStringLiteral("csv")});
            !refusal.isEmpty())
            return refuse(refusal);
        if (const std::optional<QString> error = readCurve(set, given, result.scene.settings))
            return refuse(*error);
        return result;
    }

    result.mode = Mode::Export;
    result.exportFile = value(Export);
    if (const QString refusal
        = CheckedSave::nameRefusal(result.exportFile, {QStringLiteral("png"), QStringLiteral("pdf")});
        !refusal.isEmpty())
        return refuse(refusal);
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
    ChartSettings settings = chart.settings();
    if (const std::optional<QString> error = readCurve(set, given, settings))
        return refuse(*error);
    chart.setSettings(settings);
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
            else if (mark.trimmed() == QLatin1String("residuals") && chart.curveOn())
                chart.setResiduals(true);
            else if (mark.trimmed() == QLatin1String("residuals"))
                return refuse(tr("Die Abweichung gehört zur Planck-Kurve und fehlt mit --no-curve."));
            else
                return refuse(
                    tr("Unbekannte Markierung „%1“; gültig sind: wien, lyman, residuals.").arg(literal(mark)));
        }
    }
    result.scene = ResultScene::of(chart);
    return result;
}

QString CommandLine::noDisplayMessage(const Language &language, const QString &platform)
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
