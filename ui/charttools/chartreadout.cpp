/*
 * Lets the keyboard read a chart at one wavelength at a time, giving the spectrum's height, the
 * curve's height and their difference in words. Events of the chart widget enter through
 * chartEvent(), which hands key presses to keyPressed(); arrows, Home and End lead on to moveTo(),
 * which stores the position, places the model's guide and announces the sentence built by text().
 * The position is optional: while it is empty no read-out is active. Losing the focus, hiding the
 * chart or pressing Escape ends the read-out through leave().
 */
#include "chartreadout.h"

#include "chartmodel.h"
#include "chartoverlay.h"
#include "chartpainting.h"
#include "controlaccessibility.h"
#include "fitmeasure.h"
#include "focusmark.h"

#include <QKeyEvent>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QString value(double pixels)
{
    return QLocale().toString(pixels, 'f', 1);
}

QString signedValue(double pixels)
{
    // Rounded first, so that a difference of -0.04 reads 0,0 and not -0,0.
    const double tenths = std::round(pixels * 10.0);
    // Rounding -0.4 tenths gives negative zero, which keeps its sign; adding 0.0 turns it into
    // plain zero.
    const QString number = QLocale().toString(tenths / 10.0 + 0.0, 'f', 1);
    // Only the plus has to be added, since QLocale writes the minus itself; a zero gets no sign.
    return tenths > 0 ? QLocale().positiveSign() + number : number;
}

} // namespace

ChartReadOut::ChartReadOut(ChartModel *model, QWidget *chart, ChartOverlay *overlay, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_chart(chart)
    , m_overlay(overlay)
{
    // By Tab only: a click on the chart, for its menu, leaves the focus and
    // the window's pixels where they are.
    chart->setFocusPolicy(Qt::TabFocus);
}

// Either part may be missing: no bin at the wavelength, or no curve passed in. The difference is
// spectrum minus curve and needs both, so 52.3 against 50.0 reads +2.3.
QString ChartReadOut::text(double wavelength, const Spectrum &spectrum, std::optional<ChartSettings> curve)
{
    const SpectrumBin *bin = spectrum.binAt(wavelength);
    std::optional<double> height;
    if (curve)
        height = FitMeasure::curveHeight(PlanckCurve(curve->temperature()), curve->zoom, wavelength);
    QStringList parts{bin ? tr("Spektrum %1").arg(value(bin->value)) : tr("keine Messung"),
                      height ? tr("Kurve %1").arg(value(*height)) : tr("keine Kurve")};
    if (bin && height)
        parts << tr("Abweichung %1").arg(signedValue(bin->value - *height));
    return ChartTexts::wavelength(wavelength) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QString ChartReadOut::keysText()
{
    return tr("Tasten am Diagramm: Links und Rechts lesen Spektrum und Kurve ab, in Schritten von 1 nm, mit "
              "Umschalt von 0,1 nm; Pos1 und Ende springen an die Enden. T spielt die Anpassung als Ton, S das "
              "Spektrum, Strg+Links und Strg+Rechts das Spektrum links und rechts der Ablesestelle; Plus und Minus "
              "ändern das Tempo; Escape beendet Ton und Ablesen. Überall: F5 sagt die Anpassung, Strg+F hält die "
              "Kurve fest, Strg+Umschalt+F entfernt die festgehaltenen, Strg+E prüft das Ergebnis, Umschalt+F10 "
              "öffnet das Menü. Auf dem Zoom-Regler setzt eine getippte Zahl mit Eingabe den Zoom.");
}

std::optional<double> ChartReadOut::wavelength() const
{
    if (!m_tenths)
        return std::nullopt;
    // Whole tenths of a nanometre are stored, so repeated steps add up exactly; 5005 stands for
    // 500.5 nm.
    return *m_tenths / 10.0;
}

bool ChartReadOut::chartEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // The information page's blue frame, on the same white.
        m_overlay->setFocusRing(FocusMark::onWhite());
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        m_overlay->setFocusRing(QColor());
        leave();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out because keyPressed() compares modifiers for equality, and
        // arrows on the keypad would otherwise be refused.
        if (keyPressed(key->key(), key->modifiers() & ~Qt::KeypadModifier))
            return true;
        break;
    }
    default:
        break;
    }
    return false;
}

bool ChartReadOut::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    // "?" needs Shift on many keyboards.
    if ((key == Qt::Key_H && modifiers == Qt::NoModifier) || key == Qt::Key_Question) {
        m_spoken = keysText();
        ControlAccessibility::announce(m_chart, m_spoken);
        return true;
    }
    // Shift is accepted with the two arrows only; Shift+Home or Ctrl+Left returns false and leaves
    // the read-out as it is.
    if (modifiers != Qt::NoModifier
        && !(modifiers == Qt::ShiftModifier && (key == Qt::Key_Left || key == Qt::Key_Right)))
        return false;
    const int step = modifiers == Qt::ShiftModifier ? 1 : 10;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The first key shows where the read-out starts; the next ones move it.
        if (!m_tenths)
            moveTo(m_lastTenths);
        else
            moveTo(*m_tenths + (key == Qt::Key_Right ? step : -step));
        return true;
    case Qt::Key_Home:
        moveTo(FirstTenth);
        return true;
    case Qt::Key_End:
        moveTo(LastTenth);
        return true;
    case Qt::Key_Escape:
        // Without an active read-out Escape is reported as unused, so it stays available to the
        // caller.
        if (!m_tenths)
            return false;
        leave();
        return true;
    default:
        return false;
    }
}

void ChartReadOut::moveTo(int tenths)
{
    m_tenths = std::clamp(tenths, FirstTenth, LastTenth);
    // This copy outlives leave(), so the first arrow key of the next read-out returns to the same
    // place.
    m_lastTenths = *m_tenths;
    const double wavelength = *m_tenths / 10.0;
    const ChartModel *model = m_model;
    const Spectrum &spectrum = model->star().spectrum();
    const std::optional<ChartSettings> curve = model->curveOn() ? std::optional(model->settings()) : std::nullopt;

    // The guide's label stands above the point it is given: the data's, else
    // the curve's, else the middle of the chart.
    const int column = CurveMapping::roundToEven(CurveMapping::exactColumn(wavelength));
    // Rows count downwards, so a height is subtracted from the baseline: a bin of 40 pixels puts
    // the guide 40 rows above it.
    int row = CurveMapping::Height / 2;
    if (const SpectrumBin *bin = spectrum.binAt(wavelength))
        row = CurveMapping::BaselineRow - CurveMapping::roundToEven(bin->value);
    else if (curve)
        row = CurveMapping::BaselineRow
            - CurveMapping::roundToEven(
                  FitMeasure::curveHeight(PlanckCurve(curve->temperature()), curve->zoom, wavelength));
    // A height beyond the chart's top would give a negative row; the guide then stays at the edge
    // while the announced value remains unclamped.
    row = std::clamp(row, 0, CurveMapping::Height - 1);
    m_model->setGuide(QPoint(column, row), wavelength);

    m_spoken = text(wavelength, spectrum, curve);
    ControlAccessibility::announce(m_chart, m_spoken);
}

void ChartReadOut::leave()
{
    if (!m_tenths)
        return;
    m_tenths.reset();
    // The pointer's guide, where the mouse has taken over, stays the mouse's.
    if (m_model->guideWavelength())
        m_model->setGuide(std::nullopt);
}
