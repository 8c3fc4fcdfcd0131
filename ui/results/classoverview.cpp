/*
 * Paints a graded class list as a document: pdf() supplies a callback that paints one page at a
 * time, and paintPage() puts the summary, the plot and the first table rows on page 1 and further
 * rows on the later ones. Coordinates are points on a sheet Width wide, which paintPage() scales
 * to the real area. Plot and table number a row by its index plus one, so both must be given the
 * same rows in the same order. A row with status Graded must carry a result and a key, since the
 * plot reads both without testing them.
 */
#include "classoverview.h"

#include "chartpainting.h"
#include "pdfdocument.h"
#include "solutionsheet.h"
#include "windowstyle.h"
#include "worksheet.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// A scale mark around the keys, the same for the whole class: each star's own
// reading limit differs (the solution sheet gives it), and the maxima answers
// lie thousands of kelvin below the band.
constexpr int BandKelvin = 1000;

// Laid out in points on the printable width of the worksheet's page.
constexpr double Width = (595.0 - 2 * 15 * 72.0 / 25.4);
// The header's RowsOnFirstPage and RowsPerPage cannot see this value: a change here has to be
// matched there, or the rows no longer fit the page.
constexpr double RowHeight = 15;

const QColor Rule(120, 120, 120);
const QColor Grid(215, 215, 215);
const QColor Band(220, 240, 220);

QFont font(int points, bool bold = false)
{
    return WindowStyle::sansSerif(points, bold);
}

// One colour for the dots and bars, the legend and the table's text. The legend in paintPlot()
// takes the colour of the first verdict of each group, so a verdict moved to another colour here
// must change group there too. Without a default label the compiler can warn of a verdict not
// handled.
QColor colourOf(AnswerCheck::Verdict verdict)
{
    switch (verdict) {
    case AnswerCheck::Verdict::Consistent:
        return {0, 130, 0};
    case AnswerCheck::Verdict::Close:
        return {205, 120, 0};
    case AnswerCheck::Verdict::MaximaCompared:
    case AnswerCheck::Verdict::HeightNotRefitted:
    case AnswerCheck::Verdict::Inconsistent:
        return {195, 0, 0};
    case AnswerCheck::Verdict::TooPrecise:
    case AnswerCheck::Verdict::TooVague:
        break;
    }
    return {110, 110, 110};
}

// The class the key names, where all its stars name the same one.
QString classOf(const Gradebook::Key &key)
{
    // The set folds equal names into one. An empty key gives no class, and two different names, an
    // empty one included, give none either, so the heading then goes without.
    std::set<QString> classes;
    for (const auto &[code, star] : key)
        classes.insert(star.className);
    return classes.size() == 1 ? *classes.begin() : QString();
}

void paintHeading(QPainter &painter, const Gradebook::Key &key, int page, int pages)
{
    QString heading = ClassOverview::documentTitle();
    if (const QString className = classOf(key); !className.isEmpty())
        heading += QStringLiteral(" · ") + ClassOverview::tr("Klasse %1").arg(className);
    painter.setPen(Qt::black);
    painter.setFont(font(11, true));
    // The title is cut 90 points short of the right edge, which keeps it clear of the page number
    // drawn on the same line.
    painter.drawText(QPointF(0, 11), QFontMetricsF(painter.font()).elidedText(heading, Qt::ElideRight, Width - 90));
    painter.setFont(font(9));
    painter.drawText(QRectF(0, 0, Width, 14), Qt::AlignRight | Qt::AlignTop,
                     ClassOverview::tr("Seite %1 von %2").arg(page).arg(pages));
    painter.setPen(QPen(Rule, 0.6));
    painter.drawLine(QPointF(0, 19), QPointF(Width, 19));
}

QString signedKelvin(int kelvin)
{
    if (kelvin == 0)
        return ChartTexts::kelvin(0);
    // The sign is set here and the amount passed without one, so that a negative distance shows
    // the true minus sign.
    return (kelvin > 0 ? QStringLiteral("+") : QStringLiteral("−")) + ChartTexts::kelvin(std::abs(kelvin));
}

// Every graded row as its distance from the key, with its uncertainty.
void paintPlot(QPainter &painter, const QRectF &box, const std::vector<Gradebook::Row> &rows)
{
    // The scale covers at least 5000 K either way and grows to the far end of the longest bar.
    int reach = 5000;
    for (const Gradebook::Row &row : rows) {
        if (row.status == Gradebook::Status::Graded)
            reach = std::max(reach, std::abs(row.result->temperature - *row.key) + row.result->uncertainty);
    }
    // Rounds up to a full thousand: a distance of 4600 K with an uncertainty of 600 K reaches
    // 5200, and 6199 / 1000 * 1000 gives 6000. The cap at 10000 keeps one answer far off from
    // flattening all the others.
    reach = std::min((reach + 999) / 1000 * 1000, 10000);
    const int step = reach > 6000 ? 2000 : 1000;
    // The margins hold the scale's labels on the left, 54 points wide, and the row numbers and the
    // caption below.
    const QRectF plot = box.adjusted(58, 4, -4, -22);
    const auto yOf = [&](double kelvin) {
        // y grows downwards, hence the minus. In a plot 244 points high with a reach of 5000, 1000
        // K lie 1000 / 5000 * 122 = 24.4 points above the middle. Clamping lets whatever exceeds
        // the reach end at the frame instead of running over the page.
        return plot.center().y() - std::clamp(kelvin, double(-reach), double(reach)) / reach * plot.height() / 2;
    };

    painter.save();
    painter.setFont(font(7));
    const QFontMetricsF metrics(painter.font());
    // Painted first, so that grid, bars and dots stay visible on top of it.
    painter.fillRect(QRectF(QPointF(plot.left(), yOf(BandKelvin)), QPointF(plot.right(), yOf(-BandKelvin))), Band);
    for (int kelvin = -reach; kelvin <= reach; kelvin += step) {
        painter.setPen(QPen(kelvin == 0 ? QColor(Qt::black) : Grid, kelvin == 0 ? 0.8 : 0.5));
        painter.drawLine(QPointF(plot.left(), yOf(kelvin)), QPointF(plot.right(), yOf(kelvin)));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left(), yOf(kelvin) - 6, 54, 12), Qt::AlignRight | Qt::AlignVCenter,
                         signedKelvin(kelvin));
    }
    painter.setPen(QColor(0, 100, 0));
    painter.drawText(QPointF(plot.left() + 3, yOf(BandKelvin) - 2),
                     ClassOverview::tr("Schlüssel ±%1").arg(ChartTexts::kelvin(BandKelvin)));
    painter.setPen(QPen(Rule, 0.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    // At least one slot, so that an empty list does not divide by zero.
    const double slot = plot.width() / double(std::max<std::size_t>(rows.size(), 1));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double x = plot.left() + (double(i) + 0.5) * slot;
        const QString number = QString::number(i + 1);
        painter.setPen(Qt::black);
        // Up to 40 rows leave each number some 11 points; beyond that only 1, 3, 5 and so on are
        // written, so that they do not run together.
        if (rows.size() <= 40 || i % 2 == 0)
            painter.drawText(QRectF(x - 10, plot.bottom() + 2, 20, 10), Qt::AlignHCenter | Qt::AlignTop, number);
        const Gradebook::Row &row = rows[i];
        // A row without a grade keeps its slot and number, so the numbers still match the table;
        // its key and result may be absent and are not touched.
        if (row.status != Gradebook::Status::Graded)
            continue;
        const int distance = row.result->temperature - *row.key;
        const QColor colour = colourOf(row.result->verdict);
        // Narrow slots, below 10 points, shrink the caps so that neighbouring bars do not touch.
        const double cap = std::min(slot * 0.3, 3.0);
        painter.setPen(QPen(colour, 1.0));
        const double top = yOf(distance + row.result->uncertainty);
        const double bottom = yOf(distance - row.result->uncertainty);
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        painter.drawLine(QPointF(x - cap, top), QPointF(x + cap, top));
        painter.drawLine(QPointF(x - cap, bottom), QPointF(x + cap, bottom));
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(x, yOf(distance)), 2.2, 2.2);
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 11, plot.width(), 10), Qt::AlignHCenter | Qt::AlignTop,
                     ClassOverview::tr("Nummer in der Tabelle"));
    // The turned axis title gets its own save and restore, as the legend below is again placed in
    // the box's coordinates. After the turn the text's width runs along the plot's height.
    painter.save();
    painter.translate(box.left() + 6, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -6, plot.height(), 12), Qt::AlignCenter,
                     ClassOverview::tr("T − Schlüssel"));
    painter.restore();

    // What the colours say.
    double x = plot.left();
    // The legend stands below the box, in the 24 points that paintPage() leaves before the table.
    const double y = box.bottom() + 12;
    // Alike in colour: the verdicts that find T wanting, and those that do
    // not judge it.
    using Verdict = AnswerCheck::Verdict;
    for (const std::vector<Verdict> &alike :
         {std::vector{Verdict::Consistent}, std::vector{Verdict::Close},
          std::vector{Verdict::MaximaCompared, Verdict::HeightNotRefitted, Verdict::Inconsistent},
          std::vector{Verdict::TooPrecise, Verdict::TooVague}}) {
        QStringList texts;
        for (const Verdict verdict : alike) {
            // A made-up graded row fetches the wording from Gradebook, so the legend reads the
            // same as the table's verdict column.
            Gradebook::Row sample;
            sample.status = Gradebook::Status::Graded;
            sample.result = ResultCode::Result{0, 0, verdict, 1};
            texts << Gradebook::verdictText(sample);
        }
        const QString text = texts.join(QStringLiteral(" / "));
        const Verdict verdict = alike.front();
        painter.setBrush(colourOf(verdict));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(x + 3, y - 3), 2.5, 2.5);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 9, y), text);
        // The metrics are those of the 7 point font set at the top, which is still the painter's
        // here.
        x += 9 + metrics.horizontalAdvance(text) + 16;
    }
    painter.restore();
}

struct Column
{
    // Only marked for translation here; paintTable() translates it when painting, in the language
    // then in use.
    const char *title;
    // In points; 0 takes what is left of the line, so only the last column can have it.
    double width;
};

// Nr., Name, Stern, T ± ΔT, Schlüssel, Urteil, Prüfungen, Hinweis.
constexpr Column Columns[] = {
    {QT_TRANSLATE_NOOP("ClassOverview", "Nr."), 20},
    {QT_TRANSLATE_NOOP("ClassOverview", "Name"), 84},
    {QT_TRANSLATE_NOOP("ClassOverview", "Stern"), 58},
    {QT_TRANSLATE_NOOP("ClassOverview", "T ± ΔT"), 84},
    {QT_TRANSLATE_NOOP("ClassOverview", "Schlüssel"), 50},
    {QT_TRANSLATE_NOOP("ClassOverview", "Urteil"), 78},
    {QT_TRANSLATE_NOOP("ClassOverview", "Prüf."), 36},
    {QT_TRANSLATE_NOOP("ClassOverview", "Hinweis"), 0}, // the rest
};

void paintTable(QPainter &painter, double top, const std::vector<Gradebook::Row> &rows, std::size_t first,
                std::size_t count)
{
    // The texts must follow the order and number of Columns, because paintLine() picks them by
    // column index. A missing result or key therefore adds an empty text instead of none, which
    // would shift the rest to the left.
    const auto cells = [](const Gradebook::Row &row, std::size_t index) {
        QStringList texts{QString::number(index + 1), row.name, row.star};
        texts << (row.result ? QStringLiteral("%1 ± %2").arg(ChartTexts::kelvin(row.result->temperature),
                                                             ChartTexts::kelvin(row.result->uncertainty))
                             : QString());
        texts << (row.key ? ChartTexts::kelvin(*row.key) : QString());
        texts << Gradebook::verdictText(row);
        texts << (row.result ? QString::number(row.result->checks) : QString());
        texts << row.note;
        return texts;
    };
    const auto paintLine = [&painter](double y, const QStringList &texts) {
        double x = 0;
        for (std::size_t column = 0; column < std::size(Columns); ++column) {
            // The fixed columns add up to 410 of about 510 points, which leaves the last one about
            // 100.
            const double width = Columns[column].width > 0 ? Columns[column].width : Width - x;
            // Measured with the painter's current font, so the font has to be set before a line is
            // painted.
            const QString text
                = QFontMetricsF(painter.font()).elidedText(texts[qsizetype(column)], Qt::ElideRight, width - 4);
            painter.drawText(QRectF(x, y, width - 4, RowHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
            x += width;
        }
    };
    painter.setPen(Qt::black);
    painter.setFont(font(8, true));
    QStringList titles;
    for (const Column &column : Columns)
        titles << ClassOverview::tr(column.title);
    paintLine(top, titles);
    painter.setPen(QPen(Rule, 0.6));
    painter.drawLine(QPointF(0, top + RowHeight), QPointF(Width, top + RowHeight));
    painter.setFont(font(8));
    // The caller asks for a full page of rows; the last page ends with the list.
    for (std::size_t i = first; i < std::min(rows.size(), first + count); ++i) {
        // The added 1 skips the line of titles: the first row of each page lies one RowHeight
        // below top.
        const double y = top + RowHeight * double(i - first + 1);
        // Every second row is shaded, counted anew on each page, and filled before its text is
        // drawn over it.
        if ((i - first) % 2 == 1)
            painter.fillRect(QRectF(0, y, Width, RowHeight), QColor(244, 244, 244));
        const Gradebook::Row &row = rows[i];
        painter.setPen(row.status == Gradebook::Status::Graded ? colourOf(row.result->verdict).darker(115)
                                                               : QColor(Qt::black));
        paintLine(y, cells(row, i));
    }
}

} // namespace

QString ClassOverview::documentTitle()
{
    return tr("Tavelin Spektrum – Klassenübersicht");
}

int ClassOverview::pages(std::size_t rows)
{
    // An empty list still gets its one page. The early return also keeps the unsigned subtraction
    // below from wrapping round.
    if (rows <= std::size_t(RowsOnFirstPage))
        return 1;
    // Rounds up: a single row beyond the first page gives RowsPerPage / RowsPerPage = 1 further
    // page, two in all.
    return 1 + int((rows - RowsOnFirstPage + RowsPerPage - 1) / RowsPerPage);
}

void ClassOverview::paintPage(QPainter &painter, const QSizeF &area, const std::vector<Gradebook::Row> &rows,
                              const Gradebook::Key &key, int page)
{
    painter.save();
    // The same factor for both axes keeps circles round; the area's height plays no part.
    painter.scale(area.width() / Width, area.width() / Width);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHeading(painter, key, page, pages(rows.size()));
    if (page == 1) {
        painter.setPen(Qt::black);
        painter.setFont(font(15, true));
        const QString summary = Gradebook::summaryText(Gradebook::summarize(rows));
        // Measured in the font just set. The summary may wrap to several lines, and plot and table
        // move down with its lower edge.
        const QRectF summaryBox = painter.boundingRect(QRectF(0, 28, Width, 80), Qt::TextWordWrap, summary);
        painter.drawText(summaryBox, Qt::TextWordWrap, summary);
        const QRectF plot(0, summaryBox.bottom() + 10, Width, 270);
        paintPlot(painter, plot, rows);
        paintTable(painter, plot.bottom() + 24, rows, 0, RowsOnFirstPage);
    } else {
        // Page 2 starts at row index RowsOnFirstPage, page 3 RowsPerPage further on; pages()
        // counts by the same split.
        paintTable(painter, 28, rows, RowsOnFirstPage + std::size_t(page - 2) * RowsPerPage, RowsPerPage);
    }
    painter.restore();
}

QByteArray ClassOverview::pdf(const std::vector<Gradebook::Row> &rows, const Gradebook::Key &key)
{
    // The callback's page starts at 0, while paintPage() and the heading count from 1.
    return PdfDocument::bytes(
        documentTitle(), Worksheet::pageLayout(), pages(rows.size()),
        [&](QPainter &painter, QSize area, int page) { paintPage(painter, area, rows, key, page + 1); });
}
