#pragma once

#include "language.h"
#include "resultpicture.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

// The program's command line: without options it opens its window; with
// --export it writes the picture of a chart to a file and ends, for teachers
// preparing worksheets. Every message speaks the program's language.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Mode { Window, Export, Help, Version };

    Mode mode = Mode::Window;
    QString exportFile;
    ResultScene scene;
    QString helpText;
    // Set when the arguments are not understood; the message names what.
    QString error;

    // Before the application object exists: whether the arguments ask for
    // something that needs no window, and so no display: any option but the
    // language, or an argument to be refused.
    static bool needsNoWindow(int argc, char **argv);

    // The language the arguments ask for (--language de|en), else the
    // environment's; an unknown one is reported by parse().
    static Language language(const QStringList &arguments);

    // arguments as QCoreApplication::arguments() gives them, the program first.
    static CommandLine parse(const QStringList &arguments);
};
