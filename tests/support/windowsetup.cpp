#include "windowsetup.h"

#include "language.h"
#include "shownchart.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

void setUpWindowTests()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramLanguage::install(Language::German);
}

bool showMaximized(QWidget *window)
{
    window->showMaximized();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QApplication::setActiveWindow(window);
    settle();
    return true;
}
