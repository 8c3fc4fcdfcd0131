#include "tedit.h"

#include "focusmark.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] { setAccessibleDescription({}); });
}

void TEdit::showRefusal(const QString &message)
{
    // First: the tool tip's window may make a screen reader look at the
    // window as a whole, and then it passes over the box's change.
    setAccessibleDescription(message);
    QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    setAccessibleDescription({});
    QLineEdit::focusOutEvent(event);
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
