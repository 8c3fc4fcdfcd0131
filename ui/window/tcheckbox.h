#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto further lines where it is wider than
// the box, while text() keeps the caption as it is.
class TCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TCheckBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
