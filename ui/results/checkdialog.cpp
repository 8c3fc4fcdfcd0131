#include "checkdialog.h"

#include "chartpainting.h"
#include "checkedsave.h"
#include "csvtext.h"
#include "language.h"
#include "resultcode.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Kelvin grouped as everywhere else in the program ("20 000 K" in German,
// where QSpinBox would write "20.000 K"), while typing takes both.
class KelvinBox : public QSpinBox
{
protected:
    QString textFromValue(int value) const override { return ChartTexts::number(value); }

    int valueFromText(const QString &text) const override { return QSpinBox::valueFromText(ungrouped(text)); }

    QValidator::State validate(QString &text, int &position) const override
    {
        QString plain = ungrouped(text);
        int inPlain = int(ungrouped(text.left(position)).size());
        return QSpinBox::validate(plain, inPlain);
    }

private:
    // Only spaces between digits: the one before the unit belongs to the
    // suffix.
    static QString ungrouped(QString text)
    {
        static const QRegularExpression space(QStringLiteral("(?<=\\d)[ \\x{a0}\\x{2009}\\x{202f}](?=\\d)"));
        return text.remove(space);
    }
};

QSpinBox *kelvinBox(int minimum, int maximum, int value, int step)
{
    auto *box = new KelvinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSingleStep(step);
    box->setSuffix(QStringLiteral(" K"));
    return box;
}

} // namespace

CheckDialog::CheckDialog(const Start &start, QWidget *parent)
    : QDialog(parent)
    , m_starTemperature(start.starTemperature)
    , m_checksMade(start.checksMade)
    , m_number(new QLabel)
    // Wider than the chart's range: a first estimate may well lie outside it.
    , m_temperature(kelvinBox(1000, 100000, start.temperature, 100))
    , m_uncertainty(kelvinBox(10, 50000, start.uncertainty, 100))
    , m_answer(new QLabel)
    , m_check(new QPushButton(tr("Prüfen")))
    , m_fromPins(new QPushButton(tr("aus fest&gehaltenen Kurven")))
    , m_pinnedKelvins(start.pinnedKelvins)
    , m_starCode(start.starCode)
    , m_result(new QWidget)
    , m_resultLabel(new QLabel)
    , m_resultCode(new QLineEdit)
    , m_name(new QLineEdit)
    , m_saveResult(new QPushButton(tr("Ergebnis &speichern …")))
{
    setWindowTitle(tr("Ergebnis prüfen"));
    showNumber();
    // The page's word: a black body fitted to a white dwarf gives a colour
    // temperature, not the temperature of its surface.
    auto *intro = new QLabel(tr("Welche Farbtemperatur haben Sie für %1 gefunden, und wie genau?").arg(start.starName));
    intro->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(tr("&Farbtemperatur T:"), m_temperature);
    form->addRow(tr("&Unsicherheit ΔT:"), m_uncertainty);
    form->addRow(QString(), m_fromPins);
    // Two curves at least give a range; the button says what it needs.
    m_fromPins->setEnabled(m_pinnedKelvins.size() >= 2);
    m_fromPins->setAccessibleDescription(
        m_fromPins->isEnabled()
            ? tr("T aus der Mitte, ΔT aus der halben Differenz der wärmsten und der kühlsten festgehaltenen Kurve.")
            : tr("Halten Sie dazu mindestens zwei Kurven fest: die wärmste und die kühlste, die am Abfall noch im "
                 "Rauschen liegen."));
    m_fromPins->setToolTip(m_fromPins->accessibleDescription());
    connect(m_fromPins, &QPushButton::clicked, this, &CheckDialog::takePinnedCurves);

    m_answer->setWordWrap(true);
    m_answer->setMinimumWidth(420);
    m_answer->setMinimumHeight(m_answer->fontMetrics().lineSpacing() * 4);
    m_answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reachable with Tab, so that the answer can be read again: a label
    // selectable by keyboard takes the focus only from a click by itself.
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_answer->setFocusPolicy(Qt::StrongFocus);

    // The result code: read-only text, which the keyboard selects and copies
    // and a screen reader reads character by character as the caret moves.
    m_resultCode->setReadOnly(true);
    m_resultCode->setFocusPolicy(Qt::StrongFocus);
    m_resultLabel->setBuddy(m_resultCode);
    m_name->setMaxLength(80);
    auto *nameLabel = new QLabel(tr("&Name (freiwillig):"));
    nameLabel->setBuddy(m_name);
    m_saveResult->setAutoDefault(false);
    connect(m_saveResult, &QPushButton::clicked, this, &CheckDialog::saveResult);
    auto *resultForm = new QFormLayout(m_result);
    resultForm->setContentsMargins(0, 0, 0, 0);
    resultForm->addRow(m_resultLabel, m_resultCode);
    resultForm->addRow(nameLabel, m_name);
    resultForm->addRow(QString(), m_saveResult);
    m_result->setVisible(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    buttons->addButton(m_check, QDialogButtonBox::ActionRole);
    connect(m_check, &QPushButton::clicked, this, &CheckDialog::check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_number);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_answer);
    layout->addWidget(m_result);
    layout->addWidget(buttons);
    // Enter checks, wherever in the dialog it is pressed; set once the button
    // is in the dialog, which keeps track of its default button.
    m_check->setDefault(true);
    // In reading order; the button box would put its own buttons first and
    // leave some styles' buttons out of the Tab cycle.
    for (QWidget *control : std::initializer_list<QWidget *>{m_fromPins, m_check, close, m_saveResult})
        control->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_temperature, m_uncertainty);
    setTabOrder(m_uncertainty, m_fromPins);
    setTabOrder(m_fromPins, m_answer);
    setTabOrder(m_answer, m_resultCode);
    setTabOrder(m_resultCode, m_name);
    setTabOrder(m_name, m_saveResult);
    setTabOrder(m_saveResult, m_check);
    setTabOrder(m_check, close);
}

QString CheckDialog::answer(int temperature, int uncertainty, double starTemperature)
{
    const QString interval = tr("%1 ± %2").arg(ChartTexts::kelvin(temperature), ChartTexts::kelvin(uncertainty));
    const QString pinning = tr("Halten Sie die wärmste und die kühlste Kurve fest, die am Abfall noch im Rauschen "
                               "liegen: ΔT ist ihre halbe Differenz.");
    switch (AnswerCheck::judge(temperature, uncertainty, starTemperature)) {
    case AnswerCheck::Verdict::TooPrecise:
        return tr("Unsicherheit unrealistisch klein: Genauer als ±%1 lässt sich die Temperatur an diesem "
                  "Diagramm nicht ablesen, daher wird Ihr T nicht beurteilt.")
                   .arg(ChartTexts::kelvin(int(AnswerCheck::FinestReadable)))
            + QLatin1Char(' ') + pinning;
    case AnswerCheck::Verdict::TooVague:
        return tr("Zu ungenau: Eine Unsicherheit über %1 lässt zu viele Temperaturen zu, daher wird Ihr T "
                  "nicht beurteilt.")
                   .arg(ChartTexts::kelvin(int(AnswerCheck::WidestUseful)))
            + QLatin1Char(' ') + pinning;
    case AnswerCheck::Verdict::Consistent:
        return tr("Verträglich: Die Temperatur des Modellsterns liegt in Ihrem Bereich %1. Gut gemacht!").arg(interval);
    case AnswerCheck::Verdict::Close:
        return tr("Knapp daneben: Die Temperatur des Modellsterns liegt nicht in Ihrem Bereich %1, aber nicht weit "
                  "davon. Prüfen Sie die Anpassung am Abfall noch einmal: Liegen Ihre wärmste und Ihre kühlste "
                  "Kurve wirklich noch im Rauschen?")
            .arg(interval);
    case AnswerCheck::Verdict::TooLow:
        return tr("Nicht verträglich: Ihr Bereich %1 liegt zu tief. Haben Sie nur die Maxima verglichen? Legen Sie "
                  "die Kurve auf den langen Abfall von 140 bis 190 nm und passen Sie bei jeder Temperatur die Höhe "
                  "neu an.")
            .arg(interval);
    case AnswerCheck::Verdict::TooHigh:
        break;
    }
    // A hotter curve falls more steeply over the slope: lowered onto it by
    // the temperature alone, instead of by its height, it comes out too hot.
    return tr("Nicht verträglich: Ihr Bereich %1 liegt zu hoch. Haben Sie bei jeder Temperatur die Höhe neu "
              "angepasst? Eine Kurve, die nur über die Temperatur gesenkt wird, liegt am Abfall von 140 bis "
              "190 nm zu steil.")
        .arg(interval);
}

void CheckDialog::check()
{
    const int temperature = m_temperature->value();
    const int uncertainty = m_uncertainty->value();
    if (temperature != m_answeredTemperature || uncertainty != m_answeredUncertainty) {
        // Each new answer is a check of its own, so that many tries show as many.
        ++m_checksMade;
        m_answeredTemperature = temperature;
        m_answeredUncertainty = uncertainty;
        showNumber();
        m_answer->setText(answer(temperature, uncertainty, m_starTemperature));
        showResultCode(AnswerCheck::judge(temperature, uncertainty, m_starTemperature));
        emit checked();
    }
    // Screen readers pass over a change of a label's text unless the label
    // has the focus: there they speak its new text, and a focus that comes to
    // it speaks it as well.
    m_answer->setFocus(Qt::OtherFocusReason);
}

void CheckDialog::takePinnedCurves()
{
    if (m_pinnedKelvins.size() < 2)
        return;
    const auto [coolest, warmest] = std::minmax_element(m_pinnedKelvins.begin(), m_pinnedKelvins.end());
    const AnswerCheck::Estimate estimate = AnswerCheck::fromPinnedCurves(*warmest, *coolest);
    m_temperature->setValue(estimate.temperature);
    m_uncertainty->setValue(estimate.uncertainty);
    // Where a screen reader speaks the value just filled in, and where the
    // student would change it.
    m_temperature->setFocus(Qt::OtherFocusReason);
    m_temperature->selectAll();
}

void CheckDialog::showNumber()
{
    //: Which check of the answer for the star shown this is, counted over the program's run.
    const bool answered = m_answeredTemperature >= 0;
    m_number->setText(tr("%1. Prüfung").arg(answered ? m_checksMade : m_checksMade + 1));
}

void CheckDialog::showResultCode(AnswerCheck::Verdict verdict)
{
    if (!m_starCode)
        return;
    const ResultCode::Result result
        = ResultCode::held(m_answeredTemperature, m_answeredUncertainty, verdict, m_checksMade);
    const QString code = QString::fromStdString(ResultCode::text(result, *m_starCode));
    //: The label of the result code: what it holds, T +- dT as the code keeps them.
    m_resultLabel->setText(tr("&Ergebnis-Code für %1 ± %2:")
                               .arg(ChartTexts::kelvin(result.temperature), ChartTexts::kelvin(result.uncertainty)));
    m_resultCode->setText(code);
    m_resultCode->setAccessibleDescription(tr("Zeichen für Zeichen: %1").arg(spelled(code)));
    m_resultCode->setMinimumWidth(m_resultCode->fontMetrics().horizontalAdvance(code + QStringLiteral("MMMM")));
    m_result->setVisible(true);
}

QString CheckDialog::spelled(const QString &code)
{
    QStringList groups;
    for (const QString &group : code.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        QStringList characters;
        for (const QChar character : group)
            characters << QString(character);
        groups << characters.join(QLatin1Char(' '));
    }
    return groups.join(QStringLiteral(", "));
}

QString CheckDialog::resultLine() const
{
    CsvText line{QLocale()};
    line.text(m_name->text().simplified())
        .text(m_starCode ? QString::fromStdString(m_starCode->text()) : QString())
        .text(m_resultCode->text())
        .endLine();
    return line.lines();
}

QString CheckDialog::suggestedResultFileName() const
{
    //: The file name offered for a result file: the star's code in it.
    return tr("ergebnis-%1.txt").arg(m_starCode ? QString::fromStdString(m_starCode->text()) : QString());
}

void CheckDialog::saveResult()
{
    QFileDialog dialog(this, tr("Ergebnis speichern"));
    CheckedSave::setUpDialog(dialog, QStandardPaths::DocumentsLocation, suggestedResultFileName());
    dialog.setNameFilters({tr("Ergebnis (*.txt)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveResultTo(dialog.selectedFiles().constFirst());
}

bool CheckDialog::saveResultTo(const QString &path)
{
    const QString why = CheckedSave(path).save(resultLine().toUtf8());
    if (why.isEmpty())
        return true;
    QMessageBox::warning(this, tr("Ergebnis speichern"),
                         tr("Das Ergebnis konnte nicht als „%1“ gespeichert werden. %2")
                             .arg(ProgramLanguage::literal(QDir::toNativeSeparators(path)), why));
    return false;
}
