#pragma once

#include "instrumentpiece.h"
#include "whitedwarfmodel.h"

#include <QImage>

#include <vector>

class QPainter;

// The backdrop of the chart area: the two instruments' pieces of the model
// spectrum, the model curve over them and the wavelength axis, all placed with
// CurveMapping::exactColumn so that the program's curve drawing agrees with
// every tick and every bin.
class ChartPicture
{
public:
    static constexpr double LabelPixelSize = 20.0;
    static constexpr double TitlePixelSize = 22.0;

    ChartPicture();

    // The chart at `scale` device pixels per chart pixel, with that device
    // pixel ratio: scale 2 for high-resolution screens.
    QImage render(int scale = 1) const;

    const InstrumentPiece &shortPiece() const { return m_shortPiece; }
    const InstrumentPiece &longPiece() const { return m_longPiece; }
    const std::vector<SpectrumBin> &shortBins() const { return m_shortBins; }
    const std::vector<SpectrumBin> &longBins() const { return m_longBins; }
    const WhiteDwarfModel &model() const { return m_model; }

    // Painter coordinates of a wavelength and of a value in pixels: pixel k
    // covers [k, k + 1), so column k holds exactColumn() values near k.
    static double paintX(double wavelength);
    static double paintY(double value);

private:
    void drawMeasurement(QPainter &painter, const std::vector<SpectrumBin> &bins) const;
    void drawModel(QPainter &painter, const InstrumentPiece &piece) const;
    void drawAxis(QPainter &painter) const;

    WhiteDwarfModel m_model;
    InstrumentPiece m_shortPiece;
    InstrumentPiece m_longPiece;
    std::vector<SpectrumBin> m_shortBins;
    std::vector<SpectrumBin> m_longBins;
};
