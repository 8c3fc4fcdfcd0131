/*
 * Opens sound through a separately loaded module and yields null without it, so callers must check
 * the result.
 */
#include "soundoutput.h"

#include "programmodule.h"

#include <utility>

SoundOutput *SoundOutput::open(int sampleRate, std::function<void()> changed)
{
    // Runs at the first call only: a missing module is warned about once, and later calls return
    // null quietly.
    static const OpenSoundOutput openOutput = [] {
        QString failure;
        const auto found = reinterpret_cast<OpenSoundOutput>(
            ProgramModule::resolve(TAVELIN_SOUND_MODULE, TAVELIN_OPEN_SOUND_OUTPUT, &failure));
        if (!found)
            qWarning("%s", qPrintable(failure));
        return found;
    }();
    return openOutput ? openOutput(sampleRate, std::move(changed)) : nullptr;
}
