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
#include <initializer_list>
#include <string_view>

namespace {

using ProgramLanguage::literal;
using Mode = CommandLine::Mode;
// A message, worded when it is called, in the language installed then.
using Wording = std::function<QString()>;

// A check's message where it fails, kept to be worded again; nothing where it
// passes.
Wording failing(Wording check)
{
    if (check().isEmpty())
        return {};
    return check;
}

// A file's suffix in lower case: what the program writes into it.
QString suffixOf(const QString &file)
{
    return QFileInfo(file).suffix().toLower();
}

constexpr unsigned bit(Mode mode)
{
    return 1U << unsigned(mode);
}

constexpr unsigned modes(std::initializer_list<Mode> list)
{
    unsigned set = 0;
    for (const Mode mode : list)
        set |= bit(mode);
    return set;
}

constexpr unsigned EveryMode = ~0U;

struct Draft;

// One of the program's own options: everything a newcomer gives a new one.
struct Option
{
    std::string_view name;
    char shortName = '\0'; // '\0' where there is none
    // What the help calls its value, " <Datei>"; nullptr for a switch.
    QString (*value)() = nullptr;
    QString (*help)() = nullptr;
    // The modes it goes with, and the one it asks for, if it does.
    unsigned modes = 0;
    std::optional<Mode> chooses = std::nullopt;
    // Reads one value into the draft; nullptr where being given is all.
    Wording (*read)(Draft &draft, const QString &value) = nullptr;
    // Each option may stand once but for the comparison curves: a repeated
    // value would otherwise silently win or lose.
    bool repeats = false;
};

QString angled(const QString &name)
{
    return QStringLiteral(" <%1>").arg(name);
}

QString fileValue()
{
    return angled(CommandLine::tr("Datei"));
}

QString kelvinRange()
{
    return CommandLine::tr("%1 bis %2 K")
        .arg(ChartTexts::number(ChartSettings::MinimumKelvin), ChartTexts::number(ChartSettings::MaximumKelvin));
}

// What reads each value; below the table, whose places they use.
Wording readExport(Draft &draft, const QString &file);
Wording readTable(Draft &draft, const QString &file);
Wording readSound(Draft &draft, const QString &kind);
Wording readTemperature(Draft &draft, const QString &typed);
Wording readZoom(Draft &draft, const QString &typed);
Wording readPin(Draft &draft, const QString &pin);
Wording readMark(Draft &draft, const QString &marks);
Wording readStar(Draft &draft, const QString &typed);
Wording readWorksheet(Draft &draft, const QString &file);
Wording readStars(Draft &draft, const QString &stars);
Wording readClass(Draft &draft, const QString &name);
Wording readKey(Draft &draft, const QString &key);
Wording readGrade(Draft &draft, const QString &key);
Wording readGradebook(Draft &draft, const QString &file);
Wording readOverview(Draft &draft, const QString &file);
Wording readLanguage(Draft &draft, const QString &code);

// The program's options, in the order of the help; their values are read in
// this order too, so an option that depends on another's value follows it.
constexpr Option Options[] = {
    {.name = "help",
     .shortName = 'h',
     .help = [] { return CommandLine::tr("Zeigt diese Hilfe und endet."); },
     .modes = bit(Mode::Help),
     .chooses = Mode::Help},
    {.name = "help-all",
     .help = [] { return CommandLine::tr("Zeigt diese Hilfe mit den Optionen von Qt und endet."); },
     .modes = bit(Mode::HelpAll),
     .chooses = Mode::HelpAll},
    {.name = "version",
     .shortName = 'v',
     .help = [] { return CommandLine::tr("Zeigt die Version und endet."); },
     .modes = bit(Mode::Version),
     .chooses = Mode::Version},
    {.name = "export",
     .value = fileValue,
     .help
     = [] { return CommandLine::tr("Schreibt das Bild je nach Dateiendung als PNG oder PDF in <Datei> und endet."); },
     .modes = bit(Mode::Export),
     .chooses = Mode::Export,
     .read = readExport},
    {.name = "table",
     .value = fileValue,
     .help =
         [] {
             return CommandLine::tr(
                 "Schreibt die Messwerte mit der Kurve als CSV-Tabelle in <Datei> (.csv) und endet.");
         },
     .modes = bit(Mode::Table),
     .chooses = Mode::Table,
     .read = readTable},
    {.name = "sound",
     .value = [] { return angled(QStringLiteral("fit|spectrum")) + fileValue(); },
     .help =
         [] {
             return CommandLine::tr("Schreibt die Anpassung der Kurve (fit) oder das Spektrum mit der Kurve "
                                    "(spectrum) als Ton in <Datei> (.wav, Stereo) und endet.");
         },
     .modes = bit(Mode::Sound),
     .chooses = Mode::Sound,
     .read = readSound},
    {.name = "temperature",
     .value = [] { return angled(CommandLine::tr("K")); },
     .help =
         [] {
             return CommandLine::tr("Temperatur der Planck-Kurve in Kelvin, %1 (Vorgabe: %2).")
                 .arg(kelvinRange(), ChartTexts::number(StartSettings.kelvin));
         },
     .modes = modes({Mode::Export, Mode::Table, Mode::Sound}),
     .read = readTemperature},
    {.name = "zoom",
     .value = [] { return angled(CommandLine::tr("Z")); },
     .help =
         [] {
             return CommandLine::tr("Höhe der Kurve, %1 bis %2 (Vorgabe: %3); mit --no-curve die der Vergleichskurven.")
                 .arg(QString::number(ChartSettings::MinimumZoom), QString::number(ChartSettings::MaximumZoom),
                      QString::number(StartSettings.zoom));
         },
     .modes = modes({Mode::Export, Mode::Table, Mode::Sound}),
     .read = readZoom},
    {.name = "pin",
     .value = [] { return angled(CommandLine::tr("K[@Z]")); },
     .help =
         [] {
             return CommandLine::tr("Festgehaltene Vergleichskurve der Temperatur K, wahlweise mit eigenem Zoom Z; bis "
                                    "zu %1-mal.")
                 .arg(CurveMapping::MaximumPins);
         },
     .modes = bit(Mode::Export),
     .read = readPin,
     .repeats = true},
    {.name = "mark",
     .value = [] { return angled(CommandLine::tr("Liste")); },
     .help =
         [] {
             return CommandLine::tr("Markierungen, durch Komma getrennt: wien (Wien-Maximum), lyman (Lyman-Linien), "
                                    "residuals (Abweichung am Abfall 140–190 nm).");
         },
     .modes = bit(Mode::Export),
     .read = readMark},
    {.name = "no-curve",
     .help =
         [] {
             return CommandLine::tr("Das Bild ohne die Planck-Kurve: nur Diagramm, Vergleichskurven und Lyman-Linien.");
         },
     .modes = bit(Mode::Export)},
    {.name = "star",
     .value = [] { return angled(CommandLine::tr("Code")); },
     .help =
         [] {
             return CommandLine::tr("Der Übungsstern mit diesem Code (acht Zeichen wie K7QF-2MXT) statt Tavelin, im "
                                    "Fenster, mit --export, mit --table und mit --sound.");
         },
     .modes = modes({Mode::Window, Mode::Export, Mode::Table, Mode::Sound}),
     .read = readStar},
    {.name = "worksheet",
     .value = fileValue,
     .help =
         [] {
             return CommandLine::tr(
                 "Schreibt Arbeitsblätter als PDF in <Datei>, eine A4-Seite je Übungsstern, und endet.");
         },
     .modes = bit(Mode::Worksheet),
     .chooses = Mode::Worksheet,
     .read = readWorksheet},
    {.name = "stars",
     .value = [] { return angled(CommandLine::tr("N")); },
     .help = [] { return CommandLine::tr("Zahl der Übungssterne und Seiten, 1 bis %1.").arg(Worksheet::MaximumStars); },
     .modes = bit(Mode::Worksheet),
     .read = readStars},
    {.name = "class",
     .value = [] { return angled(CommandLine::tr("Name")); },
     .help =
         [] {
             return CommandLine::tr("Name der Klasse, vorgedruckt im Feld „Klasse“; bis zu %1 Zeichen.")
                 .arg(Worksheet::MaximumClassLength);
         },
     .modes = bit(Mode::Worksheet),
     .read = readClass},
    {.name = "key",
     .value = fileValue,
     .help =
         [] {
             return CommandLine::tr("Schreibt den Schlüssel für die Lehrkraft in <Datei>: als CSV Code, Temperatur, "
                                    "Klasse, Datum und Blatt je Stern, als PDF die Lösung jedes Blatts mit Diagramm.");
         },
     .modes = bit(Mode::Worksheet),
     .read = readKey},
    {.name = "grade",
     .value = [] { return angled(CommandLine::tr("Schlüssel")); },
     .help =
         [] {
             return CommandLine::tr("Bewertet die Ergebnisse der Klasse, die als weitere Argumente folgen "
                                    "(Ergebnisdateien oder Listen mit Zeilen „Name;Sterncode;Ergebnis-Code“), gegen "
                                    "den Schlüssel (.csv) und endet.");
         },
     .modes = bit(Mode::Grade),
     .chooses = Mode::Grade,
     .read = readGrade},
    {.name = "gradebook",
     .value = fileValue,
     .help =
         [] {
             return CommandLine::tr("Mit --grade: schreibt das Notenbuch als CSV in <Datei>, eine Zeile je Ergebnis.");
         },
     .modes = bit(Mode::Grade),
     .read = readGradebook},
    {.name = "overview",
     .value = fileValue,
     .help = [] { return CommandLine::tr("Mit --grade: schreibt die Klassenübersicht als PDF in <Datei>."); },
     .modes = bit(Mode::Grade),
     .read = readOverview},
    {.name = "language",
     .value = [] { return angled(CommandLine::tr("Sprache")); },
     .help =
         [] {
             // German and at least one translation.
             const QStringList languages = ProgramLanguage::codes();
             return CommandLine::tr("Sprache: %1 oder %2.")
                 .arg(languages.first(languages.size() - 1).join(QStringLiteral(", ")), languages.constLast());
         },
     .modes = EveryMode,
     .read = readLanguage},
};

constexpr std::size_t OptionCount = std::size(Options);

// The place of an option in the table, OptionCount for a name that is none.
constexpr std::size_t find(std::string_view name)
{
    std::size_t index = 0;
    while (index < OptionCount && Options[index].name != name)
        ++index;
    return index;
}

// The place of an option the code names; a name that is none does not compile.
consteval std::size_t option(std::string_view name)
{
    if (find(name) == OptionCount)
        throw "no such option";
    return find(name);
}

constexpr bool belongs(const Option &option, Mode mode)
{
    return (option.modes & bit(mode)) != 0;
}

// The rule that chooses the mode: the first of these whose option is given,
// else the window. Help and version answer whatever else is given (its
// values unread); grading and worksheets go with no other file, a sound
// with neither picture nor table, and a table and a picture refuse each
// other. The refusals below say what each mode's option does not go with.
constexpr Mode ModeOrder[]
    = {Mode::HelpAll, Mode::Help, Mode::Version, Mode::Grade, Mode::Worksheet, Mode::Sound, Mode::Table, Mode::Export};

constexpr bool answersAlone(Mode mode)
{
    return mode == Mode::Help || mode == Mode::HelpAll || mode == Mode::Version;
}

// What an option given in a mode it belongs to refuses beside it: the
// options named (a space between two), or "*" every one outside its mode.
// The message names the first refused in the table's order as %1, unless it
// names one pair itself.
struct Refusal
{
    std::string_view option;
    std::string_view refused;
    const char *message;
};

constexpr Refusal Refusals[] = {
    {"grade", "*", QT_TRANSLATE_NOOP("CommandLine", "Die Option --grade gilt nicht zusammen mit --%1.")},
    {"worksheet", "export table sound star",
     QT_TRANSLATE_NOOP("CommandLine", "Die Option --worksheet gilt nicht zusammen mit --%1.")},
    {"sound", "export table", QT_TRANSLATE_NOOP("CommandLine", "Die Option --sound gilt nicht zusammen mit --%1.")},
    {"table", "export", QT_TRANSLATE_NOOP("CommandLine", "Die Optionen --export und --table gelten nicht zusammen.")},
    // The table has no comparison curves, marks or picture; the sound has
    // neither.
    {"sound", "pin mark no-curve",
     QT_TRANSLATE_NOOP("CommandLine", "Die Option --%1 gilt nicht zusammen mit --sound.")},
    {"table", "pin mark no-curve",
     QT_TRANSLATE_NOOP("CommandLine", "Die Option --%1 gilt nicht zusammen mit --table.")},
    // Without the curve there is no temperature to give; its zoom still is
    // the comparison curves' default height.
    {"no-curve", "temperature",
     QT_TRANSLATE_NOOP("CommandLine", "Die Option --temperature gilt nicht zusammen mit --no-curve.")},
};

// An option given outside its modes, and refused by none of the mode's,
// is told which option it needs, by the modes it belongs to.
struct OnlyWith
{
    unsigned modes;
    const char *message;
};

constexpr OnlyWith OnlyWiths[] = {
    {bit(Mode::Export), QT_TRANSLATE_NOOP("CommandLine", "Die Option --%1 gilt nur zusammen mit --export.")},
    {modes({Mode::Export, Mode::Table, Mode::Sound}),
     QT_TRANSLATE_NOOP("CommandLine", "Die Option --%1 gilt nur zusammen mit --export, --table oder --sound.")},
    {bit(Mode::Worksheet), QT_TRANSLATE_NOOP("CommandLine", "Die Option --%1 gilt nur zusammen mit --worksheet.")},
    {bit(Mode::Grade), QT_TRANSLATE_NOOP("CommandLine", "Die Option --%1 gilt nur zusammen mit --grade.")},
};

constexpr bool lists(std::string_view list, std::string_view name)
{
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(' '), list.size());
        if (list.substr(0, end) == name)
            return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

constexpr bool refuses(const Refusal &refusal, const Option &option, Mode mode)
{
    return refusal.refused == "*" ? !belongs(option, mode) : lists(refusal.refused, option.name);
}

constexpr const OnlyWith *onlyWithOf(const Option &option)
{
    for (const OnlyWith &onlyWith : OnlyWiths) {
        if (!option.chooses && onlyWith.modes == option.modes)
            return &onlyWith;
    }
    return nullptr;
}

// A mode's rank in the rule; the window's is past its end.
constexpr std::size_t rankOf(Mode mode)
{
    return std::size_t(std::find(std::begin(ModeOrder), std::end(ModeOrder), mode) - std::begin(ModeOrder));
}

// The rank of the mode an option asks for; past the end for one that asks
// for none.
constexpr std::size_t askedRank(const Option &option)
{
    return rankOf(option.chooses.value_or(Mode::Window));
}

// Whether the mode of rank (the window past the end) tells option, given
// outside the modes it belongs to, why it is refused.
constexpr bool namesWhyRefused(const Option &option, std::size_t rank)
{
    const Mode mode = rank < std::size(ModeOrder) ? ModeOrder[rank] : Mode::Window;
    if (answersAlone(mode) || belongs(option, mode) || askedRank(option) < rank || onlyWithOf(option))
        return true;
    return std::any_of(std::begin(Refusals), std::end(Refusals), [&](const Refusal &refusal) {
        return Options[find(refusal.option)].chooses == mode && refuses(refusal, option, mode);
    });
}

// The table's faults a newcomer could make, caught before the program runs.
constexpr bool namesAreUnique()
{
    for (std::size_t i = 0; i < OptionCount; ++i) {
        for (std::size_t j = i + 1; j < OptionCount; ++j) {
            if (Options[i].name == Options[j].name
                || (Options[i].shortName != '\0' && Options[i].shortName == Options[j].shortName))
                return false;
        }
    }
    return true;
}

constexpr bool everyOptionHasHelp()
{
    return std::all_of(std::begin(Options), std::end(Options), [](const Option &option) { return option.help; });
}

// An option with a value is read, else its value would be lost.
constexpr bool everyValueIsRead()
{
    return std::all_of(std::begin(Options), std::end(Options),
                       [](const Option &option) { return !option.value || option.read; });
}

constexpr bool everyModeAskedForIsInTheRule()
{
    return std::all_of(std::begin(Options), std::end(Options), [](const Option &option) {
        return !option.chooses || askedRank(option) < std::size(ModeOrder);
    });
}

constexpr bool everyRefusalNamesOptions()
{
    return std::all_of(std::begin(Refusals), std::end(Refusals), [](const Refusal &refusal) {
        std::size_t named = 0;
        for (const Option &option : Options)
            named += lists(refusal.refused, option.name) ? 1 : 0;
        return find(refusal.option) < OptionCount
            && (refusal.refused == "*"
                || named == std::size_t(std::count(refusal.refused.begin(), refusal.refused.end(), ' ') + 1));
    });
}

constexpr bool everyMisplacedOptionIsToldWhy()
{
    return std::all_of(std::begin(Options), std::end(Options), [](const Option &option) {
        for (std::size_t rank = 0; rank <= std::size(ModeOrder); ++rank) {
            if (!namesWhyRefused(option, rank))
                return false;
        }
        return true;
    });
}

static_assert(namesAreUnique(), "two options share a name");
static_assert(everyOptionHasHelp(), "an option without help");
// GCC 12 cannot compare a function's address with null in a constant
// expression once the sanitizers instrument the code; the ordinary build,
// which every change passes through, keeps the check.
#ifndef __SANITIZE_ADDRESS__
static_assert(everyValueIsRead(), "an option takes a value that nothing reads");
#endif
static_assert(everyModeAskedForIsInTheRule(), "an option asks for a mode the rule never chooses");
static_assert(everyRefusalNamesOptions(), "a refusal names an option that is none");
static_assert(everyMisplacedOptionIsToldWhy(), "an option given outside its modes would be refused without a message");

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

// Qt's options are picked out first, so one of the program's by the same
// name would never be read.
constexpr bool qtOptionsLeaveTheProgramsAlone()
{
    return std::none_of(std::begin(QtOptions), std::end(QtOptions),
                        [](const QtOption &option) { return find(option.name) < OptionCount; });
}

static_assert(qtOptionsLeaveTheProgramsAlone(), "an option of the program's has the name of one of Qt's");

constexpr std::size_t Pin = option("pin");
constexpr std::size_t NoCurve = option("no-curve");
constexpr std::size_t Stars = option("stars");
constexpr std::size_t Gradebook = option("gradebook");
constexpr std::size_t Overview = option("overview");

QLatin1String nameOf(const Option &option)
{
    return QLatin1String(option.name.data(), qsizetype(option.name.size()));
}

// What the arguments give each option, in their order (nothing for a
// switch), and the arguments that are no option.
struct Given
{
    std::vector<bool> set = std::vector<bool>(OptionCount, false);
    std::vector<QStringList> values = std::vector<QStringList>(OptionCount);
    QStringList positional;

    bool has(std::size_t option) const { return set[option]; }
};

// The parse so far: the result, what the arguments give, and what the
// export's picture shows beyond the result's own fields.
struct Draft
{
    CommandLine result;
    Given given;
    std::vector<ChartSettings> pins;
    bool wienMark = false;
    bool lymanMarks = false;
    bool residuals = false;
};

// A message of the rule, naming the option where it names none itself.
Wording named(const char *message, const Option &option)
{
    return [message, name = nameOf(option)] {
        const QString text = CommandLine::tr(message);
        return text.contains(QLatin1String("%1")) ? text.arg(name) : text;
    };
}

Wording missingValue(const QString &argument)
{
    return [argument] { return CommandLine::tr("Nach „%1“ fehlt der Wert.").arg(literal(argument)); };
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

// Qt's option at arguments[i], and its value, moving i past it.
Wording readQtOption(const QtOption &option, bool joined, const QStringList &arguments, qsizetype &i,
                     CommandLine &result)
{
    result.qtArguments.push_back(int(i));
    if (!option.value || joined)
        return {};
    if (++i == arguments.size())
        return missingValue(arguments[i - 1]);
    result.qtArguments.push_back(int(i));
    if (QLatin1String(option.name) == QLatin1String("platform"))
        result.platform = arguments[i];
    return {};
}

// The option that argument names as typed ("--name", "--name=value", "-h").
std::size_t findOption(const QString &argument, qsizetype equals)
{
    if (!argument.startsWith(QLatin1String("--")))
        return std::size_t(std::find_if(std::begin(Options), std::end(Options),
                                        [&argument](const Option &option) {
                                            return option.shortName != '\0' && argument.size() == 2
                                                && argument[1] == QLatin1Char(option.shortName);
                                        })
                           - std::begin(Options));
    const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
    return std::size_t(std::find_if(std::begin(Options), std::end(Options),
                                    [&name](const Option &option) { return name == nameOf(option); })
                       - std::begin(Options));
}

// The value of the option at arguments[i] into values: after its "=", or
// the next argument, moving i to it.
Wording readValue(const QStringList &arguments, qsizetype &i, qsizetype equals, QStringList &values)
{
    const QString &argument = arguments[i];
    if (equals >= 0)
        values << argument.mid(equals + 1);
    else if (++i < arguments.size())
        values << arguments[i];
    else
        return missingValue(argument);
    return {};
}

// The program's option at arguments[i], and its value, moving i past it.
Wording readProgramOption(const QStringList &arguments, qsizetype &i, Given &given)
{
    const QString &argument = arguments[i];
    const qsizetype equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
    const QString typedName = equals < 0 ? argument : argument.left(equals);
    const std::size_t index = findOption(argument, equals);
    if (index == OptionCount)
        return [argument] { return CommandLine::tr("Unbekannte Option „%1“.").arg(literal(argument)); };
    if (given.has(index) && !Options[index].repeats)
        return [typedName] {
            return CommandLine::tr("Die Option „%1“ steht mehrfach; nur --pin darf sich wiederholen.")
                .arg(literal(typedName));
        };
    given.set[index] = true;
    if (Options[index].value)
        return readValue(arguments, i, equals, given.values[index]);
    if (equals >= 0)
        return [typedName] { return CommandLine::tr("Die Option „%1“ nimmt keinen Wert.").arg(literal(typedName)); };
    return {};
}

// Every argument into given, Qt's set apart in result; the refusal of the
// first that cannot be read.
Wording readArguments(const QStringList &arguments, Given &given, CommandLine &result)
{
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        bool joined = false;
        Wording refusal;
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            given.positional << argument;
        else if (argument == QLatin1String("--"))
            optionsEnded = true;
        else if (const QtOption *option = findQtOption(argument, joined))
            refusal = readQtOption(*option, joined, arguments, i, result);
        else
            refusal = readProgramOption(arguments, i, given);
        if (refusal)
            return refusal;
    }
    return {};
}

Mode chosenMode(const Given &given)
{
    for (const Mode mode : ModeOrder) {
        for (std::size_t i = 0; i < OptionCount; ++i) {
            if (given.has(i) && Options[i].chooses == mode)
                return mode;
        }
    }
    return Mode::Window;
}

// The first option given that refusal, given in the mode, refuses.
Wording refusedBy(const Refusal &refusal, const Given &given, Mode mode)
{
    const std::size_t by = find(refusal.option);
    if (!given.has(by) || !belongs(Options[by], mode))
        return {};
    for (std::size_t i = 0; i < OptionCount; ++i) {
        if (given.has(i) && refuses(refusal, Options[i], mode))
            return named(refusal.message, Options[i]);
    }
    return {};
}

// The rank of the highest mode an option goes with.
constexpr std::size_t neededRank(const Option &option)
{
    std::size_t rank = 0;
    while (rank < std::size(ModeOrder) && !belongs(option, ModeOrder[rank]))
        ++rank;
    return rank;
}

// The first option given outside mode that is told what it goes with only,
// among those needing a mode of rank first to before last.
Wording onlyWith(const Given &given, Mode mode, std::size_t first, std::size_t last)
{
    for (std::size_t rank = first; rank < last; ++rank) {
        for (std::size_t i = 0; i < OptionCount; ++i) {
            const Option &option = Options[i];
            if (given.has(i) && !belongs(option, mode) && onlyWithOf(option) && neededRank(option) == rank)
                return named(onlyWithOf(option)->message, option);
        }
    }
    return {};
}

// Options that go with grading only, given without it: told before the
// arguments that are no option are judged, which grading would take.
Wording onlyWithGrading(Draft &draft)
{
    const Mode mode = draft.result.mode;
    return onlyWith(draft.given, mode, 0, std::min(rankOf(Mode::Grade) + 1, rankOf(mode)));
}

// The rule's answer to options given outside the mode, in the rank of the
// modes they need: what needs a mode above the chosen one is told so first,
// then the chosen mode refuses what does not go with it, then what needs a
// lower mode is told so.
Wording misplaced(Draft &draft)
{
    const Mode mode = draft.result.mode;
    if (Wording wording = onlyWith(draft.given, mode, 0, rankOf(mode)))
        return wording;
    for (const Refusal &refusal : Refusals) {
        if (Wording wording = refusedBy(refusal, draft.given, mode))
            return wording;
    }
    return onlyWith(draft.given, mode, rankOf(mode) + 1, std::size(ModeOrder) + 1);
}

// The arguments that are no option: the results to grade, and a sound's
// file after its kind ("--sound fit FILE.wav"); elsewhere unexpected.
Wording readPositional(Draft &draft)
{
    QStringList &positional = draft.given.positional;
    if (draft.result.mode == Mode::Sound && !positional.isEmpty())
        draft.result.soundFile = positional.takeFirst();
    if (draft.result.mode == Mode::Grade || positional.isEmpty())
        return {};
    const QString argument = positional.constFirst();
    return [argument] { return CommandLine::tr("Unerwartetes Argument „%1“.").arg(literal(argument)); };
}

// The values of the options that go with every mode, or of the others: an
// unknown language is refused before the mode's rule speaks.
Wording readValues(Draft &draft, bool ofEveryMode)
{
    for (std::size_t i = 0; i < OptionCount; ++i) {
        if ((Options[i].modes == EveryMode) != ofEveryMode)
            continue;
        for (const QString &value : draft.given.values[i]) {
            if (Wording refusal = Options[i].read(draft, value))
                return refusal;
        }
    }
    return {};
}

Wording readCommonValues(Draft &draft)
{
    return readValues(draft, true);
}

Wording readModeValues(Draft &draft)
{
    return readValues(draft, false);
}

// The chart as the window would hold it, then its picture's scene.
void drawScene(Draft &draft)
{
    CommandLine &result = draft.result;
    ChartModel chart;
    if (result.star)
        chart.setStar(ChartStar(*result.star));
    chart.setCurveOn(!draft.given.has(NoCurve));
    chart.setSettings(result.scene.settings);
    for (const ChartSettings &pin : draft.pins)
        chart.pin(pin);
    chart.setWienMark(draft.wienMark);
    chart.setLymanMarks(draft.lymanMarks);
    chart.setResiduals(draft.residuals);
    result.scene = ResultScene::of(chart);
}

Wording finishGrade(Draft &draft)
{
    if (!draft.given.has(Gradebook) && !draft.given.has(Overview))
        return [] {
            return CommandLine::tr(
                "Mit --grade fehlt --gradebook oder --overview: wohin die Bewertung geschrieben wird.");
        };
    if (draft.given.positional.isEmpty())
        return [] { return CommandLine::tr("Mit --grade fehlen die Ergebnisse: Ergebnisdateien oder Listen davon."); };
    draft.result.grade.resultFiles = draft.given.positional;
    return {};
}

// What a mode needs of its options together, once each is read.
Wording finish(Draft &draft)
{
    if (draft.result.mode == Mode::Export)
        drawScene(draft);
    if (draft.result.mode == Mode::Grade)
        return finishGrade(draft);
    return {};
}

Wording judge(Draft &draft)
{
    for (Wording (*step)(Draft &) :
         {readCommonValues, onlyWithGrading, readPositional, misplaced, readModeValues, finish}) {
        if (Wording refusal = step(draft))
            return refusal;
    }
    return {};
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

// A comparison curve "K" or "K@Z" that pin refuses, and why.
QString pinError(const QString &pin)
{
    const QStringList parts = pin.split(QLatin1Char('@'));
    const QString why = parts.size() > 2                           ? CommandLine::tr("Erwartet wird K oder K@Z.")
        : !TemperatureInput::parse(parts.constFirst()).has_value() ? temperatureError(parts.constFirst())
                                                                   : zoomError(parts[1]);
    return CommandLine::tr("Vergleichskurve „%1“: %2").arg(literal(pin), why);
}

QString starsError(const QString &stars)
{
    // One arg() for all, so that a "%1" in the typed text stays text.
    const QString maximumStars = QString::number(Worksheet::MaximumStars);
    if (isNumberOutside(stars, 1, Worksheet::MaximumStars))
        return CommandLine::tr("Die Zahl der Sterne „%1“ liegt nicht zwischen 1 und %2.")
            .arg(literal(stars), maximumStars);
    return CommandLine::tr("Die Zahl der Sterne „%1“ ist keine ganze Zahl von 1 bis %2.")
        .arg(literal(stars), maximumStars);
}

// Written on one line of the page, so nothing that breaks it, and nothing
// that turns the writing direction of what follows it.
QString classControlError(const QString &name)
{
    for (const char32_t character : name.toUcs4()) {
        const QChar::Category category = QChar::category(character);
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || CharacterNames::isDirectionControl(character))
            return CommandLine::tr("Der Klassenname „%1“ enthält das Steuerzeichen %2.")
                .arg(literal(name), CharacterNames::shown(character));
    }
    return {};
}

QString classError(const QString &name)
{
    if (QString error = classControlError(name); !error.isEmpty())
        return error;
    const QList<uint> characters = name.toUcs4();
    if (name.trimmed().isEmpty())
        return CommandLine::tr("Der Klassenname „%1“ ist leer.").arg(literal(name));
    if (std::all_of(characters.begin(), characters.end(),
                    [](char32_t character) { return CharacterNames::isInvisible(character); }))
        return CommandLine::tr("Der Klassenname „%1“ enthält kein sichtbares Zeichen.").arg(literal(name));
    if (name.trimmed().toUcs4().size() > Worksheet::MaximumClassLength)
        return CommandLine::tr("Der Klassenname „%1“ ist länger als %2 Zeichen.")
            .arg(literal(name), QString::number(Worksheet::MaximumClassLength));
    return {};
}

QString keyError(const QString &key)
{
    if (suffixOf(key) != QLatin1String("csv") && suffixOf(key) != QLatin1String("pdf"))
        return CommandLine::tr("Die Datei „%1“ für den Schlüssel muss auf .csv oder .pdf enden.").arg(literal(key));
    return CheckedSave::nameRefusal(key, {QStringLiteral("csv"), QStringLiteral("pdf")});
}

Wording nameRefused(const QString &file, const QStringList &suffixes)
{
    return failing([file, suffixes] { return CheckedSave::nameRefusal(file, suffixes); });
}

Wording readExport(Draft &draft, const QString &file)
{
    draft.result.exportFile = file;
    return nameRefused(file, {QStringLiteral("png"), QStringLiteral("pdf")});
}

Wording readTable(Draft &draft, const QString &file)
{
    draft.result.tableFile = file;
    return nameRefused(file, {QStringLiteral("csv")});
}

// The sound's kind, and its file, which follows it.
Wording readSound(Draft &draft, const QString &kind)
{
    if (kind != QLatin1String("fit") && kind != QLatin1String("spectrum"))
        return
            [kind] { return CommandLine::tr("Unbekannter Ton „%1“; gültig sind: fit, spectrum.").arg(literal(kind)); };
    draft.result.soundOfSpectrum = kind == QLatin1String("spectrum");
    if (draft.result.soundFile.isEmpty())
        return [kind] { return CommandLine::tr("Nach „--sound %1“ fehlt die Datei (.wav).").arg(literal(kind)); };
    return nameRefused(draft.result.soundFile, {QStringLiteral("wav")});
}

Wording readTemperature(Draft &draft, const QString &typed)
{
    const std::optional<int> kelvin = TemperatureInput::parse(typed);
    if (!kelvin)
        return [typed] { return temperatureError(typed); };
    draft.result.scene.settings.kelvin = *kelvin;
    return {};
}

Wording readZoom(Draft &draft, const QString &typed)
{
    const std::optional<int> zoom = parseZoom(typed);
    if (!zoom)
        return [typed] { return zoomError(typed); };
    draft.result.scene.settings.zoom = *zoom;
    return {};
}

// A comparison curve without its own zoom takes the export's, given before
// or after it: the zoom is read first.
Wording readPin(Draft &draft, const QString &pin)
{
    if (std::size_t(draft.given.values[Pin].size()) > CurveMapping::MaximumPins)
        return [] { return CommandLine::tr("Höchstens %1 Vergleichskurven.").arg(CurveMapping::MaximumPins); };
    const QStringList parts = pin.split(QLatin1Char('@'));
    const std::optional<int> kelvin = TemperatureInput::parse(parts.constFirst());
    const std::optional<int> zoom
        = parts.size() == 2 ? parseZoom(parts[1]) : std::optional(draft.result.scene.settings.zoom);
    if (parts.size() > 2 || !kelvin || !zoom)
        return [pin] { return pinError(pin); };
    draft.pins.push_back({*kelvin, *zoom});
    return {};
}

Wording readMark(Draft &draft, const QString &marks)
{
    const bool curveOn = !draft.given.has(NoCurve);
    for (const QString &mark : marks.split(QLatin1Char(','))) {
        if (mark.trimmed() == QLatin1String("wien") && curveOn)
            draft.wienMark = true;
        else if (mark.trimmed() == QLatin1String("wien"))
            return [] { return CommandLine::tr("Das Wien-Maximum gehört zur Planck-Kurve und fehlt mit --no-curve."); };
        else if (mark.trimmed() == QLatin1String("lyman"))
            draft.lymanMarks = true;
        else if (mark.trimmed() == QLatin1String("residuals") && curveOn)
            draft.residuals = true;
        else if (mark.trimmed() == QLatin1String("residuals"))
            return [] { return CommandLine::tr("Die Abweichung gehört zur Planck-Kurve und fehlt mit --no-curve."); };
        else
            return [mark] {
                return CommandLine::tr("Unbekannte Markierung „%1“; gültig sind: wien, lyman, residuals.")
                    .arg(literal(mark));
            };
    }
    return {};
}

// The star is the window's as well as the picture's.
Wording readStar(Draft &draft, const QString &typed)
{
    draft.result.star = StarCodeInput::parse(typed).code;
    return failing([typed] { return StarCodeInput::parse(typed).refusal; });
}

Wording readWorksheet(Draft &draft, const QString &file)
{
    draft.result.worksheet.file = file;
    if (Wording refusal = nameRefused(file, {QStringLiteral("pdf")}))
        return refusal;
    if (!draft.given.has(Stars))
        return [] {
            return CommandLine::tr("Mit --worksheet fehlt --stars, die Zahl der Sterne von 1 bis %1.")
                .arg(Worksheet::MaximumStars);
        };
    return {};
}

Wording readStars(Draft &draft, const QString &stars)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString count = stars.trimmed();
    int &request = draft.result.worksheet.stars;
    request = digits.match(count).hasMatch() ? count.toInt() : 0;
    if (request >= 1 && request <= Worksheet::MaximumStars)
        return {};
    return [stars] { return starsError(stars); };
}

Wording readClass(Draft &draft, const QString &name)
{
    draft.result.worksheet.className = name.trimmed();
    return failing([name] { return classError(name); });
}

Wording readKey(Draft &draft, const QString &key)
{
    draft.result.worksheet.keyFile = key;
    return failing([key] { return keyError(key); });
}

Wording readGrade(Draft &draft, const QString &key)
{
    draft.result.grade.keyFile = key;
    if (suffixOf(key) == QLatin1String("csv"))
        return {};
    return [key] { return CommandLine::tr("Der Schlüssel „%1“ muss auf .csv enden.").arg(literal(key)); };
}

Wording readGradebook(Draft &draft, const QString &file)
{
    draft.result.grade.gradebookFile = file;
    if (suffixOf(file) == QLatin1String("csv"))
        return {};
    return [file] { return CommandLine::tr("Die Datei „%1“ muss auf .csv enden.").arg(literal(file)); };
}

Wording readOverview(Draft &draft, const QString &file)
{
    draft.result.grade.overviewFile = file;
    if (suffixOf(file) == QLatin1String("pdf"))
        return {};
    return [file] { return CommandLine::tr("Die Datei „%1“ muss auf .pdf enden.").arg(literal(file)); };
}

// The language is installed before the parse (CommandLine::language());
// here an unknown one is refused.
Wording readLanguage(Draft &, const QString &code)
{
    if (ProgramLanguage::fromCode(code))
        return {};
    return [code] {
        return CommandLine::tr("Unbekannte Sprache „%1“; gültig sind: %2.")
            .arg(literal(code), ProgramLanguage::codes().join(QStringLiteral(", ")));
    };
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

constexpr qsizetype HelpWidth = 79;

// The help's lines: text wrapped at spaces to the help's width, each line
// after the first indented by indent. Only plain spaces break a line, so
// that numbers written with a no-break space ("40 000") stay whole.
QString wrapped(const QString &text, qsizetype indent = 0)
{
    QString lines;
    qsizetype column = indent;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (column > indent && column + 1 + word.size() > HelpWidth) {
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

QString labelOf(const Option &option)
{
    QString label = option.shortName != '\0' ? QStringLiteral("-%1, ").arg(QLatin1Char(option.shortName)) : QString();
    label += QStringLiteral("--") + nameOf(option);
    return option.value ? label + option.value() : label;
}

// The help's paragraphs before its options.
QString helpIntroduction(const QString &program)
{
    return CommandLine::tr("Aufruf: %1 [Optionen]").arg(program) + QLatin1Char('\n')
        + wrapped(CommandLine::tr("Tavelin Spektrum: die Oberflächentemperatur des Weißen Zwergs Tavelin aus "
                                  "seinem UV-Spektrum abschätzen."))
        + QLatin1Char('\n')
        + wrapped(CommandLine::tr("Ohne Optionen öffnet sich das Fenster. Mit --export schreibt das Programm das "
                                  "Bild des Diagramms in eine Datei, mit --table die Messwerte als Tabelle, ohne "
                                  "Fenster und ohne Bildschirm."))
        + QLatin1Char('\n')
        + wrapped(CommandLine::tr("Mit --worksheet --stars N schreibt es Arbeitsblätter für eine Klasse, jede "
                                  "Seite mit einem eigenen Übungsstern, und mit --key den Schlüssel dazu."))
        + QLatin1Char('\n')
        + wrapped(CommandLine::tr("Mit --sound fit oder --sound spectrum schreibt es die Töne des Diagramms als "
                                  "WAV-Datei, zum Anhören ohne Bildschirm."))
        + QLatin1Char('\n')
        + wrapped(CommandLine::tr("Mit --grade bewertet es die Ergebnisse einer Klasse: Aufruf %1 --grade "
                                  "<Schlüssel> [--gradebook <Datei>] [--overview <Datei>] <Ergebnis> …")
                      .arg(program))
        + QStringLiteral("\n\n");
}

// Each option's label and help, the help aligned in one column.
QString optionsHelp()
{
    qsizetype labelWidth = 0;
    for (const Option &option : Options)
        labelWidth = std::max(labelWidth, labelOf(option).size());
    QString text = CommandLine::tr("Optionen:") + QLatin1Char('\n');
    for (const Option &option : Options)
        text += QStringLiteral("  ") + labelOf(option).leftJustified(labelWidth + 2)
            + wrapped(option.help(), 2 + labelWidth + 2) + QLatin1Char('\n');
    return text + QLatin1Char('\n')
        + wrapped(CommandLine::tr("Jede Option steht höchstens einmal, nur --pin bis zu %1-mal. Nach -- ist "
                                  "nichts mehr eine Option.")
                      .arg(CurveMapping::MaximumPins))
        + QLatin1Char('\n');
}

QString qtOptionsHelp()
{
    QStringList names;
    for (const QtOption &option : QtOptions)
        names << QLatin1Char('-') + QLatin1String(option.name)
                + (option.value ? QStringLiteral("\u00a0<%1>").arg(CommandLine::tr(option.value)) : QString());
    return QLatin1Char('\n')
        + wrapped(CommandLine::tr("Die Optionen von Qt für das Fenster, wie in jedem Qt-Programm (mit --export, "
                                  "--table, --worksheet, --sound, --grade, --help und --version ohne "
                                  "Wirkung):"))
        + QLatin1Char('\n') + QStringLiteral("  ") + wrapped(names.join(QStringLiteral(", ")), 2) + QLatin1Char('\n');
}

QString composeHelp(const QString &program, bool withQtOptions)
{
    return helpIntroduction(program) + optionsHelp() + (withQtOptions ? qtOptionsHelp() : QString());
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
    Draft draft;
    CommandLine &result = draft.result;
    Wording refusal = readArguments(arguments, draft.given, result);
    if (!refusal) {
        result.mode = chosenMode(draft.given);
        refusal = answersAlone(result.mode) ? Wording() : judge(draft);
    }
    if (result.mode == Mode::Help || result.mode == Mode::HelpAll) {
        const QString program = QFileInfo(arguments.value(0, QStringLiteral("tavelin"))).fileName();
        result.m_helpWording = [program, all = result.mode == Mode::HelpAll] { return composeHelp(program, all); };
    }
    result.m_errorWording = std::move(refusal);
    result.reword();
    return std::move(draft.result);
}

void CommandLine::reword()
{
    error = m_errorWording ? m_errorWording() : QString();
    helpText = m_helpWording ? m_helpWording() : QString();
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
