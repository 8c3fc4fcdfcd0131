#include "checkdialog.h"

#include "chartpainting.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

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

CheckDialog::CheckDialog(QWidget *parent)
    : QDialog(parent)
    // Wider than the chart's range: a first estimate may well lie outside it.
    , m_temperature(kelvinBox(1000, 100000, 20000, 100))
    , m_uncertainty(kelvinBox(10, 50000, 1000, 100))
    , m_answer(new QLabel)
    , m_check(new QPushButton(tr("Prüfen")))
{
    setWindowTitle(tr("Ergebnis prüfen"));
    auto *intro = new QLabel(tr("Welche Oberflächentemperatur haben Sie für Tavelin gefunden, und wie genau?"));
    intro->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(tr("&Temperatur T:"), m_temperature);
    form->addRow(tr("&Unsicherheit ΔT:"), m_uncertainty);

    m_answer->setWordWrap(true);
    m_answer->setMinimumWidth(420);
    m_answer->setMinimumHeight(m_answer->fontMetrics().lineSpacing() * 4);
    m_answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Reachable with Tab, so that the answer can be read again.
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->addButton(m_check, QDialogButtonBox::ActionRole);
    connect(m_check, &QPushButton::clicked, this, &CheckDialog::check);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_answer);
    layout->addWidget(buttons);
    // Enter checks, wherever in the dialog it is pressed; set once the button
    // is in the dialog, which keeps track of its default button.
    m_check->setDefault(true);
}

QString CheckDialog::answer(int temperature, int uncertainty)
{
    const QString interval = tr("%1 ± %2").arg(ChartTexts::kelvin(temperature), ChartTexts::kelvin(uncertainty));
    switch (AnswerCheck::judge(temperature, uncertainty)) {
    case AnswerCheck::Verdict::Consistent:
        return tr("Verträglich: Die Temperatur des Modellsterns liegt in Ihrem Bereich %1. Gut gemacht!").arg(interval);
    case AnswerCheck::Verdict::TooVague:
        return tr("Verträglich, aber zu ungenau: Die Temperatur des Modellsterns liegt in Ihrem Bereich %1, "
                  "doch eine Unsicherheit über %2 lässt zu viele Temperaturen zu. Legen Sie die Kurve genauer an.")
            .arg(interval, ChartTexts::kelvin(int(AnswerCheck::WidestUseful)));
    case AnswerCheck::Verdict::Inconsistent:
        break;
    }
    return tr("Nicht verträglich: Die Temperatur des Modellsterns liegt nicht in Ihrem Bereich %1. "
              "Haben Sie nur die Maxima verglichen? Legen Sie die Kurve auch auf den langen Abfall "
              "von 140 bis 190 nm.")
        .arg(interval);
}

void CheckDialog::check()
{
    // The label reports the change of its text to screen readers itself.
    m_answer->setText(answer(m_temperature->value(), m_uncertainty->value()));
}
