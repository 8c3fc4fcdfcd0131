/*
 * Turns a caught exception into a modal error box and returns once the user has closed it.
 */
#include "handlerguard.h"

#include <QApplication>
#include <QMessageBox>

#include <stdexcept>

void reportHandlerException(const std::exception_ptr &exception)
{
    QString message;
    try {
        // Rethrowing gives access to the exception's type; the pointer must not be null.
        std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QCoreApplication::translate("TForm1", "Unbekannter Fehler");
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
