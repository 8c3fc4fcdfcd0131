#pragma once

#include "chartsettings.h"
#include "sonification.h"

#include <QBuffer>
#include <QObject>
#include <QString>

#include <optional>

class ChartReadOut;
class QAction;
class SoundOutput;
class TForm1;
struct Spectrum;

// The chart as sound, on the keys of the chart while it has the focus (and
// from its menu): T the fit of the curve over the slope, S the spectrum with
// the curve, Ctrl+Left and Ctrl+Right the spectrum left and right of the
// read-out's wavelength, + and - the speed, Escape stops. Nothing sounds
// without a key. Played through the desktop's sound server; where there is no
// sound output the program says so once and goes on without.
class ChartSounds : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Fit, Spectrum };
    enum class Part { Whole, LeftOfReadOut, RightOfReadOut };

    // The speeds the keys step through; 1 plays the fit in three seconds.
    static constexpr double Speeds[] = {0.5, 0.75, 1.0, 1.5, 2.0};

    ChartSounds(TForm1 *form, ChartReadOut *readOut, QObject *parent);
    ~ChartSounds() override;

    // The sweep of a kind of sound, for a spectrum and the curve (none: off),
    // over the chart or the part of it from `from` to `to` nm. None where the
    // fit has no curve or no usable slope.
    static std::optional<Sonification::Sweep> sweep(Kind kind, const Spectrum &spectrum,
                                                    std::optional<ChartSettings> curve, double from, double to);
    static std::optional<Sonification::Sweep> sweep(Kind kind, const Spectrum &spectrum,
                                                    std::optional<ChartSettings> curve);
    // The sound as a WAV file, for the command line; the one line that says
    // why it was not written, or nothing.
    static QString save(const QString &path, Kind kind, const Spectrum &spectrum, const ChartSettings &curve);

    QAction *fitAction() const { return m_fit; }
    QAction *spectrumAction() const { return m_spectrum; }

    void play(Kind kind, Part part = Part::Whole);
    void stop();
    bool isPlaying() const;
    double speed() const { return Speeds[m_speed]; }
    // What the sounds last had screen readers speak.
    const QString &spoken() const { return m_spoken; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void changeSpeed(int steps);
    void say(const QString &text);
    void tellNoOutput();
    void outputStateChanged();

    TForm1 *m_form;
    ChartReadOut *m_readOut;
    QAction *m_fit;
    QAction *m_spectrum;
    SoundOutput *m_output = nullptr;
    QBuffer m_buffer;
    std::size_t m_speed = 2; // index into Speeds
    bool m_toldNoOutput = false;
    QString m_spoken;
};
