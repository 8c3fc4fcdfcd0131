#pragma once

#include "answercheck.h"
#include "chartmodel.h"
#include "chartsettings.h"
#include "modelstar.h"
#include "starcode.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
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
        // A practice star's code: its verdicts come with a result code to
        // hand in. Tavelin has none.
        std::optional<StarCode> starCode;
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
    // The result code of the last verdict, shown once there is one.
    QLineEdit *resultCodeBox() const { return m_resultCode; }
    QLineEdit *nameBox() const { return m_name; }
    QPushButton *saveResultButton() const { return m_saveResult; }

    // "Ergebnis speichern …": asks for a file name, then saves there.
    void saveResult();
    // Writes the result file: one line of name, star code and result code,
    // as CsvText writes a line. A failure is reported in a message box.
    // True on success.
    bool saveResultTo(const QString &path);
    // The result file's line, for the result code shown.
    QString resultLine() const;
    // "ergebnis-K7QF-2MXT.txt": the name the save offers.
    QString suggestedResultFileName() const;
    // The code as a screen reader spells it: its characters one by one,
    // the groups apart ("3 R G F, 7 A B S, 4 7 W E").
    static QString spelled(const QString &code);

signals:
    // A check was made: an answer was given to values not answered just before.
    void checked();

private:
    void check();
    void showNumber();
    void takePinnedCurves();
    void showResultCode(AnswerCheck::Verdict verdict);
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
    std::optional<StarCode> m_starCode;
    QWidget *m_result; // the result code's part, hidden until a verdict
    QLabel *m_resultLabel;
    QLineEdit *m_resultCode;
    QLineEdit *m_name;
    QPushButton *m_saveResult;
};
