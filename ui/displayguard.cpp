#include "displayguard.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QString category;
    QString text;
};

std::vector<HeldMessage> heldMessages;

} // namespace

DisplayGuard::DisplayGuard()
    : m_previous(qInstallMessageHandler(&DisplayGuard::handle))
{ }

DisplayGuard::~DisplayGuard()
{
    dismiss();
}

void DisplayGuard::dismiss()
{
    if (!m_previous)
        return;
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
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr,
                 "tavelin: Keine Anzeige erreichbar (DISPLAY=%s), das Fenster kann nicht erscheinen. "
                 "Ohne Bildschirm starten mit: xvfb-run -a tavelin\n",
                 display.isEmpty() ? "nicht gesetzt" : display.constData());
    std::fflush(stderr);
    std::_Exit(NoDisplayExitCode);
}
