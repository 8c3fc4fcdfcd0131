/*
 * Reads temperature and zoom from the window's controls, mirrors the kelvin value in Edit1, then
 * clears PaintBox1 and stamps the curve onto it point by point.
 */
#include "drawplanckcurve.h"

#include "chartsettings.h"
#include "curvemapping.h"
#include "planckcurve.h"
#include "tform1.h"

void DrawPlanckCurve()
{
    const ChartSettings settings = Form1->chartSettings();
    const double temperature = settings.temperature();
    const double zoom = settings.zoom;

    const QString text = QString::number(settings.kelvin);
    // Setting the same text again would move the cursor of someone typing in the box.
    if (Form1->controls().Edit1->text() != text)
        Form1->controls().Edit1->setText(text);

    const PlanckCurve curve(temperature);
    TPaintBox *const canvas = Form1->controls().PaintBox1;
    // Must come before the first stamp: clearing later would wipe out the new curve.
    canvas->Refresh();
    CurveMapping::forEachPoint(curve, zoom, [canvas](int x, int y) {
        CurveMapping::stamp(x, y, [canvas](int px, int py, QRgb colour) { canvas->SetPixel(px, py, colour); });
    });
}
