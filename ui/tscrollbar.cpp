#include "tscrollbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

TScrollBar::TScrollBar(QWidget *parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TScrollBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

QRect TScrollBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

// Most steps of a long range move the handle by less than a pixel: the bar
// then looks the same and is not repainted.
void TScrollBar::sliderChange(SliderChange change)
{
    if (change == SliderValueChange && handleRect() == m_paintedHandle)
        return;
    QScrollBar::sliderChange(change);
}

void TScrollBar::paintEvent(QPaintEvent *event)
{
    m_paintedHandle = handleRect();
    QScrollBar::paintEvent(event);
    // The style draws no focus mark on a scroll bar, yet the keys act on it.
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
