#pragma once

#include <QScrollBar>
#include <QString>

// A scroll bar that screen readers hear as a slider whose value is counted in
// its own unit (see ControlAccessibility): the temperature bar's position
// 2500 is 25 000 K. A class of its own, as WholeLineEdit is, so that the
// program's factory knows it by its class name.
class SpokenSlider : public QScrollBar
{
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

    // What a screen reader hears as the value: text of factor times the
    // position.
    virtual int spokenFactor() const = 0;
    virtual QString spokenText() const = 0;
};
