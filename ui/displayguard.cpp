#include "displayguard.h"

#include <QGuiApplication>
#include <QScreen>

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
// Made when the guard is set up: the fatal handler runs inside Qt's start,
// where composing and translating text is no longer safe.
QByteArray refusal;

} // namespace

DisplayGuard::DisplayGuard(const QString &line)
    : m_previous(qInstallMessageHandler(&DisplayGuard::handle))
{
    refusal = QByteArrayLiteral("tavelin: ") + line.toLocal8Bit() + '\n';
}

DisplayGuard::~DisplayGuard()
{
    if (!m_previous)
        return;
    qInstallMessageHandler(m_previous);
    m_previous = nullptr;
}

void DisplayGuard::dismiss()
{
    if (!m_previous)
        return;
    if (QGuiApplication::primaryScreen() == nullptr)
        refuse();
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
    std::fwrite(refusal.constData(), 1, std::size_t(refusal.size()), stderr);
    std::fflush(stderr);
    std::_Exit(NoDisplayExitCode);
}
