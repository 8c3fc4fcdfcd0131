#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// How the window's own controls present themselves to screen readers: the
// window as a window, the scroll bars as sliders whose value is counted in
// their own unit (kelvin for the temperature), the drawing surface as the
// chart, with its name and a description of what it shows, and the entries of
// menus with their shortcuts, those that switch a tool as check boxes.
namespace ControlAccessibility {

// For QAccessible::installFactory; installed once by the window.
QAccessibleInterface *create(const QString &className, QObject *object);

void install();

} // namespace ControlAccessibility
