// Reads the benchmarks' JSON reports and callgrind's dumps and prints each
// figure with its baseline from the same run and their ratio, in time and,
// where counted, in instructions.
//   benchtable [LABEL=]FILE...
// A LABEL puts the file's figures apart from the same benchmarks' elsewhere
// ("before" for the code before the chart tools, "2x" for a screen of twice
// the pixels). Several files of one label and benchmark give the median of
// their runs; a file named callgrind.* gives instruction counts.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Brings a report's time to nanoseconds, the one unit the table reckons in, so that reports
// written in different units can share a row: 3.5 with "ms" becomes 3.5e6. Whatever is not "us",
// "ms" or "s", a missing unit included, is returned unchanged.
double toNanoseconds(double time, const QString &unit)
{
    if (unit == QLatin1String("us"))
        return time * 1e3;
    if (unit == QLatin1String("ms"))
        return time * 1e6;
    if (unit == QLatin1String("s"))
        return time * 1e9;
    return time;
}

// Picks the largest unit that leaves at least 1 before the point, going by the unrounded value:
// 2,500,000 ns prints as "2.50 ms", while 999,999 ns stays below the limit for ms and prints as
// "1000.00 us".
QString duration(double nanoseconds)
{
    if (nanoseconds >= 1e9)
        return QString::number(nanoseconds / 1e9, 'f', 2) + QStringLiteral(" s");
    if (nanoseconds >= 1e6)
        return QString::number(nanoseconds / 1e6, 'f', 2) + QStringLiteral(" ms");
    if (nanoseconds >= 1e3)
        return QString::number(nanoseconds / 1e3, 'f', 2) + QStringLiteral(" us");
    return QString::number(nanoseconds, 'f', 0) + QStringLiteral(" ns");
}

// Divides by 1024, so a goal of 45 MB in the table stands for 46,080 kB.
QString megabytes(double kilobytes)
{
    return QString::number(kilobytes / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

// Counts from a million up print in millions, smaller ones in thousands: 2,340,000 is "2.34 M" and
// 12,340 is "12.3 k".
QString instructions(double count)
{
    if (count >= 1e6)
        return QString::number(count / 1e6, 'f', 2) + QStringLiteral(" M");
    return QString::number(count / 1e3, 'f', 1) + QStringLiteral(" k");
}

// Plain floating-point division: a baseline of zero gives the text "inf" or "nan" rather than
// stopping the program.
QString ratio(double a, double b)
{
    return QString::number(a / b, 'f', 2);
}

// What the two readers gather and Table looks up. All three maps share one kind of key: the label
// with a slash and then the name, as in "2x/BM_Redraw", or the bare name where the argument had no
// label.
struct Figures
{
    // Per label/benchmark: the medians of each file's repetitions, or its runs.
    QHash<QString, std::vector<double>> times;
    // The whole report entry, kept because counters such as "positions" stand in it beside the
    // time. Unlike times, which collects, this holds just the entry read last for its key.
    QHash<QString, QJsonObject> entries;
    QHash<QString, double> instructions; // per step
};

// The benchmark and its arguments, without how it was run:
// "BM_ProgramStartup/iterations:10/manual_time" is "BM_ProgramStartup".
QString benchmarkName(const QString &runName)
{
    QStringList parts = runName.split(QLatin1Char('/'));
    // Arguments that tell one case of a benchmark from another must stay: main looks up
    // "BM_ResultPicture/tools:0" and "BM_ResultPicture/tools:1" as separate figures.
    parts.removeIf([](const QString &part) {
        return part.startsWith(QLatin1String("iterations:")) || part.startsWith(QLatin1String("min_time:"))
            || part.startsWith(QLatin1String("repeats:")) || part == QLatin1String("manual_time")
            || part == QLatin1String("real_time");
    });
    return parts.join(QLatin1Char('/'));
}

// Adds one report's times and entries to figures. False means that the file could not be opened;
// contents that do not parse as JSON give an empty array, so they add nothing and still return
// true.
bool readJson(const QString &label, const QString &path, Figures &figures)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonArray benchmarks = QJsonDocument::fromJson(file.readAll())[QLatin1String("benchmarks")].toArray();
    // A report of repeated runs can hold the single runs as well as their mean, median and
    // deviation. One median anywhere in the file decides for the whole file that medians alone are
    // taken, so that the same runs do not count twice.
    const bool aggregated = std::any_of(benchmarks.begin(), benchmarks.end(), [](const QJsonValue &value) {
        return value[QLatin1String("aggregate_name")].toString() == QLatin1String("median");
    });
    for (const QJsonValue value : benchmarks) {
        const QJsonObject entry = value.toObject();
        const bool median = entry[QLatin1String("aggregate_name")].toString() == QLatin1String("median");
        // With medians in the file, all but the medians are skipped; without them, all but the
        // plain runs. Five repetitions with aggregates thus add one sample per benchmark, five
        // plain runs add five.
        if (aggregated ? !median : entry[QLatin1String("run_type")].toString() != QLatin1String("iteration"))
            continue;
        // The key is built from run_name, which is the same for a run and its aggregates, whereas
        // the name of a median entry ends in "_median" and would not match the keys in main.
        const QString key = label + benchmarkName(entry[QLatin1String("run_name")].toString());
        // Appended, not assigned: files with the same label and benchmark pile up here, and
        // Table::time takes the median over them.
        figures.times[key].push_back(
            toNanoseconds(entry[QLatin1String("real_time")].toDouble(), entry[QLatin1String("time_unit")].toString()));
        figures.entries[key] = entry;
    }
    return true;
}

// One dump of a step counted under callgrind: "<step> <times>" in its
// description and the instructions in its totals.
bool readCallgrind(const QString &label, const QString &path, Figures &figures)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Matches the dump name that Instructions::count builds, the step and its number of runs with
    // one space between. The step must hold no blanks, or the line does not match.
    static const QRegularExpression trigger(QStringLiteral("^desc: Trigger: Client Request: (\\S+) (\\d+)$"));
    QString step;
    double times = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QRegularExpressionMatch match = trigger.match(line);
        if (match.hasMatch()) {
            // Remembered across lines, since the description comes before the totals it belongs
            // to. Totals with no such description before them are passed over, so a dump that no
            // counted step asked for adds nothing.
            step = match.captured(1);
            times = match.captured(2).toDouble();
        } else if (line.startsWith(QLatin1String("totals:")) && !step.isEmpty()) {
            // Takes the first number after "totals:" and spreads it over the runs: "totals:
            // 5000000" for a step run 100 times gives 50,000 per step. A later dump of the same
            // label and step replaces the earlier one; no median is formed here.
            figures.instructions[label + step] = line.section(QLatin1Char(' '), 1, 1).toDouble() / times;
        }
    }
    return true;
}

// Looks figures up by key and prints them as rows. A lookup that finds nothing gives Missing,
// which compare turns into an empty cell, so the caller need not know which benchmarks were run.
class Table
{
public:
    explicit Table(const Figures &figures)
        : m_figures(figures)
    { }

    // NaN where the figure was not measured in this run.
    double time(const QString &key) const
    {
        auto it = m_figures.times.find(key);
        if (key.isEmpty() || it == m_figures.times.end() || it->empty())
            return Missing;
        // Sorted in a copy, as the figures are held const. An odd number of samples gives the
        // middle one, 7, 3, 5 giving 5; an even number gives the mean of the middle two, 3 and 5
        // giving 4.
        std::vector<double> samples = *it;
        std::sort(samples.begin(), samples.end());
        const std::size_t n = samples.size();
        return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    }
    double count(const QString &key) const
    {
        // An empty key stands for "no baseline" and gives Missing, as in time().
        auto it = m_figures.instructions.find(key);
        return key.isEmpty() || it == m_figures.instructions.end() ? Missing : *it;
    }
    // An unknown key gives an empty object, whose counters then read as 0, not as Missing.
    QJsonObject entry(const QString &key) const { return m_figures.entries.value(key); }

    static void header()
    {
        print({QStringLiteral("figure"), QStringLiteral("median"), QStringLiteral("baseline"), QStringLiteral("ratio"),
               QStringLiteral("instructions"), QStringLiteral("baseline instr."), QStringLiteral("ratio"),
               QStringLiteral("goal")});
        // The row of dashes makes the output a Markdown table.
        print({QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"),
               QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---")});
    }

    // A figure of time and instructions against a baseline of both; what was
    // not measured in this run is left out.
    void compare(const QString &figure, const QString &key, const QString &baselineKey, const QString &baselineName,
                 const QString &goal) const
    {
        const double value = time(key);
        const double base = time(baselineKey);
        const double instr = count(key);
        const double baseInstr = count(baselineKey);
        const auto known = [](double figure) { return !std::isnan(figure); };
        // The row goes only when neither time nor count was measured for the figure itself. A
        // missing baseline merely empties its own cells and the ratio, so a run with counts alone
        // still prints its half of the row.
        if (!known(value) && !known(instr))
            return;
        print({figure, known(value) ? duration(value) : QString(),
               known(base) ? duration(base) + QLatin1Char(' ') + baselineName : QString(),
               known(value) && known(base) ? ratio(value, base) : QString(),
               known(instr) ? instructions(instr) : QString(), known(baseInstr) ? instructions(baseInstr) : QString(),
               known(instr) && known(baseInstr) ? ratio(instr, baseInstr) : QString(), goal});
    }

    // A row whose cells the caller has already put into words, for figures that are no plain pair
    // of times; the three instruction columns stay empty.
    static void plain(const QString &figure, const QString &value, const QString &baseline, const QString &goal,
                      const QString &ratio = QString())
    {
        print({figure, value, baseline, ratio, QString(), QString(), QString(), goal});
    }

    // NaN compares unequal even to itself, so a test for Missing has to use std::isnan, never ==.
    static constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

private:
    // Needs eight cells, in the order of the header; the indexing is not checked. The widths are
    // minimums: longer text pushes its row out and is not cut.
    static void print(const std::vector<QString> &cells)
    {
        std::printf("| %-46s | %-11s | %-26s | %-5s | %-12s | %-15s | %-5s | %-14s |\n", qPrintable(cells[0]),
                    qPrintable(cells[1]), qPrintable(cells[2]), qPrintable(cells[3]), qPrintable(cells[4]),
                    qPrintable(cells[5]), qPrintable(cells[6]), qPrintable(cells[7]));
    }

    // A reference, not a copy: the Figures must outlive the table.
    const Figures &m_figures;
};

} // namespace

// Reads every argument before it prints the first row, so an unreadable file ends the program with
// status 1 and no half-finished table.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Figures figures;
    for (const QString &argument : application.arguments().mid(1)) {
        // The first "=" parts label from path: "2x=redraw.json" gives the label "2x/" and the path
        // "redraw.json". With nothing before the "=", the whole argument is taken as a path.
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString label = equals > 0 ? argument.left(equals) + QLatin1Char('/') : QString();
        const QString path = equals > 0 ? argument.mid(equals + 1) : argument;
        // The file's own name decides the reader, not its directory.
        const bool read = QFileInfo(path).fileName().startsWith(QLatin1String("callgrind"))
            ? readCallgrind(label, path, figures)
            : readJson(label, path, figures);
        if (!read) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
    }
    const Table table(figures);
    const auto s = [](const char *text) { return QString::fromUtf8(text); };

    // The goals in the rows below are text for the reader; nothing compares them with the figures.
    Table::header();
    table.compare(s("1. curve: PlanckCurve + 1201 values"), s("BM_CurveValues"), s("BM_BareExponentials"),
                  s("1202 exp"), s("<= 1.3"));
    table.compare(s("2. one redraw, tools off"), s("BM_Redraw"), s("BM_CopyImage"), s("image copy"), s("<= 2"));
    // The older code is the figure here and the present code the baseline, so a ratio above 1
    // means that the older code was slower. The row needs files given with the labels "before" and
    // "after".
    table.compare(s("2. the same, code before the tools (7ce9184)"), s("before/BM_Redraw"), s("after/BM_Redraw"),
                  s("this code"), QString());
    table.compare(s("2. one redraw, 3 comparison curves + 2 marks"), s("BM_RedrawWithTools"), s("BM_Redraw"),
                  s("tools off"), s("<= 1.5"));
    table.compare(s("2. one redraw, tools off, device pixel ratio 2"), s("2x/BM_Redraw"), s("2x/BM_CopyImage"),
                  s("2x image copy"), QString());
    if (const double drag = table.time(s("BM_Drag")), redraw = table.time(s("BM_Redraw"));
        !std::isnan(drag) && !std::isnan(redraw)) {
        // The benchmark times a whole drag, so its time is divided by the number of positions it
        // reports: 6.002 s over 3,001 positions is 2 ms each, which can then stand against a
        // single redraw.
        const double perPosition = drag / table.entry(s("BM_Drag"))[QLatin1String("positions")].toDouble();
        Table::plain(s("3. drag, per position of 3001"), duration(perPosition), duration(redraw) + s(" redraw"),
                     QString(), ratio(perPosition, redraw));
    }
    // The empty baseline key leaves the baseline and ratio cells blank.
    table.compare(s("3. result picture (copy, save, print)"), s("BM_ResultPicture/tools:0"), QString(), QString(),
                  s("< 50 ms"));
    table.compare(s("3. result picture, 3 curves + 2 marks"), s("BM_ResultPicture/tools:1"), QString(), QString(),
                  s("< 50 ms"));
    table.compare(s("3. PNG save with tools: draw, encode, write"), s("BM_SavePng"), QString(), QString(), QString());

    // The startup time decides whether this whole group is printed; the memory rows come from
    // counters in the entries of two other benchmarks.
    if (const double startup = table.time(s("BM_ProgramStartup")); !std::isnan(startup)) {
        const QJsonObject memory = table.entry(s("BM_ProgramMemory"));
        const QJsonObject redrawMemory = table.entry(s("BM_RedrawMemory"));
        const double rss1000 = redrawMemory[QLatin1String("rss_1000_kB")].toDouble();
        const double rss100000 = redrawMemory[QLatin1String("rss_100000_kB")].toDouble();
        Table::plain(s("4. start to first painted window"), duration(startup), QString(), QString());
        Table::plain(s("4. peak resident, window up (VmHWM)"), megabytes(memory[QLatin1String("hwm_up_kB")].toDouble()),
                     QString(), s("<= 45 MB"));
        const auto kilobytes = [&](const char *counter) { return memory[QLatin1String(counter)].toDouble(); };
        Table::plain(s("4. peak resident, curve on (VmHWM)"), megabytes(kilobytes("hwm_curve_kB")), QString(),
                     QString());
        Table::plain(s("4. peak resident, 1,000 key redraws (VmHWM)"), megabytes(kilobytes("hwm_warm_kB")), QString(),
                     QString());
        // The yardstick of the same run: a window of the same widgets, nothing more.
        const double minimalPeak = kilobytes("minimal_hwm_20000_kB");
        // Held against the minimal window's peak instead of a fixed size: 46,000 kB beside 40,000
        // kB gives 1.15.
        Table::plain(s("4. peak resident, 20,000 key redraws (VmHWM)"), megabytes(kilobytes("hwm_20000_kB")),
                     megabytes(minimalPeak) + s(" minimal window"), s("<= 1.15"),
                     ratio(kilobytes("hwm_20000_kB"), minimalPeak));
        Table::plain(s("4. minimal window, up / 20,000 keys (VmHWM)"),
                     megabytes(kilobytes("minimal_hwm_up_kB")) + s(" / ") + megabytes(minimalPeak), QString(),
                     QString());
        Table::plain(s("4. its heap / files / shared memory"),
                     megabytes(kilobytes("minimal_rss_anon_kB")) + s(" / ")
                         + megabytes(kilobytes("minimal_rss_file_kB")) + s(" / ")
                         + megabytes(kilobytes("minimal_rss_shmem_kB")),
                     QString(), QString());
        // The growth is the difference of two resident figures in kB, while the cell before it
        // shows the later one in MB; the goal of 0.5 MB is 512 kB of growth.
        Table::plain(s("4. resident, 1,000 to 20,000 key redraws"), megabytes(kilobytes("rss_20000_kB")),
                     s("growth ") + QString::number(kilobytes("rss_20000_kB") - kilobytes("rss_warm_kB"), 'f', 0)
                         + s(" kB"),
                     s("growth <= 0.5 MB"));
        Table::plain(s("4. of it heap / files / shared memory"),
                     megabytes(kilobytes("rss_anon_kB")) + s(" / ") + megabytes(kilobytes("rss_file_kB")) + s(" / ")
                         + megabytes(kilobytes("rss_shmem_kB")),
                     QString(), QString());
        Table::plain(s("4. resident after 1,000 redraws (VmRSS)"), megabytes(rss1000), QString(), QString());
        Table::plain(s("4. resident after 100,000 redraws (VmRSS)"), megabytes(rss100000),
                     s("growth ") + QString::number(rss100000 - rss1000, 'f', 0) + s(" kB"), s("growth <= 1 MB"));
    }
    table.compare(s("5. a star's chart from its model, ratio 1"), s("BM_ChartFromModel"), s("BM_ShippedChartDecode"),
                  s("PNG decode"), s("<= 50 ms"));
    // The baseline is the figure of the row above, so this ratio reads as a share: 10 ms of a 40
    // ms picture is 0.25.
    table.compare(s("5. of which its spectrum"), s("BM_StarSpectrum"), s("BM_ChartFromModel"), s("whole picture"),
                  QString());
    table.compare(s("7. Übungsstern to the new chart on screen"), s("BM_NewPracticeStar"), s("BM_KeptStarAgain"),
                  s("a kept star again"), s("<= 100 ms"));
    table.compare(s("6. fit measure on the slope, 250 bins"), s("BM_FitMeasure"), s("BM_CurveValues"),
                  s("1201 curve values"), s("<= 0.5"));
    table.compare(s("7. worksheet of 30 stars and its key"), s("BM_Worksheet"), QString(), QString(), s("<= 10 s"));
    return 0;
}
