/*
 * Builds and compares chart pictures for tests. withCurve draws a curve onto a picture of the
 * empty chart to get the expected image, imageDifference puts a mismatch into words, and
 * hasCurveColour looks for traces of a curve. All three work on RGB32 copies, so the pixel format
 * of the images passed in does not matter.
 */
#include "curveimage.h"

#include "curvemapping.h"

QImage withCurve(const QImage &bareChart, const ChartSettings &settings, const CurveMapping::CurveStyle &style)
{
    QImage image = bareChart.convertToFormat(QImage::Format_RGB32);
    // A chart taken at a whole device pixel ratio shows each curve pixel as a
    // square of that many device pixels a side.
    const int ratio = image.width() / CurveMapping::Width;
    CurveMapping::forEachPoint(PlanckCurve(settings.temperature()), settings.zoom, [&](int x, int y) {
        CurveMapping::stamp(
            x, y,
            [&image, ratio](int px, int py, QRgb colour) {
                // Drops the parts of a stamp that lie beyond the chart's edge, where setPixel has
                // no valid position.
                if (px < 0 || py < 0 || px >= CurveMapping::Width || py >= CurveMapping::Height)
                    return;
                for (int dy = 0; dy < ratio; ++dy)
                    for (int dx = 0; dx < ratio; ++dx)
                        image.setPixel(px * ratio + dx, py * ratio + dy, colour);
            },
            style);
    });
    return image;
}

QString imageDifference(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    QStringList differences;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == e.pixel(x, y))
                continue;
            // Describes the first five differences, row by row from the top, but goes on counting
            // the rest for the total.
            if (++count <= 5)
                differences << QStringLiteral("(%1, %2): %3, expected %4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(QColor(a.pixel(x, y)).name(), QColor(e.pixel(x, y)).name());
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ; %2").arg(count).arg(differences.join(QStringLiteral("; ")));
}

bool hasCurveColour(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // RGB32 does not use the top byte. Setting it makes the comparison with the two colour
            // constants depend on red, green and blue alone.
            const QRgb pixel = line[x] | 0xff000000;
            if (pixel == CurveMapping::CentreColour || pixel == CurveMapping::EdgeColour)
                return true;
        }
    }
    return false;
}
