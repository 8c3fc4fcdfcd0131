#pragma once

#include <QLineEdit>

// The temperature box: a line edit that also reports Escape, which QLineEdit
// leaves to its parent, and shows why it refused what was typed.
class TEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget *parent = nullptr);

    // A tool tip under the box, and the box's accessible description until
    // the text is edited or the box loses the focus: screen readers speak a
    // change of the focused control's description, but not a tool tip.
    void showRefusal(const QString &message);

signals:
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
