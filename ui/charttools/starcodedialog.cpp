#include "starcodedialog.h"

#include "controlaccessibility.h"
#include "plaintext.h"
#include "starcodeinput.h"
#include "wholelineedit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room for a code with spaces or a pasted line around it; a longer text is no
// code either way, and the message repeating it stays one line.
constexpr int LongestTyped = 64;
// Wide enough for most messages on two lines.
constexpr int MessageWidth = 440;

} // namespace

StarCodeDialog::StarCodeDialog(QWidget *parent)
    : QDialog(parent)
    , m_box(new WholeLineEdit)
    , m_message(new QLabel)
    , m_open(new QPushButton(tr("Öffnen")))
{
    setWindowTitle(tr("Stern öffnen"));
    auto *intro = new QLabel(tr("Der Code eines Übungssterns hat acht Zeichen, etwa K7QF-2MXT. Kleinbuchstaben, "
                                "Leerzeichen und Bindestriche sind gleichgültig."));
    intro->setWordWrap(true);
    intro->setMinimumWidth(MessageWidth);

    m_box->setMaxLength(LongestTyped);
    auto *form = new QFormLayout;
    form->addRow(tr("&Code des Sterns:"), m_box);

    m_message->setWordWrap(true);
    m_message->setMinimumWidth(MessageWidth);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // As the answer check's verdict: reachable with Tab, so that a screen
    // reader reads it again, and hidden until there is something to say, so
    // that no focus rests on an empty line.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_message->setFocusPolicy(Qt::StrongFocus);
    m_message->setVisible(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    buttons->addButton(m_open, QDialogButtonBox::AcceptRole);
    connect(m_open, &QPushButton::clicked, this, &StarCodeDialog::tryOpen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    m_open->setDefault(true);
    for (QWidget *control : std::initializer_list<QWidget *>{m_open, cancel})
        control->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_box, m_message);
    setTabOrder(m_message, m_open);
    setTabOrder(m_open, cancel);
    m_box->setFocus(Qt::OtherFocusReason);
}

void StarCodeDialog::tryOpen()
{
    const StarCodeInput::Result typed = StarCodeInput::parse(m_box->text());
    if (typed.code) {
        m_code = typed.code;
        accept();
        return;
    }
    PlainText::show(m_message, typed.refusal);
    m_message->setVisible(true);
    // Grown, never shrunk, to the message's lines: a dialog that moves its
    // buttons at every try is hard to aim at.
    const QSize needed = sizeHint();
    resize(std::max(width(), needed.width()), std::max(height(), needed.height()));
    // The focus and the typed text stay in the box, so that the next keys
    // mend the code; screen readers speak the reason as a notification. The
    // line stays in the Tab cycle to be read again.
    m_box->setFocus(Qt::OtherFocusReason);
    ControlAccessibility::announce(m_box, typed.refusal);
}
