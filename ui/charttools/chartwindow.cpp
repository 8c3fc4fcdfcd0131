/*
 * Picks the widget that speaks: a focused control in a child dialog counts as outside, so the
 * chart speaks.
 */
#include "chartwindow.h"

#include "controlaccessibility.h"
#include "tpaintbox.h"

#include <QApplication>

void ChartWindow::say(const QString &text) const
{
    QWidget *focus = QApplication::focusWidget();
    ControlAccessibility::announce(focus && window->isAncestorOf(focus) ? focus : chart, text);
}
