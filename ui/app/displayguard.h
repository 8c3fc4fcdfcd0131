#pragma once

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

// Without a reachable display, Qt's platform plugin ends the program with a
// fatal error and a core dump (Qt 6.4.2's xcb plugin: "could not connect to
// display"); some plugins instead start without a single screen. While a DisplayGuard lives, either becomes the one
// line it was given, saying what is wrong and how to run the program anyway, and the exit code NoDisplayExitCode; other
// messages, Qt's and those the libraries below it write to standard error, are held back until dismiss(), so that the
// line stands alone.
class DisplayGuard
{
public:
    static constexpr int NoDisplayExitCode = 2;

    // line is said without the program's name, which is put before it.
    explicit DisplayGuard(const QString &line);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    // The application is up: passes the held-back messages on and stands
    // down; or, where it has no screen to show the window on, says the line
    // and ends the program.
    void dismiss();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    [[noreturn]] static void refuse();
    static void restoreStandardError();

    QtMessageHandler m_previous = nullptr;
};
