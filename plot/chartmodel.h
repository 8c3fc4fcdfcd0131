#pragma once

#include "chartpainting.h"
#include "chartsettings.h"
#include "lessonfigures.h"
#include "star.h"
#include "starcode.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// The star a chart shows: Tavelin, or a practice star known by its code.
// A value; copies share the spectrum once it has been computed.
class ChartStar
{
public:
    // Tavelin.
    ChartStar() = default;
    explicit ChartStar(const StarCode &code)
        : m_star(code.star())
        , m_code(code)
    { }

    const Star &star() const { return m_star; }
    const std::optional<StarCode> &code() const { return m_code; }
    bool isTavelin() const { return !m_code && m_star == Star::tavelin(); }
    // What the star is called on screen, in pictures and where its answers
    // are counted: "Tavelin", or a practice star's code ("K7QF-2MXT").
    QString name() const;
    // Computed on first use, then kept: a spectrum takes a few milliseconds.
    const Spectrum &spectrum() const;
    // The exercise's figures for the star (its key, step and gates), also
    // computed on first use and kept.
    const LessonFigures &figures() const;
    // What the star's chart picture and title take up, where labels must not
    // go; also made on first use and kept.
    std::shared_ptr<const ChartSpace> space() const;

    friend bool operator==(const ChartStar &a, const ChartStar &b)
    {
        return a.m_code == b.m_code && a.m_star == b.m_star;
    }

private:
    Star m_star = Star::tavelin();
    std::optional<StarCode> m_code;
    mutable std::shared_ptr<const Spectrum> m_spectrum;
    mutable std::shared_ptr<const LessonFigures> m_figures;
    mutable std::shared_ptr<const ChartSpace> m_space;
};

// Everything the chart shows, as a value: the star, the curve's temperature
// and zoom, whether the curve is on, the tools' switches, the comparison
// curves and the pointer's guide. The model holds the one copy that the
// window changes; a picture of a result takes a copy of it, so that a new
// field reaches every picture with no list of fields to keep.
struct ChartState
{
    ChartStar star;
    ChartSettings settings = StartSettings;
    bool curveOn = false;
    // The marks' and the residual strip's switches. The Wien mark and the
    // strip belong to the curve and are shown only while it is on: see
    // wienMarkShown() and residualsShown().
    bool wienMark = false;
    bool lymanMarks = false;
    bool residuals = false;
    // The comparison curves of the star shown, oldest first.
    std::vector<PinnedCurve> pins;
    std::optional<QPoint> guide;
    std::optional<double> guideWavelength;

    // The temperature whose Wien mark the chart shows, or none.
    std::optional<int> wienMarkShown() const
    {
        return curveOn && wienMark ? std::optional(settings.kelvin) : std::nullopt;
    }
    // The curve whose residual strip the chart shows, or none.
    std::optional<ChartSettings> residualsShown() const
    {
        return curveOn && residuals ? std::optional(settings) : std::nullopt;
    }
};

// Everything the chart shows, kept once (a ChartState): the window's
// controls write to it and follow it; the layers of the chart (ChartLayers),
// the chart's description, the result picture and the command line read it.
// A setter that changes nothing says nothing.
class ChartModel : public QObject
{
    Q_OBJECT

public:
    enum Aspect {
        Star = 0x1,
        Curve = 0x2, // temperature, zoom
        CurveShown = 0x4,
        Marks = 0x8,
        Pins = 0x10,
        Guide = 0x20,
        Residuals = 0x40, // the residual strip switched on or off
    };
    Q_DECLARE_FLAGS(Aspects, Aspect)
    Q_FLAG(Aspects)

    explicit ChartModel(QObject *parent = nullptr);

    // All of it at once, for a picture or a layer.
    const ChartState &state() const { return m_state; }

    const ChartStar &star() const { return m_state.star; }
    void setStar(const ChartStar &star);

    ChartSettings settings() const { return m_state.settings; }
    void setSettings(ChartSettings settings);

    bool curveOn() const { return m_state.curveOn; }
    void setCurveOn(bool on);

    bool wienMark() const { return m_state.wienMark; }
    void setWienMark(bool on);
    bool lymanMarks() const { return m_state.lymanMarks; }
    void setLymanMarks(bool on);
    std::optional<int> wienMarkShown() const { return m_state.wienMarkShown(); }

    bool residuals() const { return m_state.residuals; }
    void setResiduals(bool on);
    std::optional<ChartSettings> residualsShown() const { return m_state.residualsShown(); }

    // The comparison curves of the star shown, oldest first, at most
    // CurveMapping::MaximumPins. They belong to their star: another star
    // shows its own, none at first, and the first star's come back with it.
    const std::vector<PinnedCurve> &pins() const { return m_state.pins; }
    // Freezes the curve as it stands, only while it is on; one more than
    // there are colours replaces the oldest. Whether it was pinned.
    bool pinCurve();
    // Freezes a curve of these settings, whether the curve is on or not.
    void pin(ChartSettings settings);
    void unpinCurves();

    // The pointer's guide at this point of the chart, or none; labelled with
    // the wavelength given (the keyboard's read-out steps by tenths of a
    // nanometre, finer than a column), else with its column's.
    std::optional<QPoint> guide() const { return m_state.guide; }
    std::optional<double> guideWavelength() const { return m_state.guideWavelength; }
    void setGuide(std::optional<QPoint> pointer, std::optional<double> wavelength = std::nullopt);

signals:
    void changed(ChartModel::Aspects what);

private:
    ChartState m_state;
    int m_nextSlot = 0; // the colour the next comparison curve gets
    struct KeptPins
    {
        std::vector<PinnedCurve> pins;
        int nextSlot = 0;
    };
    // The comparison curves of the stars shown before, by their names.
    std::map<QString, KeptPins> m_keptPins;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ChartModel::Aspects)
