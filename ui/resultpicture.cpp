/*
 * Draws a result scene as a chart with a caption strip below it and writes it to a file as PNG or
 * PDF. save() picks the format from the path and uses either render(), which paints into an image,
 * or writePdf(), which paints onto a page of the same size; both go through paint(), so the two
 * formats share one layout. captionRuns() feeds the painted strip as well as the plain caption
 * that becomes the PDF's title. Failures come back as a text; an empty string means the file is in
 * place.
 */
#include "resultpicture.h"

#include "curvemapping.h"
#include "windowstyle.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

const QColor CaptionText(0, 0, 0);
const QColor CaptionRule(200, 200, 200);

struct Run
{
    QString text;
    QColor colour;
};

// The caption as pieces of text, each in its colour: the comparison curves'
// temperatures in the curves' own.
std::vector<Run> captionRuns(const ResultScene &scene)
{
    const QString separator = QStringLiteral(" · ");
    QString lead = ResultPicture::tr("Tavelin – UV-Spektrum") + separator;
    if (scene.curveOn)
        lead += ResultPicture::tr("Planck-Kurve %1").arg(ChartTexts::kelvin(scene.settings.kelvin)) + separator
            + ResultPicture::tr("Zoom %1").arg(scene.settings.zoom);
    else
        lead += ResultPicture::tr("ohne Planck-Kurve");
    //: The date in the caption of a saved or printed chart, as QDate::toString writes it.
    lead += separator + QLocale().toString(scene.date, ResultPicture::tr("dd.MM.yyyy"));

    std::vector<Run> runs{{lead, CaptionText}};
    if (!scene.pins.empty()) {
        runs.push_back({separator + ResultPicture::tr("Vergleich:") + QLatin1Char(' '), CaptionText});
        for (std::size_t i = 0; i < scene.pins.size(); ++i) {
            if (i > 0)
                runs.push_back({QStringLiteral(", "), CaptionText});
            runs.push_back(
                {ChartTexts::kelvin(scene.pins[i].settings.kelvin), ChartPainting::pinTextColour(scene.pins[i].slot)});
        }
    }
    return runs;
}

// Looks at the file system after a save has failed. The order matters: a missing folder would also
// fail the permission test, and the file's own error text is used only when no other test matches.
QString reason(const QString &path, const QSaveFile &file)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return ResultPicture::tr("Den Ordner „%1“ gibt es nicht.").arg(QDir::toNativeSeparators(folder.filePath()));
    // A target that does not exist yet needs only a writable folder; an existing one must be
    // writable itself as well.
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return ResultPicture::tr("Keine Berechtigung, dort zu schreiben.");
    const QStorageInfo storage(folder.filePath());
    // A full disk shows as a failed write; what is left tells it apart.
    constexpr qint64 NearlyFull = qint64(1) << 20;
    if (storage.isValid() && storage.bytesAvailable() < NearlyFull)
        return ResultPicture::tr("Auf dem Datenträger ist kein Platz mehr.");
    return ResultPicture::tr("Fehler beim Schreiben (%1).").arg(file.errorString());
}

bool writePdf(QIODevice *device, const ResultScene &scene)
{
    // One page of the picture's own size, at the screen's 96 pixels per inch,
    // so that its coordinates are the picture's pixels.
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Tavelin Spektrum"));
    writer.setTitle(ResultPicture::caption(scene));
    writer.setResolution(96);
    // A point is 1/72 inch, so 960 pixels at 96 per inch make 10 inches or 720 points. Resolution,
    // page size and margins are set before the painter begins, since that starts the first page.
    const QSizeF points = QSizeF(ResultPicture::size()) * 72.0 / 96.0;
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    ResultPicture::paint(painter, scene);
    return painter.end();
}

} // namespace

QSize ResultPicture::size()
{
    return {CurveMapping::Width, CurveMapping::Height + CaptionHeight};
}

void ResultPicture::paint(QPainter &painter, const ResultScene &scene)
{
    painter.save();
    // The chart picture, its title, the tools, then the live curve: the
    // window's order from bottom to top.
    static const QImage chart = QImage(QStringLiteral(":/chart.png")).convertToFormat(QImage::Format_RGB32);
    painter.drawImage(QPoint(0, 0), chart);
    painter.fillRect(WindowStyle::TitleRect, Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(WindowStyle::titleFont());
    painter.drawText(WindowStyle::TitleRect, Qt::AlignLeft | Qt::AlignTop,
                     QCoreApplication::translate("TForm1", "UV-Spektrum von Tavelin"));

    const ChartPainting::StaticLayout layout = ChartPainting::layoutStatic(scene.lymanMarks, scene.pins);
    // The Wien mark depends on the curve's temperature, so it is left out with the curve; painted
    // before the static layer, it lies beneath it.
    if (scene.wienMark && scene.curveOn)
        ChartPainting::paintWienMark(painter, scene.settings.kelvin, layout);
    // render() paints into a QImage and gets the raster engine; writePdf() does not and takes the
    // direct branch.
    const bool raster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster) {
        // On pixels, exactly what the window's overlay shows: the marks and
        // curves drawn into a layer of their own, laid over the chart.
        painter.drawImage(QPoint(0, 0), ChartPainting::staticLayer(layout, 1.0));
    } else {
        // On paper and in PDF, drawn directly, so that their labels stay text.
        ChartPainting::paintStatic(painter, layout);
    }
    if (scene.curveOn) {
        // Without smoothing, the curve's single pixels keep hard edges where the painter's device
        // scales the image.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QPoint(0, 0), ChartPainting::curvePixels(scene.settings, CurveMapping::LiveCurve));
    }

    const QRectF strip(0, CurveMapping::Height, CurveMapping::Width, CaptionHeight);
    painter.fillRect(strip, Qt::white);
    painter.fillRect(QRectF(strip.topLeft(), QSizeF(strip.width(), 1)), CaptionRule);
    const QFont font = WindowStyle::windowFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double x = 8;
    // Centres the text's height on the strip: with ascent 12 and descent 4 the baseline lies 4
    // below the centre, so the text reaches 8 above and 8 below it.
    const double baseline = strip.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    for (const Run &run : captionRuns(scene)) {
        painter.setPen(run.colour);
        painter.drawText(QPointF(x, baseline), run.text);
        x += metrics.horizontalAdvance(run.text);
    }
    painter.restore();
}

QImage ResultPicture::render(const ResultScene &scene)
{
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paint(painter, scene);
    painter.end();
    return picture;
}

QString ResultPicture::caption(const ResultScene &scene)
{
    QString text;
    for (const Run &run : captionRuns(scene))
        text += run.text;
    return text;
}

QString ResultPicture::suggestedFileName(const ResultScene &scene)
{
    return QStringLiteral("tavelin-%1K.png").arg(scene.settings.kelvin);
}

QString ResultPicture::save(const QString &path, const ResultScene &scene)
{
    const QString shownName = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const auto failed = [&](const QSaveFile &file) {
        return tr("Das Bild konnte nicht als „%1“ gespeichert werden. %2").arg(shownName, reason(path, file));
    };
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an export
    // that fails halfway leaves an existing file at path as it was.
    QSaveFile file(path);
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir() || !file.open(QIODevice::WriteOnly))
        return failed(file);
    // Only the ending decides: "a.PDF" gives a PDF, while any other name, even "a.jpg", gets PNG
    // data.
    const bool pdf = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    const bool written = pdf ? writePdf(&file, scene) : render(scene).save(&file, "PNG");
    if (!written) {
        file.cancelWriting();
        return failed(file);
    }
    // Buffered data is flushed and the file renamed here, so a write that seemed to succeed can
    // still fail.
    if (!file.commit())
        return failed(file);
    return {};
}
