#include "displayguard.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString category;
    QString text;
};

std::vector<HeldMessage> heldMessages;
// Made when the guard is set up: the fatal handler runs inside Qt's start,
// where composing and translating text is no longer safe.
QByteArray refusal;
// Libraries below Qt (Wayland's, EGL's) write to standard error directly;
// while the guard stands, that goes to a file of its own, and the real
// standard error is kept here.
int realError = -1;
std::FILE *captured = nullptr;

} // namespace

DisplayGuard::DisplayGuard(const QString &line)
    : m_previous(qInstallMessageHandler(&DisplayGuard::handle))
{
    refusal = QByteArrayLiteral("tavelin: ") + line.toLocal8Bit() + '\n';
    std::fflush(stderr);
    captured = std::tmpfile();
    realError = captured ? ::dup(STDERR_FILENO) : -1;
    if (realError < 0 || ::dup2(::fileno(captured), STDERR_FILENO) < 0) {
        if (realError >= 0)
            ::close(realError);
        realError = -1;
    }
}

DisplayGuard::~DisplayGuard()
{
    if (!m_previous)
        return;
    qInstallMessageHandler(m_previous);
    m_previous = nullptr;
    restoreStandardError();
}

void DisplayGuard::restoreStandardError()
{
    if (realError < 0)
        return;
    std::fflush(stderr);
    ::dup2(realError, STDERR_FILENO);
    ::close(realError);
    realError = -1;
    // What the libraries said, now that the window is up after all.
    std::rewind(captured);
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, captured)) > 0;)
        std::fwrite(buffer, 1, read, stderr);
    std::fclose(captured);
    captured = nullptr;
}

void DisplayGuard::dismiss()
{
    if (!m_previous)
        return;
    if (QGuiApplication::primaryScreen() == nullptr)
        refuse();
    restoreStandardError();
    qInstallMessageHandler(m_previous);
    for (const HeldMessage &held : std::exchange(heldMessages, {})) {
        const QByteArray category = held.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        m_previous(held.type, context, held.text);
    }
    m_previous = nullptr;
}

void DisplayGuard::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QString::fromUtf8(context.category), message});
        return;
    }
    // The only fatal error before the application is up is a platform that
    // cannot start; returning from here would abort the program.
    refuse();
}

void DisplayGuard::refuse()
{
    const int error = realError >= 0 ? realError : STDERR_FILENO;
    for (qsizetype written = 0; written < refusal.size();) {
        const ssize_t step = ::write(error, refusal.constData() + written, std::size_t(refusal.size() - written));
        if (step <= 0)
            break;
        written += step;
    }
    std::_Exit(NoDisplayExitCode);
}
