#include "chartmodel.h"
#include "chartsounds.h"
#include "commandline.h"
#include "displayguard.h"
#include "language.h"
#include "resultpicture.h"
#include "spectrumtable.h"
#include "tform1.h"
#include "worksheet.h"

#include <QApplication>
#include <QIcon>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Bad input is told in one line, and the program ends without doing anything.
constexpr int BadInputExitCode = 2;

// Without a window, Qt's notes would crowd the one line of the program's
// own: what it says while it starts (a runtime folder it cannot make, even as
// an error, in Qt 6.4.2) is about the desktop the program does not open and is
// dropped; after that only its errors are passed on.
QtMessageHandler qtHandler = nullptr;
bool starting = true;

void passOnErrorsOnly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg || (type == QtCriticalMsg && !starting))
        qtHandler(type, context, message);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    return BadInputExitCode;
}

// Standard output may be a full disk or a closed pipe: a help that did not
// arrive is a failure like any other write.
int print(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size())
        && std::fflush(stdout) == 0)
        return 0;
    const int error = errno;
    return fail(QCoreApplication::translate("CommandLine", "Die Ausgabe ließ sich nicht schreiben. %1")
                    .arg(ResultPicture::reason(error)));
}

// glibc serves a block above its threshold from a mapping of its own, given
// back whole when freed; but each such block freed raises the threshold to its
// size, and after a picture of a few megabytes is freed, blocks up to its size
// come from the heap, whose pages stay after a burst of keys. A fixed threshold
// keeps the window's peak memory flat; at 512 kB the blocks of 140 to 180 kB
// that each redraw takes and frees are still served from the heap, without a
// call into the system.
void keepLargeBlocksApart()
{
#ifdef __GLIBC__
    constexpr int Threshold = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, Threshold);
    mallopt(M_TRIM_THRESHOLD, Threshold);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    keepLargeBlocksApart();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Parsed once, before the application object exists: whether a display
    // is needed and which arguments are Qt's must be known to make it. The
    // values are read in the program's number formats; the messages are
    // worded again below, once its translations can be installed.
    const Language language = CommandLine::language(arguments);
    ProgramLanguage::installFormats(language);
    CommandLine commandLine = CommandLine::parse(arguments);

    // Qt sees only its own options; help, version and export need no display
    // and run on Qt's offscreen platform wherever they are started, whatever
    // platform was asked for the window they do not open.
    std::vector<char *> qtArguments{argv[0]};
    std::optional<DisplayGuard> guard;
    if (commandLine.needsWindow()) {
        for (const int i : commandLine.qtArguments)
            qtArguments.push_back(argv[i]);
        const QString platform
            = commandLine.platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : commandLine.platform;
        guard.emplace(CommandLine::noDisplayMessage(language, platform));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtHandler = qInstallMessageHandler(passOnErrorsOnly);
    }
    int qtArgumentCount = int(qtArguments.size());
    qtArguments.push_back(nullptr);
    QApplication application(qtArgumentCount, qtArguments.data());
    if (guard)
        guard->dismiss();
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVELIN_VERSION));
    ProgramLanguage::install(language);
    commandLine.reword();
    starting = false;
    if (!commandLine.error.isEmpty())
        return fail(commandLine.error);
    switch (commandLine.mode) {
    case CommandLine::Mode::Help:
    case CommandLine::Mode::HelpAll:
        return print(commandLine.helpText);
    case CommandLine::Mode::Version:
        return print(
            QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    case CommandLine::Mode::Export: {
        const QString failure = ResultPicture::save(commandLine.exportFile, commandLine.scene);
        return failure.isEmpty() ? 0 : fail(failure);
    }
    case CommandLine::Mode::Table: {
        const ChartStar star = commandLine.star ? ChartStar(*commandLine.star) : ChartStar();
        SpectrumTableModel table(star.spectrum());
        table.setCurve(commandLine.scene.settings);
        const QString failure = table.save(commandLine.tableFile, language);
        return failure.isEmpty() ? 0 : fail(failure);
    }
    case CommandLine::Mode::Sound: {
        const ChartStar star = commandLine.star ? ChartStar(*commandLine.star) : ChartStar();
        const QString failure = ChartSounds::save(
            commandLine.soundFile, commandLine.soundOfSpectrum ? ChartSounds::Kind::Spectrum : ChartSounds::Kind::Fit,
            star.spectrum(), commandLine.scene.settings);
        return failure.isEmpty() ? 0 : fail(failure);
    }
    case CommandLine::Mode::Worksheet: {
        const QString failure
            = Worksheet::save(commandLine.worksheet, Worksheet::drawStars(commandLine.worksheet.stars));
        return failure.isEmpty() ? 0 : fail(failure);
    }
    case CommandLine::Mode::Grade: {
        const QString failure = Gradebook::run(commandLine.grade);
        return failure.isEmpty() ? 0 : fail(failure);
    }
    case CommandLine::Mode::Window:
        break;
    }

    // Up to 128 pixels: Qt keeps each size decoded for the window's whole
    // life, 256 pixels alone a quarter of a megabyte. Desktops take the larger
    // one from the desktop file, which names the installed icons.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/tavelin-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavelin.Spektrum"));

    TForm1 form;
    if (commandLine.star)
        form.chartModel()->setStar(ChartStar(*commandLine.star));
    form.showMaximized();
    return application.exec();
}
