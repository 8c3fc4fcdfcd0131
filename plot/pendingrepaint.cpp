#include "pendingrepaint.h"

// Qt has no public way to this: its own widget data, as Qt 6.4.2 lays it out.
// Built against another Qt, the private headers of that version are used, and
// a change of their layout fails the build rather than the picture.
#include <QtWidgets/private/qwidget_p.h>

QRegion pendingRepaint(QWidget *widget)
{
    const QWidgetPrivate *data = QWidgetPrivate::get(widget);
    return data->inDirtyList ? data->dirty : QRegion();
}
