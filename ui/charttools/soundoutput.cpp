#include "soundoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <utility>

SoundOutput *SoundOutput::open(int sampleRate, std::function<void()> changed)
{
    // Where the build and the installed program put the module, from the
    // program's own folder (the tests and benchmarks lie as deep as it).
    static const OpenSoundOutput openOutput = [] {
        QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TAVELIN_SOUND_MODULE)));
        const auto found = reinterpret_cast<OpenSoundOutput>(module.resolve(TAVELIN_OPEN_SOUND_OUTPUT));
        if (!found)
            qWarning("%s", qPrintable(module.errorString()));
        return found;
    }();
    return openOutput ? openOutput(sampleRate, std::move(changed)) : nullptr;
}
