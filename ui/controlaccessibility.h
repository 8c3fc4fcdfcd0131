#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// How the window's own controls present themselves to screen readers: the
// scroll bars as sliders whose value is counted in their own unit (kelvin for
// the temperature), and the drawing surface as the chart, with its name and a
// description of what it shows.
namespace ControlAccessibility {

// For QAccessible::installFactory; installed once by the window.
QAccessibleInterface *create(const QString &className, QObject *object);

void install();

} // namespace ControlAccessibility
