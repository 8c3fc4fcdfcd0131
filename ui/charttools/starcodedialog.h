#pragma once

#include "starcode.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Stern öffnen": takes the code of a practice star that a teacher handed
// out. A text that is no code is refused with a message that repeats it and
// says why; the dialog stays open and nothing else changes.
class StarCodeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit StarCodeDialog(QWidget *parent = nullptr);

    // The code accepted, once the dialog was accepted.
    const std::optional<StarCode> &code() const { return m_code; }

    QLineEdit *codeBox() const { return m_box; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *openButton() const { return m_open; }

private:
    void tryOpen();

    std::optional<StarCode> m_code;
    QLineEdit *m_box;
    QLabel *m_message;
    QPushButton *m_open;
};
