#pragma once

#include <QString>

class QAccessibleInterface;
class QMenu;
class QObject;
class QPoint;
class QWidget;

// How the window's own controls present themselves to screen readers: the
// window as a window, the scroll bars as sliders whose value is counted in
// their own unit (kelvin for the temperature), the drawing surface as the
// chart, with its name and a description of what it shows, and the entries of
// menus with their shortcuts, those that switch a tool as check boxes.
namespace ControlAccessibility {

// For QAccessible::installFactory; installed once by the window.
QAccessibleInterface *create(const QString &className, QObject *object);

void install();

// Shows a tool tip, as QToolTip::showText, whose text screen readers also
// speak as it appears, as announce() has them speak it. Other tool tips,
// which follow the pointer, stay unspoken.
void showSpokenToolTip(const QPoint &at, const QString &text, QWidget *widget);

// Has screen readers speak text once, as a notification of widget's that
// appears and shows nothing: for what changes while the focus stays on
// widget, such as the chart's read-out, whose name and description stay.
void announce(QWidget *widget, const QString &text);

// Has screen readers say, each time menu opens, that a menu opened (by the
// menu's accessible name) and on which entry.
void announceOpening(QMenu *menu);

// What announce() and showSpokenToolTip() were last given to speak, and how
// many texts so far, whether or not a screen reader listened.
struct Spoken
{
    QString last;
    int count = 0;
};
const Spoken &spoken();

} // namespace ControlAccessibility
