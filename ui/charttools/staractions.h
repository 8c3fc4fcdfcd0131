#pragma once

#include <QObject>

class ChartTools;
class QAction;
class QActionGroup;

// Which star the chart shows: a new practice star, one opened by its code, or
// Tavelin again. Its entries join the menu of the chart's tools as a group of
// their own, after the groups made before.
class StarActions : public QObject
{
    Q_OBJECT

public:
    explicit StarActions(ChartTools &tools);

    // "Übungsstern" and "Tavelin" are a pair of radio entries, one of them
    // checked: which kind of star is shown.
    QAction *practiceAction() const { return m_practice; }
    QAction *tavelinAction() const { return m_tavelin; }
    QAction *openAction() const { return m_open; }

    // A new practice star, from the system's randomness.
    void newPracticeStar();
    // Asks for a code in a dialog; a code accepted shows its star.
    void openStar();
    void showTavelin();

private:
    // Follows the star the chart shows, however it came to be shown.
    void starShown();
    // Has screen readers speak the star now shown, after a key or an entry.
    void sayStar();

    ChartTools &m_tools;
    QActionGroup *m_kind;
    QAction *m_practice;
    QAction *m_tavelin;
    QAction *m_open;
};
