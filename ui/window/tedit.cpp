#include "tedit.h"

#include "controlaccessibility.h"
#include "focusmark.h"

#include <QKeyEvent>
#include <QPainter>

TEdit::TEdit(QWidget *parent)
    : WholeLineEdit(parent)
{ }

void TEdit::showRefusal(const QString &message)
{
    ControlAccessibility::showSpokenToolTip(mapToGlobal(QPoint(0, height())), message, this);
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit escapePressed();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!hasFocus())
        return;
    // Two rings, as the box is light and the panel round it dark: the outer
    // one in place of the border, against the panel, the inner one against
    // the box's white.
    QPainter painter(this);
    const QColor box = Qt::white;
    const QColor inner = FocusMark::against({box});
    const QColor panel = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : box;
    FocusMark::paint(painter, rect(), FocusMark::against({panel, inner}), 1);
    FocusMark::paint(painter, rect().adjusted(1, 1, -1, -1), inner, 1);
}
