#pragma once

#include <QLineEdit>

// The temperature box: a line edit that also reports Escape, which QLineEdit
// leaves to its parent.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

signals:
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
