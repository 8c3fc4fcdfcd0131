#include "staractions.h"

#include "charttools.h"
#include "handlerguard.h"
#include "starcodedialog.h"
#include "tform1.h"

#include <QAction>
#include <QActionGroup>
#include <QRandomGenerator>

StarActions::StarActions(TForm1 *form)
    : QObject(form)
    , m_form(form)
    , m_kind(new QActionGroup(this))
    , m_practice(new QAction(tr("Übungsstern"), m_kind))
    , m_tavelin(new QAction(tr("Tavelin"), m_kind))
    , m_open(new QAction(tr("Stern öffnen …"), this))
{
    m_practice->setObjectName(QStringLiteral("practiceStar"));
    m_tavelin->setObjectName(QStringLiteral("tavelin"));
    m_open->setObjectName(QStringLiteral("openStar"));
    m_practice->setShortcut(QKeySequence::New);
    m_open->setShortcut(QKeySequence::Open);
    for (QAction *kind : {m_practice, m_tavelin})
        kind->setCheckable(true);
    m_tavelin->setChecked(true);
    bindHandler(m_practice, &QAction::triggered, this, &StarActions::newPracticeStar);
    bindHandler(m_tavelin, &QAction::triggered, this, &StarActions::showTavelin);
    bindHandler(m_open, &QAction::triggered, this, &StarActions::openStar);
    form->chartTools->addMenuSection({m_practice, m_tavelin, m_open});
    connect(form->chartModel, &ChartModel::changed, this, [this](ChartModel::Aspects what) {
        if (what & ChartModel::Star)
            starShown();
    });
}

void StarActions::newPracticeStar()
{
    // The system's randomness, not a generator seeded at start: two students
    // who start the program in the same second still get different stars.
    m_form->chartModel->setStar(ChartStar(StarCode::generate(QRandomGenerator::system()->generate64())));
    sayStar();
}

void StarActions::sayStar()
{
    // The chart's title names the star, a practice star by its code.
    m_form->chartTools->say(m_form->Label4->text());
}

void StarActions::openStar()
{
    StarCodeDialog dialog(m_form);
    if (dialog.exec() == QDialog::Accepted && dialog.code()) {
        m_form->chartModel->setStar(ChartStar(*dialog.code()));
        sayStar();
    }
    // A dialog that was cancelled leaves the star as it was, and the radio
    // pair saying so.
    starShown();
}

void StarActions::showTavelin()
{
    m_form->chartModel->setStar(ChartStar());
    sayStar();
}

void StarActions::starShown()
{
    (m_form->chartModel->star().isTavelin() ? m_tavelin : m_practice)->setChecked(true);
}
