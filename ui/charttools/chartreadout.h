#pragma once

#include "chartsettings.h"

#include <QObject>
#include <QString>

#include <optional>

class ChartModel;
class ChartOverlay;
class QWidget;
struct Spectrum;

// The wavelength read-out from the keyboard, while the chart has the focus:
// Left and Right step by a nanometre, with Shift by a tenth, Home and End go
// to the chart's ends, Escape ends it. H (or ?) speaks the chart's keys. It shows the pointer's guide at that
// wavelength and has screen readers speak the spectrum, the curve and their
// difference there, all in the chart's unit: pixels above the zero line, in
// which the curve's zoom and the data's values count alike.
class ChartReadOut : public QObject
{
    Q_OBJECT

public:
    // In tenths of a nanometre: the wavelengths of the chart's first and last
    // columns, rounded into the chart, and where the first arrow key starts,
    // on the slope where the temperature is read.
    static constexpr int FirstTenth = 894;
    static constexpr int LastTenth = 1897;
    static constexpr int StartTenth = 1500;

    // The read-out takes the chart's state from the model and sets the
    // model's guide; the overlay shows the focus ring on the chart.
    ChartReadOut(ChartModel *model, QWidget *chart, ChartOverlay *overlay, QObject *parent);

    // "λ = 150,0 nm: Spektrum 123,4, Kurve 118,2, Abweichung +5,2": the bin
    // holding the wavelength, the curve as the chart draws it, and the data
    // minus the curve; "keine Messung" in the gap and beyond the data, "keine
    // Kurve" where there is none.
    static QString text(double wavelength, const Spectrum &spectrum, std::optional<ChartSettings> curve);

    // The keys of the chart and of the fit, in words.
    static QString keysText();

    // The wavelength read out, none while the read-out is off.
    std::optional<double> wavelength() const;
    // Where the read-out stands, or where the next one starts (nm).
    double position() const { return m_tenths.value_or(m_lastTenths) / 10.0; }
    // What the read-out last gave screen readers to speak.
    const QString &spoken() const { return m_spoken; }

    // An event of the chart, from the chart's tools; true where the
    // read-out took it.
    bool chartEvent(QEvent *event);

private:
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void moveTo(int tenths);
    void leave();

    ChartModel *m_model;
    QWidget *m_chart;
    ChartOverlay *m_overlay;
    std::optional<int> m_tenths;   // shown
    int m_lastTenths = StartTenth; // where the next read-out starts
    QString m_spoken;
};
