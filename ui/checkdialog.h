#pragma once

#include "answercheck.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

// "Ergebnis prüfen": the student enters a temperature and its uncertainty and
// learns whether that holds against the model star, without learning the
// model star's temperature.
class CheckDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CheckDialog(QWidget *parent = nullptr);

    // The answer to T +- uncertainty, in kelvin, as the dialog gives it.
    static QString answer(int temperature, int uncertainty);

    QSpinBox *temperatureBox() const { return m_temperature; }
    QSpinBox *uncertaintyBox() const { return m_uncertainty; }
    QLabel *answerLabel() const { return m_answer; }
    QPushButton *checkButton() const { return m_check; }

private:
    void check();

    QSpinBox *m_temperature;
    QSpinBox *m_uncertainty;
    QLabel *m_answer;
    QPushButton *m_check;
};
