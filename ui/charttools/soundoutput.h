#pragma once

#include <functional>

class QIODevice;

// Plays the chart's sounds, 16-bit stereo samples, through the desktop's
// sound server. Qt Multimedia, which does it, and the sound server's client
// libraries with theirs take about 2.8 MB once loaded, more than the rest of
// the chart's tools together: they live in a module of their own
// (soundsink.cpp, tavelin_sound.so), loaded when a sound is first played, so
// that a lesson without sound never has them in memory.
class SoundOutput
{
public:
    enum class State { Active, Idle, Stopped, Failed };

    SoundOutput() = default;
    SoundOutput(const SoundOutput &) = delete;
    SoundOutput &operator=(const SoundOutput &) = delete;
    virtual ~SoundOutput() = default;

    // A new output of sampleRate samples a second on the default device,
    // which calls `changed` at each change of its state; none where the
    // desktop has no output for such samples or the module is missing.
    static SoundOutput *open(int sampleRate, std::function<void()> changed);

    // Starts pulling the samples from `source`; false where that failed.
    virtual bool start(QIODevice *source) = 0;
    virtual State state() const = 0;
    // Stops the sound; the output is deleted once the event loop is back
    // (this may be called from its own `changed`), and the pointer is void.
    virtual void release() = 0;
};

// What the module exports, found by this name when it is loaded.
using OpenSoundOutput = SoundOutput *(*)(int sampleRate, std::function<void()> changed);
#define TAVELIN_OPEN_SOUND_OUTPUT "tavelinOpenSoundOutput"
