#pragma once

#include <QObject>

#include <exception>
#include <utility>

// An exception must never unwind through Qt's event delivery. Every handler is
// run through here instead: an exception that escapes it ends the handler, is
// reported in an error box, and the program carries on with the window as the
// handler left it.
void reportHandlerException(const std::exception_ptr &exception);

template<typename Handler>
void runHandler(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportHandlerException(std::current_exception());
    }
}

// Connects signal to handler, a member function of context taking no arguments.
template<typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection bindHandler(Sender *sender, Signal signal, Receiver *context, void (Receiver::*handler)())
{
    return QObject::connect(sender, signal, context,
                            [context, handler] { runHandler([&] { (context->*handler)(); }); });
}

// Connects signal to handler, a function object taking no arguments, for as
// long as context lives.
template<typename Sender, typename Signal, typename Handler>
QMetaObject::Connection bindHandler(Sender *sender, Signal signal, QObject *context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler] { runHandler(handler); });
}
