#pragma once

#include "chartmodel.h"
#include "chartpainting.h"
#include "tpaintbox.h"

#include <QColor>
#include <QImage>
#include <QObject>

#include <optional>
#include <vector>

// The chart's tools on screen: marks, comparison curves and the pointer guide,
// painted from their state whenever the chart area is repainted. The drawing
// surface of the live curve paints it over the chart picture and under the
// live curve, so the live curve's pixels stay exactly what they are without
// it, and wiping the live curve leaves the tools alone. It is shown only
// while it has something to show, so that it costs a redraw nothing then.
// What it shows is the model's: it follows every change there, and has no
// state to set of its own.
class ChartOverlay : public QObject, public TPaintBox::Underlay
{
    Q_OBJECT

public:
    // Drawn by surface, which must outlive it.
    ChartOverlay(const ChartModel *model, TPaintBox *surface, QObject *parent = nullptr);
    ~ChartOverlay() override;

    // Whether it has anything to show.
    bool isShown() const { return m_shown; }

    // A ring just inside the chart's edge while the chart has the keyboard
    // focus, in this colour; none for an invalid one.
    void setFocusRing(const QColor &colour);

    // The temperature of the Wien mark shown, or none.
    std::optional<int> wienMark() const { return m_wienKelvin; }
    bool lymanMarks() const { return m_lymanMarks; }
    const std::vector<PinnedCurve> &pinnedCurves() const { return m_model->pins(); }
    std::optional<QPoint> guide() const { return m_guide; }
    std::optional<ChartSettings> residuals() const { return m_residuals; }
    std::optional<double> guideWavelength() const { return m_guideWavelength; }
    QColor focusRing() const { return m_focusRing; }

    // The Lyman marks and comparison curves with their labels placed; the
    // Wien mark's label keeps clear of all of it.
    const ChartPainting::StaticLayout &staticLayout();
    // That layout drawn at ratio, if the overlay has it drawn already (it
    // keeps it for the screen's ratio); a null image otherwise.
    QImage drawnStaticLayer(qreal ratio) const;

    void paintUnderlay(QPainter &painter, const QRegion &area) override;

private:
    void follow(ChartModel::Aspects what);
    void setWienMark(std::optional<int> kelvin);
    // starChanged: its label may have to move, off the new star's picture.
    void setGuide(std::optional<QPoint> pointer, std::optional<double> wavelength, bool starChanged = false);
    // The strip of the curve of these settings on the star's spectrum, or none.
    void setResiduals(std::optional<ChartSettings> settings, bool starChanged);
    void staticLayerChanged();
    void placeWienMark();
    // Repaints area, in the drawing surface above too.
    void changed(const QRegion &area);
    void showWhenNeeded();

    const ChartModel *m_model;
    TPaintBox *m_surface;
    bool m_shown = false;
    // What is shown of the model's state, kept to repaint only what changes.
    std::optional<int> m_wienKelvin;
    QRect m_wienRect;       // what the Wien mark shown takes up
    ChartLabel m_wienLabel; // and its label
    bool m_lymanMarks = false;
    std::optional<QPoint> m_guide;
    QRect m_guideRect; // what the guide shown takes up
    // The curve whose residual strip is shown, which changes with each
    // redraw: painted on each repaint, computed only while it is shown.
    std::optional<ChartSettings> m_residuals;
    std::optional<double> m_guideWavelength;
    QColor m_focusRing;

    // The Lyman marks and the comparison curves, which stay put while the
    // live curve and the Wien mark move: laid out and drawn once, copied on
    // each repaint.
    ChartPainting::StaticLayout m_staticLayout;
    bool m_staticLayoutValid = false;
    QImage m_staticLayer;
    bool m_staticLayerValid = false;
};
