#include "pendingrepaint.h"

// Qt has no public way to this: its own widget data, as Qt 6.4.2 keeps it
// (QWidgetPrivate::dirty while the widget is in the repaint manager's list).
// Qt's private headers come with no promise between versions: on another Qt
// a renamed field fails the build, and a changed meaning the drawing
// surface's tests (a label beneath it with a new text).
#include <QtWidgets/private/qwidget_p.h>

QRegion pendingRepaint(QWidget *widget)
{
    const QWidgetPrivate *data = QWidgetPrivate::get(widget);
    return data->inDirtyList ? data->dirty : QRegion();
}
