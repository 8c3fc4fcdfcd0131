/*
 * Turns the chart's spectrum and curve into sound, played on request or written as a WAV file.
 * Both ways start in sweep(), whose result is rendered to samples. play() then hands them through
 * m_buffer to a SoundOutput that pulls from it, and outputStateChanged() ends the run. A non-null
 * m_output marks a run in progress, and stop() clears it together with the buffer, so a new sound
 * begins with stop(). Keys arrive through chartEvent(), which reports whether it took the event.
 */
#include "chartsounds.h"

#include "chartmodel.h"
#include "chartreadout.h"
#include "checkedsave.h"
#include "controlaccessibility.h"
#include "curvemapping.h"
#include "handlerguard.h"
#include "language.h"
#include "soundoutput.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// After the last tone: the sound server still holds up to a buffer's worth
// when the sink reports that it has taken everything, and stopping then drops
// it. What is dropped is this silence, not the end of the sweep.
constexpr double TailSeconds = 0.3;

// The byte array starts as all zeros and the samples overwrite its front, so what remains behind
// them is the silent tail. The cast truncates before the doubling, which keeps the tail an even
// number of samples.
QByteArray bytesOf(const std::vector<std::int16_t> &samples, double tailSeconds)
{
    const auto tail = static_cast<std::size_t>(tailSeconds * Sonification::SampleRate) * 2;
    QByteArray bytes(qsizetype((samples.size() + tail) * sizeof(std::int16_t)), '\0');
    std::copy(samples.begin(), samples.end(), reinterpret_cast<std::int16_t *>(bytes.data()));
    return bytes;
}

} // namespace

ChartSounds::ChartSounds(ChartModel *model, QWidget *chart, ChartReadOut *readOut, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_chart(chart)
    , m_readOut(readOut)
    , m_fit(new QAction(tr("Anpassung anhören"), this))
    , m_spectrum(new QAction(tr("Spektrum anhören"), this))
{
    // Plain letters belong to the temperature box wherever else the focus
    // is: on the chart alone they play, and the menu names them.
    m_fit->setObjectName(QStringLiteral("fitSound"));
    m_spectrum->setObjectName(QStringLiteral("spectrumSound"));
    m_fit->setShortcut(QKeySequence(Qt::Key_T));
    m_spectrum->setShortcut(QKeySequence(Qt::Key_S));
    // A widget shortcut fires only for a widget the action was added to, so without addAction() on
    // the chart the letters would do nothing there.
    for (QAction *action : {m_fit, m_spectrum}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        chart->addAction(action);
    }
    bindHandler(m_fit, &QAction::triggered, this, [this] { play(Kind::Fit); });
    bindHandler(m_spectrum, &QAction::triggered, this, [this] { play(Kind::Spectrum); });
}

ChartSounds::~ChartSounds()
{
    // The output pulls from m_buffer, so it has to be released before the members are destroyed.
    stop();
}

std::optional<Sonification::Sweep> ChartSounds::sweep(Kind kind, const Spectrum &spectrum,
                                                      std::optional<ChartSettings> curve, double from, double to)
{
    const std::optional<PlanckCurve> planck
        = curve ? std::optional<PlanckCurve>(std::in_place, curve->temperature()) : std::nullopt;
    // A fit ignores from and to; they bound the spectrum alone.
    if (kind == Kind::Fit) {
        if (!planck)
            return std::nullopt;
        return Sonification::fit(*planck, curve->zoom, spectrum);
    }
    // The part to play comes first, then the whole chart's ends. Dividing by 10.0 keeps the tenth:
    // 894 gives 89.4 nm, 1897 gives 189.7 nm.
    const Sonification::SpectrumRange range{from, to, ChartReadOut::FirstTenth / 10.0, ChartReadOut::LastTenth / 10.0,
                                            double(CurveMapping::BaselineRow)};
    return Sonification::spectrum(spectrum, planck ? &*planck : nullptr, curve ? curve->zoom : 0.0, range);
}

std::optional<Sonification::Sweep> ChartSounds::sweep(Kind kind, const Spectrum &spectrum,
                                                      std::optional<ChartSettings> curve)
{
    return sweep(kind, spectrum, curve, ChartReadOut::FirstTenth / 10.0, ChartReadOut::LastTenth / 10.0);
}

QString ChartSounds::save(const QString &path, Kind kind, const Spectrum &spectrum, const ChartSettings &curve)
{
    const std::optional<Sonification::Sweep> sound = sweep(kind, spectrum, curve);
    QString why;
    if (!sound) {
        why = tr("Die Kurve liegt nirgends über den Daten der Flanke.");
    } else {
        // Rendered without a speed argument, so the tempo chosen by key has no influence on the
        // file.
        const std::vector<std::uint8_t> wav = Sonification::wav(Sonification::render(*sound));
        why = CheckedSave(path).save(QByteArray(reinterpret_cast<const char *>(wav.data()), qsizetype(wav.size())));
    }
    if (why.isEmpty())
        return {};
    // Both texts go into one arg() call, so a "%2" inside the path is not taken for a placeholder.
    return tr("Der Ton konnte nicht als „%1“ gespeichert werden. %2")
        .arg(ProgramLanguage::literal(QDir::toNativeSeparators(path)), why);
}

void ChartSounds::play(Kind kind, Part part)
{
    stop();
    const ChartModel *model = m_model;
    const std::optional<ChartSettings> curve = model->curveOn() ? std::optional(model->settings()) : std::nullopt;
    double from = ChartReadOut::FirstTenth / 10.0;
    double to = ChartReadOut::LastTenth / 10.0;
    // With the read-out at 150.0 nm, the left part runs from 89.4 to 150.0 and the right part from
    // 150.0 to 189.7. While the read-out is off, position() still gives the place where the next
    // one would start.
    if (part == Part::LeftOfReadOut)
        to = m_readOut->position();
    else if (part == Part::RightOfReadOut)
        from = m_readOut->position();
    // At the chart's edge there is nothing on that side.
    if (!(to > from))
        return;
    const std::optional<Sonification::Sweep> sound = sweep(kind, model->star().spectrum(), curve, from, to);
    if (!sound) {
        say(tr("Ohne Planck-Kurve gibt es keine Anpassung zu hören: erst die Kurve einschalten."));
        return;
    }

    m_output = SoundOutput::open(Sonification::SampleRate, [this] { runHandler([this] { outputStateChanged(); }); });
    if (!m_output) {
        tellNoOutput();
        return;
    }
    // QBuffer ignores setData() while it is open; the stop() at the top has closed it. The speed
    // is fixed here, so a later change is heard from the next sound on.
    m_buffer.setData(bytesOf(Sonification::render(*sound, speed()), TailSeconds));
    m_buffer.open(QIODevice::ReadOnly);
    if (!m_output->start(&m_buffer)) {
        stop();
        tellNoOutput();
    }
}

void ChartSounds::stop()
{
    // m_output is cleared before release(), so a state change reported during the release finds
    // null in outputStateChanged() and returns. This can also run from within the output's own
    // callback.
    if (m_output)
        std::exchange(m_output, nullptr)->release();
    m_buffer.close();
}

// False during an underrun, although a sound is still under way; Escape therefore tests m_output
// instead.
bool ChartSounds::isPlaying() const
{
    return m_output && m_output->state() == SoundOutput::State::Active;
}

void ChartSounds::outputStateChanged()
{
    if (!m_output)
        return;
    // Idle also comes of an underrun on a busy machine, with the sweep still
    // to play: the sink goes on pulling from the buffer.
    const SoundOutput::State state = m_output->state();
    if (state == SoundOutput::State::Idle && m_buffer.atEnd()) {
        stop();
    } else if (state == SoundOutput::State::Failed) {
        stop();
        tellNoOutput();
    }
}

bool ChartSounds::chartEvent(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad keys, and arrow keys on macOS, carry KeypadModifier, which would defeat the exact
        // comparison with ControlModifier in keyPressed().
        if (keyPressed(key->key(), key->modifiers() & ~Qt::KeypadModifier))
            return true;
    }
    // Losing the focus ends the sound but does not take the event, so the read-out still gets it.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
        stop();
    return false;
}

bool ChartSounds::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ControlModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        play(Kind::Spectrum, key == Qt::Key_Left ? Part::LeftOfReadOut : Part::RightOfReadOut);
        return true;
    }
    // + and - come with Shift on some keyboards.
    if ((modifiers & ~Qt::ShiftModifier) != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Plus:
        changeSpeed(1);
        return true;
    case Qt::Key_Minus:
        changeSpeed(-1);
        return true;
    case Qt::Key_Escape:
        // The first Escape stops the sound; the next one ends the read-out.
        if (!m_output)
            return false;
        stop();
        return true;
    default:
        return false;
    }
}

void ChartSounds::changeSpeed(int steps)
{
    const auto last = static_cast<int>(std::size(Speeds)) - 1;
    // Clamped as int, because stepping down from index 0 would wrap around in std::size_t. At
    // either end the speed stays and is spoken again. From 1.0, one step up gives 1.5, and the
    // three-second fit is announced as 2.0 s.
    m_speed = static_cast<std::size_t>(std::clamp(static_cast<int>(m_speed) + steps, 0, last));
    say(tr("Tempo %1: die Anpassung in %2 s")
            .arg(QLocale().toString(speed()), QLocale().toString(Sonification::FitSeconds / speed(), 'f', 1)));
}

void ChartSounds::say(const QString &text)
{
    m_spoken = text;
    ControlAccessibility::announce(m_chart, text);
}

void ChartSounds::tellNoOutput()
{
    if (m_toldNoOutput)
        return;
    // Never reset, so this object gives the message once, however often opening or playing fails
    // later.
    m_toldNoOutput = true;
    say(tr("Keine Tonausgabe gefunden; die Töne bleiben stumm."));
}
