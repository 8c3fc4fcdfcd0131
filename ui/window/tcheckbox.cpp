#include "tcheckbox.h"

#include "focusmark.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TCheckBox::TCheckBox(QWidget *parent)
    : QCheckBox(parent)
{ }

void TCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style's faint focus frame gives way to a mark of this box's own.
    option.state &= ~QStyle::State_HasFocus;
    const QString caption = option.text;

    // The style lays a caption on one line; let it draw the box alone.
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);

    option.text = caption;
    const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                         QPalette::WindowText);
    // Round the caption, on the panel it stands on, clear of the box.
    if (hasFocus()) {
        const QColor panel = palette().color(QPalette::Window);
        const QRect around(textRect.left() - 4, 0, width() - textRect.left() + 4, height());
        FocusMark::paint(painter, around, FocusMark::against({panel}));
    }
}
