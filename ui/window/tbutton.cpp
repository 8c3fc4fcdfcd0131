#include "tbutton.h"

#include "focusmark.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TButton::TButton(QWidget *parent)
    : QPushButton(parent)
{ }

void TButton::paintEvent(QPaintEvent *)
{
    // The style's own focus outline is too faint on some faces; this
    // button draws one of its own instead.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Nor does the focus make it look like the default button: the mark
    // says where the focus is, and Enter presses the focused button anyway.
    option.state &= ~QStyle::State_HasFocus;
    option.features &= ~QStyleOptionButton::DefaultButton;
    painter.drawControl(QStyle::CE_PushButton, option);
    if (hasFocus()) {
        // Inside the button's frame, on its face on both sides.
        const QColor face = palette().color(QPalette::Button);
        FocusMark::paint(painter, rect().adjusted(3, 3, -3, -3), FocusMark::against({face}));
    }
}
