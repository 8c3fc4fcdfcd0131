#pragma once

#include "spokenslider.h"

#include <functional>

// A scroll bar that takes the keyboard focus and answers the keys the same way
// whatever its orientation: Right and Down add a small step, Left and Up take
// one away, Page Down and Page Up a page step, Home and End go to the ends.
// QScrollBar on its own inverts the horizontal arrow keys. With Ctrl the arrows
// move LargeMove positions, and a notch of the wheel moves WheelMove: the
// small steps are fine ones, and the ranges are long.
//
// It has no menu of its own: a right click on it opens none, and the keys for
// a menu open the chart's, which the window binds to them.
//
// For screen readers it is a slider whose value can be counted in other steps
// than its positions: the temperature bar's position 2500 is 25 000 K. Digits
// typed while it has the focus, then Enter, set that value at once (Backspace
// takes one back, Escape drops them); a number out of its range is refused
// with a message that screen readers speak.
class TScrollBar : public SpokenSlider
{
    Q_OBJECT

public:
    static constexpr int LargeMove = 100;
    static constexpr int WheelMove = 10;

    explicit TScrollBar(QWidget *parent = nullptr);

    // What a screen reader hears as the value: text of factor times the
    // position.
    void setSpokenValue(int factor, std::function<QString(int)> text);
    int spokenFactor() const override { return m_spokenFactor; }
    QString spokenText() const override;
    // Shows the spoken value as the bar's tool tip too, as it is when the tip
    // is shown.
    void setValueToolTip(bool on);
    // The digits typed so far, not yet applied.
    const QString &typed() const { return m_typed; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    QRect handleRect() const;
    bool typedKey(const QKeyEvent *event);
    void applyTyped();

    int m_spokenFactor = 1;
    std::function<QString(int)> m_spokenText = [](int value) { return QString::number(value); };
    bool m_valueToolTip = false;
    int m_wheelRemainder = 0; // eighths of a degree not yet turned into positions
    QRect m_paintedHandle;    // where the last paint put the handle
    QString m_typed;          // digits typed on the bar
};
