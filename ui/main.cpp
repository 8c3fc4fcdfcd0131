#include "displayguard.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    DisplayGuard guard;
    QApplication application(argc, argv);
    guard.dismiss();

    TForm1 form;
    form.showMaximized();
    return application.exec();
}
