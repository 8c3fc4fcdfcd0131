/*
 * Operates modal dialogs from within a test. A modal dialog can hold up the call that opened it,
 * so both helpers set up a timer first, which fires in the dialog's own event loop and deals with
 * it there.
 */
#include "messagebox.h"

#include "checkdialog.h"
#include "tform1.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

QString closeNextMessageBox(const std::function<void()> &action, Qt::TextFormat *format)
{
    QString text;
    QTimer::singleShot(0, qApp, [&text, format] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            if (format)
                *format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        }
    });
    action();
    return text;
}

void useAnswerCheck(TForm1 &form, const std::function<void(CheckDialog *)> &use)
{
    // Looks for the dialog every 10 milliseconds until it is the active modal widget.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, qApp, [&] {
        auto *dialog = qobject_cast<CheckDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before use runs: use may process events itself, and another tick would then
        // enter this handler a second time.
        user.stop();
        use(dialog);
        dialog->reject();
    });
    user.start(10);
    // A dialog closed before leaves no active window on the offscreen platform.
    QApplication::setActiveWindow(&form);
    form.controls().Button1->setFocus();
    QTest::keyClick(form.controls().Button1, Qt::Key_E, Qt::ControlModifier);
    // Also covers a dialog that appears only after the key press has returned; the stopped timer
    // shows that it was found.
    QTRY_VERIFY(!user.isActive());
}
