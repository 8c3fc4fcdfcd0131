// Reads the benchmarks' JSON reports and prints each figure with its baseline
// from the same run and their ratio.

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

struct Median
{
    double nanoseconds = 0;
    QJsonObject entry;
};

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

QString duration(double nanoseconds)
{
    if (nanoseconds >= 1e6)
        return QString::number(nanoseconds / 1e6, 'f', 2) + QStringLiteral(" ms");
    if (nanoseconds >= 1e3)
        return QString::number(nanoseconds / 1e3, 'f', 2) + QStringLiteral(" us");
    return QString::number(nanoseconds, 'f', 0) + QStringLiteral(" ns");
}

QString megabytes(double kilobytes)
{
    return QString::number(kilobytes / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

void row(const QString &figure, const QString &value, const QString &baseline, const QString &ratio,
         const QString &goal)
{
    std::printf("| %-44s | %-11s | %-22s | %-6s | %-14s |\n", qPrintable(figure), qPrintable(value),
                qPrintable(baseline), qPrintable(ratio), qPrintable(goal));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The median of the repetitions where there are some, the one run otherwise.
    QHash<QString, Median> medians;
    for (const QString &path : application.arguments().mid(1)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        for (const QJsonValue value : QJsonDocument::fromJson(file.readAll())["benchmarks"].toArray()) {
            const QJsonObject entry = value.toObject();
            const QString name = entry["run_name"].toString().section(QLatin1Char('/'), 0, 0);
            const bool median = entry["aggregate_name"].toString() == QLatin1String("median");
            if (!median && (entry["run_type"].toString() != QLatin1String("iteration") || medians.contains(name)))
                continue;
            medians[name] = {toNanoseconds(entry["real_time"].toDouble(), entry["time_unit"].toString()), entry};
        }
    }
    const auto need = [&](const char *name) {
        const QString key = QString::fromLatin1(name);
        if (!medians.contains(key)) {
            std::fprintf(stderr, "no result for %s\n", name);
            std::exit(1);
        }
        return medians[key];
    };
    const auto ratio = [](double a, double b) { return QString::number(a / b, 'f', 2); };

    const Median curve = need("BM_CurveValues");
    const Median exps = need("BM_BareExponentials");
    const Median redraw = need("BM_Redraw");
    const Median copy = need("BM_CopyImage");
    const Median drag = need("BM_Drag");
    const Median startup = need("BM_ProgramStartup");
    const QJsonObject memory = need("BM_ProgramMemory").entry;
    const QJsonObject redrawMemory = need("BM_RedrawMemory").entry;
    const double perPosition = drag.nanoseconds / drag.entry["positions"].toDouble();
    const double rss1000 = redrawMemory["rss_1000_kB"].toDouble();
    const double rss100000 = redrawMemory["rss_100000_kB"].toDouble();

    row(QStringLiteral("figure"), QStringLiteral("median"), QStringLiteral("baseline"), QStringLiteral("ratio"),
        QStringLiteral("goal"));
    row(QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("---"),
        QStringLiteral("---"));
    row(QStringLiteral("1. curve: PlanckCurve + 1201 values"), duration(curve.nanoseconds),
        duration(exps.nanoseconds) + QStringLiteral(" 1202 exp"), ratio(curve.nanoseconds, exps.nanoseconds),
        QStringLiteral("<= 1.3"));
    row(QStringLiteral("2. one redraw, handled and painted"), duration(redraw.nanoseconds),
        duration(copy.nanoseconds) + QStringLiteral(" image copy"), ratio(redraw.nanoseconds, copy.nanoseconds),
        QStringLiteral("<= 2"));
    row(QStringLiteral("3. drag, per position of 3001"), duration(perPosition),
        duration(redraw.nanoseconds) + QStringLiteral(" redraw"), ratio(perPosition, redraw.nanoseconds), QString());
    row(QStringLiteral("4. start to first painted window"), duration(startup.nanoseconds), QString(), QString(),
        QString());
    row(QStringLiteral("4. peak resident, window up (VmHWM)"), megabytes(memory["hwm_up_kB"].toDouble()), QString(),
        QString(), QStringLiteral("<= 45 MB"));
    row(QStringLiteral("4. peak resident, 10,000 key redraws (VmHWM)"), megabytes(memory["hwm_10000_kB"].toDouble()),
        QString(), QString(), QStringLiteral("<= 45 MB"));
    row(QStringLiteral("4. resident after 1,000 redraws (VmRSS)"), megabytes(rss1000), QString(), QString(), QString());
    row(QStringLiteral("4. resident after 100,000 redraws (VmRSS)"), megabytes(rss100000),
        QStringLiteral("growth ") + QString::number(rss100000 - rss1000, 'f', 0) + QStringLiteral(" kB"), QString(),
        QStringLiteral("growth <= 1 MB"));
    return 0;
}
