#pragma once

#include <QPushButton>

// A push button with a focus mark that can be seen on its face in any theme.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
