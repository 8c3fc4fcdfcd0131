/*
 * Turns star codes into solution pages. For a star it first works out a scene: the key's curve and
 * the two ends of the honest range, the height of each fitted to the star's data. The page painter
 * takes the curves' numbers in its text and the chart from that one scene, so they agree. The PDF
 * calls the painter page by page.
 */
#include "solutionsheet.h"

#include "chartsettings.h"
#include "fitmeasure.h"
#include "pdfdocument.h"
#include "windowstyle.h"
#include "worksheet.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The zoom at which the curve of kelvin meets the star's data in the middle
// of the slope, as the student fits its height.
int fittedZoom(const ChartStar &star, int kelvin)
{
    // Without a fit the start zoom stands in; either way the result is a whole number within the
    // chart's limits.
    const std::optional<FitMeasure> fit = FitMeasure::of(PlanckCurve(kelvin), 1.0, star.spectrum());
    const double zoom = fit ? fit->fittedZoom : double(StartSettings.zoom);
    return std::clamp(int(std::lround(zoom)), ChartSettings::MinimumZoom, ChartSettings::MaximumZoom);
}

int onTheBar(int kelvin)
{
    return std::clamp(kelvin, ChartSettings::MinimumKelvin, ChartSettings::MaximumKelvin);
}

} // namespace

int SolutionSheet::honestRange(const ChartStar &star)
{
    // At 10 K a position, a step of 234 K gives 23 positions, so 230 K. One of 3 K gives 0, which
    // max() raises to 10 K; otherwise both comparison curves would fall on the key's.
    const int tens = int(std::lround(star.figures().step / ChartSettings::KelvinPerPosition));
    return std::max(1, tens) * ChartSettings::KelvinPerPosition;
}

ResultScene SolutionSheet::scene(const StarCode &code)
{
    ResultScene scene;
    scene.star = ChartStar(code);
    // The whole-number division rounds down to a position: 12347 K becomes 12340 K at 10 K a
    // position.
    const int key = onTheBar(Worksheet::keyTemperature(code) / ChartSettings::KelvinPerPosition
                             * ChartSettings::KelvinPerPosition);
    scene.settings = {key, fittedZoom(scene.star, key)};
    scene.curveOn = true;
    int slot = 0;
    const int range = honestRange(scene.star);
    // The cooler end comes first, as paintPage() reads front() and back(). Near a limit of the bar
    // an end is clamped and lies closer to the key.
    for (const int kelvin : {onTheBar(key - range), onTheBar(key + range)})
        scene.pins.push_back({{kelvin, fittedZoom(scene.star, kelvin)}, slot++});
    return scene;
}

QString SolutionSheet::documentTitle()
{
    return tr("Tavelin Spektrum – Lösung");
}

void SolutionSheet::paintPage(QPainter &painter, const QSizeF &area, const StarCode &code, const QString &className,
                              int page, int pages)
{
    const ResultScene solution = scene(code);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Laid out in points on the page's width, as the worksheet is.
    const double scale = area.width() / 770.0;
    painter.scale(scale, scale);
    const double width = 770.0;

    QString heading = documentTitle();
    if (!className.isEmpty())
        heading += QStringLiteral(" · ") + tr("Klasse %1").arg(className);
    painter.setPen(Qt::black);
    painter.setFont(WindowStyle::sansSerif(11, true));
    painter.drawText(QPointF(0, 11), QFontMetricsF(painter.font()).elidedText(heading, Qt::ElideRight, width - 120));
    painter.setFont(WindowStyle::sansSerif(9, false));
    painter.drawText(QRectF(0, 0, width, 14), Qt::AlignRight | Qt::AlignTop,
                     tr("Blatt %1 von %2").arg(page).arg(pages));

    painter.setFont(WindowStyle::sansSerif(20, true));
    painter.drawText(
        QPointF(0, 46),
        tr("Stern %1: %2")
            .arg(QString::fromStdString(code.text()), ChartTexts::kelvin(Worksheet::keyTemperature(code))));
    painter.setFont(WindowStyle::sansSerif(10, false));
    const QString explanation
        = tr("Die Planck-Kurve von %1 passt am Abfall von 140 bis 190 nm bei Zoom %2. Die Vergleichskurven bei %3 "
             "und %4, die Höhe jeweils neu angepasst, liegen dort noch im Rauschen: Ehrlich ablesbar ist T ± %5.")
              .arg(ChartTexts::kelvin(solution.settings.kelvin))
              .arg(solution.settings.zoom)
              .arg(ChartTexts::kelvin(solution.pins.front().settings.kelvin),
                   ChartTexts::kelvin(solution.pins.back().settings.kelvin),
                   ChartTexts::kelvin(honestRange(solution.star)));
    // Measured before it is drawn, since the chart starts below it: more lines of text leave the
    // chart less height.
    const QRectF textBox = painter.boundingRect(QRectF(0, 58, width, 60), Qt::TextWordWrap, explanation);
    painter.drawText(textBox, Qt::TextWordWrap, explanation);

    const double top = textBox.bottom() + 10;
    const QSizeF picture = ResultPicture::size();
    const double room = area.height() / scale - top;
    // The smaller ratio fits the picture both ways undistorted. A picture of 1000 by 600 with 400
    // points of height left gets min(0.77, 0.667), becomes 667 wide and starts at (770 - 667) / 2,
    // about 52.
    const double pictureScale = std::min(width / picture.width(), room / picture.height());
    // Moved before scaling, so the offset counts in points of the page.
    painter.translate((width - pictureScale * picture.width()) / 2, top);
    painter.scale(pictureScale, pictureScale);
    ResultPicture::paint(painter, solution);
    painter.restore();
}

QByteArray SolutionSheet::pdf(const std::vector<StarCode> &codes, const QString &className)
{
    const int count = int(codes.size());
    return PdfDocument::bytes(documentTitle(), ResultPicture::pageLayout(), count,
                              [&](QPainter &painter, QSize area, int page) {
                                  // The index into the codes counts from 0, the printed page
                                  // number from 1.
                                  paintPage(painter, area, codes[std::size_t(page)], className, page + 1, count);
                              });
}
