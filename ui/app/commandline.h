#pragma once

#include "gradebook.h"
#include "language.h"
#include "resultpicture.h"
#include "starcode.h"
#include "worksheet.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The program's command line: without options it opens its window; with
// --export it writes the picture of a chart to a file and ends, for teachers
// preparing worksheets; with --worksheet it writes a class's worksheets of
// practice stars, and their key; with --table the spectrum's table as CSV;
// with --sound the chart's sound as a WAV file; with --grade a class's
// gradebook and overview from their results.
// Qt's own options for the window (-platform, -style
// ...) are told apart here, before the application object exists, so that
// their values are never taken for the program's arguments. Every message
// speaks the program's language and repeats what the user typed literally.
// The options are one table in commandline.cpp, each row with its name,
// value, help, the modes it goes with and what reads it; one rule there
// chooses the mode and refuses what does not go with it.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Mode { Window, Export, Table, Worksheet, Sound, Grade, Help, HelpAll, Version };

    Mode mode = Mode::Window;
    QString exportFile;
    // --table: the spectrum's table with the curve of scene.settings.
    QString tableFile;
    ResultScene scene;
    // --sound: the kind of sound, fit or spectrum, with the curve of
    // scene.settings, as a WAV file.
    QString soundFile;
    bool soundOfSpectrum = false;
    Worksheet::Request worksheet;
    // --grade: the key, the results and what to write.
    Gradebook::Request grade;
    // --star: the practice star to show, in the window or in the picture.
    std::optional<StarCode> star;
    QString helpText;
    // Set when the arguments are not understood; the message names what.
    QString error;
    // Where Qt's options for the window stand in the arguments, each with its
    // value, in their order: what the application object is to see.
    std::vector<int> qtArguments;
    // The value of Qt's -platform option, if it is given.
    QString platform;

    // Whether the arguments ask for the window, and so need a display: no
    // option but the language and Qt's own, and nothing to be refused.
    bool needsWindow() const { return mode == Mode::Window && error.isEmpty(); }

    // The language the arguments ask for (--language and a code of
    // ProgramLanguage::codes()), else the environment's; an unknown one is
    // reported by parse().
    static Language language(const QStringList &arguments);

    // arguments as the program got them, its own name first. Values are read
    // in the number formats installed (ProgramLanguage::installFormats()),
    // messages worded in the translation installed; before the application
    // object exists, there is none yet, and reword() words them again.
    static CommandLine parse(const QStringList &arguments);

    // Words error and helpText again in the language installed now: the
    // program parses once, before its application object exists, which its
    // translations need.
    void reword();

    // The one line for a window that cannot appear, in language (before the
    // application object exists), naming the platform where one was chosen.
    static QString noDisplayMessage(const Language &language, const QString &platform);

private:
    std::function<QString()> m_errorWording;
    std::function<QString()> m_helpWording;
};
