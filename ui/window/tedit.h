#pragma once

#include "wholelineedit.h"

// The temperature box: a line edit that also reports Escape, which QLineEdit
// leaves to its parent, and shows why it refused what was typed. Screen
// readers read it whole, as a WholeLineEdit.
class TEdit : public WholeLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

    // A tool tip under the box, one that screen readers speak.
    void showRefusal(const QString &message);

signals:
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
