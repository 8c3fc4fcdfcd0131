#include "checkdialog.h"

#include "chartpainting.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox *kelvinBox(int minimum, int maximum, int value, int step)
{
    auto *box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSingleStep(step);
    box->setSuffix(QStringLiteral(" K"));
    box->setGroupSeparatorShown(true);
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
    // Reachable with Tab, so that the answer can be read again: a label
    // selectable by keyboard takes the focus only from a click by itself.
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_answer->setFocusPolicy(Qt::StrongFocus);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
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
    // In reading order; the button box would put its own buttons first and
    // leave some styles' buttons out of the Tab cycle.
    for (QWidget *control : std::initializer_list<QWidget *>{m_check, close})
        control->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_temperature, m_uncertainty);
    setTabOrder(m_uncertainty, m_answer);
    setTabOrder(m_answer, m_check);
    setTabOrder(m_check, close);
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
    m_answer->setText(answer(m_temperature->value(), m_uncertainty->value()));
    // Screen readers pass over a change of a label's text unless the label
    // has the focus: there they speak its new text, and a focus that comes to
    // it speaks it as well.
    m_answer->setFocus(Qt::OtherFocusReason);
}
