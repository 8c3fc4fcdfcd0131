#include "checkdialog.h"

#include "chartpainting.h"
#include "checkedsave.h"
#include "controlaccessibility.h"
#include "csvtext.h"
#include "language.h"
#include "resultcode.h"
#include "temperatureinput.h"
#include "wholelineedit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Kelvin grouped as everywhere else in the program ("20 000 K" in German,
// where QSpinBox would write "20.000 K"). It reads what is typed as the
// temperature box does: a whole number, grouped as the language groups it or
// by spaces; "26.900,5" or "2.5000" are refused rather than guessed at.
// QAbstractSpinBox puts its last value back when Enter is pressed or the box
// is left with text it does not accept, so the box says what it refused
// before that.
class KelvinBox : public QSpinBox
{
public:
    // Its text read whole by screen readers when the focus enters it.
    KelvinBox() { setLineEdit(new WholeLineEdit(this)); }
    std::function<void(const QString &)> onRefusal;

protected:
    QString textFromValue(int value) const override { return ChartTexts::number(value); }

    int valueFromText(const QString &text) const override
    {
        return TemperatureInput::wholeKelvin(text).value_or(value());
    }

    // Anything may be typed on the way to a number; only a whole number in
    // range is taken.
    QValidator::State validate(QString &text, int &) const override
    {
        return accepts(text) ? QValidator::Acceptable : QValidator::Intermediate;
    }

    // QSpinBox would drop the group separators and take "2.5000" as 25000.
    void fixup(QString &) const override { }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            refuseTyped();
        QSpinBox::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent *event) override
    {
        refuseTyped();
        QSpinBox::focusOutEvent(event);
    }

private:
    bool accepts(const QString &text) const
    {
        const std::optional<int> kelvin = TemperatureInput::wholeKelvin(text);
        return kelvin && *kelvin >= minimum() && *kelvin <= maximum();
    }

    void refuseTyped()
    {
        const QString typed = lineEdit()->text();
        if (!accepts(typed) && onRefusal)
            onRefusal(typed);
    }
};

QSpinBox *kelvinBox(int minimum, int maximum, int value, int step, const std::function<void(const QString &)> &refused)
{
    auto *box = new KelvinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSingleStep(step);
    box->setSuffix(QStringLiteral(" K"));
    box->onRefusal = refused;
    // The value changes only when the text is taken, so that a refused text
    // leaves the value it had before, not that of a part typed on the way.
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

CheckDialog::CheckDialog(const Start &start, QWidget *parent)
    : QDialog(parent)
    , m_figures(start.figures)
    , m_checksMade(start.checksMade)
    , m_number(new QLabel)
    // Wider than the chart's range: a first estimate may well lie outside it.
    , m_temperature(kelvinBox(1000, 100000, start.temperature, 100, [this](const QString &t) { refuse(t); }))
    , m_uncertainty(kelvinBox(10, 50000, start.uncertainty, 100, [this](const QString &t) { refuse(t); }))
    , m_answer(new QLabel)
    , m_check(new QPushButton(tr("Prüfen")))
    , m_fromPins(new QPushButton(tr("aus fest&gehaltenen Kurven")))
    , m_pinnedKelvins(start.pinnedKelvins)
    , m_starCode(start.starCode)
    , m_result(new QWidget)
    , m_resultLabel(new QLabel)
    , m_resultCode(new WholeLineEdit)
    , m_name(new WholeLineEdit)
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
    // A disabled button is out of the Tab cycle, and its reason with it: the
    // field before it says it instead.
    if (!m_fromPins->isEnabled())
        m_uncertainty->setAccessibleDescription(
            tr("„aus festgehaltenen Kurven“ ist nicht verfügbar. %1").arg(m_fromPins->accessibleDescription()));
    connect(m_fromPins, &QPushButton::clicked, this, &CheckDialog::takePinnedCurves);

    // A new text typed after a refusal is worth checking again.
    for (QSpinBox *box : {m_temperature, m_uncertainty})
        connect(box->findChild<QLineEdit *>(), &QLineEdit::textEdited, this, [this] { m_refusing = false; });

    m_answer->setWordWrap(true);
    m_answer->setMinimumWidth(420);
    m_answer->setMinimumHeight(m_answer->fontMetrics().lineSpacing() * 4);
    m_answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reachable with Tab, so that the answer can be read again: a label
    // selectable by keyboard takes the focus only from a click by itself.
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Only once there is an answer: an empty stop would be read as a bare
    // label.
    m_answer->setFocusPolicy(Qt::NoFocus);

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

QString CheckDialog::answer(int temperature, int uncertainty, const LessonFigures &figures)
{
    const QString interval = tr("%1 ± %2").arg(ChartTexts::kelvin(temperature), ChartTexts::kelvin(uncertainty));
    const QString pinning = tr("Halten Sie die wärmste und die kühlste Kurve fest, die am Abfall noch im Rauschen "
                               "liegen: ΔT ist ihre halbe Differenz.");
    //: The uncertainties the check judges for the star shown, from its own spectrum.
    const QString limits
        = tr("Für diesen Stern beurteilt die Prüfung ΔT von %1 bis %2.")
              .arg(ChartTexts::kelvin(int(figures.finestReadable)), ChartTexts::kelvin(int(figures.widestUseful)));
    // A side is told only for a known mistake, which lies on one side of the
    // key for the star's own reasons.
    const auto side = [&figures, &interval](int mistake) {
        return mistake < figures.key ? tr("Nicht verträglich: Ihr Bereich %1 liegt zu tief.").arg(interval)
                                     : tr("Nicht verträglich: Ihr Bereich %1 liegt zu hoch.").arg(interval);
    };
    switch (AnswerCheck::judge(temperature, uncertainty, figures)) {
    case AnswerCheck::Verdict::TooPrecise:
        return tr("Unsicherheit unrealistisch klein: Genauer als ±%1 lässt sich die Temperatur an diesem "
                  "Diagramm nicht ablesen, daher wird Ihr T nicht beurteilt.")
                   .arg(ChartTexts::kelvin(int(figures.finestReadable)))
            + QLatin1Char(' ') + limits + QLatin1Char(' ') + pinning;
    case AnswerCheck::Verdict::TooVague:
        return tr("Zu ungenau: Eine Unsicherheit über %1 lässt zu viele Temperaturen zu, daher wird Ihr T "
                  "nicht beurteilt.")
                   .arg(ChartTexts::kelvin(int(figures.widestUseful)))
            + QLatin1Char(' ') + limits + QLatin1Char(' ') + pinning;
    case AnswerCheck::Verdict::Consistent:
        return tr("Verträglich: Die Temperatur des Modellsterns liegt in Ihrem Bereich %1. Gut gemacht!").arg(interval);
    case AnswerCheck::Verdict::MaximaCompared:
        return side(figures.maximaAnswer) + QLatin1Char(' ')
            + tr("Haben Sie nur die Maxima verglichen? Legen Sie die Kurve auf den langen Abfall von 140 bis "
                 "190 nm und passen Sie bei jeder Temperatur die Höhe neu an.");
    case AnswerCheck::Verdict::HeightNotRefitted:
        return side(figures.unrefittedAnswer) + QLatin1Char(' ')
            + tr("Haben Sie bei jeder Temperatur die Höhe neu angepasst? Eine Kurve, die in der Höhe der Maxima "
                 "bleibt und nur über ihre Temperatur auf den Abfall von 140 bis 190 nm gelegt wird, gibt eine "
                 "falsche Temperatur.");
    case AnswerCheck::Verdict::Close:
        return tr("Knapp daneben: Die Temperatur des Modellsterns liegt nicht in Ihrem Bereich %1, aber nicht weit "
                  "davon. Prüfen Sie die Anpassung am Abfall noch einmal: Liegen Ihre wärmste und Ihre kühlste "
                  "Kurve wirklich noch im Rauschen?")
            .arg(interval);
    case AnswerCheck::Verdict::Inconsistent:
        break;
    }
    return tr("Nicht verträglich: Die Temperatur des Modellsterns liegt weit außerhalb Ihres Bereichs %1. Legen "
              "Sie die Kurve auf den Abfall von 140 bis 190 nm, passen Sie bei jeder Temperatur die Höhe neu an "
              "und halten Sie die wärmste und die kühlste Kurve fest, die dort noch im Rauschen liegen.")
        .arg(interval);
}

QString CheckDialog::refusal(const QString &typed)
{
    //: %1 is the user's text, repeated as typed.
    return tr("„%1“ ist keine ganze Zahl von Kelvin: Bitte ohne Nachkommastellen eingeben, Tausender durch Punkt "
              "oder Leerzeichen getrennt.")
        .arg(typed);
}

void CheckDialog::refuse(const QString &typed)
{
    m_refusing = true;
    // Plain text: the user's own text may hold anything.
    m_answer->setTextFormat(Qt::PlainText);
    m_answer->setText(refusal(typed));
    m_answer->setFocus(Qt::OtherFocusReason);
}

void CheckDialog::check()
{
    if (m_refusing) {
        m_answer->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int temperature = m_temperature->value();
    const int uncertainty = m_uncertainty->value();
    if (temperature != m_answeredTemperature || uncertainty != m_answeredUncertainty) {
        // Each new answer is a check of its own, so that many tries show as many.
        ++m_checksMade;
        m_answeredTemperature = temperature;
        m_answeredUncertainty = uncertainty;
        showNumber();
        m_answer->setText(answer(temperature, uncertainty, m_figures));
        showResultCode(AnswerCheck::judge(temperature, uncertainty, m_figures));
        m_answer->setFocusPolicy(Qt::StrongFocus);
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
    // Where the student would change the value just filled in.
    m_temperature->setFocus(Qt::OtherFocusReason);
    m_temperature->selectAll();
    // The values changed before the focus came, so a screen reader hears of
    // them only now, after the focus, and both of them.
    ControlAccessibility::announce(m_temperature,
                                   tr("Eingetragen: T %1, ΔT %2, aus den festgehaltenen Kurven von %3 bis %4.")
                                       .arg(ChartTexts::kelvin(estimate.temperature),
                                            ChartTexts::kelvin(estimate.uncertainty), ChartTexts::kelvin(*coolest),
                                            ChartTexts::kelvin(*warmest)));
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
