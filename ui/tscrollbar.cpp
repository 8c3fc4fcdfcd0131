#include "tscrollbar.h"

#include "chartpainting.h"
#include "focusmark.h"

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

void TScrollBar::setSpokenValue(int factor, const QString &unit)
{
    m_spokenFactor = factor;
    m_spokenUnit = unit;
}

QString TScrollBar::spokenText() const
{
    const QString number = ChartTexts::number(value() * m_spokenFactor);
    return m_spokenUnit.isEmpty() ? number : number + QChar(0x00a0) + m_spokenUnit;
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
    // A ring round the thumb: the bar is too thin for one round itself, and
    // the thumb is where the keys act.
    if (hasFocus()) {
        const QRect thumb = m_paintedHandle;
        QPainter painter(this);
        // A row in from the bar's edges, which the panel round the bar meets;
        // against the thumb's face, its outline and the track beside it.
        const QColor window = palette().color(QPalette::Window);
        FocusMark::paint(painter, thumb.adjusted(0, 1, 0, -1),
                         FocusMark::against({palette().color(QPalette::Button), window, window.darker(140)}));
    }
}
