// The module that plays the chart's sounds with Qt Multimedia's QAudioSink;
// the program loads it when a sound is first played (soundoutput.h).

#include "soundoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QObject>

#include <utility>

namespace {

// Long enough for a busy machine; the sound still follows the key at once, as
// the sink fills it from the whole sweep at hand.
constexpr int BufferMicroseconds = 200'000;

class SinkOutput final : public QObject, public SoundOutput
{
public:
    SinkOutput(const QAudioDevice &device, const QAudioFormat &format, std::function<void()> changed)
        : m_sink(new QAudioSink(device, format, this))
    {
        m_sink->setBufferSize(format.bytesForDuration(BufferMicroseconds));
        connect(m_sink, &QAudioSink::stateChanged, this, std::move(changed));
    }

    bool start(QIODevice *source) override
    {
        m_sink->start(source);
        return m_sink->error() == QAudio::NoError;
    }

    State state() const override
    {
        switch (m_sink->state()) {
        case QAudio::ActiveState:
            return State::Active;
        case QAudio::IdleState:
            return State::Idle;
        default:
            return m_sink->error() == QAudio::NoError ? State::Stopped : State::Failed;
        }
    }

    void release() override
    {
        m_sink->disconnect(this);
        m_sink->stop();
        deleteLater();
    }

private:
    QAudioSink *m_sink;
};

} // namespace

// Named as TAVELIN_OPEN_SOUND_OUTPUT says, of the type OpenSoundOutput.
extern "C" Q_DECL_EXPORT SoundOutput *tavelinOpenSoundOutput(int sampleRate, std::function<void()> changed)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format))
        return nullptr;
    return new SinkOutput(device, format, std::move(changed));
}
