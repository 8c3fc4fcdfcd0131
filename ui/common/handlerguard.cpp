/*
 * Turns a caught exception into a message and shows it in a critical box over the active window.
 */
#include "handlerguard.h"

#include "plaintext.h"

#include <QApplication>

#include <stdexcept>

void reportHandlerException(const std::exception_ptr &exception)
{
    QString message;
    try {
        // An exception_ptr gives access to its object only by rethrowing.
        std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QCoreApplication::translate("TForm1", "Unbekannter Fehler");
    }
    PlainText::tell(QApplication::activeWindow(), QMessageBox::Critical, QCoreApplication::applicationName(), message);
}
