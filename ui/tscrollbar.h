#pragma once

#include <QScrollBar>

// A scroll bar that takes the keyboard focus and answers the keys the same way
// whatever its orientation: Right and Down add a small step, Left and Up take
// one away, Page Down and Page Up a page step, Home and End go to the ends.
// QScrollBar on its own inverts the horizontal arrow keys.
class TScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit TScrollBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    QRect handleRect() const;

    QRect m_paintedHandle; // where the last paint put the handle
};
