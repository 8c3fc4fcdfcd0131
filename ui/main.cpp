#include "displayguard.h"
#include "language.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    DisplayGuard guard;
    QApplication application(argc, argv);
    guard.dismiss();
    ProgramLanguage::install(ProgramLanguage::fromEnvironment());

    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/tavelin-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tavelin.Spektrum"));

    TForm1 form;
    form.showMaximized();
    return application.exec();
}
