#include "drawplanckcurve.h"

#include "curvemapping.h"
#include "planckcurve.h"
#include "tform1.h"

void DrawPlanckCurve()
{
    const int kelvin = Form1->ScrollBar1->value() * 10;
    const double temperature = kelvin;
    const double zoom = Form1->ScrollBar3->value();

    const QString text = QString::number(kelvin);
    // Setting the same text again would move the cursor of someone typing in the box.
    if (Form1->Edit1->text() != text)
        Form1->Edit1->setText(text);

    const PlanckCurve curve(temperature);
    TPaintBox *const canvas = Form1->PaintBox1;
    canvas->Refresh();
    CurveMapping::forEachPoint(curve, zoom, [canvas](int x, int y) {
        CurveMapping::stamp(x, y, [canvas](int px, int py, QRgb colour) { canvas->SetPixel(px, py, colour); });
    });
}
