#include "worksheet.h"

#include "characternames.h"
#include "chartpicture.h"
#include "checkedsave.h"
#include "csvtext.h"
#include "curvemapping.h"
#include "language.h"
#include "lessonfigures.h"
#include "pdfdocument.h"
#include "solutionsheet.h"
#include "starpicture.h"
#include "windowstyle.h"

#include <QDir>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace {

// The page is laid out in points (1/72 inch) on the printable area's width;
// what is left of its height goes to the lines for notes.
constexpr double PageWidth = 595.0 * 25.4 / 72.0; // millimetres, A4
constexpr double MarginMillimetres = 15;
constexpr double Width = (PageWidth - 2 * MarginMillimetres) * 72.0 / 25.4;
constexpr double ChartScale = Width / CurveMapping::Width;

// The class name's sizes on its line, and the room the line leaves it:
// from the end of its label to the date's field.
constexpr int ClassPoints = 11;
constexpr int SmallestClassPoints = 7;
constexpr double ClassFieldRight = 340;

const QColor Rule(120, 120, 120);
const QColor Quiet(80, 80, 80);

QFont font(int points, bool bold = false)
{
    return WindowStyle::sansSerif(points, bold);
}

// A label and the line to write on after it, from x to right, on baseline;
// text, if any, already written on the line.
void paintField(QPainter &painter, double x, double right, double baseline, const QString &label, const QString &text)
{
    painter.setPen(Qt::black);
    painter.setFont(font(10, true));
    painter.drawText(QPointF(x, baseline), label);
    const double start = x + QFontMetricsF(painter.font()).horizontalAdvance(label) + 6;
    painter.setPen(QPen(Rule, 0.6));
    painter.drawLine(QPointF(start, baseline + 3), QPointF(right, baseline + 3));
    if (text.isEmpty())
        return;
    // A long class name gets a smaller font before it is cut short.
    const double room = right - start - 4;
    QFont written = font(ClassPoints);
    for (int points = ClassPoints;
         points > SmallestClassPoints && QFontMetricsF(written).horizontalAdvance(text) > room; --points)
        written = font(points - 1);
    painter.setFont(written);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(start + 4, baseline), QFontMetricsF(written).elidedText(text, Qt::ElideRight, room));
}

bool suffixIs(const QString &file, const char *suffix)
{
    return file.endsWith(QLatin1Char('.') + QLatin1String(suffix), Qt::CaseInsensitive);
}

} // namespace

std::vector<StarCode> Worksheet::drawStars(int count)
{
    std::vector<StarCode> codes;
    codes.reserve(std::size_t(count));
    while (codes.size() < std::size_t(count)) {
        const StarCode code = StarCode::generate(QRandomGenerator::system()->generate64());
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    return codes;
}

QPageLayout Worksheet::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
                       QPageLayout::Millimeter);
}

QString Worksheet::documentTitle()
{
    return tr("Tavelin Spektrum – Arbeitsblatt");
}

void Worksheet::paintPage(QPainter &painter, const QSizeF &area, const StarCode &code, const QString &className,
                          int page, int pages)
{
    const QString codeText = QString::fromStdString(code.text());
    const double scale = area.width() / Width;
    const double height = area.height() / scale;
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::black);
    painter.setFont(font(11, true));
    painter.drawText(QPointF(0, 11), documentTitle());
    painter.setPen(Quiet);
    painter.setFont(font(9));
    painter.drawText(QRectF(0, 0, Width, 14), Qt::AlignRight | Qt::AlignTop,
                     tr("Blatt %1 von %2").arg(page).arg(pages));
    painter.setPen(QPen(Rule, 0.6));
    painter.drawLine(QPointF(0, 19), QPointF(Width, 19));

    painter.setPen(Qt::black);
    painter.setFont(font(20, true));
    painter.drawText(QPointF(0, 50), tr("Stern %1").arg(codeText));

    paintField(painter, 0, Width, 84, tr("Name"), {});
    paintField(painter, 0, ClassFieldRight, 112, tr("Klasse"), className);
    paintField(painter, 356, Width, 112, tr("Datum"), {});

    // The chart as the program shows it before a curve is laid on it: its
    // picture drawn afresh, so that lines stay lines and lettering text.
    const QRectF chart(0, 132, Width, CurveMapping::Height * ChartScale);
    painter.save();
    painter.translate(chart.topLeft());
    painter.scale(ChartScale, ChartScale);
    // The long piece's last bin reaches past the chart's right edge, which
    // the window's picture cuts off.
    painter.setClipRect(QRectF(0, 0, CurveMapping::Width, CurveMapping::Height));
    ChartPicture::paint(painter, code.star().spectrum());
    painter.setPen(Qt::black);
    painter.setFont(WindowStyle::titleFont());
    painter.drawText(WindowStyle::TitleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     StarPicture::chartTitle(code));
    painter.restore();
    painter.setPen(QPen(Rule, 0.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(chart);

    double y = chart.bottom() + 30;
    painter.setPen(Qt::black);
    painter.setFont(font(12, true));
    painter.drawText(QPointF(0, y), tr("Aufgabe"));
    painter.setFont(font(11));
    const QString task
        = tr("Öffnen Sie diesen Stern in Tavelin Spektrum: Klicken Sie mit der rechten Maustaste auf das Diagramm, "
             "wählen Sie „Stern öffnen …“ und geben Sie den Code %1 ein. Legen Sie eine Planck-Kurve an den langen "
             "Abfall des Spektrums von 140 bis 190 nm und passen Sie bei jeder Temperatur die Höhe neu an. Die "
             "wärmste und die kühlste Kurve, die dort noch im Rauschen liegen, geben die Unsicherheit: ΔT ist ihre "
             "halbe Differenz. Geben Sie die Farbtemperatur des Sterns als T ± ΔT an.")
              // A non-breaking hyphen keeps the code on one line.
              .arg(QString(codeText).replace(QLatin1Char('-'), QChar(0x2011)));
    const QRectF taskBox = painter.boundingRect(QRectF(0, y + 8, Width, height), Qt::TextWordWrap, task);
    painter.drawText(taskBox, Qt::TextWordWrap, task);

    y = taskBox.bottom() + 34;
    paintField(painter, 0, 250, y, tr("Farbtemperatur T ="), {});
    paintField(painter, 270, Width, y, tr("Unsicherheit ΔT ="), {});
    // Where the student copies the code the answer check gives.
    y += 34;
    paintField(painter, 0, Width, y, tr("Ergebnis-Code"), {});
    y += 34;
    painter.setPen(Qt::black);
    painter.setFont(font(10, true));
    painter.drawText(QPointF(0, y), tr("Wie sind Sie vorgegangen?"));
    painter.setPen(QPen(Rule, 0.6));
    for (y += 26; y < height - 4; y += 26)
        painter.drawLine(QPointF(0, y), QPointF(Width, y));
    painter.restore();
}

QByteArray Worksheet::pdf(const std::vector<StarCode> &codes, const QString &className)
{
    const int count = int(codes.size());
    return PdfDocument::bytes(documentTitle(), pageLayout(), count, [&](QPainter &painter, QSize area, int page) {
        paintPage(painter, area, codes[std::size_t(page)], className, page + 1, count);
    });
}

int Worksheet::keyTemperature(const StarCode &code)
{
    return LessonFigures::of(code.star()).key;
}

QByteArray Worksheet::key(const std::vector<StarCode> &codes, const QString &className, const QDate &date)
{
    CsvText csv{QLocale()};
    csv.text(tr("Code")).text(tr("Temperatur (K)")).text(tr("Klasse")).text(tr("Datum")).text(tr("Blatt")).endLine();
    for (std::size_t i = 0; i < codes.size(); ++i) {
        csv.text(QString::fromStdString(codes[i].text()))
            .number(keyTemperature(codes[i]))
            .text(className)
            .text(date.toString(Qt::ISODate))
            .number(qint64(i) + 1)
            .endLine();
    }
    return csv.bytes();
}

QString Worksheet::classNameRefusal(const QString &className)
{
    if (className.isEmpty())
        return {};
    const QString shown = ProgramLanguage::literal(className);
    // What the page's fonts have no glyph for would be printed as a box:
    // each character laid out as the page lays it out, with the fonts Qt
    // falls back on.
    for (const char32_t character : className.toUcs4()) {
        if (CharacterNames::isInvisible(character))
            continue;
        QTextLayout layout(QString::fromUcs4(&character, 1), font(ClassPoints));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawn = true;
        for (const QGlyphRun &run : layout.glyphRuns())
            drawn = drawn && !run.glyphIndexes().contains(0);
        if (!drawn)
            return tr("Der Klassenname „%1“ enthält %2, wofür die Schrift des Arbeitsblatts kein Zeichen hat.")
                .arg(shown, CharacterNames::shown(character));
    }
    // Wide letters fill the line long before the number of characters
    // the field takes: the smallest size must hold the whole name.
    const double room = ClassFieldRight - QFontMetricsF(font(10, true)).horizontalAdvance(tr("Klasse")) - 6 - 4;
    if (QFontMetricsF(font(SmallestClassPoints)).horizontalAdvance(className) > room)
        return tr("Der Klassenname „%1“ ist zu breit für das Feld „Klasse“.").arg(shown);
    return {};
}

QString Worksheet::save(const Request &request, const std::vector<StarCode> &codes, const GroupSave::Fault &fault)
{
    const auto named = [](const QString &path) { return ProgramLanguage::literal(QDir::toNativeSeparators(path)); };
    if (QString refusal = classNameRefusal(request.className); !refusal.isEmpty())
        return refusal;
    // The key first: where only one of them could take its place, a sheet
    // whose answers are lost would be handed out in vain.
    const bool withKey = !request.keyFile.isEmpty();
    const int keyFile = withKey ? 0 : -1;
    const int sheetFile = withKey ? 1 : 0;
    QStringList paths;
    if (withKey)
        paths << request.keyFile;
    paths << request.file;
    GroupSave files(paths, fault);

    const auto failed = [&](const GroupSave::Outcome &outcome) {
        if (outcome.file == keyFile) {
            const QString failure = tr("Der Schlüssel konnte nicht als „%1“ gespeichert werden. %2")
                                        .arg(named(request.keyFile), outcome.why);
            return failure + QLatin1Char(' ')
                + (outcome.mixed.isEmpty() ? tr("Das Arbeitsblatt ist darum nicht geschrieben.") : outcome.mixed);
        }
        const QString failure
            = tr("Das Arbeitsblatt konnte nicht als „%1“ gespeichert werden. %2").arg(named(request.file), outcome.why);
        if (!outcome.mixed.isEmpty())
            return failure + QLatin1Char(' ') + outcome.mixed;
        return withKey ? failure + QLatin1Char(' ') + tr("Der Schlüssel ist darum auch nicht geschrieben.") : failure;
    };

    if (const GroupSave::Outcome outcome = files.check(); outcome.failed())
        return failed(outcome);
    const QByteArray sheet = pdf(codes, request.className);
    if (sheet.isEmpty())
        return failed({sheetFile, tr("Das Arbeitsblatt ließ sich nicht erzeugen."), {}});

    // Both written in full before either takes its place: a full disk stops
    // them here, where nothing has changed yet.
    if (withKey) {
        const QByteArray keyBytes = suffixIs(request.keyFile, "pdf") ? SolutionSheet::pdf(codes, request.className)
                                                                     : key(codes, request.className, request.date);
        if (keyBytes.isEmpty())
            return failed({keyFile, tr("Die Lösung ließ sich nicht erzeugen."), {}});
        if (const GroupSave::Outcome outcome = files.write(keyFile, keyBytes); outcome.failed())
            return failed(outcome);
    }
    if (const GroupSave::Outcome outcome = files.write(sheetFile, sheet); outcome.failed())
        return failed(outcome);
    if (const GroupSave::Outcome outcome = files.commit(); outcome.failed())
        return failed(outcome);
    return {};
}
