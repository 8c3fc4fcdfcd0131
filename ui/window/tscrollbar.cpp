#include "tscrollbar.h"

#include "controlaccessibility.h"
#include "focusmark.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cstdlib>
#include <utility>

TScrollBar::TScrollBar(QWidget *parent)
    : SpokenSlider(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // QScrollBar's own menu ("Linker Rand" and the like) would set the zoom to
    // 0 with one entry; the menu keys reach the window's shortcut instead, and
    // the platform's context menu event passes on to the panel, which has none.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TScrollBar::keyPressEvent(QKeyEvent *event)
{
    if (typedKey(event)) {
        event->accept();
        return;
    }
    const bool large = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (large)
            setValue(value() + LargeMove);
        else
            triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (large)
            setValue(value() - LargeMove);
        else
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

bool TScrollBar::typedKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const QString text = event->text();
    if (text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9')) {
        // More digits than any range here has say nothing more.
        if (m_typed.size() < 9)
            m_typed += text;
        return true;
    }
    if (m_typed.isEmpty())
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
        m_typed.chop(1);
        return true;
    case Qt::Key_Escape:
        m_typed.clear();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        applyTyped();
        return true;
    default:
        return false;
    }
}

void TScrollBar::applyTyped()
{
    const QString typed = std::exchange(m_typed, QString());
    const long long wanted = typed.toLongLong();
    const long long lowest = static_cast<long long>(minimum()) * m_spokenFactor;
    const long long highest = static_cast<long long>(maximum()) * m_spokenFactor;
    if (wanted < lowest || wanted > highest) {
        //: A number typed on a scroll bar outside its range; %1 is what was typed.
        ControlAccessibility::showSpokenToolTip(
            mapToGlobal(QPoint(0, height())),
            tr("„%1“ geht nicht: bitte eine Zahl von %2 bis %3 eingeben.").arg(typed).arg(lowest).arg(highest), this);
        return;
    }
    setValue(int((wanted + m_spokenFactor / 2) / m_spokenFactor));
}

void TScrollBar::focusOutEvent(QFocusEvent *event)
{
    m_typed.clear();
    QScrollBar::focusOutEvent(event);
}

// As QScrollBar turns the wheel, forwards (away from the user, or tilted to
// the left) towards the minimum; but WheelMove positions a notch, where
// QScrollBar moves at most a page step, which is one position here. Parts of a
// notch, as touchpads send them, add up.
void TScrollBar::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    m_wheelRemainder += delta * WheelMove;
    const int positions = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= positions * QWheelEvent::DefaultDeltasPerStep;
    const int before = value();
    setValue(before - positions);
    // At an end the wheel scrolls what lies around the bar, as it does beside it.
    event->setAccepted(positions == 0 || value() != before);
}

void TScrollBar::setSpokenValue(int factor, std::function<QString(int)> text)
{
    m_spokenFactor = factor;
    m_spokenText = std::move(text);
    if (m_valueToolTip)
        setToolTip(spokenText());
}

QString TScrollBar::spokenText() const
{
    return m_spokenText(value() * m_spokenFactor);
}

void TScrollBar::setValueToolTip(bool on)
{
    m_valueToolTip = on;
    setToolTip(on ? spokenText() : QString());
}

// The value's text is made when a tool tip is asked for, not at every step of
// the bar: the tip is looked at now and then, the bar moved a thousand times.
bool TScrollBar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_valueToolTip)
        setToolTip(spokenText());
    return QScrollBar::event(event);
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
