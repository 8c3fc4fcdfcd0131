#include "staractions.h"

#include "charttools.h"
#include "handlerguard.h"
#include "starcodedialog.h"
#include "starpicture.h"

#include <QAction>
#include <QActionGroup>
#include <QRandomGenerator>

StarActions::StarActions(ChartTools &tools)
    : QObject(tools.window().window)
    , m_tools(tools)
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
    tools.addMenuSection({m_practice, m_tavelin, m_open});
    connect(tools.window().model, &ChartModel::changed, this, [this](ChartModel::Aspects what) {
        if (what & ChartModel::Star)
            starShown();
    });
}

void StarActions::newPracticeStar()
{
    // The system's randomness, not a generator seeded at start: two students
    // who start the program in the same second still get different stars.
    m_tools.window().model->setStar(ChartStar(StarCode::generate(QRandomGenerator::system()->generate64())));
    sayStar();
}

void StarActions::sayStar()
{
    // As the chart's title names the star, a practice star by its code.
    m_tools.say(StarPicture::chartTitle(m_tools.window().model->star().code()));
}

void StarActions::openStar()
{
    StarCodeDialog dialog(m_tools.window().window);
    if (dialog.exec() == QDialog::Accepted && dialog.code()) {
        m_tools.window().model->setStar(ChartStar(*dialog.code()));
        sayStar();
    }
    // A dialog that was cancelled leaves the star as it was, and the radio
    // pair saying so.
    starShown();
}

void StarActions::showTavelin()
{
    m_tools.window().model->setStar(ChartStar());
    sayStar();
}

void StarActions::starShown()
{
    (m_tools.window().model->star().isTavelin() ? m_tavelin : m_practice)->setChecked(true);
}
