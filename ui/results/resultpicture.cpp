#include "resultpicture.h"

#include "chartlayers.h"
#include "checkedsave.h"
#include "curvemapping.h"
#include "language.h"
#include "pdfdocument.h"
#include "starpicture.h"
#include "windowstyle.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>

#include <cerrno>

#include <algorithm>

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
    QString lead = ResultPicture::documentTitle(StarPicture::starName(scene.star.code())) + separator;
    if (scene.curveOn)
        lead += ResultPicture::tr("Planck-Kurve %1").arg(ChartTexts::kelvin(scene.settings.kelvin)) + separator
            + ResultPicture::tr("Zoom %1").arg(scene.settings.zoom);
    else
        lead += ResultPicture::tr("ohne Planck-Kurve");
    //: The date in the caption of a saved or printed chart, as QDate::toString writes it.
    lead += separator + QLocale().toString(scene.date, ResultPicture::tr("dd.MM.yyyy"));
    // A teacher sees how often the answer was tried, and so a bisection.
    if (scene.checks == 1)
        lead += separator + ResultPicture::tr("1 Prüfung");
    else if (scene.checks > 1)
        lead += separator + ResultPicture::tr("%1 Prüfungen").arg(scene.checks);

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

// The chart picture of the star shown, of the screen's resolution or of twice
// it, in the format that draws fastest. The star's picture is read or drawn
// once and kept (StarPicture); the copy in this format is made for each
// picture, not kept: the doubled one takes 9 MB, for something printed a few
// times in a lesson.
QImage chartPicture(const ResultScene &scene, bool doubled)
{
    return StarPicture::of(scene.star.star(), doubled ? 2 : 1).convertToFormat(QImage::Format_RGB32);
}

bool writePdf(QIODevice *device, const ResultScene &scene)
{
    return PdfDocument::write(
        device, ResultPicture::documentTitle(StarPicture::starName(scene.star.code())), ResultPicture::pageLayout(), 1,
        [&](QPainter &painter, QSize area, int) { ResultPicture::paintOnPage(painter, area, scene); });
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
    const bool pixels = ChartPainting::keepsPixels(painter);
    if (pixels) {
        painter.drawImage(QPoint(0, 0), chartPicture(scene, false));
    } else {
        // Across an A4 page the screen's picture would print at about 90
        // dots per inch, with blurred lettering; the one made for
        // high-resolution screens has twice that. Kept lossless: a PDF would
        // otherwise hold it as JPEG, which smears its thin lines.
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.drawImage(QRectF(0, 0, CurveMapping::Width, CurveMapping::Height), chartPicture(scene, true));
    }
    const QString title = StarPicture::chartTitle(scene.star.code());
    const QRect titleRect = StarPicture::titleRect(scene.star.code());
    painter.fillRect(titleRect, Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(WindowStyle::titleFont());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop, title);

    const bool laidOut = scene.layout && ChartLayers::isLayoutOf(*scene.layout, scene);
    const ChartPainting::StaticLayout layout = laidOut ? *scene.layout : ChartLayers::layout(scene);
    ChartLayers::Walk walk;
    walk.picture = true;
    if (pixels && ChartLayers::keptShown(scene)) {
        // On pixels, exactly what the window's overlay shows: the kept layers
        // drawn into a layer of their own, laid over the chart. On paper and
        // in PDF they are painted directly, so that lines stay lines and
        // labels text.
        const bool drawn = laidOut && !scene.staticLayer.isNull() && scene.staticLayer.devicePixelRatio() == 1.0;
        walk.kept = drawn ? scene.staticLayer : ChartLayers::keptImage(scene, layout, 1.0);
    }
    ChartLayers::paint(painter, scene, layout, walk);
    if (scene.curveOn)
        ChartPainting::paintCurve(painter, scene.settings, CurveMapping::LiveCurve);

    const QRectF strip(0, CurveMapping::Height, CurveMapping::Width, CaptionHeight);
    painter.fillRect(strip, Qt::white);
    painter.fillRect(QRectF(strip.topLeft(), QSizeF(strip.width(), 1)), CaptionRule);
    const QFont font = WindowStyle::windowFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    double x = 8;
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

QPageLayout ResultPicture::pageLayout()
{
    constexpr double MarginMillimetres = 15;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
                       QPageLayout::Millimeter);
}

void ResultPicture::paintOnPage(QPainter &painter, const QSizeF &area, const ResultScene &scene)
{
    const QSizeF picture = size();
    const double scale = std::min(area.width() / picture.width(), area.height() / picture.height());
    painter.save();
    painter.translate((area.width() - scale * picture.width()) / 2, 0);
    painter.scale(scale, scale);
    paint(painter, scene);
    painter.restore();
}

QString ResultPicture::documentTitle(const QString &starName)
{
    //: The star's name, then the title of its chart.
    return tr("%1 – UV-Spektrum").arg(starName);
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
    if (!scene.star.code())
        return QStringLiteral("tavelin-%1K.png").arg(scene.settings.kelvin);
    //: The file name offered for the picture of a practice star: its code, then the curve's temperature.
    return tr("uebungsstern-%1-%2K.png").arg(scene.star.name()).arg(scene.settings.kelvin);
}

QString ResultPicture::reason(int error)
{
    switch (error) {
    case ENOSPC:
        return tr("Auf dem Datenträger ist kein Platz mehr.");
    case EDQUOT:
        return tr("Der zugeteilte Speicherplatz ist aufgebraucht.");
    case EACCES:
    case EPERM:
        return tr("Keine Berechtigung, dort zu schreiben.");
    case EROFS:
        return tr("Der Datenträger ist schreibgeschützt.");
    case EIO:
        return tr("Der Datenträger meldet einen Ein-/Ausgabefehler.");
    case EFBIG:
        return tr("Die Datei wird zu groß für den Datenträger.");
    case ENAMETOOLONG:
        return tr("Der Name ist zu lang.");
    case ELOOP:
        return tr("Zu viele symbolische Verknüpfungen hintereinander.");
    case EPIPE:
        return tr("Der Empfänger hat die Verbindung geschlossen.");
    default:
        return tr("Dort lässt sich keine Datei schreiben.");
    }
}

QString ResultPicture::save(const QString &path, const ResultScene &scene)
{
    const auto failed = [&path](const QString &why) {
        return tr("Das Bild konnte nicht als „%1“ gespeichert werden. %2")
            .arg(ProgramLanguage::literal(QDir::toNativeSeparators(path)), why);
    };
    CheckedSave file(path);
    if (const QString why = file.check(); !why.isEmpty())
        return failed(why);

    // The whole picture first, so that writing it is one checked step.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool pdf = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (!(pdf ? writePdf(&buffer, scene) : render(scene).save(&buffer, "PNG")))
        return failed(tr("Das Bild ließ sich nicht erzeugen."));
    buffer.close();

    if (const QString why = file.write(bytes); !why.isEmpty())
        return failed(why);
    if (const QString why = file.commit(); !why.isEmpty())
        return failed(why);
    return {};
}
