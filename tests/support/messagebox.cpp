#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

QString closeNextMessageBox(const std::function<void()> &action)
{
    QString text;
    QTimer::singleShot(0, qApp, [&text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    action();
    return text;
}
