#pragma once

#include <QLineEdit>

// A line edit that screen readers read whole when the focus enters it (see
// ControlAccessibility): a class of its own, because Qt answers for QLineEdit
// itself before the program's factory is asked.
class WholeLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
};
