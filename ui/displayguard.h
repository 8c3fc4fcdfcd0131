#pragma once

#include <QtGlobal>

#include <utility>
#include <vector>

// Without a reachable display, Qt's platform plugin ends the program with a
// fatal error and a core dump. While a DisplayGuard lives, that becomes one
// plain line saying what is wrong and how to run the program anyway, and the
// exit code NoDisplayExitCode; other messages are held back until dismiss(),
// so that the line stands alone.
class DisplayGuard
{
public:
    static constexpr int NoDisplayExitCode = 2;

    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // The application is up: passes the held-back messages on and stands down.
    void dismiss();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler m_previous = nullptr;
};
