#pragma once

#include <QScrollBar>

// A scroll bar that takes the keyboard focus and answers the keys the same way
// whatever its orientation: Right and Down add a small step, Left and Up take
// one away, Page Down and Page Up a page step, Home and End go to the ends.
// QScrollBar on its own inverts the horizontal arrow keys.
//
// For screen readers it is a slider whose value can be counted in other steps
// than its positions: the temperature bar's position 2500 is 25 000 K.
class TScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit TScrollBar(QWidget *parent = nullptr);

    // What a screen reader hears: factor times the position, with unit.
    void setSpokenValue(int factor, const QString &unit);
    int spokenFactor() const { return m_spokenFactor; }
    QString spokenText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    QRect handleRect() const;

    int m_spokenFactor = 1;
    QString m_spokenUnit;
    QRect m_paintedHandle; // where the last paint put the handle
};
