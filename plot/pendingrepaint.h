#pragma once

#include <QRegion>

class QWidget;

// What widget has asked Qt to repaint (update()) and Qt has not painted yet,
// in the widget's coordinates. Qt keeps this to itself until its next
// repaint, where it drops the part that an opaque sibling above covers: read
// before that, it tells a widget on top what changed beneath it.
QRegion pendingRepaint(QWidget *widget);
