#include "commandline.h"
#include "displayguard.h"
#include "language.h"
#include "resultpicture.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <optional>

namespace {

// Bad input is told in one line, and the program ends without doing anything.
constexpr int BadInputExitCode = 2;

// Without a window, Qt's notes (a missing runtime folder and the like) would
// crowd the one line of the program's own; only its errors are passed on.
QtMessageHandler qtHandler = nullptr;

void passOnErrorsOnly(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtHandler(type, context, message);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    return BadInputExitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    // Help, version and export need no display: they run on Qt's offscreen
    // platform wherever they are started.
    const bool windowless = CommandLine::needsNoWindow(argc, argv);
    std::optional<DisplayGuard> guard;
    if (windowless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtHandler = qInstallMessageHandler(passOnErrorsOnly);
    } else {
        guard.emplace();
    }
    QApplication application(argc, argv);
    if (guard)
        guard->dismiss();
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVELIN_VERSION));
    ProgramLanguage::install(CommandLine::language(QCoreApplication::arguments()));

    const CommandLine commandLine = CommandLine::parse(QCoreApplication::arguments());
    if (!commandLine.error.isEmpty())
        return fail(commandLine.error);
    switch (commandLine.mode) {
    case CommandLine::Mode::Help:
        std::printf("%s", qPrintable(commandLine.helpText));
        return 0;
    case CommandLine::Mode::Version:
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    case CommandLine::Mode::Export: {
        const QString failure = ResultPicture::save(commandLine.exportFile, commandLine.scene);
        return failure.isEmpty() ? 0 : fail(failure);
    }
    case CommandLine::Mode::Window:
        break;
    }

    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tavelin-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavelin.Spektrum"));

    TForm1 form;
    form.showMaximized();
    return application.exec();
}
