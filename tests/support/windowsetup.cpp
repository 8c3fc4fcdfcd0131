#include "windowsetup.h"

#include "language.h"
#include "shownchart.h"

#include <QAccessible>
#include <QApplication>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

void setUpWindowTests()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramLanguage::install(Language::German);
    // The counts of checks live in the user's settings: each test program
    // keeps its own in a folder of its own, which starts empty, and which the
    // user the test runs as can write (a test started by root runs as nobody).
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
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

QString announced(const QWidget *widget)
{
    // The announcement hangs from a status line, an object of the widget's
    // that is no widget.
    QString text;
    for (QObject *child : widget->children()) {
        if (child->isWidgetType())
            continue;
        for (QObject *held : child->children()) {
            QAccessibleInterface *announcement = QAccessible::queryAccessibleInterface(held);
            if (announcement && announcement->role() == QAccessible::Notification)
                text = announcement->text(QAccessible::Name);
        }
    }
    return text;
}
