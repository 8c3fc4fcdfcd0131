#pragma once

#include "answercheck.h"
#include "chartmodel.h"
#include "chartsettings.h"
#include "modelstar.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;

// "Ergebnis prüfen": the student enters a temperature and its uncertainty and
// learns whether that holds against the star shown, without learning the
// star's temperature.
class CheckDialog : public QDialog
{
    Q_OBJECT

public:
    // The eye's precision on the slope, as the information page gives it.
    static constexpr int FirstUncertainty = 1000; // K

    struct Start
    {
        QString starName = QString::fromLatin1(ModelStar::Name);
        LessonFigures figures = ChartStar().figures();
        int temperature = StartSettings.kelvin;
        int uncertainty = FirstUncertainty;
        int checksMade = 0; // of the star, before this dialog
        // The comparison curves pinned on the chart, which can give T and dT.
        std::vector<int> pinnedKelvins;
    };

    explicit CheckDialog(QWidget *parent = nullptr)
        : CheckDialog(Start(), parent)
    { }
    explicit CheckDialog(const Start &start, QWidget *parent = nullptr);

    // The answer to T +- uncertainty, in kelvin, as the dialog gives it.
    static QString answer(int temperature, int uncertainty, const LessonFigures &figures);
    // The answer to a T or dT that is no whole number of kelvin.
    static QString refusal(const QString &typed);

    QSpinBox *temperatureBox() const { return m_temperature; }
    QSpinBox *uncertaintyBox() const { return m_uncertainty; }
    QLabel *numberLabel() const { return m_number; }
    QLabel *answerLabel() const { return m_answer; }
    QPushButton *checkButton() const { return m_check; }
    QPushButton *fromPinsButton() const { return m_fromPins; }

signals:
    // A check was made: an answer was given to values not answered just before.
    void checked();

private:
    void check();
    void showNumber();
    void takePinnedCurves();
    void refuse(const QString &typed);

    LessonFigures m_figures;
    // A refusal on show: checking again would only answer the value the box
    // fell back to, until the student types anew.
    bool m_refusing = false;
    int m_checksMade; // of the star, with those made here
    // What the answer on show was given to; checking it again tells nothing new.
    int m_answeredTemperature = -1;
    int m_answeredUncertainty = -1;
    QLabel *m_number;
    QSpinBox *m_temperature;
    QSpinBox *m_uncertainty;
    QLabel *m_answer;
    QPushButton *m_check;
    QPushButton *m_fromPins;
    std::vector<int> m_pinnedKelvins;
};
